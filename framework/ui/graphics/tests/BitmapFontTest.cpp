/*
 * Pins down the cell arithmetic, measuring, drawing and fallback rules of UBitmapFont, and how
 * FontPainter chooses between it and a plain UFont. The tests build a font over a sheet of chosen
 * size, and those that draw hand it a GlyphRecorder, which turns bitmap and text draws into
 * strings of numbers to compare. Sheet size, character set and column count decide the results, so
 * blank sheets will do; the transparency test alone needs real pixels. The text hook is state
 * shared outside the fonts, so the test that sets one puts the earlier one back.
 */
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/ITextDrawHook.h"
#include "ui/graphics/tests/BitmapFontTestSupport.h"
#include "ui/graphics/text/FontPainter.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UWrappedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

using GlyphRecorder = Quillmark::Test::GlyphRecorder;

OPtr<UBitmap> blankFontSheet(int32 width, int32 height) { return adoptRef(new UBitmap(Point(width, height), 0)); }

TEST(BitmapFont, CellsAndGlyphIndexFollowTheCharacterSet)
{
    // glyphs pairs a code with its expected cell, -1 where the set lacks the character. Cell width
    // is sheet width over columns; cell height is sheet height over rows, rounded up to whole
    // rows. The 95 standard characters in 10 columns need 10 rows, so a sheet 200 high gives cells
    // 20 high.
    struct Case {
        const char16* set;
        int32 width, height;
        int16 columns;
        int32 cellWidth, cellHeight;
        std::vector<std::pair<int32, int32>> glyphs; // code, cell
    };
    // The set is either a known name or, as with 0123, the characters themselves in cell order.
    // Standard cells begin at the space, code 0x20, so 'A' (0x41) lands in cell 33.
    const Case cases[] = {
        { u"standard", 950, 20, 95, 10, 20, { { 'A', 33 }, { ' ', 0 }, { '~', 94 }, { 0xC4, -1 } } },
        { u"standard", 100, 200, 10, 10, 20, { { '~', 94 } } },
        // Later cells overwrite earlier ones of the same low byte.
        { u"extended", 2160, 22, 108, 20, 11, { { '-', 175 }, { '?', 204 }, { '"', 176 }, { '\'', 177 }, { 0xC4, 163 }, { 0x13, 140 }, { 0xAC, 161 } } },
        { u"capitals", 260, 30, 26, 10, 30, { { 'A', 0 }, { 'Z', 25 }, { 'a', -1 } } },
        { u"0123", 20, 40, 2, 10, 20, { { '3', 3 }, { 'A', -1 } } },
    };
    for (const Case& c : cases) {
        OPtr<UBitmap> sheet = blankFontSheet(c.width, c.height);
        OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), c.set, c.columns, 0);
        ASSERT_NE(font, nullptr) << String(c.set).narrowText();
        EXPECT_EQ(font->getCellWidth(), c.cellWidth);
        EXPECT_EQ(font->getCellHeight(), c.cellHeight);
        // Until setHeight is called, the display size equals the cell size.
        EXPECT_EQ(font->getDisplayWidth(), c.cellWidth);
        EXPECT_EQ(font->getDisplayHeight(), c.cellHeight);
        for (auto [code, cell] : c.glyphs)
            EXPECT_EQ(font->getGlyphIndex(code), cell) << String(c.set).narrowText() << " code " << code;
    }
    OPtr<UBitmap> sheet = blankFontSheet(260, 30);
    EXPECT_EQ(std::string(UBitmapFont::create(sheet.get(), u"capitals", 26, 0)->getCharacters().narrowText()),
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(BitmapFont, SizesThatCannotDivideMakeNoFont)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 20);
    // Such column counts must be refused with a logged message instead of being divided by. Each
    // capture has to be ended by GetCapturedStderr before the next begins, as gtest permits one at
    // a time.
    for (int16 columns : { int16(0), int16(-3) }) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(UBitmapFont::create(sheet.get(), u"standard", columns, 0), nullptr) << columns;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("Bitmap font"), std::string::npos) << "logged";
    }
    OPtr<UBitmap> flat = blankFontSheet(950, 5);
    OPtr<UBitmap> narrow = blankFontSheet(5, 20);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(UBitmapFont::create(flat.get(), u"standard", 1, 0), nullptr) << "95 rows in 5 pixels: cell height 0";
    EXPECT_EQ(UBitmapFont::create(sheet.get(), u"", 1, 0), nullptr) << "no characters: no rows";
    EXPECT_EQ(UBitmapFont::create(narrow.get(), u"standard", 95, 0), nullptr) << "cell width 0";
    EXPECT_EQ(UBitmapFont::create(nullptr, u"standard", 95, 0), nullptr);
    ::testing::internal::GetCapturedStderr();
}

