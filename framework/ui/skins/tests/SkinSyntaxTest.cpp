/*
 * Pins down how skin attribute texts become numbers, rectangles, word flags, colours, alpha values
 * and translated strings, and how flags are written back as words. Most tests call static
 * SkinSyntax functions with literal texts, many from tables of input and expected result, and
 * check that a refused text leaves the output as it was. The colour tests depend on the global
 * main scheme, and the translation test on the global table and skin options, so these tests set
 * that state up themselves and undo what would disturb others.
 */
#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"
#include "ui/views/scheme/UScheme.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace Quillmark;

namespace {

// The value a star stands for in rectangles and sizes.
constexpr int32 kMax = std::numeric_limits<int32>::max();

std::string textOf(const String& text)
{
    return text.narrowText();
}

// A main scheme of the test's own while it lives.
class MainScheme {
public:
    MainScheme()
        : scheme(adoptRef(new UScheme))
    {
        UApplicationSchemes::setMainScheme(scheme.get());
    }
    // The body of a destructor runs before the members go, so the global pointer is cleared while
    // the scheme still exists and is not left pointing at a released object. Two of these must not
    // overlap, since the end of either clears the pointer.
    ~MainScheme() { UApplicationSchemes::setMainScheme(nullptr); }

    OPtr<UScheme> scheme;
};

} // namespace

