/*
 * Draws scheme parts into small in-memory bitmaps and checks the pixels that come out. A Canvas
 * owns the bitmap and the view that the drawing goes through; renderSheet lays a list of Drawer
 * functions out in a grid on one Canvas, and expectGolden hands the result to a Python script that
 * compares it with a stored picture. Tests about exact edges do without the script and read pixels
 * from a Canvas directly. Both kinds rest on distinctScheme, whose colours all differ, so a wrong
 * colour index shows up as a wrong pixel.
 */
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/USystemScheme.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The scheme's drawers rendered into offscreen bitmaps: pictures of every frame type and
// glyph compared with golden PNGs read by PIL (QM_UPDATE_GOLDEN=1 writes them anew), and
// the drawers' edge cases checked pixel by pixel.

namespace Quillmark {
namespace {

// Text is drawn with the pinned faces.
const testing::Environment* const fontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Also the answer of Canvas::pixel for an x outside the bitmap, so a check against this value
// cannot tell an undrawn pixel from a misplaced coordinate.
constexpr uint32 kTransparent = 0;

// A bitmap drawn through a root view that holds an offscreen device on it.
class Canvas {
public:
    // The root view has exactly the size of the bitmap, so view coordinates and bitmap coordinates
    // agree.
    Canvas(int32 width, int32 height)
        : bitmap(adoptRef(new UBitmap(Point(width, height), 0)))
        , root(adoptRef(new UView(URect(0, 0, width, height), nullptr)))
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
        root->setDrawDevice(device.get());
    }
    // The body runs before the members are released, so the root lets go of the device while the
    // bitmap under it still exists.
    ~Canvas() { root->setDrawDevice(nullptr); }

    // Draws through a port of a subview at the rectangle, so that port (0, 0) is its top left.
    void drawIn(const URect& cell, const std::function<void(UDrawPort&)>& draw)
    {
        OPtr<UView> view = adoptRef(new UView(cell, nullptr));
        root->addSubview(view.get());
        {
            // The inner braces end the port before the subview is removed. The port is given only
            // the subview, while the device hangs on the root, so the subview must stay attached
            // as long as the port draws.
            UDrawPort port(view.get());
            draw(port);
        }
        root->removeSubview(view.get());
    }
    void draw(const std::function<void(UDrawPort&)>& draw) { drawIn(URect(0, 0, width(), height()), draw); }

    int32 width() const { return bitmap->getWidth(); }
    int32 height() const { return bitmap->getHeight(); }

    // 0xAARRGGBB as stored (premultiplied).
    uint32 pixel(int32 x, int32 y) const
    {
        // Each call opens its own access and gives it up on return, so drawing and reading can
        // alternate.
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        const uint8* row = access.row(y);
        // A pixel takes four bytes. A null row or an x outside the width gives transparent instead
        // of a read past the row.
        return row && x >= 0 && x < width() ? access.argb(row + x * 4) : kTransparent;
    }
    // Row by row from the top, so pixel (x, y) is at index y * width + x.
    std::vector<uint32> pixels() const
    {
        std::vector<uint32> all;
        for (int32 y = 0; y < height(); ++y)
            for (int32 x = 0; x < width(); ++x)
                all.push_back(pixel(x, y));
        return all;
    }
    // Width and height as little-endian 32-bit numbers, then R, G, B over white.
    std::string rgbOverWhite() const
    {
        std::string data;
        // A width of 288 is 0x120 and goes out as the bytes 20 01 00 00.
        for (uint32 value : { uint32(width()), uint32(height()) })
            for (int32 shift = 0; shift < 32; shift += 8)
                data += char(value >> shift);
        // A premultiplied channel already holds its share of the colour, so white adds only 255
        // minus alpha. Half-transparent red, 0x80800000, gives 128 + 127 = 255 for red and 0 + 127
        // = 127 for green and blue. A premultiplied channel does not exceed its alpha, so the sum
        // stays within 255.
        for (uint32 argb : pixels())
            for (int32 shift : { 16, 8, 0 })
                data += char((argb >> shift & 0xFF) + (255 - (argb >> 24)));
        return data;
    }

