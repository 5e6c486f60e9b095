/*
 * Checks the panel's text routines: breaking into lines, drawing plain, clipped and wrapped, and
 * measuring. Each test draws or measures on a small offscreen canvas, and limits mostly come from
 * widths measured on that same device, so they follow the font in use. Line breaking is checked
 * through the returned lines, drawing through ink found in chosen columns, and the overall look
 * through a golden picture.
 */
#include "extension/panel/widgets/PanelText.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

const testing::Environment* const panelFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

constexpr uint32 kInk = 0xFF000000;

// A bitmap with an offscreen device on it, in the panel's font 1 at size 18, black.
class PanelCanvas {
public:
    PanelCanvas(int32 width, int32 height)
        : bitmap(adoptRef(new UBitmap(Point(width, height), 0)))
        , device(adoptRef(new UOffscreen(bitmap.get())))
    {
        UFont font(kSansFont, 18);
        font.setColor(UColor(kInk));
        device->setFont(font);
    }

    // Measures with the device that also breaks and draws the text, so a limit built from it holds
    // for whichever font is found.
    int32 width(const std::u16string& text) { return device->getStringWidth(text.c_str()); }
    // Whether a pixel of the column range x0 .. x1 (exclusive) has ink.
    bool inkBetween(int32 x0, int32 x1) const
    {
        // Only pixels more than about half opaque count as ink, so the faint edges of smoothed
        // letters don't. The caller keeps x0 and x1 within the bitmap, as only the rows are
        // bounded here.
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        for (int32 y = 0; y < bitmap->getHeight(); ++y) {
            const uint8* row = access.row(y);
            for (int32 x = x0; row && x < x1; ++x)
                if ((access.argb(row + x * 4) >> 24) > 0x80)
                    return true;
        }
        return false;
    }

    // Must stay declared before device: members are built in this order, and the device is made on
    // this bitmap.
    OPtr<UBitmap> bitmap;
    OPtr<UOffscreen> device;
};

std::vector<std::u16string> texts(const std::vector<PanelTextLine>& lines)
{
    std::vector<std::u16string> result;
    for (const PanelTextLine& line : lines)
        result.push_back(line.text);
    return result;
}

} // namespace

TEST(PanelText, WordsBreakAtBlanksAndLongWordsInsideWithAHyphen)
{
    PanelCanvas canvas(10, 10);
    // One pixel more than "alpha beta" needs, so "gamma" has to move down. The blank at the break
    // belongs to neither line.
    const int32 twoWords = canvas.width(u"alpha beta");
    EXPECT_EQ(texts(breakPanelText(*canvas.device, u"alpha beta gamma", twoWords + 1, 200)),
        (std::vector<std::u16string> { u"alpha beta", u"gamma" }));

    const std::u16string word = u"abcdefghijklmnopqrstuvwxyz";
    const std::vector<std::u16string> cut = texts(breakPanelText(*canvas.device, word, canvas.width(word) / 2, 200));
    ASSERT_GE(cut.size(), 2u);
    EXPECT_NE(cut[0].back(), u'-') << "the cut line carries no hyphen";
    EXPECT_EQ(cut[1].front(), u'-') << "the continuation starts with one";
    std::u16string joined = cut[0];
    // Dropping the leading hyphen of each continuation must give back the word, which shows that
    // no letter was lost or doubled at a cut.
    for (size_t index = 1; index < cut.size(); ++index)
        joined += cut[index].substr(1);
    EXPECT_EQ(joined, word);
    for (const std::u16string& line : cut)
        EXPECT_LE(canvas.width(line), canvas.width(word) / 2);
}