TEST(BitmapFont, MeasuresByAdvanceWidthsScaledToTheDisplay)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 20);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"standard", 95, 0);
    EXPECT_EQ(font->getStringWidth(u"AB"), 20);
    EXPECT_EQ(font->getStringWidth(u""), 0);
    font->setCharWidth('A' + 0x100, 4);
    font->setCharWidthFactor('B', 0.55f);
    EXPECT_EQ(font->getStringWidth(u"AB"), 9) << "low byte of the code; int(10 x 0.55)";
    // The display height doubles from 20 to 40 and the advances scale with it, so 9 becomes 18.
    // The extent keeps its corner at 5,7 and ends at 5 + 18 = 23 and 7 + 40 = 47.
    EXPECT_EQ(font->setHeight(40), 20);
    EXPECT_EQ(font->getStringWidth(u"AB"), 18);
    EXPECT_EQ(font->getTextHeight(u"AB", 100, 0), 40);
    Rect extent(5, 7, 0, 0);
    font->getStringExtent(u"AB", extent, 0);
    EXPECT_EQ(GlyphRecorder::text(extent), "5,7,23,47");

    // A last argument other than 0 replaces the cell width of 10 as the default advance, so A and
    // the absent Z count 6 each.
    OPtr<UBitmapFont> given = UBitmapFont::create(sheet.get(), u"AB", 95, 6);
    EXPECT_EQ(given->getStringWidth(u"AZ"), 12) << "a missing glyph measures the given width";
}

TEST(BitmapFont, DrawsEachGlyphFromItsCell)
{
    OPtr<UBitmap> sheet = blankFontSheet(100, 200);
    OPtr<UBitmapFont> standard = UBitmapFont::create(sheet.get(), u"standard", 10, 0);
    GlyphRecorder port;
    // Cell 94 in 10 columns is row 9, column 4, so its source starts at 40,180; 'A' in cell 33
    // starts at 30,60. The rectangle gives just the pen's start, and the last argument reaches
    // drawBitmap as its mode.
    standard->drawText(u"~A", port, Rect(3, 4, 0, 0), 5);
    EXPECT_EQ(port.draws, (std::vector<std::string> { "40,180,50,200 > 3,4,13,24 m5", "30,60,40,80 > 13,4,23,24 m5" }));

    OPtr<UBitmap> wide = blankFontSheet(2160, 22);
    OPtr<UBitmapFont> extended = UBitmapFont::create(wide.get(), u"extended", 108, 0);
    port.draws.clear();
    // With 108 columns this is row 1, column 67: left 67 x 20 = 1340, top 11.
    extended->drawText(u"-", port, Rect(0, 0, 0, 0), 0);
    EXPECT_EQ(port.draws, (std::vector<std::string> { "1340,11,1360,22 > 0,0,20,11 m0" })) << "cell 175";

    // Given width 6, cell width 10: a missing glyph advances the pen by the display width.
    OPtr<UBitmap> pair = blankFontSheet(20, 100);
    OPtr<UBitmapFont> given = UBitmapFont::create(pair.get(), u"AB", 2, 6);
    port.draws.clear();
    // Z draws nothing yet moves the pen by 10, whereas getStringWidth counts a missing glyph at
    // the given width. A and B are cut to 6 pixels of their cells, so B follows at 10 + 6 = 16.
    given->drawText(u"ZAB", port, Rect(0, 0, 0, 0), 0);
    EXPECT_EQ(port.draws, (std::vector<std::string> { "0,0,6,100 > 10,0,16,100 m0", "10,0,16,100 > 16,0,22,100 m0" }));
}

TEST(BitmapFont, AlignsOneLineInTheRectangle)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 24);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"standard", 95, 0);
    // Halving the height of 24 halves the width as well, from 10 to 5.
    font->setHeight(12);
    ASSERT_EQ(font->getDisplayWidth(), 5);
    // "ABCDEF" is 30 wide at display width 5.
    struct Case {
        int32 flags;
        int32 x, y;
    };
    // Bit 0x01 aligns left and 0x02 right, each 4 in from the edge by the margin; with neither, or
    // with both as in 0x0F, the line is centred. Right gives 100 - 30 - 4 = 66, centre (100 - 30)
    // / 2 = 35. Bits 0x10 and 0x20 choose top and bottom, where the margin plays no part: the
    // middle is (40 - 12) / 2 = 14, the bottom 40 - 12 = 28.
    for (Case c : { Case { 0x02, 66, 14 }, { 0x01, 4, 14 }, { 0x00, 35, 14 }, { 0x10, 35, 0 }, { 0x20, 35, 28 },
             { 0x0F, 35, 14 } }) {
        GlyphRecorder port;
        font->drawString(u"ABCDEF", port, Rect(0, 0, 100, 40), c.flags, 4, 0);
        ASSERT_EQ(port.draws.size(), 6u);
        EXPECT_EQ(port.lefts().front(), c.x) << c.flags;
        EXPECT_NE(port.draws.front().find("," + std::to_string(c.y) + ","), std::string::npos) << c.flags;
    }
}