    // Declared before root and therefore released after it.
    OPtr<UBitmap> bitmap;
    OPtr<UView> root;
};

// A colour of its own for each of the 40 scheme colours, so that a picture shows which one
// every line and area takes.
uint32 distinctColor(int32 index)
{
    // Adding the same step to all three channels keeps the differences between them, and no two
    // bases share those, so all 40 results differ. Index 10 takes base 2 and one step: 0xFF0000A0
    // + 0x141414 = 0xFF1414B4. The largest step is 4 x 0x14 = 0x50 on a channel of at most 0xA0,
    // which gives 0xF0, so nothing carries into the next channel.
    static constexpr uint32 kBases[8] = { 0xFFA00000, 0xFF008000, 0xFF0000A0, 0xFFA06000, 0xFF700070, 0xFF007070,
        0xFF505050, 0xFFA03060 };
    return kBases[index % 8] + uint32(index / 8) * 0x141414;
}

// The reset comes first because it loads the system palette and would overwrite the distinct
// colours. The fonts and the scroll bar width it sets stay in use.
template<class Scheme>
OPtr<Scheme> distinctScheme()
{
    OPtr<Scheme> scheme = adoptRef(new Scheme);
    scheme->resetToSystem();
    for (int32 index = 0; index < UScheme::kColorCount; ++index)
        scheme->setColor(index, UColor(distinctColor(index)), 0);
    return scheme;
}

// Asks the scheme instead of calling distinctColor, so an expected value follows what the scheme
// holds at that moment.
uint32 argbOf(UScheme& scheme, int32 index)
{
    return scheme.getColor(index).getArgb();
}

// Compares the canvas with golden/NAME.png through PIL: a pixel differs when a channel
// differs by more than tolerance; at most allowed pixels may differ.
void expectGolden(const Canvas& canvas, const std::string& name, int32 tolerance, int32 allowed)
{
    // GTEST_SKIP marks the running test as skipped but returns from this function only. The tests
    // call expectGolden as their last step, so nothing runs on after a skip.
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 with PIL is needed";
    // Has to live until the command has run, because the script reads the picture from this
    // folder.
    TestSupport::TemporaryFolder folder("qm-scheme");
    std::string actual = folder.at(name + ".rgb");
    TestSupport::writeFile(actual, canvas.rgbOverWhite());
    std::string golden = std::string(QM_VIEWS_TEST_DIR) + "/golden/" + name + ".png";
    std::string command = "/usr/bin/python3 " + std::string(QM_VIEWS_TEST_DIR) + "/compare_golden.py " + actual + " "
        + golden + " " + std::to_string(tolerance) + " " + std::to_string(allowed);
    if (std::getenv("QM_UPDATE_GOLDEN"))
        command += " --update";
    // Keeps a copy of the raw picture outside the temporary folder, for a look at a failure. The
    // variable's value is the folder, and the picture's name keeps the files of different tests
    // apart.
    if (const char* keep = std::getenv("QM_KEEP_ACTUAL"))
        TestSupport::writeFile(std::string(keep) + "/" + name + ".rgb", canvas.rgbOverWhite());
    // Any status but 0 fails the test, also when the script could not be run at all.
    EXPECT_EQ(std::system(command.c_str()), 0) << name << " differs from its golden picture";
}

using Drawer = std::function<void(UScheme&, UDrawPort&, const URect&)>;

// Each drawer in a cell of its own, row by row, inside a margin of 2 pixels.
Canvas renderSheet(UScheme& scheme, const std::vector<Drawer>& drawers, int32 columns, int32 cellWidth, int32 cellHeight)
{
    // Rounds up, so that a part-filled last row gets its room: 8 drawers in 4 columns give 11 / 4
    // = 2 rows, 9 would give 12 / 4 = 3.
    int32 rows = (int32(drawers.size()) + columns - 1) / columns;
    Canvas canvas(columns * cellWidth, rows * cellHeight);
    for (size_t index = 0; index < drawers.size(); ++index) {
        // Index 5 in 4 columns lands in column 1 of row 1. The drawer does not see this offset:
        // its rectangle is relative to its own cell.
        int32 x = int32(index) % columns * cellWidth, y = int32(index) / columns * cellHeight;
        canvas.drawIn(URect(x, y, x + cellWidth, y + cellHeight),
            [&](UDrawPort& port) { drawers[index](scheme, port, URect(2, 2, cellWidth - 2, cellHeight - 2)); });
    }
    return canvas;
}

// Neither the pen nor the brush colour is one that distinctColor gives, so a frame that uses the
// port's own pen or brush can be told from one that takes scheme colours. Only the text pointer is
// captured, so the text must outlive the drawer; the callers pass literals.
Drawer frame(int32 type, const char16* text = nullptr)
{
    return [type, text](UScheme& scheme, UDrawPort& port, const URect& rect) {
        port.setPen(UPen(UColor(0xFF203040)));
        port.setBrush(UBrush(UColor(0xFF90C0F0)));
        scheme.drawFrame(port, rect, type, text);
    };
}

// The scheme's faces are the platform's names; they resolve to the free faces.
TEST(SchemeDrawers, TheSystemFontsResolveToFreeFaces)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    for (int32 index = 0; index < UScheme::kFontCount; ++index) {
        UFont font(scheme->getFont(index));
        Graphics::IFontFace* face = font.getFontFace();
        // An ASSERT, because the lines below go through the face.
        ASSERT_TRUE(face) << UScheme::fontKeyName(index);
        std::u16string family = face->getFamily()->getName();
        // The two monospaced entries must give the fixed-width family and every other index the
        // sans one. The key name in the message tells which turn of the loop failed.
        EXPECT_EQ(family, index == UScheme::kMonospacedFont || index == UScheme::kSmallMonospacedFont ? u"Liberation Mono" : u"Liberation Sans")
            << UScheme::fontKeyName(index);
        EXPECT_EQ(face->getSize(), font.getSize());
    }
}