TEST(SkinSyntax, IntegersReadHexBytesAndFirstDecimalNumbers)
{
    struct Case {
        const char8* text;
        int32 defaultValue;
        int32 expected;
    };
    // The default survives only for null, for empty text and for a "#" without any hex digit;
    // other text without a number gives 0. Behind "#" one byte is kept: #1FF is 511, which leaves
    // 255, and #100 is 256, which leaves 0. The decimal 4294967297 is 2^32 + 1, so its low 32 bits
    // are 1.
    const Case cases[] = {
        { nullptr, 7, 7 },
        { "", 7, 7 },
        { "#FF", 7, 255 },
        { "#1FF", 7, 255 }, // the low byte
        { "#100", 7, 0 },
        { "#zz", 7, 7 },
        { "#", -1, -1 }, // a lone "#" keeps the default
        { "#x7", -1, 7 },
        { "abc", 7, 0 }, // no number: 0, not the default
        { "x", -1, 0 },
        { "x7", -1, 7 },
        { "-5", 7, -5 }, // the sign belongs to the number
        { "+5", 7, 5 },
        { "a-5", 7, -5 },
        { "12px", 7, 12 },
        { "  42", 7, 42 },
        { "4294967297", 7, 1 }, // the low 32 bits
        { "-", 7, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinSyntax::parseInteger(c.text, c.defaultValue), c.expected) << (c.text ? c.text : "null");
}

TEST(SkinSyntax, RectanglesSizesAndPoints)
{
    Rect rect(1, 2, 3, 4);
    EXPECT_TRUE(SkinSyntax::parseRect("0,0,*,20", rect));
    EXPECT_EQ(rect, Rect(0, 0, kMax, 20));
    EXPECT_TRUE(SkinSyntax::parseRect("*,1,2,*", rect)) << "stars first and last";
    EXPECT_EQ(rect, Rect(kMax, 1, 2, kMax));
    // A star reads as the digits of the largest value, joined with the digits beside it.
    struct Starred {
        const char8* text;
        Rect expected;
    };
    // With a star written out as 2147483647, "1*" becomes 12147483647 and saturates at the largest
    // value, while "-1*" becomes -12147483647 and saturates at the smallest. "-0*" is
    // -02147483647, which still fits, so it gives -kMax and not the minimum.
    const Starred starred[] = {
        { "1*,-*,**, *", Rect(kMax, -kMax, kMax, kMax) },
        { "*5,0,0,4*", Rect(kMax, 0, 0, kMax) },
        { "-1*,0*,-0*,2147483647*", Rect(std::numeric_limits<int32>::min(), kMax, -kMax, kMax) },
    };
    for (const Starred& c : starred) {
        EXPECT_TRUE(SkinSyntax::parseRect(c.text, rect)) << c.text;
        EXPECT_EQ(rect, c.expected) << c.text;
    }
    // Spaces before a number and text after the fourth are tolerated, but a space before a comma,
    // as in "1 ,2,3,4" below, makes the whole text refused.
    EXPECT_TRUE(SkinSyntax::parseRect(" -1, 2, 3, 4 junk", rect));
    EXPECT_EQ(rect, Rect(-1, 2, 3, 4));
    for (const char8* refused : { "1,2,3", "1 ,2,3,4", "a,b,c,d", "", "1;2;3;4" }) {
        // A fresh rectangle for each text shows that a refusal writes nothing, not even the
        // numbers read before the fault: "1,2,3" must not leave a 1 behind.
        Rect unchanged(9, 9, 9, 9);
        EXPECT_FALSE(SkinSyntax::parseRect(refused, unchanged)) << refused;
        EXPECT_EQ(unchanged, Rect(9, 9, 9, 9)) << refused;
    }
    EXPECT_TRUE(SkinSyntax::parseRect("0,0,99999999999,-99999999999", rect));
    EXPECT_EQ(rect, Rect(0, 0, kMax, std::numeric_limits<int32>::min())) << "out-of-range numbers saturate";
    // These lengths surround the point where an int32 runs out: nine digits fit, 2147483647 is the
    // last ten-digit value that does, 2147483648 saturates, and leading zeros do not make a small
    // number overflow.
    EXPECT_TRUE(SkinSyntax::parseRect("999999999,2147483647,2147483648,0000000001", rect));
    EXPECT_EQ(rect, Rect(999999999, kMax, kMax, 1)) << "nine digits, ten at the limit, beyond it and with zeros";

    Point position(5, 5);
    int32 width = 5;
    int32 height = 5;
    EXPECT_TRUE(SkinSyntax::parseSize("0,0,*,20", position, width, height));
    // The first two of the four numbers go to the position, the last two to width and height.
    EXPECT_EQ(position, Point(0, 0));
    EXPECT_EQ(width, kMax);
    EXPECT_EQ(height, 20);
    // A size with a letter is an expression, resolved later; nothing changes.
    for (const char8* expression : { "0,0,a,20", "10,10", "0,0,width+2,scheme.margin" }) {
        Point kept(5, 5);
        int32 w = 5;
        // The same variable is passed as width and height, so one check afterwards covers both
        // outputs. "10,10" is refused for having two numbers where four are needed.
        EXPECT_FALSE(SkinSyntax::parseSize(expression, kept, w, w)) << expression;
        EXPECT_EQ(kept, Point(5, 5));
        EXPECT_EQ(w, 5);
    }

    Point point;
    // Two numbers are enough and the third is ignored, while a single one is refused.
    EXPECT_TRUE(SkinSyntax::parsePoint("3,-4,7", point));
    EXPECT_EQ(point, Point(3, -4));
    EXPECT_FALSE(SkinSyntax::parsePoint("3", point));
    EXPECT_FALSE(SkinSyntax::parsePoint("*,3", point)) << "points know no stars";
}

TEST(SkinSyntax, WordsCountOnlyWhole)
{
    const SkinWord* align = SkinWordTables::kAlignment;
    const SkinWord* text = SkinWordTables::kTextStyle;
    // Bar, space and comma separate words equally well, so all three spellings combine to 0x11.
    EXPECT_EQ(SkinSyntax::parseAlignment("left|top"), 0x11);
    EXPECT_EQ(SkinSyntax::parseAlignment("left top", 5), 0x11);
    EXPECT_EQ(SkinSyntax::parseAlignment("left,top", 5), 0x11);
    EXPECT_EQ(SkinSyntax::parseAlignment("center", 5), 0);
    EXPECT_EQ(SkinSyntax::parseAlignment("centered", 5), 5) << "only center alone is 0";
    EXPECT_EQ(SkinSyntax::parseAlignment("top-left", 5), 5) << "\"-\" belongs to a word";
    EXPECT_EQ(SkinSyntax::parseAlignment("Left", 5), 5) << "letter case counts";
    EXPECT_EQ(SkinSyntax::parseAlignment(nullptr, 5), 5);
    EXPECT_EQ(SkinSyntax::parseAlignment(nullptr), 1);
    // The default of parseAlignment plays no part here: known words add their bits, so right gives
    // 0x2 and the misspelt word nothing.
    EXPECT_EQ(SkinSyntax::parseStyle("right|virtical", align), 0x2u) << "unknown words are ignored";

    EXPECT_EQ(SkinSyntax::parseStyle("no-border", text), 0x0u);
    EXPECT_EQ(SkinSyntax::parseStyle("no-border border", text), 0x0u) << "only the first occurrence counts";
    EXPECT_EQ(SkinSyntax::parseStyle("borderless", text), 0x0u);
    // border is 0x1 and led 0x20, which combine to 0x21.
    EXPECT_EQ(SkinSyntax::parseStyle("border|led", text), 0x21u);
    EXPECT_EQ(SkinSyntax::parseStyle("border2", text), 0x1u) << "a digit ends a word";
    EXPECT_EQ(SkinSyntax::parseStyle(nullptr, text), 0x0u);

    const SkinWord* type = SkinWordTables::kButtonType;
    EXPECT_EQ(SkinSyntax::parseChoice("on", type), 2);
    EXPECT_EQ(SkinSyntax::parseChoice("onoff", type), 1);
    // onoff has value 1 and on has value 2. Both words are present, and the one standing earlier
    // in the table wins, not the one earlier in the text.
    EXPECT_EQ(SkinSyntax::parseChoice("on onoff", type), 1) << "table order decides";
    EXPECT_EQ(SkinSyntax::parseChoice("menu|push", type), 0);
    // 0 is also the value of push, so a caller cannot tell an unknown word from push by the
    // result.
    EXPECT_EQ(SkinSyntax::parseChoice("nothing", type), 0);
    // A button style joins one choice with independent flags: on gives 2 and rollover 0x400,
    // together 0x402. A null text gives 1 here, unlike a text without a choice word, which leaves
    // the choice at 0.
    EXPECT_EQ(SkinSyntax::parseButtonStyle("on|rollover"), 2u | 0x400u);
    EXPECT_EQ(SkinSyntax::parseButtonStyle("rollover"), 0x400u) << "push with rollover";
    EXPECT_EQ(SkinSyntax::parseButtonStyle(nullptr), 1u) << "an absent style is onoff";
    EXPECT_EQ(SkinSyntax::parseButtonStyle("clickthrough edit"), 0x2000u);

    EXPECT_EQ(SkinSyntax::parseAttachment("all"), 0xF00);
    // Beside a single side, all adds nothing: the result is the 0x100 of left and not 0xF00.
    EXPECT_EQ(SkinSyntax::parseAttachment("all|left"), 0x100);
    EXPECT_EQ(SkinSyntax::parseExtensibleStyle("top right separator"), 0x40 | 0x1) << "the first side in table order";
    EXPECT_EQ(SkinSyntax::parseValueBoxStyle("border alt-popup-horiz-slider"), 0x80000001u);
    EXPECT_EQ(SkinSyntax::parseAnimationMode("repeat|done-draw-nothing"), 0x201);
    EXPECT_EQ(SkinSyntax::parseTextureAlign("ancestor8"), 8);
    EXPECT_EQ(SkinSyntax::parseTextureStyle("scale"), 2);
}

TEST(SkinSyntax, FormattingWritesTableWords)
{
    // Starts with text in it, so the first check also shows that formatting replaces the content
    // and does not append to it.
    String text("x");
    SkinSyntax::formatAlignment(0x11, 0x1, text);
    EXPECT_EQ(textOf(text), "left|top");
    // The second argument is the default alignment. A value equal to it is written as empty text,
    // while 0 differs from the default 0x1 and is written as center.
    SkinSyntax::formatAlignment(0x1, 0x1, text);
    EXPECT_EQ(textOf(text), "");
    SkinSyntax::formatAlignment(0, 0x1, text);
    EXPECT_EQ(textOf(text), "center");
    SkinSyntax::formatStyle(0x21, SkinWordTables::kTextStyle, text);
    EXPECT_EQ(textOf(text), "border|led") << "no trailing bar";
    SkinSyntax::formatStyle(0, SkinWordTables::kTextStyle, text);
    EXPECT_EQ(textOf(text), "");
    SkinSyntax::formatChoice(2, SkinWordTables::kButtonType, text);
    EXPECT_EQ(textOf(text), "on");
    // A value that no table word has gives empty text, which also clears the "on" written before.
    SkinSyntax::formatChoice(12, SkinWordTables::kButtonType, text);
    EXPECT_EQ(textOf(text), "");

    SkinSyntax::formatGroup(0x5 | UScheme::kGroupDisplay, text);
    EXPECT_EQ(textOf(text), "hue|lum|display");
    // Reading the written text back must give the same bits, which ties the formatter and the
    // parser to the same words.
    EXPECT_EQ(SkinSyntax::parseGroup(text.narrowText()), 0x5 | UScheme::kGroupDisplay);
    SkinSyntax::formatGroup(UScheme::kGroupChassis, text);
    EXPECT_EQ(textOf(text), "chassis");

    String bar("a|");
    SkinSyntax::removeTrailingBar(bar);
    EXPECT_EQ(textOf(bar), "a");
    // Without a bar at the end the text stays as it is, so calling this twice does no harm.
    SkinSyntax::removeTrailingBar(bar);
    EXPECT_EQ(textOf(bar), "a");
    String stars("row*-*");
    SkinSyntax::replaceStars(stars, "12");
    EXPECT_EQ(textOf(stars), "row12-12");
}

TEST(SkinSyntax, ColoursTryLiteralsThenSchemeKeysThenSchemeNames)
{
    MainScheme main;
    main.scheme->setColor(UScheme::kButtonHilight, UColor(0xFF102030), 0);
    main.scheme->setNamedColor("meter", UColor(0xFF00AA00), 0);
    // Bears the name of a standard colour but another value, so the "red" row below can tell which
    // source was asked first.
    main.scheme->setNamedColor("red", UColor(0xFF010101), 0);

    struct Case {
        const char8* text;
        uint32 argb;
    };
    // Alpha comes last in the text but sits in the top byte of the value: #11223344 becomes
    // 0x44112233, and the 128 of "(255,0,0,128" becomes 0x80. That row also shows that the closing
    // bracket may be missing.
    const Case found[] = {
        { "#FF0000", 0xFFFF0000 },
        { "#11223344", 0x44112233 },
        { "red", 0xFFFF0000 }, // a standard colour before the scheme's colour of that name
        { "(255,0,0,128", 0x80FF0000 },
        { "[1,2,3,4]", 0x04010203 },
        { "buttonhilight", 0xFF102030 },
        { "meter", 0xFF00AA00 },
    };
    for (const Case& c : found) {
        UColor color;
        EXPECT_TRUE(SkinSyntax::parseColor(c.text, color)) << c.text;
        EXPECT_EQ(color.getArgb(), c.argb) << c.text;
    }
    // Hex needs six or eight digits and a list needs an opening bracket, four numbers and values
    // up to 255. The preset colour shows that a refusal leaves the output alone.
    for (const char8* refused : { "", "nothing", "#FF00", "#GG0000", "(1,2,3", "(1,2,3,256", "1,2,3,4" }) {
        UColor color(0xFF123456);
        EXPECT_FALSE(SkinSyntax::parseColor(refused, color)) << refused;
        EXPECT_EQ(color.getArgb(), 0xFF123456u) << refused;
    }
}

TEST(SkinSyntax, ColoursWithoutMainSchemeStopAtTheLiterals)
{
    // The test means something only without a main scheme, so a scheme left set by another test
    // stops it here. The key refused below is the one found through the scheme in the test above.
    ASSERT_EQ(UApplicationSchemes::getMainScheme(), nullptr);
    UColor color(0xFF123456);
    EXPECT_FALSE(SkinSyntax::parseColor("buttonhilight", color));
    EXPECT_TRUE(SkinSyntax::parseColor("white", color));
    EXPECT_EQ(color.getArgb(), 0xFFFFFFFFu);
}

TEST(SkinSyntax, AlphaValues)
{
    EXPECT_EQ(SkinSyntax::parseAlpha(""), 255);
    EXPECT_EQ(SkinSyntax::parseAlpha(nullptr), 255);
    EXPECT_EQ(SkinSyntax::parseAlpha("#80"), 128);
    EXPECT_EQ(SkinSyntax::parseAlpha("#"), 255);
    EXPECT_EQ(SkinSyntax::parseAlpha("50"), 50);
    EXPECT_EQ(SkinSyntax::parseAlpha("x"), 0);
    // 65537 is 0x10001, whose low 16 bits are 1. An absent text and a lone "#" mean opaque, 255,
    // whereas text without a number gives 0.
    EXPECT_EQ(SkinSyntax::parseAlpha("65537"), 1) << "16 bits";
}

TEST(SkinSyntax, SkinTextsAreTranslatedWhileTheOptionIsOn)
{
    // The module's table when the program has one, else one of the test's own.
    std::unique_ptr<TranslationTable> own;
    // Constructing a table makes it the instance, which the next statement relies on. The pointer
    // keeps it alive until the test ends.
    if (!TranslationTable::instance())
        own = std::make_unique<TranslationTable>();
    TranslationTable* table = TranslationTable::instance();
    table->setEnabled(true);
    table->setLanguageCode("de");
    table->addTranslation(u"Skin Volume", "de", u"Lautst\u00E4rke");

    EXPECT_EQ(SkinSyntax::translateSkinText(nullptr), nullptr);
    // Wrapping the result in a u16string compares the characters; two char16 pointers would be
    // compared by address. The null case above needs no such wrapping.
    EXPECT_EQ(std::u16string(SkinSyntax::translateSkinText("Skin Volume")), u"Lautst\u00E4rke");
    EXPECT_EQ(std::u16string(SkinSyntax::translateSkinText("Untranslated")), u"Untranslated");
    EXPECT_EQ(std::u16string(SkinSyntax::translateSkinText("")), u"");

    // The options are global, so the test clears the one translation bit, checks that the known
    // text now comes back untranslated, and restores the saved value for the tests after it.
    uint32 options = SkinOptions::get();
    SkinOptions::set(options & ~SkinOptions::kTranslateTexts);
    EXPECT_EQ(std::u16string(SkinSyntax::translateSkinText("Skin Volume")), u"Skin Volume");
    SkinOptions::set(options);
    table->setEnabled(false);
}
