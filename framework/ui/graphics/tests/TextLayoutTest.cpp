/*
 * Checks line wrapping, the placing of wrapped lines, and the shortening of texts that are too
 * wide. Most tests replace font measurement with a fixed 10 pixels a character, so the expected
 * breaks can be worked out by counting. For wrapped blocks an override of the measuring method
 * does this; for fitted texts a global hook does. Both the hook and the language switch restore
 * the former setting when their scope ends. Only the test that measures with a font uses real
 * widths, and it compares them with the font's own answers.
 */
#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/objects/text/FLanguage.h"
#include "ui/graphics/devices/ITextDrawHook.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/text/TextFitting.h"
#include "ui/graphics/text/UWrappedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kCharWidth = 10;

// Counts UTF-16 units; a null text has no width.
int32 monospaceWidth(const char16* text) { return text ? int32(std::u16string_view(text).size()) * kCharWidth : 0; }

// A block measured at 10 pixels a character, recording the lines it draws.
class MonospaceText : public UWrappedText {
public:
    MonospaceText(const char16* text, const Rect& rect)
        : UWrappedText(text, rect, UFont())
    {
        // While the base constructor runs, a virtual call cannot reach the overrides below. Laying
        // out here, with this class in place, makes the 10-pixel width count.
        layout(text);
    }

    int32 stringWidth(const char16* text) override { return monospaceWidth(text); }
    void drawLine(UDrawDevice&, const char16* text, const Rect& rect, int32 alignment, int32) override
    {
        // One entry reads text, top, bottom, alignment: "one 0,12 0" is a line from 0 to 12 with
        // alignment 0.
        drawn.push_back(std::string(String(text).narrowText()) + " " + std::to_string(rect.top) + ","
            + std::to_string(rect.bottom) + " " + std::to_string(alignment));
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        for (int32 index = 0; index < countLines(); ++index)
            result.emplace_back(getLine(index).narrowText());
        return result;
    }

    std::vector<std::string> drawn;
};

// Measures every device text at 10 pixels a character.
struct MonospaceHook : ITextDrawHook {
    MonospaceHook() { previous = ITextDrawHook::set(this); }
    ~MonospaceHook() { ITextDrawHook::set(previous); }
    const char16* mapText(UDrawDevice&, const char16* text, const Rect&) override { return text; }
    int32 measureWidth(UFont&, const char16* text) override { return monospaceWidth(text); }
    void measureExtent(UFont&, const char16* text, Rect& extent) override { extent = Rect(0, 0, monospaceWidth(text), 10); }
    ITextDrawHook* previous = nullptr;
};

class ScopedUILanguage {
public:
    explicit ScopedUILanguage(const char8* code)
        : m_saved(FLanguage::uiLanguageIndex())
    {
        FLanguage::setUILanguageIndex(FLanguage::indexOfCode(code));
    }
    ~ScopedUILanguage() { FLanguage::setUILanguageIndex(m_saved); }

private:
    int32 m_saved;
};

} // namespace

TEST(WrappedText, BreaksAtBlanksAndLineEnds)
{
    struct Case {
        const char16* text;
        int32 width;
        std::vector<std::string> lines;
    };
    // The blank at a break is dropped, but others before it stay, as in "hello  ". A word wider
    // than the block is kept whole: twelve characters are 120 pixels, beyond 60. "\r\n" and "\n\r"
    // end one line, while "\r\r" ends two. A tab becomes five blanks.
    const std::vector<Case> cases {
        { u"hello world", 1000, { "hello world" } },
        { u"hello world", 100, { "hello", "world" } },
        { u"hello   world", 100, { "hello  ", "world" } },
        { u"a verylongword b", 60, { "a", "verylongword", "b" } },
        { u"a\r\n\r\nb", 1000, { "a", "", "b" } },
        { u"a\r\rb", 1000, { "a", "", "b" } },
        { u"a\n\rb", 1000, { "a", "b" } },
        { u"a\n b", 1000, { "a", " b" } },
        { u"a\tb", 1000, { "a     b" } },
        { u"hello ", 60, { "hello" } },
        { u"", 100, { "" } },
    };
    for (const Case& c : cases) {
        MonospaceText block(c.text, Rect(0, 0, c.width, 100));
        EXPECT_EQ(block.lines(), c.lines) << String(c.text).narrowText() << " at " << c.width;
    }
    // A null text has no lines at all, unlike the empty text above, which has one empty line.
    MonospaceText none(nullptr, Rect(0, 0, 100, 100));
    EXPECT_EQ(none.countLines(), 0);
    EXPECT_EQ(none.maxLineWidth(), 0);
}

TEST(WrappedText, EveryCharacterBreaksInADoubleByteLanguage)
{
    ScopedUILanguage japanese("jp");
    ASSERT_TRUE(FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex()));
    // Three characters take 30 of the 35 pixels and a fourth would need 40, so the text breaks
    // after every third, without any blank.
    MonospaceText block(u"abcdefg", Rect(0, 0, 35, 100));
    EXPECT_EQ(block.lines(), (std::vector<std::string> { "abc", "def", "g" }));
}

