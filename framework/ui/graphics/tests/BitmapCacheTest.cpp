/*
 * Checks how bitmaps derived from a source are kept in one shared cache under a source and a text
 * key, and when entries leave it again. The tests call the maker functions, then use lookup and
 * reference counts to see who still holds what. Because the tests share a single cache instance,
 * the fixture empties it after each one by announcing a skin reload. The named BitmapCache is
 * tested beside it, including what clearing it does to derived entries, then the DerivedBitmap
 * holder and the rounding of tiled sizes.
 */
#include "ui/graphics/caches/BitmapCache.h"
#include "ui/graphics/caches/DerivedBitmap.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/graphics/UBitmap.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Takes a reference and gives it back; release returns the count that is left, so the result
// leaves this probe out. The caller must hold a reference itself, or the release here would
// destroy the object.
uint32 referenceCount(FUnknown* object)
{
    object->addRef();
    return object->release();
}

// A bitmap with pixels that counts its destruction.
class CountedBitmap : public UBitmap {
public:
    // The counter is borrowed and written on destruction, so it must outlive the bitmap.
    CountedBitmap(int32 width, int32 height, int* destroyed)
        : UBitmap(Point(width, height), 0)
        , m_destroyed(destroyed)
    {
    }
    ~CountedBitmap() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

class BitmapCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        cache = DerivedBitmapCache::getInstance();
        ASSERT_NE(cache, nullptr);
    }
    // Every test starts and ends with an empty cache.
    void TearDown() override { USkinReloadListener::notifySkinReloaded(); }

    OPtr<UBitmap> newBitmap(int32 width = 8, int32 height = 8) { return adoptRef<UBitmap>(new CountedBitmap(width, height, &destroyed)); }

    DerivedBitmapCache* cache = nullptr;
    // Bitmaps kept by the cache point to this counter. TearDown empties the cache while the
    // fixture still exists, so no late destruction writes to a dead member.
    int destroyed = 0;
};

TEST_F(BitmapCacheTest, MakersKeepTheirResultsUnderTheKeyTexts)
{
    OPtr<UBitmap> source = newBitmap();
    // The array holds every result at once. A result that was dropped early could lose its entry
    // when the next one is made.
    struct Case {
        OPtr<UBitmap> made;
        const char* key;
    } cases[] = {
        { getScaledBitmap(source.get(), Point(4, 6), 1), "scale-4-6-1" },
        { getWovenBitmap(source.get(), Point(20, 10), 9, Rect(1, 2, 3, 4)), "weave-20-10-9-1-2-3-4" },
        { getDesaturatedBitmap(source.get(), 0.5f, 1.0f), "desat-0.5-1.0" },
        { getDesaturatedBitmap(source.get(), 1.0f, 1.0f), "desat-1.0-1.0" },
        { getDesaturatedBitmap(source.get(), 0.3f, 0.25f), "desat-0.3-0.25" },
        { getColorizedBitmap(source.get(), UColor(0xFF00FF00u), 2), "color-4278255360-2" },
        { getTintedBitmap(source.get(), UColor(0xFFFF0000u), 0.25f), "tint-4294901760-0.25" },
        { getAdjustedBitmap(source.get(), -30, 10, 0), "adjust--30-10-0" },
    };
    // Keys spell a colour as the decimal value of its ARGB word (0xFFFF0000 is 4294901760) and
    // whole floats with one decimal place. A negative number keeps its sign after the separator,
    // hence "adjust--30-10-0".
    for (const Case& c : cases) {
        ASSERT_TRUE(c.made) << c.key;
        EXPECT_EQ(cache->lookup(source.get(), c.key), c.made.get()) << c.key;
        // The caller's reference and the cache's.
        EXPECT_EQ(referenceCount(c.made), 2u) << c.key;
    }
    EXPECT_EQ(cases[0].made->getWidth(), 4);
    EXPECT_EQ(cases[1].made->getHeight(), 10);
    // Keys are compared as text: "0.50" is the same number as "0.5" but finds nothing, and case
    // counts.
    EXPECT_EQ(cache->lookup(source.get(), "desat-0.50-1.0"), nullptr);
    EXPECT_EQ(cache->lookup(source.get(), "Scale-4-6-1"), nullptr);

    EXPECT_FALSE(getScaledBitmap(nullptr, Point(4, 6), 1));
}

