// The module's singletons are released once in a process, so this test has a program of
// its own.
#include "ui/graphics/caches/BitmapCache.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/UBitmap.h"
#include "base/core/object/Singletons.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

class CountedBitmap : public UBitmap {
public:
    explicit CountedBitmap(int* destroyed)
        : UBitmap(Point(4, 4), 0)
        , m_destroyed(destroyed)
    {
    }
    ~CountedBitmap() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST(BitmapCacheExitTest, TheCacheGoesWithTheSingletonsAndClearingAfterwardsMakesNoNewOne)
{
    int destroyed = 0;
    DerivedBitmapCache* cache = DerivedBitmapCache::getInstance();
    ASSERT_NE(cache, nullptr);
    OPtr<UBitmap> source = adoptRef(new UBitmap(Point(4, 4), 0));
    {
        OPtr<UBitmap> derived = adoptRef<UBitmap>(new CountedBitmap(&destroyed));
        ASSERT_TRUE(cache->store(source.get(), "scale-4-4-1", derived.get()));
    }
    OPtr<IBitmapCache> named = BitmapCache::create();
    OPtr<UBitmap> knob = adoptRef(new UBitmap(Point(4, 4), 0));
    named->addBitmap("knob", knob.get());

    Singletons::terminate();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(DerivedBitmapCache::getInstance(false), nullptr);

    // Two holders: the clearing looks for derivations of the knob, but may make no cache
    // now (one made here would never be released, which the leak checker reports).
    named->removeAll();
    EXPECT_EQ(DerivedBitmapCache::getInstance(), nullptr);
    EXPECT_FALSE(getScaledBitmap(knob.get(), Point(2, 2), 1));
    IPtr<UBitmap> slot = knob.get();
    DerivedBitmapCache::releaseEntry(slot);
    EXPECT_FALSE(slot);
}

} // namespace