TEST(WrappedText, DrawsInBandsByTheFlags)
{
    UPhysicalDrawDevice port;
    struct Case {
        int32 flags;
        std::vector<std::string> drawn;
    };
    // The temporary font is made on the heap because dereferencing the pointer gives an lvalue,
    // which a plain UFont() is not. It lives until the end of this statement.
    const int32 height = UWrappedText::lineHeightOf(*std::make_unique<UFont>());
    const auto band = [height](int32 top) { return std::to_string(top) + "," + std::to_string(top + height); };
    // The height left over by two lines. With a line height of 12 it is 76: centred lines start at
    // 38 and 50, bottom ones at 76 and 88, top ones at 0 and 12.
    const int32 free = 100 - 2 * height;
    const std::vector<Case> cases {
        { 0x1, { "one " + band(free / 2) + " 1", "two " + band(free / 2 + height) + " 1" } },
        { 0x21, { "one " + band(100 - 2 * height) + " 1", "two " + band(100 - height) + " 1" } },
        { 0x10, { "one " + band(0) + " 0", "two " + band(height) + " 0" } },
    };
    for (const Case& c : cases) {
        // Seven characters need 70 pixels, so a width of 50 forces the two lines expected above.
        MonospaceText block(u"one two", Rect(0, 0, 50, 100));
        block.draw(port, c.flags);
        EXPECT_EQ(block.drawn, c.drawn) << c.flags;
    }
}

TEST(WrappedText, MeasuresWithTheFont)
{
    UFont font;
    Point size;
    EXPECT_FALSE(UWrappedText::measureWrappedText(u"", font, size));
    ASSERT_TRUE(UWrappedText::measureWrappedText(u"a\r\n\r\nb", font, size));
    const int32 lineHeight = UWrappedText::lineHeightOf(font);
    // The empty line between the two line ends counts as a line of full height.
    EXPECT_EQ(size.y, 3 * lineHeight);
    EXPECT_EQ(size.x, font.getStringWidth(u"a") + 1);
    // The extra pixel matches the one the measured width above includes. "one two" then fits on
    // the first line and "three" goes to the second.
    EXPECT_EQ(UWrappedText::measureWrappedHeight(u"one two three", font.getStringWidth(u"one two") + 1, font),
        2 * lineHeight);
}

TEST(TextFitting, ShortensByMode)
{
    MonospaceHook hook;
    UPhysicalDrawDevice device;
    struct Case {
        const char16* text;
        int32 width;
        TextFitMode mode;
        const char* fitted;
    };
    // A text must be narrower than the width; an equal one is shortened, as the 29-character path
    // at 290 shows. The middle mode first drops blanks from the right: 11 characters become 9,
    // since 10 would fill the 100 pixels. Squeezing also drops vowels from the right until the
    // text fits: "MasterVolume" loses e, u, o and e, and the a stays because 80 is below 90.
    // Automatic mode squeezes at 89 but uses dots at 100.
    const std::vector<Case> cases {
        { u"abcdefghij", 200, TextFitMode::kEnd, "abcdefghij" },
        { u"abcdefghij", 90, TextFitMode::kEnd, "abc...ij" },
        { u"abcdefghijkl", 100, TextFitMode::kEnd, "abcd...kl" },
        { u"ab cd ef gh", 100, TextFitMode::kMiddle, "ab cdefgh" },
        { u"abcdefghijkl", 90, TextFitMode::kMiddle, "ab...kl" },
        { u"C:\\folder\\sub\\deeper\\file.txt", 290, TextFitMode::kPath, "C:\\folder...\\deeper\\file.txt" },
        { u"C:\\folder\\sub\\deeper\\file.txt", 260, TextFitMode::kPath, "C:\\folder...\\file.txt" },
        { u"C:\\folder\\sub\\deeper\\file.txt", 200, TextFitMode::kPath, "C:\\...\\file.txt" },
        { u"C:\\LongFolderName\\file.txt", 200, TextFitMode::kPath, "C:\\...\\file.txt" },
        { u"/home/user/music/takes/song.wav", 170, TextFitMode::kPath, "/.../song.wav" },
        { u"/home/user/music/takes/song.wav", 200, TextFitMode::kPath, "/home.../song.wav" },
        { u"nofolders.txt", 100, TextFitMode::kPath, "no...txt" },
        { u"Master Volume", 90, TextFitMode::kSqueeze, "MastrVlm" },
        { u"Master Volume", 89, TextFitMode::kAuto, "MastrVlm" },
        { u"Master Volume", 100, TextFitMode::kAuto, "Mas...ume" },
    };
    for (const Case& c : cases) {
        // fitText changes its argument in place, so each case works on a fresh copy and the
        // messages quote the original.
        String text(c.text);
        EXPECT_TRUE(fitText(device, text, Rect(0, 0, c.width, 20), c.mode)) << String(c.text).narrowText();
        EXPECT_STREQ(text.narrowText(), c.fitted) << String(c.text).narrowText() << " in " << c.width;
    }

    String shortText(u"abcdefg");
    // Ten pixels cannot hold even the three dots. The call reports failure and must leave the text
    // untouched.
    EXPECT_FALSE(fitText(device, shortText, Rect(0, 0, 10, 20), TextFitMode::kEnd));
    EXPECT_STREQ(shortText.narrowText(), "abcdefg");
}