TEST_F(BitmapCacheTest, OneEntryPerSourceAndKey)
{
    OPtr<UBitmap> first = newBitmap();
    OPtr<UBitmap> second = newBitmap();
    OPtr<UBitmap> a = getDesaturatedBitmap(first.get(), 0.5f, 1.0f);
    OPtr<UBitmap> again = getDesaturatedBitmap(first.get(), 0.5f, 1.0f);
    EXPECT_EQ(again.get(), a.get());
    // The two local pointers and the cache make three, since a hit returns the cached object with
    // a further reference.
    EXPECT_EQ(referenceCount(a), 3u);
    OPtr<UBitmap> b = getDesaturatedBitmap(second.get(), 0.5f, 1.0f);
    OPtr<UBitmap> c = getDesaturatedBitmap(first.get(), 0.5f, 0.5f);
    EXPECT_NE(b.get(), a.get());
    EXPECT_NE(c.get(), a.get());
    // Each entry holds its source.
    EXPECT_EQ(referenceCount(first), 3u);
    // The first source has two entries plus its local pointer, so 3; the second has one entry plus
    // its pointer, so 2.
    EXPECT_EQ(referenceCount(second), 2u);

    // A present pair is refused and keeps its bitmap.
    OPtr<UBitmap> other = newBitmap();
    EXPECT_FALSE(cache->store(first.get(), "desat-0.5-1.0", other.get()));
    EXPECT_EQ(cache->lookup(first.get(), "desat-0.5-1.0"), a.get());
    EXPECT_EQ(referenceCount(other), 1u);
}