TEST(BitmapFont, SkipsGlyphsOutsideTheClip)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 20);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"standard", 95, 0);
    GlyphRecorder port;
    // The glyphs start at 0, 10, 20, 30 and 40. B ends at 20 and D begins at 30, right on the
    // clip's edges, and both are drawn; A and E lie clear of it.
    port.setClipRect(Rect(20, 0, 30, 20));
    font->drawText(u"ABCDE", port, Rect(0, 0, 0, 0), 0);
    EXPECT_EQ(port.lefts(), (std::vector<int32> { 10, 20, 30 })) << "touching edges count";
}

TEST(BitmapFont, WideCharactersGoToTheFallback)
{
    OPtr<UBitmap> sheet = blankFontSheet(2160, 22);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"extended", 108, 0);
    GlyphRecorder port;
    font->drawString(u"A\u20AC", port, Rect(0, 0, 100, 30), 0x01, 2, 0);
    EXPECT_EQ(port.draws.size(), 2u) << "without a fallback the euro sign is code 0xAC";
    EXPECT_EQ(font->getStringWidth(u"A\u20AC"), 40);

    // Once a fallback is set, a single code of 256 or above sends the whole text to the device's
    // drawString in that font, so the A leaves the glyph sheet too.
    font->setFallbackFont(UFont(kSansFont, 17));
    port.draws.clear();
    font->drawString(u"A\u20AC", port, Rect(0, 0, 100, 30), 0x01, 2, 0);
    // drawText reaches the fallback with flags 0x11, left and top, and no margin. In the second
    // recorded string the first 17 is those flags and the last 17 is the font size.
    font->drawText(u"\u20AC", port, Rect(5, 6, 5, 6), 0);
    font->drawString(u"AB", port, Rect(0, 0, 100, 30), 0x01, 2, 0);
    EXPECT_EQ(port.strings, (std::vector<std::string> { "A\u20AC 0,0,100,30 1 2 17", "\u20AC 5,6,5,6 17 0 17" }));
    EXPECT_EQ(port.draws.size(), 2u) << "a text of codes below 256 keeps the glyphs";
    UFont measuring(kSansFont, 17);
    EXPECT_EQ(font->getStringWidth(u"A\u20AC"), measuring.getStringWidth(u"A\u20AC"));

    // A copy keeps a fallback of its own and shares the bitmap.
    OPtr<UBitmapFont> copy = adoptRef(static_cast<UBitmapFont*>(font->clone()));
    // Releasing the original first shows that the copy does not depend on it.
    font = nullptr;
    ASSERT_NE(copy->getFallbackFont(), nullptr);
    EXPECT_EQ(copy->getFallbackFont()->getSize(), 17);
    EXPECT_EQ(copy->getBitmap(), sheet.get());
    EXPECT_EQ(copy->getGlyphIndex('-'), 175);
}

TEST(BitmapFont, WrapsSeveralLinesAtTheNominalLinePitch)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 20);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"standard", 95, 0);
    UFont nominal(kSystemFont, 12);
    // Wrapped lines are spaced by the line height of this system font, not by the 20 pixel cells,
    // so the expected heights are computed from it.
    const int32 pitch = UWrappedText::lineHeightOf(nominal);
    // Flag 0x40 turns wrapping on. Two words and their space take 70, more than 65, so the three
    // words need three lines.
    EXPECT_EQ(font->getTextHeight(u"AAA BBB CCC", 65, 0x40), 3 * pitch) << "each word is 30 wide";
    Rect extent(0, 10, 65, 0);
    font->getStringExtent(u"AAA BBB CCC", extent, 0x40);
    EXPECT_EQ(GlyphRecorder::text(extent), GlyphRecorder::text(Rect(0, 10, 65, 10 + 3 * pitch)));
    // Without 0x40 just the newline breaks the text. The widest line is 7 x 10 = 70, and the
    // bounds come out one pixel wider, at 71.
    Rect bounds(2, 0, 0, 0);
    font->getTextBounds(u"AAA BBB\nCC", bounds, 0);
    EXPECT_EQ(GlyphRecorder::text(bounds), GlyphRecorder::text(Rect(2, 0, 2 + 71, 2 * pitch)));

    GlyphRecorder port;
    // 0x41 joins wrapping with left alignment. The space at the break draws no glyph, which leaves
    // six draws.
    font->drawString(u"AAA BBB", port, Rect(0, 0, 65, 100), 0x41, 3, 0);
    EXPECT_EQ(port.lefts(), (std::vector<int32> { 3, 13, 23, 3, 13, 23 })) << "each line left with the margin";
}