// Compared with tolerance 0 and no pixel allowed to differ. The loop leaves out the filled round
// frame, which RoundFramesMatchTheirGoldenPicture compares with a tolerance.
TEST(SchemeDrawers, EveryFrameTypeMatchesItsGoldenPicture)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    // The notch of a sunken frame takes its side from this metric. The system's 17 would cut away
    // much of a rectangle of 44 by 28; 8 leaves more of the frame to compare.
    scheme->setMetric(UScheme::kScrollBarWidth, 8);
    std::vector<Drawer> drawers;
    for (int32 type = UScheme::kFrameOutline; type <= UScheme::kFrameArrowDown; ++type)
        if (type != UScheme::kFrameFillRound)
            drawers.push_back(frame(type));
    // Type 19 draws nothing, as FrameTypesShareTheirDrawers checks, so this cell stays blank.
    drawers.push_back(frame(19));
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) { s.drawThinFrame(port, rect, false); });
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) { s.drawThinFrame(port, rect, true); });
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) { s.drawDataFieldFrame(port, rect, false); });
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) { s.drawDataFieldFrame(port, rect, true); });
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) { s.drawRaisedFrame(port, rect); });
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) { s.drawBevelFrame(port, rect, false); });
    drawers.push_back([](UScheme& s, UDrawPort& port, const URect& rect) {
        // Two pixels wide and 28 high, in contrast to the square separator checked further down,
        // which comes out horizontal.
        s.drawSeparator(port, URect(rect.left + 20, rect.top, rect.left + 22, rect.bottom));
    });
    Canvas canvas = renderSheet(*scheme, drawers, 6, 48, 32);
    expectGolden(canvas, "scheme-frames", 0, 0);
}

TEST(SchemeDrawers, RoundFramesMatchTheirGoldenPicture)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    Canvas canvas = renderSheet(*scheme, { frame(UScheme::kFrameOutlineRound), frame(UScheme::kFrameFillRound) }, 2, 48, 32);
    // The two cells hold 48 x 32 x 2 = 3072 pixels, and 3072 / 50 = 61 of them, about 2%, may be
    // off by more than 48 in a channel.
    expectGolden(canvas, "scheme-round-frames", 48, 48 * 32 * 2 / 50);
}

