/*
 * These tests paint small bitmaps with known ARGB colours, wrap them in a FramebufferBitmap and
 * check the values a PixelTranslator writes for different client pixel formats. A translator is
 * first given the framebuffer, the client's format and, for colour-mapped clients, a colour map
 * writer through setFormats; translateRect then fills a buffer of the test's. The expected values
 * follow from the painted colours, so a change to the painted table changes the numbers expected
 * further down. The framebuffer's own rules on locking, size and channel order are checked first,
 * since the translator reads its pixels through them.
 */
#include "extension/rfb/encoders/ColourCube.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/encoders/IColourMapWriter.h"
#include "extension/rfb/encoders/PixelTranslator.h"
#include "extension/rfb/tests/PaintedBitmap.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::RFB;

namespace {

using RFBTest::kRed;
using RFBTest::kWhite;

// A framebuffer of 4 x 2 pixels: white, red, green, blue in the first row, black,
// grey, yellow and a dark cyan in the second.
OPtr<UBitmap> translatorBitmap()
{
    static const uint32 colours[] = { kWhite, kRed, 0xFF00FF00, 0xFF0000FF, 0xFF000000, 0xFF808080, 0xFFFFFF00,
        0xFF004040 };
    // The table runs row by row, so pixel (3, 1) is colours[1 * 4 + 3], the dark cyan at index 7.
    // The lambda can name the table without capturing it because the table is static.
    return RFBTest::paintedBitmap(4, 2, [](int32 x, int32 y) { return colours[y * 4 + x]; });
}

// A bitmap whose image becomes another's, as a filter gives a bitmap a new image.
class SwappedBitmap : public UBitmap {
public:
    explicit SwappedBitmap(UBitmap* first)
        : UBitmap(first->getImage())
    {
    }
    // The image is chosen anew on each call, so setting other changes it without the framebuffer
    // being told.
    Graphics::IBitmap* getImage() const override { return other ? other->getImage() : UBitmap::getImage(); }
    IPtr<UBitmap> other;
};

// Red takes bits 11 to 15, green 5 to 10 and blue 0 to 4, so full red is 31 << 11 = 0xF800.
// trueColour keeps its default, which the refusal test below turns off.
PixelFormat format565(bool bigEndian)
{
    PixelFormat format;
    format.bitsPerPixel = 16;
    format.depth = 16;
    format.bigEndian = bigEndian;
    format.redMax = 31;
    format.greenMax = 63;
    format.blueMax = 31;
    format.redShift = 11;
    format.greenShift = 5;
    format.blueShift = 0;
    return format;
}

class RecordedColourMap : public IColourMapWriter {
public:
    bool sendColourMapEntries(int32 firstColour, int32 count, const ColourCube& colours) override
    {
        first = firstColour;
        entries = count;
        // The last entry is the one worth keeping: for 216 entries it is index 215, the cube's
        // white, whose components are all 65535.
        colours.getColour(count - 1, lastRed, lastGreen, lastBlue);
        ++messages;
        return true;
    }
    // Starts at -1 so that a writer never called differs from one told to begin at colour 0.
    int32 first = -1;
    int32 entries = 0;
    int32 messages = 0;
    uint16 lastRed = 0, lastGreen = 0, lastBlue = 0;
};

TEST(FramebufferBitmap, IsThirtyTwoBitTrueColourWithTheImagesShifts)
{
    OPtr<UBitmap> bitmap = translatorBitmap();
    FramebufferBitmap framebuffer(bitmap);
    const PixelFormat& format = framebuffer.getPixelFormat();
    EXPECT_EQ(format.bitsPerPixel, 32);
    // The top byte of the 32 bits carries no colour and is not counted in the depth.
    EXPECT_EQ(format.depth, 24);
    EXPECT_FALSE(format.bigEndian);
    EXPECT_EQ(format.redShift, 16);
    EXPECT_EQ(format.greenShift, 8);
    EXPECT_EQ(format.blueShift, 0);
    int32 width = 0, height = 0;
    framebuffer.getSize(width, height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    const IFramebufferPixels::Locked locked = framebuffer.lockPixels();
    ASSERT_NE(locked.first, nullptr);
    // The row length counts pixels, not bytes: 4 here, although such a row takes 16 bytes.
    EXPECT_EQ(locked.rowLength, 4);
    // A second lock while the first is held yields a null pointer and takes nothing, so the one
    // unlock after it releases the first lock and the next attempt succeeds.
    EXPECT_EQ(framebuffer.lockPixels().first, nullptr);
    framebuffer.unlockPixels();
    EXPECT_NE(framebuffer.lockPixels().first, nullptr);
    framebuffer.unlockPixels();

    // A new image of the bitmap is read from the next lock on.
    OPtr<UBitmap> red = RFBTest::paintedBitmap(4, 2, [](int32, int32) { return kRed; });
    OPtr<SwappedBitmap> swapped = adoptRef(new SwappedBitmap(red));
    FramebufferBitmap swappedFramebuffer(swapped);
    const auto* first = static_cast<const uint32*>(swappedFramebuffer.lockPixels().first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, kRed);
    // The lock has to be given back before the next one, which would otherwise yield null as
    // above.
    swappedFramebuffer.unlockPixels();
    swapped->other = RFBTest::paintedBitmap(4, 2, [](int32, int32) { return kWhite; });
    const auto* second = static_cast<const uint32*>(swappedFramebuffer.lockPixels().first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, kWhite);
    swappedFramebuffer.unlockPixels();

    // Without a bitmap the size is written as 0, replacing the 4 that width still holds from
    // above, and locking yields null.
    FramebufferBitmap none(nullptr);
    none.getSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(none.lockPixels().first, nullptr);

    // One row for each channel order code, with the shifts of red, green and blue; code 3 gives
    // the 16, 8, 0 seen above.
    const int32 shifts[][3] = { { 8, 16, 24 }, { 0, 8, 16 }, { 24, 16, 8 }, { 16, 8, 0 }, { 0, 0, 0 } };
    for (int32 code = 0; code < 5; ++code) {
        PixelFormat byCode;
        FramebufferBitmap::shiftsOfChannelOrder(code, byCode);
        EXPECT_EQ(byCode.redShift, shifts[code][0]) << code;
        EXPECT_EQ(byCode.greenShift, shifts[code][1]) << code;
        EXPECT_EQ(byCode.blueShift, shifts[code][2]) << code;
    }
}

TEST(PixelTranslator, EqualFormatsCopyTheFramebuffersBytes)
{
    OPtr<UBitmap> bitmap = translatorBitmap();
    FramebufferBitmap framebuffer(bitmap);
    PixelTranslator translator;
    ASSERT_TRUE(translator.setFormats(&framebuffer, framebuffer.getPixelFormat(), nullptr));
    uint32 pixels[8] {};
    translator.translateRect(pixels, Rect(0, 0, 4, 2), 0);
    EXPECT_EQ(pixels[0], kWhite);
    EXPECT_EQ(pixels[1], kRed);
    EXPECT_EQ(pixels[7], 0xFF004040U);
    uint32 corner[4] {};
    // Right and bottom lie outside a rectangle, so this one is 2 x 2 and its last pixel is (3, 1).
    // The last argument is the destination's row length in pixels; 0 packs the rows at the
    // rectangle's width, which would give the same result here.
    translator.translateRect(corner, Rect(2, 0, 4, 2), 2);
    EXPECT_EQ(corner[0], 0xFF00FF00U);
    EXPECT_EQ(corner[3], 0xFF004040U);
}

namespace {

// One copy's rows in the cases below.
void equalFormatsCopyAtAnyPlacement(PixelTranslator::RowCopy rowCopy)
{
    // A full row of 601 pixels is 37 moves of 16 and a tail of 9.
    constexpr int32 kWide = 601, kHigh = 5;
    constexpr uint32 kColourBits = 0xFFFFFF;
    constexpr int32 kPlacements = 16;
    // The largest sum, 600 * 7919 + 4 * 104729 = 5170316, fits in 24 bits, and no two pixels of
    // this size get the same colour, so a pixel copied from a wrong place shows.
    auto colour = [](int32 x, int32 y) { return 0xFF000000 | (uint32(x * 7919 + y * 104729) & kColourBits); };
    OPtr<UBitmap> bitmap = RFBTest::paintedBitmap(kWide, kHigh, colour);
    FramebufferBitmap framebuffer(bitmap);
    PixelTranslator copy(rowCopy);
    ASSERT_TRUE(copy.setFormats(&framebuffer, framebuffer.getPixelFormat(), nullptr));
    PixelFormat deeper = framebuffer.getPixelFormat();
    // The depth alone makes the formats unequal. With equal ones this translator would copy too,
    // and the comparison would no longer be against the general translation.
    deeper.depth = 32;
    PixelTranslator general;
    ASSERT_TRUE(general.setFormats(&framebuffer, deeper, nullptr));
    struct Case {
        Rect rect;
        int32 destinationRowLength;
    };
    // The widths are 601, 601, 600, 100, 16, 17, 8, 11, 1 and 601. Full-width rows packed with 0
    // follow one another on both sides; the narrower ones have gaps in the source, and the last
    // case leaves 3 pixels between rows in the destination.
    const Case cases[] = { { Rect(0, 0, kWide, kHigh), 0 }, { Rect(0, 2, kWide, 4), 0 }, { Rect(1, 0, kWide, kHigh), 0 },
        { Rect(5, 1, 105, 3), 0 }, { Rect(3, 0, 19, kHigh), 0 }, { Rect(2, 1, 19, 4), 0 }, { Rect(4, 0, 12, kHigh), 0 },
        { Rect(4, 1, 15, 4), 0 }, { Rect(1, 0, 2, 1), 0 },
        { Rect(0, 1, kWide, 3), kWide + 3 } };
    for (const Case& c : cases) {
        const int32 rowLength = c.destinationRowLength > 0 ? c.destinationRowLength : width(c.rect);
        const size_t pixels = size_t(rowLength * height(c.rect));
        std::vector<uint32> expected(pixels);
        general.translateRect(expected.data(), c.rect, c.destinationRowLength);
        for (int32 placement = 0; placement < kPlacements; ++placement) {
            // The spare pixels leave room for the farthest start, 15 pixels in. A step of one
            // pixel is 4 bytes, so the 16 placements cover every pixel offset within 64 bytes.
            std::vector<uint32> out(pixels + kPlacements);
            uint32* destination = out.data() + placement;
            copy.translateRect(destination, c.rect, c.destinationRowLength);
            for (int32 y = 0; y < height(c.rect); ++y) {
                for (int32 x = 0; x < width(c.rect); ++x) {
                    const size_t at = size_t(y * rowLength + x);
                    ASSERT_EQ(destination[at], colour(c.rect.left + x, c.rect.top + y));
                    // Only the colour bits are compared here, as the general translation need not
                    // keep the top byte; the check before this one covers all 32 bits of the copy.
                    ASSERT_EQ(destination[at] & kColourBits, expected[at])
                        << "copy " << int(rowCopy) << ", " << width(c.rect) << " wide, placed " << placement << ", at " << x << ", " << y;
                }
            }
        }
    }
}

} // namespace

// Rows short and long (the plain copy changes its way past a few kilobytes, and for rows of 16
// and 17 pixels and more whose destination lies off the moves' alignment; the vector copies
// move rows of 8 and 16 pixels and more, shorter ones going to the next narrower copy), one
// after another on both sides (one copy of the block) or not, with tails that are not whole
// moves, into destinations at every placement against the moves' alignment: the same colours
// as the general translation gives a format that differs only in its depth, in the copy this
// processor runs fastest, in the portable one and in the plain one.
TEST(PixelTranslator, EqualFormatsCopyShortAndLongRowsAtAnyPlacement)
{
    // A failed ASSERT leaves only the helper, so the remaining copies are still tried.
    for (const PixelTranslator::RowCopy rowCopy : { PixelTranslator::RowCopy::kFastest, PixelTranslator::RowCopy::kPortable,
             PixelTranslator::RowCopy::kPlain })
        equalFormatsCopyAtAnyPlacement(rowCopy);
}
TEST(PixelTranslator, SixteenBitClientsGetTheirComponentsInTheirByteOrder)
{
    OPtr<UBitmap> bitmap = translatorBitmap();
    FramebufferBitmap framebuffer(bitmap);
    PixelTranslator translator;
    ASSERT_TRUE(translator.setFormats(&framebuffer, format565(false), nullptr));
    uint16 pixels[8] {};
    translator.translateRect(pixels, Rect(0, 0, 4, 2), 0);
    EXPECT_EQ(pixels[0], 0xFFFF);
    EXPECT_EQ(pixels[1], 0xF800);
    EXPECT_EQ(pixels[2], 0x07E0);
    EXPECT_EQ(pixels[3], 0x001F);
    EXPECT_EQ(pixels[4], 0x0000);

    ASSERT_TRUE(translator.setFormats(&framebuffer, format565(true), nullptr));
    // Read as bytes, the order shows directly: the second pixel, red, is 0xF800 and its high byte
    // comes first, at index 2.
    uint8 bytes[16] {};
    translator.translateRect(bytes, Rect(0, 0, 4, 2), 0);
    EXPECT_EQ(bytes[2], 0xF8);
    EXPECT_EQ(bytes[3], 0x00);

    // 32 bits with the components swapped: red in the low byte.
    PixelFormat swapped = framebuffer.getPixelFormat();
    swapped.redShift = 0;
    swapped.blueShift = 16;
    ASSERT_TRUE(translator.setFormats(&framebuffer, swapped, nullptr));
    uint32 wide[8] {};
    translator.translateRect(wide, Rect(0, 0, 4, 2), 0);
    // The top byte is 0, not the painted 0xFF: a translated pixel holds only its three components,
    // while an equal format copies the alpha along.
    EXPECT_EQ(wide[1], 0x000000FFU);
    EXPECT_EQ(wide[3], 0x00FF0000U);
}

TEST(PixelTranslator, ColourMappedClientsGetTheCubeFirst)
{
    OPtr<UBitmap> bitmap = translatorBitmap();
    FramebufferBitmap framebuffer(bitmap);
    PixelTranslator translator;
    PixelFormat mapped;
    mapped.trueColour = false;
    RecordedColourMap colourMap;
    // The colour map is sent during setFormats, once and before any pixel is translated, so the
    // client can already look up the indices that follow.
    ASSERT_TRUE(translator.setFormats(&framebuffer, mapped, &colourMap));
    EXPECT_EQ(colourMap.messages, 1);
    EXPECT_EQ(colourMap.first, 0);
    EXPECT_EQ(colourMap.entries, 216);
    EXPECT_EQ(colourMap.lastRed, 65535);
    uint8 pixels[8] {};
    translator.translateRect(pixels, Rect(0, 0, 4, 2), 0);
    // An index is red * 36 + green * 6 + blue with levels 0 to 5, so white is 180 + 30 + 5 = 215.
    EXPECT_EQ(pixels[0], 215);
    EXPECT_EQ(pixels[1], 5 * 36);
    EXPECT_EQ(pixels[2], 5 * 6);
    EXPECT_EQ(pixels[3], 5);
    EXPECT_EQ(pixels[4], 0);
    EXPECT_EQ(pixels[5], 3 * 36 + 3 * 6 + 3); // 0x80 of 255 is level 2.5, rounded up

    ColourCube cube;
    uint16 r = 1, g = 1, b = 1;
    // Index 51 has the levels 1, 2 and 3; a level is worth 65535 / 5 = 13107.
    cube.getColour(1 * 36 + 2 * 6 + 3, r, g, b);
    EXPECT_EQ(r, 13107);
    EXPECT_EQ(g, 26214);
    EXPECT_EQ(b, 39321);
    // The last index is 215; past it the arguments keep their values, here those of the call
    // before.
    cube.getColour(216, r, g, b);
    EXPECT_EQ(r, 13107);
}

TEST(PixelTranslator, FormatsOutsideTheTableAreRefused)
{
    OPtr<UBitmap> bitmap = translatorBitmap();
    FramebufferBitmap framebuffer(bitmap);
    // Each case spoils one field of a format that is otherwise accepted, so the refusal can be put
    // down to that field. A red shift of 12, for instance, would put 5 bits of red up to bit 16,
    // outside a 16-bit pixel.
    auto with = [](auto change) {
        PixelFormat format = format565(false);
        change(format);
        return format;
    };
    const PixelFormat refused[] = {
        with([](PixelFormat& f) { f.bitsPerPixel = 24; }),
        with([](PixelFormat& f) { f.bitsPerPixel = 0; }),
        with([](PixelFormat& f) { f.trueColour = false; }), // a colour map of 16 bits
        with([](PixelFormat& f) { f.depth = 17; }),
        with([](PixelFormat& f) { f.depth = 0; }),
        with([](PixelFormat& f) { f.redShift = 12; }),
        with([](PixelFormat& f) { f.greenMax = 0; }),
        with([](PixelFormat& f) { f.blueShift = -1; }),
    };
    for (const PixelFormat& format : refused) {
        PixelTranslator translator;
        EXPECT_FALSE(translator.setFormats(&framebuffer, format, nullptr))
            << format.bitsPerPixel << " bits, depth " << format.depth;
        // After a refusal translateRect must leave the destination alone. The buffer has room for
        // 8 pixels of 32 bits, so a wrong write would stay inside it and show as a changed first
        // byte.
        uint8 untouched[64];
        std::memset(untouched, 0xAA, sizeof(untouched));
        translator.translateRect(untouched, Rect(0, 0, 4, 2), 0);
        EXPECT_EQ(untouched[0], 0xAA);
    }
    PixelFormat threeThreeTwo;
    EXPECT_TRUE(threeThreeTwo.isServable());
    EXPECT_EQ(PixelFormat(), threeThreeTwo);
    PixelFormat otherOrder;
    otherOrder.bigEndian = true;
    EXPECT_EQ(otherOrder, threeThreeTwo); // byte order counts only above 8 bits
}

} // namespace