TEST(BitmapFont, TellsTransparencyOnce)
{
    const UColor white(kWhite);
    const UColor black(kBlack);
    OPtr<UBitmap> clear = Quillmark::Test::makeGlyphSheet(u"AB", 2, 10, 20, white);
    OPtr<UBitmap> opaque = Quillmark::Test::makeGlyphSheet(u"AB", 2, 10, 20, white, &black);
    OPtr<UBitmapFont> seeThrough = UBitmapFont::create(clear.get(), u"AB", 2, 0);
    OPtr<UBitmapFont> solid = UBitmapFont::create(opaque.get(), u"AB", 2, 0);
    // Creating a font does not scan the sheet; the first hasTransparency call does, and stores its
    // answer.
    EXPECT_EQ(seeThrough->getTransparencyState(), UBitmapFont::kNotChecked);
    EXPECT_TRUE(seeThrough->hasTransparency());
    EXPECT_FALSE(solid->hasTransparency());
    EXPECT_EQ(solid->getTransparencyState(), UBitmapFont::kOpaque);
    solid->getBitmap()->clearPixels();
    EXPECT_FALSE(solid->hasTransparency()) << "kept from the first scan";
}

TEST(BitmapFont, FontPainterTakesTheBitmapFontWhenThereIsOne)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 20);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"standard", 95, 0);
    UFont plain(kSansFont, 21);
    GlyphRecorder port;
    // With a bitmap font given, plain goes unused and the width comes from the cells, 2 x 10 = 20.
    FontPainter bitmapPainter(port, &plain, font.get());
    EXPECT_NE(port.getFont().getSize(), 21) << "the bitmap font leaves the port's font";
    EXPECT_EQ(bitmapPainter.getStringWidth(u"AB"), 20);
    bitmapPainter.drawString(u"AB", Rect(0, 0, 100, 20), 0x01, 0);
    EXPECT_EQ(port.draws.size(), 2u);
    EXPECT_TRUE(port.strings.empty());

    // A null bitmap font makes the constructor put plain into the port, so the check of the
    // untouched port font has to come before this line.
    FontPainter plainPainter(port, &plain, nullptr);
    EXPECT_EQ(port.getFont().getSize(), 21);
    EXPECT_EQ(plainPainter.getStringWidth(u"AB"), plain.getStringWidth(u"AB"));
    plainPainter.drawString(u"AB", Rect(0, 0, 100, 20), 0x01, 3);
    EXPECT_EQ(port.strings, (std::vector<std::string> { "AB 0,0,100,20 1 3 21" }));
    plainPainter.setColor(UColor(kWhite));
    EXPECT_EQ(port.getBrush().getColor(), UColor(kWhite));
}

// Maps every text to "AB" and counts the calls.
struct AbHook : ITextDrawHook {
    // set returns the hook in force until now, which the destructor puts back; otherwise later
    // text would reach a destroyed object. Nested hooks must therefore end in reverse order of
    // creation.
    AbHook() { previous = ITextDrawHook::set(this); }
    ~AbHook() { ITextDrawHook::set(previous); }
    const char16* mapText(UDrawDevice&, const char16*, const Rect&) override
    {
        ++mapped;
        return u"AB";
    }
    // The 0 and the empty extent would show up in the results if the bitmap font measured through
    // these methods.
    int32 measureWidth(UFont&, const char16*) override { return 0; }
    void measureExtent(UFont&, const char16*, Rect& extent) override { extent = Rect(); }
    ITextDrawHook* previous = nullptr;
    int32 mapped = 0;
};

TEST(BitmapFont, TextPassesTheTextHook)
{
    OPtr<UBitmap> sheet = blankFontSheet(950, 20);
    OPtr<UBitmapFont> font = UBitmapFont::create(sheet.get(), u"standard", 95, 0);
    AbHook hook;
    // Six glyphs would measure 60; 20 shows that the text became AB before it was measured.
    EXPECT_EQ(font->getStringWidth(u"ABCDEF"), 20);
    GlyphRecorder port;
    font->drawText(u"ABCDEF", port, Rect(0, 0, 0, 0), 0);
    EXPECT_EQ(port.draws.size(), 2u);
    EXPECT_GT(hook.mapped, 0);
}

} // namespace
} // namespace Quillmark