TEST(SchemeDrawers, TitledFramesAndTextMatchTheirGoldenPicture)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    std::vector<Drawer> drawers = {
        frame(UScheme::kFrameGroup, u"Gain"),
        frame(UScheme::kFrameEtchedGroup, u"Pan"),
        frame(UScheme::kFrameButton, u"OK"),
        frame(UScheme::kFramePressedButton, u"Mute"),
        frame(UScheme::kFramePressedHilight, u"Solo"),
        [](UScheme& s, UDrawPort& port, const URect& rect) { s.drawProgressBar(port, rect, 0.5f, false, u"50%"); },
        [](UScheme& s, UDrawPort& port, const URect& rect) { s.drawProgressBar(port, rect, 0.5f, true, u"busy"); },
        [](UScheme& s, UDrawPort& port, const URect& rect) {
            // drawLabelText is given no font, so the port has to carry the label font before the
            // call.
            port.setFont(s.getFont(UScheme::kLabelFont));
            s.drawLabelText(port, rect, u"Label");
        },
    };
    Canvas canvas = renderSheet(*scheme, drawers, 4, 72, 36);
    // Again 2% of the picture: 72 x 36 x 8 / 50 = 414 pixels.
    expectGolden(canvas, "scheme-titles", 64, 72 * 36 * 8 / 50);
}

TEST(SchemeDrawers, AliasedGlyphsMatchTheirGoldenPicture)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    // drawProgressBarWith takes the block's brush and the font as arguments; the null title leaves
    // the bar without text.
    auto progress = [](float fraction, bool sliding) {
        return [fraction, sliding](UScheme& s, UDrawPort& port, const URect& rect) {
            s.drawProgressBarWith(port, rect, fraction, sliding, nullptr, UBrush(kBlue), s.getFont(UScheme::kDataFont));
        };
    };
    // drawArrow takes no colour, so the pen is set first. The rectangle is fixed at 12 by 12 and
    // ignores the one that renderSheet offers.
    auto arrow = [](int32 direction) {
        return [direction](UScheme& s, UDrawPort& port, const URect&) {
            port.setPen(UPen(kBlack));
            s.drawArrow(port, URect(8, 2, 20, 14), direction);
        };
    };
    // The 16 drawers fill 4 rows of 4. A sliding bar at 0 or 1 has its block outside the bar;
    // ProgressBarsSplitAtTheFraction works out the positions.
    std::vector<Drawer> drawers = {
        progress(0.5f, false),
        progress(0, false),
        progress(1, false),
        progress(-0.5f, false),
        progress(0, true),
        progress(0.3f, true),
        progress(1, true),
        [](UScheme& s, UDrawPort& port, const URect& rect) { s.drawTriangleMarker(port, rect, true); },
        [](UScheme& s, UDrawPort& port, const URect& rect) { s.drawTriangleMarker(port, rect, false); },
        [](UScheme& s, UDrawPort& port, const URect&) {
            s.drawExpansionBox(port, URect(4, 4, 13, 13), true, UColor(kGray50), UColor(kWhite), UColor(kBlack));
        },
        [](UScheme& s, UDrawPort& port, const URect&) {
            s.drawExpansionBox(port, URect(4, 4, 17, 17), false, UColor(kGray50), UColor(kLightYellow), UColor(kDarkBlue));
        },
        [](UScheme& s, UDrawPort& port, const URect& rect) {
            // State 0 has no mark, so this box fits into a picture compared exactly. The marked
            // states 1 and 2 are in the antialiased picture.
            s.drawCheckBox(port, rect, 0, UColor(kBlack), UColor(kLightBlue), UColor(kRed), 13);
        },
        arrow(UScheme::kArrowLeft),
        arrow(UScheme::kArrowRight),
        arrow(UScheme::kArrowUp),
        arrow(UScheme::kArrowDown),
    };
    Canvas canvas = renderSheet(*scheme, drawers, 4, 40, 22);
    expectGolden(canvas, "scheme-glyphs", 0, 0);
}

TEST(SchemeDrawers, AntialiasedMarksMatchTheirGoldenPicture)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    auto cross = [](int32 width, int32 height) {
        return [width, height](UScheme& s, UDrawPort& port, const URect&) {
            s.drawCross(port, URect(4, 4, 4 + width, 4 + height), UColor(kDarkRed));
        };
    };
    auto tick = [](int32 width, int32 height) {
        return [width, height](UScheme& s, UDrawPort& port, const URect&) {
            s.drawCheckMark(port, URect(2, 2, 2 + width, 2 + height), UColor(kDarkGreen));
        };
    };
    // State 1 is the full check and state 2 the partial one; each is drawn at two sizes.
    auto box = [](int32 state, int32 size) {
        return [state, size](UScheme& s, UDrawPort& port, const URect& rect) {
            s.drawCheckBox(port, rect, state, UColor(kBlack), UColor(kWhite), UColor(kDarkBlue), size);
        };
    };
    std::vector<Drawer> drawers = { cross(9, 6), cross(7, 7), cross(16, 16), tick(30, 30), tick(9, 9), tick(24, 14),
        box(1, 13), box(2, 13), box(1, 24), box(2, 24) };
    Canvas canvas = renderSheet(*scheme, drawers, 5, 36, 36);
    // Ten cells of 36 x 36 hold 12960 pixels, of which 259 may be off by more than 64.
    expectGolden(canvas, "scheme-marks", 64, 36 * 36 * 10 / 50);
}

