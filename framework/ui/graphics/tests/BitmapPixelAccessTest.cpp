/*
 * Checks how BitmapPixelAccess locks a bitmap, finds the colour bytes of a pixel and walks the
 * pixels in row order. FormatBitmap is a bitmap that serves as its own accessor, so a test can
 * choose the pixel format and see which rows were requested, while FilterFixture supplies bitmaps
 * from the Cairo back end. A walk runs while pixel() is not null and moves on with advance(); a
 * bitmap that gives no lock or has no pixels ends it at once.
 */
#include "ui/graphics/tests/FilterTestSupport.h"

#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "base/core/object/FObject.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics;
using namespace Quillmark::Graphics::FilterTestSupport;

namespace {

// A bitmap whose lock reports a chosen pixel format over memory of its own, counting the
// rows asked for.
class FormatBitmap : public FObject, public IBitmap, public IBitmapAccessor {
    QM_REFCOUNT_METHODS(FObject)
public:
    FormatBitmap(int32 format, int32 width, int32 height)
        : format(format)
        , width(width)
        , height(height)
        , memory(size_t(width * height * 4))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IBitmap>(iid, this, obj) || answerInterface<IBitmapAccessor>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The extra 0.9 tests truncation: a bitmap 3 wide reports 3.9 and the access must still say 3,
    // as rounding up would run past the row.
    Point getSize() override { return { double(width) + 0.9, double(height) }; }
    IBitmapAccessor* lock(int32) override
    {
        // The accessor handed out is this same object, so the lock takes a reference of its own.
        addRef();
        return this;
    }
    int32 getPixelFormat() override { return format; }
    int32 getRowBytes() override { return width * 4; }
    uint8* getRow(int32 y) override
    {
        // Recorded before the bounds check, so a request beyond the last row would show in the
        // list too.
        rowsAsked.push_back(y);
        return y < height ? memory.data() + y * width * 4 : nullptr;
    }

    int32 format;
    int32 width;
    int32 height;
    std::vector<uint8> memory;
    std::vector<int32> rowsAsked;
};

} // namespace

TEST(BitmapPixelAccess, ChannelOffsetsFollowThePixelFormat)
{
    struct Case {
        int32 format;
        uint8 red, green, blue, alpha;
    };
    // Offsets are byte positions within a pixel: format 0 is A, R, G, B and format 3 is B, G, R,
    // A. Format 7 gets the same layout as 3.
    const Case cases[] = {
        { 0, 1, 2, 3, 0 },
        { 1, 0, 1, 2, 3 },
        { 2, 3, 2, 1, 0 },
        { 3, 2, 1, 0, 3 },
        { 7, 2, 1, 0, 3 },
    };
    for (const Case& c : cases) {
        OPtr<FormatBitmap> bitmap = adoptRef(new FormatBitmap(c.format, 1, 1));
        BitmapPixelAccess access(bitmap, 0);
        EXPECT_EQ(access.red(), c.red) << c.format;
        EXPECT_EQ(access.green(), c.green) << c.format;
        EXPECT_EQ(access.blue(), c.blue) << c.format;
        EXPECT_EQ(access.alpha(), c.alpha) << c.format;
        // A round trip would also pass with two channels swapped both ways, which is why the
        // offsets are checked first.
        access.setArgb(access.pixel(), 0x11223344);
        EXPECT_EQ(access.argb(access.pixel()), 0x11223344u);
    }

    // The Cairo back end's bitmaps are B, G, R, A.
    FilterFixture fixture;
    // With full alpha the colour bytes are the same whether or not they are premultiplied.
    OPtr<IBitmap> cairo = fixture.make(1, 1, { 0xFF102030 });
    BitmapPixelAccess access(cairo, 0);
    EXPECT_EQ(access.red(), 2);
    EXPECT_EQ(access.green(), 1);
    EXPECT_EQ(access.blue(), 0);
    EXPECT_EQ(access.alpha(), 3);
    EXPECT_EQ(access.argb(access.pixel()), 0xFF102030u);
}

TEST(BitmapPixelAccess, AWalkGoesRowByRowAndAsksForEachRowOnce)
{
    OPtr<FormatBitmap> bitmap = adoptRef(new FormatBitmap(3, 3, 2));
    BitmapPixelAccess access(bitmap, 0);
    EXPECT_EQ(access.width(), 3);
    std::vector<std::pair<int32, int32>> order;
    for (; access.pixel(); access.advance()) {
        EXPECT_EQ(access.pixel(), bitmap->memory.data() + (access.y() * 3 + access.x()) * 4);
        order.emplace_back(access.x(), access.y());
    }
    EXPECT_EQ(order, (std::vector<std::pair<int32, int32>> { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 } }));
    // A row's pointer is fetched once and serves its 3 pixels. Row 2 is not requested, so the
    // height ends the walk, not a null row.
    EXPECT_EQ(bitmap->rowsAsked, (std::vector<int32> { 0, 1 }));
    access.advance();
    EXPECT_EQ(access.pixel(), nullptr);
}

TEST(BitmapPixelAccess, NoBitmapNoLockOrNoPixelsWalkNothing)
{
    BitmapPixelAccess none(nullptr, 0);
    EXPECT_EQ(none.pixel(), nullptr);
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.row(0), nullptr);

    FilterFixture fixture;
    OPtr<IBitmap> empty = adoptRef(fixture.factory->getBitmapFactory()->createBitmap({ 0, 5 }));
    BitmapPixelAccess emptyAccess(empty, 0);
    EXPECT_EQ(emptyAccess.pixel(), nullptr);
    EXPECT_FALSE(emptyAccess.isLocked());

    // Here the lock succeeds, unlike for the bitmap of width 0, and the height of 0 stops the walk
    // before getRow is called.
    OPtr<FormatBitmap> flat = adoptRef(new FormatBitmap(3, 4, 0));
    BitmapPixelAccess flatAccess(flat, 0);
    EXPECT_TRUE(flatAccess.isLocked());
    EXPECT_EQ(flatAccess.pixel(), nullptr);
    EXPECT_TRUE(flat->rowsAsked.empty());
}