TEST(PanelText, BreakingAlwaysEndsAndTakesACharacterPerLine)
{
    PanelCanvas canvas(10, 10);
    // At a width of 1 no 'W' fits, yet each line must still take a character, or the breaking
    // would never advance. A width or height of zero or less gives no lines at all.
    const std::u16string longWord(2000, u'W');
    struct Case {
        int32 width;
        int32 height;
        bool lines;
    };
    for (Case c : { Case { 10, 480, true }, Case { 1, 480, true }, Case { 0, 480, false }, Case { 10, 0, false },
             Case { -5, 480, false } }) {
        const std::vector<PanelTextLine> lines = breakPanelText(*canvas.device, longWord, c.width, c.height);
        EXPECT_EQ(!lines.empty(), c.lines) << c.width << " x " << c.height;
        int32 sum = 0;
        for (const PanelTextLine& line : lines) {
            EXPECT_FALSE(line.text.empty());
            sum += line.height;
        }
        // The last line may cross the bottom but must start above it. With lines of 20 in a height
        // of 480, 24 lines pass (460 < 480) and a 25th would fail (480). The maximum with 1 lets
        // an empty result pass at height 0.
        EXPECT_LT(sum - (lines.empty() ? 0 : lines.back().height), std::max(c.height, 1)) << "ends at the height";
    }
    PanelCanvas wrapped(10, 40);
    drawPanelTextWrapped(*wrapped.device, longWord.c_str(), Rect(0, 0, 10, 40), 0);
    EXPECT_TRUE(wrapped.inkBetween(0, 10));
}

TEST(PanelText, WideTextsKeepTheirStartOrTheirEndInView)
{
    // A letter at each end, far apart: which of them shows tells start from end.
    const std::u16string text = u"W" + std::u16string(40, u' ') + u"W";
    struct Case {
        bool clipped;
        int32 flags;
        bool inkAtLeft;
        bool inkAtRight;
    };
    for (Case c : { Case { true, 0x2, true, false }, Case { true, 0, true, false }, Case { false, 0x102, false, true } }) {
        PanelCanvas canvas(60, 24);
        // If both letters fitted, ink at either edge would prove nothing.
        ASSERT_GT(canvas.width(text), 60);
        const Rect rect(0, 0, 60, 24);
        if (c.clipped)
            drawPanelTextClipped(*canvas.device, text.c_str(), rect, c.flags);
        else
            drawPanelText(*canvas.device, text.c_str(), rect, c.flags);
        EXPECT_EQ(canvas.inkBetween(0, 4), c.inkAtLeft) << c.flags;
        EXPECT_EQ(canvas.inkBetween(50, 60), c.inkAtRight) << c.flags;
    }
    PanelCanvas empty(60, 24);
    drawPanelText(*empty.device, u"", Rect(0, 0, 60, 24), 0);
    EXPECT_FALSE(empty.inkBetween(0, 60));
}

TEST(PanelText, MeasuringAddsTheCharactersWidths)
{
    PanelCanvas canvas(10, 10);
    // Starts empty and away from the origin; the checks use differences, so they hold wherever the
    // routine leaves the corner.
    Rect rect(5, 7, 5, 7);
    measurePanelText(*canvas.device, u"Wave", rect);
    int32 sum = 0;
    // Kerning tightens pairs such as "Wa" and "av" in many fonts. The expected width is the plain
    // sum, so the routine must not simply measure the whole string.
    for (const char16* single : { u"W", u"a", u"v", u"e" })
        sum += canvas.width(single);
    EXPECT_EQ(rect.right - rect.left, sum);
    EXPECT_GT(rect.bottom - rect.top, 0);
}

TEST(PanelText, TheRoutinesMatchTheirGoldenPicture)
{
    // Four cells side by side: the first holds three strips of 40 px for the single-line routines,
    // the others one wrapped text each. The pixel allowance below comes to 480 * 120 / 1000 = 57.
    constexpr int32 kCell = 120;
    PanelCanvas canvas(kCell * 4, kCell);
    drawPanelText(*canvas.device, u"Centre", Rect(0, 0, kCell, 40), 0);
    drawPanelText(*canvas.device, u"By letter", Rect(0, 40, kCell, 80), 0x101);
    drawPanelTextClipped(*canvas.device, u"A clipped line of text", Rect(0, 80, kCell, 120), 0x2);
    drawPanelTextWrapped(*canvas.device, u"alpha beta gamma delta", Rect(kCell, 0, 2 * kCell, kCell), 0);
    drawPanelTextWrapped(*canvas.device, u"two lines at the bottom", Rect(2 * kCell, 0, 3 * kCell, kCell), 0x22);
    drawPanelTextWrapped(*canvas.device, u"Unbreakablewordinthecell", Rect(3 * kCell, 0, 4 * kCell, kCell), 0x11);
    // Two per channel on at most 0.1 % of the pixels.
    ViewTests::expectGoldenPicture(*canvas.bitmap, std::string(QM_PANEL_WIDGETS_TEST_DIR) + "/golden", "panel-text", 2,
        kCell * 4 * kCell / 1000);
}