// The bar covers x = 10 to 109 of a canvas 130 wide, so there is room on both sides to see what is
// painted beyond it. The helper returns row 0 only.
TEST(SchemeDrawers, ProgressBarsSplitAtTheFraction)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    const uint32 back = argbOf(*scheme, UScheme::kDataFieldBack);
    const uint32 block = 0xFF0000FF;
    auto row = [&](float fraction, bool sliding) {
        Canvas canvas(130, 10);
        canvas.draw([&](UDrawPort& port) {
            scheme->drawProgressBarWith(port, URect(10, 0, 110, 10), fraction, sliding, nullptr, UBrush(kBlue),
                scheme->getFont(UScheme::kDataFont));
        });
        std::vector<uint32> pixels;
        for (int32 x = 0; x < 130; ++x)
            pixels.push_back(canvas.pixel(x, 0));
        return pixels;
    };

    // Half of 100 plus the left edge at 10 puts the split at 60: the block covers 10 to 59, the
    // back 60 to 109.
    std::vector<uint32> half = row(0.5f, false);
    EXPECT_EQ(half[10], block);
    EXPECT_EQ(half[59], block);
    EXPECT_EQ(half[60], back);
    EXPECT_EQ(half[109], back);
    EXPECT_EQ(half[110], kTransparent);

    // The sliding block is 25 wide and starts at (100 + 25) x fraction + 10 - 25. At 0 that is
    // -15, so it ends at x = 9; at 1 it is 110, the first pixel past the bar. The block is painted
    // there all the same, as drawing is not clipped to the bar.
    for (float fraction : { 0.0f, 1.0f }) {
        std::vector<uint32> sliding = row(fraction, true);
        for (int32 x = 10; x < 110; ++x)
            ASSERT_EQ(sliding[size_t(x)], back) << "the block lies outside the bar at " << fraction << ", " << x;
        // The ten pixels checked next to the bar are 0 to 9 or 110 to 119; only the first and last
        // of them are read.
        const int32 outside = fraction == 0 ? 0 : 110;
        EXPECT_EQ(sliding[size_t(outside)], block) << fraction;
        EXPECT_EQ(sliding[size_t(outside + 9)], block) << fraction;
    }
    // 62.5 + 10 - 25 = 47.5 is cut to 47, so the block covers 47 to 71.
    std::vector<uint32> sliding = row(0.5f, true);
    EXPECT_EQ(sliding[46], back);
    EXPECT_EQ(sliding[47], block) << "(100 + 25) x 0.5 + 10 - 25";
    EXPECT_EQ(sliding[71], block);
    EXPECT_EQ(sliding[72], back);

    // A fraction of -1 leaves the whole bar in the window back: no block is drawn, and the title
    // passed in is left out too.
    Canvas negative(130, 20);
    negative.draw([&](UDrawPort& port) { scheme->drawProgressBar(port, URect(10, 0, 110, 20), -1, false, u"50%"); });
    for (int32 y = 0; y < 20; ++y)
        for (int32 x = 10; x < 110; ++x)
            ASSERT_EQ(negative.pixel(x, y), argbOf(*scheme, UScheme::kWindowBack)) << "no text at " << x << ", " << y;
}