// The bitmap starts with three holders: both slots and the cache. Releasing the first slot leaves
// the second as an outside holder, so the entry stays. Releasing the second leaves the cache alone
// with the bitmap, and the entry goes, together with its reference on the source.
TEST_F(BitmapCacheTest, ReleaseEntryRemovesTheEntryWithItsLastOutsideHolder)
{
    OPtr<UBitmap> source = newBitmap();
    IPtr<UBitmap> first = getTintedBitmap(source.get(), UColor(0xFFFF0000u), 0.25f);
    IPtr<UBitmap> second = getTintedBitmap(source.get(), UColor(0xFFFF0000u), 0.25f);
    ASSERT_EQ(referenceCount(first), 3u);
    int before = destroyed;

    DerivedBitmapCache::releaseEntry(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(cache->lookup(source.get(), "tint-4294901760-0.25"), second.get());

    DerivedBitmapCache::releaseEntry(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(cache->lookup(source.get(), "tint-4294901760-0.25"), nullptr);
    EXPECT_EQ(referenceCount(source), 1u);
    // An empty slot is left alone.
    DerivedBitmapCache::releaseEntry(second);

    // removeBitmap of a bitmap the cache does not hold removes nothing.
    OPtr<UBitmap> stranger = newBitmap();
    EXPECT_FALSE(cache->removeBitmap(stranger.get()));
    // The tinted bitmap is not a CountedBitmap, so its end does not show here. An unchanged count
    // means that the source and the stranger survived.
    EXPECT_EQ(destroyed, before);
}

// The derived bitmap is stored by hand as a CountedBitmap, because only that class reports its
// destruction.
TEST_F(BitmapCacheTest, ReleaseEntryDestroysTheDerivedBitmap)
{
    OPtr<UBitmap> source = newBitmap();
    OPtr<UBitmap> made = adoptRef<UBitmap>(new CountedBitmap(4, 4, &destroyed));
    ASSERT_TRUE(cache->store(source.get(), "scale-4-4-1", made.get()));
    IPtr<UBitmap> slot = made.get();
    // Leaves the slot and the cache as the only holders; with a third one the entry would stay.
    made = nullptr;
    DerivedBitmapCache::releaseEntry(slot);
    EXPECT_EQ(destroyed, 1);
}

// Results dropped through a plain pointer, without releaseEntry, are cleared when further results
// are made.
TEST_F(BitmapCacheTest, ResultsReleasedTheOrdinaryWayDoNotPileUp)
{
    // A view resized 50 times, each time dropping its old scaled background.
    OPtr<UBitmap> source = newBitmap(16, 16);
    // Each result loses its outside holder at the end of its round. Without the clearing, the
    // source would end with 51 references: 50 entries and the local pointer.
    for (int32 width = 1; width <= 50; ++width) {
        OPtr<UBitmap> scaled = getScaledBitmap(source.get(), Point(width, 16), 1);
        ASSERT_TRUE(scaled);
    }
    // Only the last result is still kept, holding the source once.
    EXPECT_EQ(referenceCount(source), 2u);
    EXPECT_NE(cache->lookup(source.get(), "scale-50-16-1"), nullptr);
    EXPECT_EQ(cache->lookup(source.get(), "scale-49-16-1"), nullptr);

    // A result that somebody holds stays.
    OPtr<UBitmap> held = getScaledBitmap(source.get(), Point(7, 7), 1);
    OPtr<UBitmap> next = getScaledBitmap(source.get(), Point(8, 8), 1);
    EXPECT_EQ(cache->lookup(source.get(), "scale-7-7-1"), held.get());
    EXPECT_EQ(cache->lookup(source.get(), "scale-50-16-1"), nullptr);
}

TEST_F(BitmapCacheTest, PurgingDropsWhatOnlyTheCacheHolds)
{
    OPtr<UBitmap> source = newBitmap();
    OPtr<UBitmap> kept = newBitmap();
    OPtr<UBitmap> dropped = newBitmap();
    cache->store(source.get(), "kept", kept.get());
    cache->store(source.get(), "dropped", dropped.get());
    // Now the cache is the last holder of this bitmap, which is the condition purgeUnused looks
    // for.
    dropped = nullptr;
    cache->purgeUnused();
    EXPECT_EQ(cache->lookup(source.get(), "kept"), kept.get());
    EXPECT_EQ(cache->lookup(source.get(), "dropped"), nullptr);

    EXPECT_FALSE(cache->isPurgeTimerOn());
    cache->setPurgeTimer(true);
    EXPECT_TRUE(cache->isPurgeTimerOn());
    // The cache instance is shared with other tests, so the timer must not stay on after this one.
    cache->setPurgeTimer(false);
    EXPECT_FALSE(cache->isPurgeTimerOn());
}

TEST_F(BitmapCacheTest, ASkinReloadEmptiesBothCaches)
{
    OPtr<UBitmap> source = newBitmap();
    OPtr<UBitmap> derived = getDesaturatedBitmap(source.get(), 0.5f, 1.0f);
    OPtr<IBitmapCache> named = BitmapCache::create();
    named->addBitmap("knob", source.get());
    USkinReloadListener::notifySkinReloaded();
    EXPECT_EQ(cache->lookup(source.get(), "desat-0.5-1.0"), nullptr);
    EXPECT_EQ(named->findBitmap("knob"), nullptr);
    EXPECT_EQ(referenceCount(derived), 1u);
}

// Unlike the derived cache, which refuses a present key, the named cache accepts a name twice and
// the first bitmap wins. A null bitmap is accepted too, but looking up its name gives null, just
// as for an unknown name.
TEST_F(BitmapCacheTest, NamedCacheFindsTheFirstOfANameAndAnswersItsInterface)
{
    OPtr<IBitmapCache> named = BitmapCache::create();
    OPtr<UBitmap> first = newBitmap();
    OPtr<UBitmap> second = newBitmap();
    EXPECT_TRUE(named->addBitmap("knob", first.get()));
    EXPECT_TRUE(named->addBitmap("knob", second.get()));
    EXPECT_TRUE(named->addBitmap("empty", nullptr));
    EXPECT_EQ(named->findBitmap("knob"), first.get());
    EXPECT_EQ(named->findBitmap("Knob"), nullptr);
    EXPECT_EQ(named->findBitmap("empty"), nullptr);

    OPtr<IBitmapCache> asked = adoptRef(queryInterfaceOf<IBitmapCache>(named.get()));
    EXPECT_EQ(asked.get(), named.get());
    auto* object = static_cast<BitmapCache*>(named.get());
    EXPECT_TRUE(object->isTypeOf("FObject", true));
    EXPECT_STREQ(object->getClassName(), "BitmapCache");
}

// A derived entry holds its source, so a source dropped by the named cache would stay alive
// through its own derivations. Clearing must therefore also remove the derived entries of sources
// that nobody else holds.
TEST_F(BitmapCacheTest, ClearingTheNamedCacheDropsDerivationsOnlyItsEntryKeptAlive)
{
    OPtr<IBitmapCache> named = BitmapCache::create();
    OPtr<UBitmap> orphan = newBitmap();
    OPtr<UBitmap> shared = newBitmap();
    named->addBitmap("orphan", orphan.get());
    named->addBitmap("shared", shared.get());
    OPtr<UBitmap> orphanDerived = getDesaturatedBitmap(orphan.get(), 0.5f, 1.0f);
    OPtr<UBitmap> sharedDerived = getDesaturatedBitmap(shared.get(), 0.5f, 1.0f);
    // The orphan is now held by the named entry and the derived entry only.
    orphan = nullptr;
    int before = destroyed;

    named->removeAll();
    // The orphan's entry is gone, and the orphan with it; the shared source (held here as
    // well) keeps its entry.
    EXPECT_EQ(destroyed, before + 1);
    // The cache's reference is gone, but the caller's own keeps the derived bitmap usable.
    EXPECT_EQ(referenceCount(orphanDerived), 1u);
    EXPECT_EQ(cache->lookup(shared.get(), "desat-0.5-1.0"), sharedDerived.get());
    EXPECT_EQ(named->findBitmap("shared"), nullptr);
}

TEST_F(BitmapCacheTest, DerivedBitmapRemakesForANewSizeAndGivesTheOldOneBack)
{
    OPtr<UBitmap> source = newBitmap(16, 16);
    {
        DerivedBitmap background(source.get(), DerivedBitmap::kScale);
        EXPECT_EQ(background.width, 16);
        // Made at once even at the source's size.
        UBitmap* same = background.getBitmap();
        ASSERT_NE(same, nullptr);
        EXPECT_NE(same, source.get());
        EXPECT_EQ(cache->lookup(source.get(), "scale-16-16-1"), same);

        background.width = 32;
        // Clearing made after a change of size has getBitmap produce a new result; while it is
        // set, the kept one is returned.
        background.made = false;
        UBitmap* wider = background.getBitmap();
        ASSERT_NE(wider, nullptr);
        EXPECT_EQ(wider->getWidth(), 32);
        EXPECT_EQ(cache->lookup(source.get(), "scale-16-16-1"), nullptr);
        EXPECT_EQ(background.getBitmap(), wider);

        // A new source drops the result.
        OPtr<UBitmap> other = newBitmap(32, 16);
        background.setSource(other.get());
        // Nobody else held the 32 wide result, so its entry left the cache when the holder let go
        // of it.
        EXPECT_EQ(cache->lookup(source.get(), "scale-32-16-1"), nullptr);
    }
    EXPECT_EQ(referenceCount(source), 1u);

    // A kind that makes nothing hands out the source while it has the target size.
    DerivedBitmap plain(source.get(), 99);
    // The order of these two calls matters: the first gives null, the second the source.
    EXPECT_EQ(plain.getBitmap(), nullptr);
    EXPECT_EQ(plain.getBitmap(), source.get());
}

// Bit 1 rounds the width and bit 2 the height; with just one of them, the other side takes the
// extent of the 30 by 40 source. The expected value is (size / edge + 1) * edge in whole numbers,
// so an exact multiple still moves on: with edge 32, 50 becomes 64 and 128 becomes 160. Adding 4
// gives an edge of 16 (100 to 112), adding 16 an edge of 64 (10 to 64).
TEST(TiledSizeTest, RoundsPastTheNextMultipleOfTheTileEdge)
{
    struct Case {
        int32 flags;
        Point target;
        Point expected;
    } cases[] = {
        { 1, Point(50, 70), Point(64, 40) },
        { 2, Point(50, 70), Point(30, 96) },
        { 3, Point(100, 128), Point(128, 160) },
        { 3 | 4, Point(100, 16), Point(112, 32) },
        { 3 | 16, Point(100, 10), Point(128, 64) },
        { 0, Point(50, 70), Point(50, 70) },
    };
    for (const Case& c : cases) {
        // getTiledSize reads and overwrites its last argument, so it works on a copy.
        Point target = c.target;
        getTiledSize(c.flags, Point(30, 40), target);
        EXPECT_EQ(target, c.expected) << c.flags;
    }
}

} // namespace