TEST(SchemeDrawers, ANotchedSunkenFrameLeavesTheScrollBarCornerOpen)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    // Makes sure that 18 is a change from the system's value, so the notch below proves that the
    // metric decides its size.
    ASSERT_EQ(scheme->getMetric(UScheme::kScrollBarWidth), 17);
    scheme->setMetric(UScheme::kScrollBarWidth, 18);
    Canvas canvas(60, 50);
    canvas.draw([&](UDrawPort& port) { scheme->drawSunkenFrame(port, URect(0, 0, 60, 50), true); });
    // The notch is the 18 by 18 square at the bottom right: x starts at 60 - 18 = 42 and y at 50 -
    // 18 = 32.
    for (int32 y = 32; y < 50; ++y)
        for (int32 x = 42; x < 60; ++x)
            ASSERT_EQ(canvas.pixel(x, y), kTransparent) << x << ", " << y;
    // The outer line runs right beside the notch, at x = 41 and y = 31, and the inner one a pixel
    // further in, at x = 40. On the left side the outer line is at 0 and the inner at 1.
    EXPECT_EQ(canvas.pixel(41, 40), argbOf(*scheme, UScheme::kFrameTop));
    EXPECT_EQ(canvas.pixel(50, 31), argbOf(*scheme, UScheme::kFrameTop));
    EXPECT_EQ(canvas.pixel(40, 40), argbOf(*scheme, UScheme::kFrameBottom));
    EXPECT_EQ(canvas.pixel(0, 10), argbOf(*scheme, UScheme::kFrameBottom));
    EXPECT_EQ(canvas.pixel(1, 10), argbOf(*scheme, UScheme::kFrame));
}

// The plain scheme paints the outer left line of its sunken frame in kFrameBottom, as the test
// above shows at (0, 10). Here the window back takes that place, while the kFrameTop and kFrame
// lines keep their colours.
TEST(SchemeDrawers, TheSystemSchemeDrawsSunkenFramesWithWindowBack)
{
    OPtr<USystemScheme> scheme = distinctScheme<USystemScheme>();
    const uint32 windowBack = argbOf(*scheme, UScheme::kWindowBack);
    Canvas canvas(30, 20);
    canvas.draw([&](UDrawPort& port) { scheme->drawFrame(port, URect(0, 0, 30, 20), UScheme::kFrameDataField, nullptr); });
    EXPECT_EQ(canvas.pixel(0, 5), windowBack) << "outer top-left path";
    EXPECT_EQ(canvas.pixel(10, 0), windowBack);
    EXPECT_EQ(canvas.pixel(10, 18), windowBack) << "inner bottom-right path";
    EXPECT_EQ(canvas.pixel(28, 10), windowBack);
    EXPECT_EQ(canvas.pixel(10, 19), argbOf(*scheme, UScheme::kFrameTop));
    EXPECT_EQ(canvas.pixel(1, 5), argbOf(*scheme, UScheme::kFrame));
    EXPECT_EQ(canvas.pixel(10, 10), argbOf(*scheme, UScheme::kDataFieldBack));
    // Works only because the colours are distinct: if drawing had left the window back in the
    // kFrameBottom entry, the two would now be equal.
    EXPECT_NE(argbOf(*scheme, UScheme::kFrameBottom), windowBack) << "only while the frame is drawn";
}

TEST(SchemeDrawers, FrameTypesShareTheirDrawers)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    // Every call gets a fresh canvas of the same size, so equal pixel lists mean equal pictures.
    auto render = [&](const std::function<void(UDrawPort&)>& draw) {
        Canvas canvas(40, 30);
        canvas.draw(draw);
        return canvas.pixels();
    };
    const URect rect(2, 3, 38, 27);
    auto untitled = render([&](UDrawPort& port) { scheme->drawGroupFrame(port, rect, nullptr); });
    // The text is passed on purpose: the pictures can only agree with the null title above if
    // these types ignore it.
    EXPECT_EQ(render([&](UDrawPort& port) { scheme->drawFrame(port, rect, UScheme::kFrameUntitledGroup, u"x"); }), untitled);
    EXPECT_EQ(render([&](UDrawPort& port) { scheme->drawFrame(port, rect, UScheme::kFrameUntitledGroup2, u"x"); }), untitled);
    EXPECT_EQ(render([&](UDrawPort& port) { scheme->drawFrame(port, rect, UScheme::kFrameDataField, nullptr); }),
        render([&](UDrawPort& port) { scheme->drawDataFieldBox(port, rect); }));
    auto nothing = render([](UDrawPort&) {});
    // Type 19 reports success although it draws nothing. For -5 only the blank picture is checked,
    // not the answer.
    EXPECT_EQ(render([&](UDrawPort& port) { EXPECT_TRUE(scheme->drawFrame(port, rect, 19, nullptr)); }), nothing);
    EXPECT_EQ(render([&](UDrawPort& port) { scheme->drawFrame(port, rect, -5, nullptr); }), nothing);

    // Equal sides count as horizontal, so the two lines lie at y = 5 and y = 6. A vertical
    // separator would have coloured (5, 10).
    Canvas square(20, 20);
    square.draw([&](UDrawPort& port) { scheme->drawSeparator(port, URect(5, 5, 15, 15)); });
    EXPECT_EQ(square.pixel(10, 5), argbOf(*scheme, UScheme::kFrameTop)) << "a square separator is horizontal";
    EXPECT_EQ(square.pixel(10, 6), argbOf(*scheme, UScheme::kFrameBottom));
    EXPECT_EQ(square.pixel(5, 10), kTransparent);
}

// The title box keeps the rows that measuring gave, starting at 0 although the frame's rectangle
// begins at 30, while the top line moves down by half the box height. With an extent.bottom of 14
// the box would cover rows 0 to 17 and the line would lie at 30 + 18 / 2 = 39.
TEST(SchemeDrawers, AGroupTitleKeepsTheMeasuredVerticalPosition)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    const uint32 dialogBack = argbOf(*scheme, UScheme::kDialogBack);
    Canvas canvas(80, 60);
    Rect extent;
    canvas.draw([&](UDrawPort& port) {
        port.setFont(scheme->getFont(UScheme::kLabelFont));
        // Measured after the label font is set, because the extent depends on the port's font.
        port.getStringExtent(u"Gain", extent);
        scheme->drawGroupFrame(port, URect(0, 30, 80, 60), u"Gain");
    });
    ASSERT_GT(extent.bottom, 4);
    const int32 margin = scheme->getMetric(UScheme::kMargin);
    EXPECT_EQ(canvas.pixel(margin, 0), dialogBack) << "the title box starts at the text's own top";
    EXPECT_EQ(canvas.pixel(margin, extent.bottom + 3), dialogBack);
    EXPECT_EQ(canvas.pixel(margin, extent.bottom + 4), kTransparent);
    const int32 y = 30 + (extent.bottom + 4) / 2;
    EXPECT_EQ(canvas.pixel(70, y), argbOf(*scheme, UScheme::kFrameTop)) << "the top line follows t";
    EXPECT_EQ(canvas.pixel(0, y + 5), argbOf(*scheme, UScheme::kFrameTop));
}

TEST(SchemeDrawers, APartialCheckIsLighterThanAFullOne)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    // Draws one state on a fresh canvas and returns the middle pixel. The white back makes it
    // opaque, so the premultiplied value is the plain colour.
    auto centre = [&](int32 state) {
        Canvas canvas(21, 21);
        canvas.draw([&](UDrawPort& port) {
            scheme->drawCheckBox(port, URect(0, 0, 21, 21), state, UColor(kBlack), UColor(kWhite), UColor(kDarkBlue), 17);
        });
        return UColor(canvas.pixel(10, 10));
    };
    EXPECT_GT(centre(2).getLuminance(), centre(1).getLuminance());
    EXPECT_EQ(centre(0).getArgb(), 0xFFFFFFFFu) << "no mark";
}

#ifdef NDEBUG
// With NDEBUG set, a direction past the end and a negative one must both leave all 20 x 20 = 400
// pixels untouched.
TEST(SchemeDrawers, AnArrowOutsideTheTableDrawsNothing)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    Canvas canvas(20, 20);
    canvas.draw([&](UDrawPort& port) {
        scheme->drawArrow(port, URect(0, 0, 20, 20), 4);
        scheme->drawArrow(port, URect(0, 0, 20, 20), -1);
    });
    EXPECT_EQ(canvas.pixels(), std::vector<uint32>(400, kTransparent));
}
#else
// EXPECT_DEATH runs the call in a child process and looks for the text in what that writes to
// stderr, so this process never draws. GoogleTest runs suites whose names end in DeathTest before
// the others.
TEST(SchemeDrawersDeathTest, AnArrowOutsideTheTableAsserts)
{
    OPtr<UScheme> scheme = distinctScheme<UScheme>();
    Canvas canvas(20, 20);
    canvas.draw([&](UDrawPort& port) { EXPECT_DEATH(scheme->drawArrow(port, URect(0, 0, 20, 20), 4), "assertion failed"); });
}
#endif

} // namespace
} // namespace Quillmark
