/*
 * Checks the controls that draw their text from a bitmap font, using a made-up font whose cells
 * are 10 wide and 16 high, so expected widths and positions can be counted by hand. Some tests
 * call a control directly without a window; others pass it to show(), which puts it into the
 * fixture's window, because attachment, change messages or mouse tracking matter there. Mouse
 * tracking runs inside onMouseDown, so a test has to install a script that releases the button
 * before it presses. Fonts reach switches and buttons through readFonts, which asks a callback for
 * a font by property name. The last test draws the controls in turn into one sheet, where the
 * order of the cases decides the place of every picture.
 */
#include "base/objects/text/FLanguage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/bitmaptext/UBitmapRotateTextDisplay.h"
#include "ui/controls/bitmaptext/UBitmapTextDisplay.h"
#include "ui/controls/bitmaptext/UBitmapTextSwitch.h"
#include "ui/controls/bitmaptext/UBmpTextButton.h"
#include "ui/controls/bitmaptext/UOptionToggle.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/tests/BitmapFontTestSupport.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/tests/GoldenPicture.h"

#include <map>
#include <string>
#include <vector>

// The bitmap text displays, the option toggle, the bitmap text switch and the bitmap text
// button, and one golden picture of them drawn in their looks.

namespace Quillmark::ControlTests {
namespace {

// Registered while the namespace's variables are initialised, so it is in place before the tests
// run. GoogleTest takes ownership of the environment; the pointer exists just to give the call
// somewhere to happen and must not be deleted.
const testing::Environment* const bitmapTextFontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

using GlyphRecorder = Quillmark::Test::GlyphRecorder;

// A "standard" font cut from glyphs drawn in colour, cells of 10 x 16.
OPtr<UBitmapFont> makeBitmapTextFont(uint32 argb)
{
    // The glyphs lie 19 to a row. The same 19 goes to create(), because the font finds a
    // character's cell from its number and the row length; the two must change together.
    OPtr<UBitmap> sheet = Quillmark::Test::makeGlyphSheet(Quillmark::Test::standardGlyphs(), 19, 10, 16, UColor(argb));
    return UBitmapFont::create(sheet.get(), u"standard", 19, 0);
}

std::string narrow(const String& text)
{
    // toMultiByte converts the string in place, so the work is done on a copy. The null check is
    // needed because building a std::string from a null pointer is undefined; such a text becomes
    // "".
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText() ? copy.narrowText() : "";
}

std::string textOf(UTextDisplay& display)
{
    String text;
    display.getText(text);
    return narrow(text);
}

// Switches the user interface language for one scope. The old index is read in the initialiser
// list, before the body changes it, and the destructor puts it back even when an assertion leaves
// the test early, so later tests see the language they expect.
class ScopedBitmapTextLanguage {
public:
    explicit ScopedBitmapTextLanguage(const char8* code)
        : m_saved(FLanguage::uiLanguageIndex())
    {
        FLanguage::setUILanguageIndex(FLanguage::indexOfCode(code));
    }
    ~ScopedBitmapTextLanguage() { FLanguage::setUILanguageIndex(m_saved); }

private:
    int32 m_saved;
};

// The fixture of the tests below, with a dark blue font that they share. Controls get the font as
// a plain pointer, while the fixture keeps its own reference for as long as a test does not clear
// it.
struct BitmapText : ControlFixture {
    // A press at (5, 5) of the window, released at the event given at the point given.
    bool click(UView& control, int32 releaseAt, Point releasePoint = Point(5, 5))
    {
        mouse(5, 5, IViewEventController::kPrimaryButton);
        // Runs on the events the control asks for while it tracks the mouse. The numbers are
        // copied into the lambda, and the comparison is >= so that the button stays up on later
        // events too.
        script = [=, this](int32 event) {
            if (event >= releaseAt)
                mouse(releasePoint.x, releasePoint.y, 0);
        };
        // Event numbers count from this press, so a second click() in the same test needs the same
        // releaseAt as the first.
        eventCount = 0;
        UPoint p(5, 5);
        bool handled = control.onMouseDown(p);
        script = nullptr;
        // Leaves the mouse released also when the control returned before event releaseAt was
        // reached; otherwise the next test step would start with the button still down.
        mouse(releasePoint.x, releasePoint.y, 0);
        return handled;
    }

    OPtr<UBitmapFont> font = makeBitmapTextFont(0xFF203080);
};

// Bitmap text displays

TEST_F(BitmapText, ADisplayWithoutValueShowsItsTitleInTheWholeFrame)
{
    // Without a value object the title becomes the text. The 40 given last does not narrow the
    // client rectangle, which still covers all 100 pixels.
    OPtr<UBitmapTextDisplay> display = adoptRef(new UBitmapTextDisplay(URect(0, 0, 100, 20),
        UTextDisplay::kBorder, nullptr, font.get(), u"Gain", 40));
    EXPECT_EQ(textOf(*display), "Gain");
    EXPECT_EQ(URect(display->getClientRect()), URect(0, 0, 100, 20));
    EXPECT_TRUE(display->isTypeOf("UTextDisplay", true));
    EXPECT_EQ(display->getBitmapFont(), font.get());

    OPtr<UStringValue> value = adoptRef(new UStringValue(u"Level"));
    OPtr<UBitmapTextDisplay> shared = adoptRef(new UBitmapTextDisplay(URect(0, 0, 100, 20), 0, value.get(), font.get(), u"Gain", 0));
    EXPECT_EQ(textOf(*shared), "Level") << "a given value keeps its text";
}

TEST_F(BitmapText, LongTextsAreShortenedInTheMiddle)
{
    // fitText changes the string it is given and returns whether it considered shortening at all.
    // That is not the same as having shortened it: "ABCDEFGH" in 80 returns true and stays whole.
    OPtr<UBitmapTextDisplay> display = adoptRef(new UBitmapTextDisplay(URect(0, 0, 100, 20),
        UTextDisplay::kFitString, nullptr, font.get(), u"", 0));
    struct Case {
        const char* text;
        int32 width;
        const char* fitted;
        bool considered;
    };
    // Each glyph is 10 wide.
    for (Case c : { Case { "ABCDEFG", 5, "ABCDEFG", false }, { "ABCDEFGH", 80, "ABCDEFGH", true },
             { "ABCDEFGH", 75, "AB...GH", true }, { "ABCDEFGH", 60, "A...H", true }, { "ABCDEFGH", 40, "...", true },
             { "ABCDEFGH", 30, "ABCDEFGH", true }, { "ABCDEFGHIJ", 95, "ABC...HIJ", true }, { "ABCDEFGHIJ", 90, "AB...IJ", true } }) {
        String text(c.text);
        EXPECT_EQ(display->fitText(text, Rect(0, 0, c.width, 20)), c.considered) << c.text;
        EXPECT_EQ(narrow(text), c.fitted) << c.text << " in " << c.width;
    }

    // Lower case 2 wide, capitals 10 wide: capitals are measured in upper case.
    OPtr<UBitmapFont> narrowLower = makeBitmapTextFont(0xFF000000);
    // At 2 pixels a letter, "abcdefgh" needs 16 and fits easily in 75. The capitals keep their 10
    // pixels and would need 80.
    for (char16 c = u'a'; c <= u'z'; ++c)
        narrowLower->setCharWidth(c, 2);
    display->setBitmapFont(narrowLower.get());
    String lower("abcdefgh");
    display->fitText(lower, Rect(0, 0, 75, 20));
    EXPECT_EQ(narrow(lower), "abcdefgh");
    // With kAllCaps the same string is measured as 80 wide and shortened, and the result is
    // written back in capitals.
    display->setStyle(UTextDisplay::kFitString | UTextDisplay::kAllCaps);
    display->fitText(lower, Rect(0, 0, 75, 20));
    EXPECT_EQ(narrow(lower), "AB...GH");
}

TEST_F(BitmapText, DrawsTheTextWithUnitsFittedFourPixelsIn)
{
    OPtr<UStringValue> value = adoptRef(new UStringValue(u"ABCDEFGH"));
    // The frame is 79 wide so that the margin of 4 leaves 75, the width in which the test above
    // gets "AB...GH". Seven glyphs then start every 10 pixels from 4.
    OPtr<UBitmapTextDisplay> display = adoptRef(new UBitmapTextDisplay(URect(0, 0, 79, 20),
        UTextDisplay::kFitString, value.get(), font.get(), u"", 0));
    display->setJustification(UBitmapFont::kAlignLeft);
    GlyphRecorder port;
    display->drawText(port, Rect(0, 0, 79, 20));
    EXPECT_EQ(port.lefts(), (std::vector<int32> { 4, 14, 24, 34, 44, 54, 64 })) << "AB...GH in 75, margin 4";

    value->setString(u"ab");
    display->setUnits(u"dB");
    // setStyle replaces the whole style, so kFitString is off from here on. Capitals apply to the
    // units as well as to the text, with one space cell between them.
    display->setStyle(UTextDisplay::kAllCaps);
    display->setJustification(UBitmapFont::kAlignRight);
    // The recorder keeps adding to its list, so it is emptied before every new drawing.
    port.draws.clear();
    display->drawText(port, Rect(0, 0, 79, 20));
    // "AB DB" is five cells or 50 wide. It ends at 79 - 4 = 75 and so starts at 25.
    EXPECT_EQ(port.lefts(), (std::vector<int32> { 25, 35, 45, 55, 65 })) << "AB DB right-aligned with margin 4";
    // The cells start at the space, so A is number 65 - 32 = 33. With 19 cells a row that is row
    // 1, column 14, which gives left 140 and top 16 in the sheet.
    EXPECT_NE(port.draws.front().find("140,16,150,32"), std::string::npos) << "A from cell 33: " << port.draws.front();

    value->setEnabled(false);
    display->setStyle(UTextDisplay::kHideInactive);
    port.draws.clear();
    display->drawText(port, Rect(0, 0, 79, 20));
    EXPECT_TRUE(port.draws.empty()) << "a disabled value hides text and units";
}

TEST_F(BitmapText, AutoSizeFollowsEveryNewTextAndAlignment)
{
    // The frame starts 10 by 10, too small for any of the texts. The left and top edges must stay
    // at 10 while the right and bottom edges follow the text, both when it grows and when it
    // shrinks.
    UBitmapTextDisplay* display = show(adoptRef(new UBitmapTextDisplay(URect(10, 10, 20, 20),
        UTextDisplay::kSizeDisplay, nullptr, font.get(), u"", 0)));
    display->setText(u"ABCD");
    EXPECT_EQ(URect(display->getFrame()), URect(10, 10, 10 + 40 + 4, 10 + 16));
    display->setText(u"AB");
    EXPECT_EQ(URect(display->getFrame()), URect(10, 10, 10 + 20 + 4, 10 + 16));

    // Eleven cells are 110 wide, so on one line the frame becomes 114 wide. That is the width the
    // alignment change below starts from.
    display->setText(u"AAA BBB CCC");
    display->setJustification(UBitmapFont::kMultiLine);
    UFont nominal(kSystemFont, 12);
    // Wrapping has a margin of 4 on both sides, 114 - 8 = 106, which is less than the 110 the text
    // needs. It therefore breaks into two lines, whose height is compared with that of the system
    // font at 12 and not with the 16 of the cells.
    const int32 lines = font->getTextHeight(u"AAA BBB CCC", 114 - 8, UBitmapFont::kMultiLine);
    EXPECT_EQ(URect(display->getFrame()), URect(10, 10, 10 + 114 + 4, 10 + lines)) << "wrapped: the width only grows by 4";
    EXPECT_EQ(lines, 2 * UWrappedText::lineHeightOf(nominal));

    OPtr<UBitmapTextDisplay> plain = adoptRef(new UBitmapTextDisplay(URect(0, 0, 20, 20), 0, nullptr, nullptr, u"", 0));
    EXPECT_FALSE(plain->autoSize(0, 0)) << "no font";
}

// Records the messages its objects send it.
struct BitmapTextDependent : CmObject {
    // The sender is ignored, so a test should add this object to one subject at a time if it wants
    // to know where a message came from.
    void notify(CmObject*, int32 message) override { messages.push_back(message); }
    std::vector<int32> messages;
};

TEST_F(BitmapText, ANewFontTellsTheDependents)
{
    OPtr<UBitmapTextDisplay> display = adoptRef(new UBitmapTextDisplay(URect(0, 0, 20, 20), 0, nullptr, font.get(), u"", 0));
    BitmapTextDependent dependent;
    display->addDependent(&dependent);
    display->setBitmapFont(font.get());
    EXPECT_TRUE(dependent.messages.empty()) << "the same font";
    OPtr<UBitmapFont> other = makeBitmapTextFont(0xFF000000);
    display->setBitmapFont(other.get());
    // Taking the font away counts as a change like giving a new one, hence two messages for these
    // two calls.
    display->setBitmapFont(nullptr);
    EXPECT_EQ(dependent.messages, (std::vector<int32> { UValue::kChanged, UValue::kChanged }));
    // The dependent is a local declared after the display and is destroyed before it. Without this
    // call the display would be left with a pointer to a dead object.
    display->removeDependent(&dependent);
}

TEST_F(BitmapText, ARotatingDisplayLaysTheTextAlongTheLongSide)
{
    OPtr<UStringValue> value = adoptRef(new UStringValue(u"Mix"));
    // Counts over all four cases, which share one value. Odd rounds set "Bus" and even ones "Aux",
    // so every setString brings a text that differs from the one before and really is a change.
    int32 round = 0;
    struct Case {
        uint32 style;
        int32 width, height;
    };
    for (Case c : { Case { UBitmapRotateTextDisplay::kTurn90, 20, 100 },
             { UBitmapRotateTextDisplay::kTurn90 | UBitmapRotateTextDisplay::kTurn270, 20, 100 },
             { UBitmapRotateTextDisplay::kTurn180, 100, 20 }, { UBitmapRotateTextDisplay::kTurnKeep, 100, 20 } }) {
        OPtr<UBitmapRotateTextDisplay> made = adoptRef(new UBitmapRotateTextDisplay(URect(0, 0, c.width, c.height),
            c.style, value.get(), font.get(), u"", 0));
        EXPECT_EQ(made->getRotatedImage(), nullptr) << "nothing before the first attachment";
        // Asking for the rendering by hand makes no image either while the display has not been
        // attached; show() below does that.
        made->renderRotated();
        EXPECT_EQ(made->getRotatedImage(), nullptr);
        UBitmapRotateTextDisplay* display = show(std::move(made));
        UBitmap* image = display->getRotatedImage();
        ASSERT_NE(image, nullptr);
        // The image has the size of the frame, not of the unturned text: 20 by 100 for a quarter
        // turn. Setting both quarter turn bits gives an upright image as well.
        EXPECT_EQ(image->getWidth(), c.width) << c.style;
        EXPECT_EQ(image->getHeight(), c.height) << c.style;
        value->setString(++round % 2 ? u"Bus" : u"Aux");
        // The change has to be delivered before the display renders again, so the image is
        // compared after this call.
        deliver();
        EXPECT_NE(display->getRotatedImage(), image) << "a change renders again";
        shown.window->removeSubview(display);
        // Takes over the reference to the removed view, so that it is released at the end of the
        // round and the next case has the window to itself.
        OPtr<UView> removed = adoptRef<UView>(display);
    }
}

// Option toggle

TEST_F(BitmapText, AnOptionToggleStepsThroughTheOptions)
{
    for (uint32 style : { 0u, uint32(UOptionToggle::kBackwards) }) {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
        OPtr<UOptionToggle> toggle = adoptRef(new UOptionToggle(URect(0, 0, 40, 20), style, value.get(), u"", 0));
        // Holds the starting value too, so four clicks give five entries. Over the range 0 to 3
        // the fourth click forwards wraps from 3 to 0, and the first click backwards wraps from 0
        // to 3.
        std::vector<int32> seen { value->getValue() };
        for (int32 i = 0; i < 4; ++i) {
            UPoint p(5, 5);
            EXPECT_TRUE(toggle->onMouseDown(p));
            seen.push_back(value->getValue());
        }
        EXPECT_EQ(seen, style ? (std::vector<int32> { 0, 3, 2, 1, 0 }) : (std::vector<int32> { 0, 1, 2, 3, 0 }));
    }

    // Given no value, the toggle makes one of the on/off kind, and two clicks take it to 1 and
    // back to 0.
    OPtr<UOptionToggle> onOff = adoptRef(new UOptionToggle(URect(0, 0, 40, 20), 0, nullptr, u"", 0));
    UValue* own = onOff->getValueObject();
    EXPECT_EQ(own->getKind(), UValue::kOnOffKind);
    UPoint p(5, 5);
    onOff->onMouseDown(p);
    EXPECT_EQ(own->getValue(), 1);
    onOff->onMouseDown(p);
    EXPECT_EQ(own->getValue(), 0);
    own->setEnabled(false);
    // The press still counts as handled, so a caller cannot tell from the result whether the value
    // changed.
    EXPECT_TRUE(onOff->onMouseDown(p)) << "handled";
    EXPECT_EQ(own->getValue(), 0) << "a disabled value stays";
}

TEST_F(BitmapText, AnEditedToggleHoldsTheEditUntilTheButtonComesUp)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
    // Has to be on before the press, as the test follows the value's editing state through the
    // click.
    value->setEditNotify(true);
    UOptionToggle* toggle = show(adoptRef(new UOptionToggle(URect(0, 0, 40, 20), 0, value.get(), u"", 0)));
    std::vector<bool> editing;
    mouse(5, 5, IViewEventController::kPrimaryButton);
    script = [&, this](int32 event) {
        // Recorded before the button is released, so the third entry still belongs to the time the
        // button was down. Three entries also show that events are numbered from 1 and that
        // tracking ends with the release.
        editing.push_back(value->isEditing());
        if (event >= 3)
            mouse(5, 5, 0);
    };
    UPoint p(5, 5);
    EXPECT_TRUE(toggle->onMouseDown(p));
    // The script refers to locals of this test by reference and must not outlive them.
    script = nullptr;
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_EQ(editing, (std::vector<bool> { true, true, true })) << "one edit while the button was down";
    EXPECT_FALSE(value->isEditing());
}

// Bitmap text switch

TEST_F(BitmapText, TheSwitchFillsMissingLooksFromTheLookBefore)
{
    OPtr<UBitmapFont> rollover = makeBitmapTextFont(0xFF000000);
    struct Case {
        std::map<std::string, UBitmapFont*> named;
        std::vector<UBitmapFont*> looks;
    };
    // The looks are listed in the order of BitmapFontSet::Look. In the second case the fourth look
    // takes the rollover font of the third, not the normal font, so gaps are filled step by step
    // and not all from the first look. With no fonts at all the looks stay null.
    for (const Case& c : { Case { { { "fontNormal", font.get() } }, { font.get(), font.get(), font.get(), font.get() } },
             Case { { { "fontNormal", font.get() }, { "fontRollover", rollover.get() } },
                 { font.get(), font.get(), rollover.get(), rollover.get() } },
             Case { {}, { nullptr, nullptr, nullptr, nullptr } } }) {
        OPtr<UBitmapTextSwitch> control = adoptRef(new UBitmapTextSwitch(URect(0, 0, 60, 20), nullptr, u"Mute", USwitch::kOnOff));
        control->readFonts([&](const char8* property) {
            auto found = c.named.find(property);
            // Null tells the switch that this look has no font of its own.
            return found == c.named.end() ? nullptr : found->second;
        });
        std::vector<UBitmapFont*> looks;
        for (int32 look = 0; look < BitmapFontSet::kLookCount; ++look)
            looks.push_back(control->getFonts().get(BitmapFontSet::Look(look)));
        EXPECT_EQ(looks, c.looks);
    }
}

TEST_F(BitmapText, TheSwitchMeasuresItsCaptionInTheNormalFont)
{
    OPtr<UBitmapTextSwitch> control = adoptRef(new UBitmapTextSwitch(URect(0, 0, 60, 20), nullptr, u"Mute", USwitch::kOnOff));
    EXPECT_EQ(control->getTitleWidth(), 0) << "no fonts";
    control->readFonts([&](const char8*) { return font.get(); });
    // "Mute" is four cells or 40 wide, and the extra 6 makes 46.
    control->setExtraWidth(6);
    EXPECT_EQ(control->getTitleWidth(), 46);
    EXPECT_TRUE(control->isTypeOf("UTextSwitch", true));
}

// Bitmap text button

TEST_F(BitmapText, TheButtonShowsItsKeyInTheCaptionOrUnderlined)
{
    OPtr<UBmpTextButton> button = adoptRef(new UBmpTextButton(URect(0, 0, 100, 30), u"Save", nullptr, 0, nullptr));
    // The property is compared as a std::string, since comparing two char pointers would compare
    // addresses and not names.
    button->readFonts([&](const char8* property) { return std::string(property) == "fontNormal" ? font.get() : nullptr; });
    UKeyCode key;
    EXPECT_FALSE(button->getKeyCode(key));
    button->setKeyCode(UKeyCode(u's', 0, 0));
    ASSERT_TRUE(button->getKeyCode(key));
    EXPECT_EQ(key.character, u's');
    EXPECT_EQ(narrow(button->getCaption()), "Save");
    // "Save" is 40 wide, centred from 30; the underline is under the first S, below the
    // 16 high glyphs centred in 30.
    EXPECT_EQ(URect(button->getUnderline()), URect(30, 23, 40, 25));
    String tip;
    // The qualified name calls UView's own version directly, past any override. The rfind from
    // position 0 below is a test for the beginning of the text, which leaves the spelling of the
    // key open.
    button->UView::getTooltip(tip);
    EXPECT_EQ(narrow(tip).rfind("Save (", 0), 0u) << narrow(tip);
    {
        // The language holds just inside these braces. In it the key is added in brackets,
        // although the title contains the letter.
        ScopedBitmapTextLanguage japanese("jp");
        EXPECT_EQ(narrow(button->getCaption()), "Save (s)");
    }

    // A tooltip set by hand takes the place of the title in front of the key. No fonts are read
    // here, so the position of the underline depends on the system font and the test asks merely
    // whether there is one.
    OPtr<UBmpTextButton> tipped = adoptRef(new UBmpTextButton(URect(0, 0, 100, 30), u"Save", nullptr, 0, nullptr));
    tipped->setTooltip(u"Store");
    tipped->setKeyCode(UKeyCode(u'v', 0, 0));
    tipped->UView::getTooltip(tip);
    EXPECT_EQ(narrow(tip).rfind("Store (", 0), 0u) << narrow(tip);
    EXPECT_FALSE(tipped->getUnderline().isEmpty()) << "in the system font";
    tipped->setKeyCode(UKeyCode(u'x', 0, 0));
    EXPECT_TRUE(tipped->getUnderline().isEmpty()) << "no x in the title";
}

TEST_F(BitmapText, TheButtonSetsItsValueWhenReleasedOverIt)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 5));
    UBmpTextButton* button = show(adoptRef(new UBmpTextButton(URect(0, 0, 60, 20), u"Go", value.get(), 0, nullptr)));
    // The point lies outside the 60 by 20 button. The press is still reported as handled, but the
    // value stays at 0; a release inside sets it to its maximum of 5.
    EXPECT_TRUE(click(*button, 3, Point(200, 200)));
    EXPECT_EQ(value->getValue(), 0) << "released outside";
    EXPECT_TRUE(click(*button, 3));
    EXPECT_EQ(value->getValue(), 5);
    EXPECT_FALSE(button->hasFlags(UView::kPressed));

    // Back to 0 first, so that the 5 below can come from nothing but the Enter key. The space key
    // is refused.
    value->setValue(0);
    EXPECT_TRUE(button->onKeyDown(UKeyCode(0, UKeyCode::kEnterKey, 0)));
    EXPECT_EQ(value->getValue(), 5);
    EXPECT_FALSE(button->onKeyDown(UKeyCode(0, UKeyCode::kSpaceKey, 0)));
    FMessage wheel("Wheel");
    EXPECT_EQ(button->handleMessage(wheel), 0);
}

TEST_F(BitmapText, TheButtonWidensToItsCaption)
{
    OPtr<UBmpTextButton> button = adoptRef(new UBmpTextButton(URect(100, 0, 110, 20), u"", nullptr, 0, nullptr));
    button->readFonts([&](const char8*) { return font.get(); });
    EXPECT_FALSE(button->autoSize(0, 0)) << "no title";
    button->setName(u"Apply");
    // "Apply" is 50 wide and gets 40 more, so 90. The old frame from 100 to 110 has its centre at
    // 105, which stays in place. "A" would need just 50, but the width reached before is kept.
    EXPECT_EQ(URect(button->getFrame()), URect(105 - 45, 0, 105 + 45, 20)) << "50 + 40 around the centre";
    button->setName(u"A");
    EXPECT_EQ(button->getWidth(), 90) << "never narrower";

    // An empty rectangle asks for the standard button size of the current scheme.
    OPtr<UBmpTextButton> sized = adoptRef(new UBmpTextButton(URect(), u"", nullptr, 0, nullptr));
    EXPECT_EQ(sized->getWidth(), application.scheme->getMetric(UScheme::kButtonWidth));
    EXPECT_EQ(sized->getHeight(), application.scheme->getMetric(UScheme::kButtonHeight));
}

// Clones

TEST_F(BitmapText, ClonesHoldReferencesOfTheirOwn)
{
    OPtr<UStringValue> value = adoptRef(new UStringValue(u"Clone"));
    OPtr<UBitmap> strip = Quillmark::Test::makeGlyphSheet(u"ABC", 1, 40, 20, UColor(kBlack));
    std::vector<OPtr<UView>> originals;
    originals.push_back(adoptRef<UView>(new UBitmapTextDisplay(URect(0, 0, 60, 20), 0, value.get(), font.get(), u"", 0)));
    originals.push_back(adoptRef<UView>(new UBitmapRotateTextDisplay(URect(0, 0, 20, 60), UBitmapRotateTextDisplay::kTurn90, value.get(), font.get(), u"", 0)));
    originals.push_back(adoptRef<UView>(new UOptionToggle(URect(0, 0, 60, 20), 0, nullptr, u"", 0)));
    // Kept under its concrete type until readFonts has been called, as the list holds plain views.
    // The list owns it after the push.
    auto* bitmapSwitch = new UBitmapTextSwitch(URect(0, 0, 60, 20), nullptr, u"Mute", USwitch::kOnOff);
    bitmapSwitch->readFonts([&](const char8*) { return font.get(); });
    originals.push_back(adoptRef<UView>(bitmapSwitch));
    auto* button = new UBmpTextButton(URect(0, 0, 60, 20), u"Go", nullptr, 0, strip.get());
    button->readFonts([&](const char8*) { return font.get(); });
    originals.push_back(adoptRef<UView>(button));
    // The rotating display gets its image.
    show(adoptRef<UView>(static_cast<UView*>(originals[1]->clone())));
    std::vector<OPtr<UView>> clones;
    for (OPtr<UView>& original : originals) {
        clones.push_back(adoptRef(static_cast<UView*>(original->clone())));
        // Fails for a class that inherits clone() from its base and so makes a copy of the base
        // type.
        EXPECT_STREQ(clones.back()->getClassName(), original->getClassName());
    }
    // The originals go first, then the references of the test and the fixture. What the clones use
    // after this has to be kept alive by references they took when they were copied.
    originals.clear();
    font = nullptr;
    strip = nullptr;
    auto* display = static_cast<UBitmapTextDisplay*>(clones[0].get());
    ASSERT_NE(display->getBitmapFont(), nullptr);
    EXPECT_EQ(display->getBitmapFont()->getCellWidth(), 10) << "the clone keeps the font alive";
    // The indexes follow the order of the pushes above, and the casts are unchecked, so a new
    // original belongs at the end of the list.
    auto* copiedSwitch = static_cast<UBitmapTextSwitch*>(clones[3].get());
    EXPECT_EQ(copiedSwitch->getTitleWidth(), 40);
    // Destroyed inside the test, after the originals. If a clone had copied a pointer without
    // taking a reference, the same reference would be given back twice here.
    clones.clear();
}

// The golden picture

TEST_F(BitmapText, EveryLookMatchesItsGoldenPicture)
{
    // The sheet has 4 x 5 = 20 cells, and 18 are used: 6 displays, 3 rotating displays, 1 toggle,
    // 4 switches and 4 buttons. A case inserted in the middle shifts all that follow and changes
    // the golden picture.
    Sheet sheet(4, 5, 110, 34);
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"Level"));
    OPtr<UStringValue> longText = adoptRef(new UStringValue(u"Monitor Mix"));
    // Displays: left, right with units, centred bottom, shortened in capitals, a coloured
    // background, wrapped.
    struct DisplayCase {
        UStringValue* value;
        uint32 style;
        int32 align;
    };
    for (DisplayCase c : { DisplayCase { text.get(), 0, UBitmapFont::kAlignLeft }, { text.get(), 0, UBitmapFont::kAlignRight },
             { text.get(), 0, UBitmapFont::kAlignBottom }, { longText.get(), UTextDisplay::kFitString | UTextDisplay::kAllCaps, 0 },
             { text.get(), 0, 0 }, { longText.get(), 0, UBitmapFont::kMultiLine | UBitmapFont::kAlignLeft } }) {
        OPtr<UBitmapTextDisplay> display = adoptRef(new UBitmapTextDisplay(sheet.next(), c.style, c.value, font.get(), u"", 0));
        display->setJustification(c.align);
        if (c.align == UBitmapFont::kAlignRight)
            display->setUnits(u"dB");
        // Matches just the fifth case; the shortened one also has alignment 0, but its style is
        // not 0.
        if (c.style == 0 && c.align == 0)
            display->setBackgroundColor(UColor(0xFFE0C060));
        sheet.draw(display.get());
    }
    // Rotating displays: 90, 180, 270.
    OPtr<UStringValue> shortText = adoptRef(new UStringValue(u"Mix"));
    for (uint32 turn : { UBitmapRotateTextDisplay::kTurn90, UBitmapRotateTextDisplay::kTurn180, UBitmapRotateTextDisplay::kTurn270 }) {
        URect cell = sheet.next();
        // Quarter turns get an upright strip 20 wide at the left of the cell, so the text runs
        // along its 34 pixels of height. The half turn keeps the whole cell.
        URect frame = turn == UBitmapRotateTextDisplay::kTurn180 ? cell : URect(cell.left, cell.top, cell.left + 20, cell.bottom);
        OPtr<UBitmapRotateTextDisplay> display = adoptRef(new UBitmapRotateTextDisplay(frame, turn, shortText.get(), font.get(), u"", 0));
        // The display has no image before it is attached, so it is attached to no window here to
        // have something to draw.
        display->attached(nullptr);
        sheet.draw(display.get());
    }
    // Option toggle over a value 0..3 at 2.
    OPtr<UIntValue> option = adoptRef(new UIntValue(0, 3));
    option->setValue(2);
    OPtr<UOptionToggle> toggle = adoptRef(new UOptionToggle(sheet.next(), 0, option.get(), u"", 0));
    sheet.draw(toggle.get());
    // Switches: off, on, pointer over while off, disabled; a font of its own per look.
    OPtr<UBitmapFont> pressed = makeBitmapTextFont(0xFFC02020);
    OPtr<UBitmapFont> rollover = makeBitmapTextFont(0xFF208020);
    OPtr<UBitmapFont> disabled = makeBitmapTextFont(0xFF909090);
    // The map holds plain pointers, so the fonts above must live until the last button is drawn.
    std::map<std::string, UBitmapFont*> looks { { "fontNormal", font.get() }, { "fontPressed", pressed.get() },
        { "fontRollover", rollover.get() }, { "fontDisabled", disabled.get() } };
    struct SwitchCase {
        int32 value;
        bool enabled;
        uint32 flags;
    };
    for (SwitchCase c : { SwitchCase { 0, true, 0u }, { 1, true, 0u }, { 0, true, uint32(UView::kMouseOver) }, { 0, false, 0u } }) {
        OPtr<UIntValue> v = adoptRef(new UIntValue(0, 1));
        v->setValue(c.value);
        v->setEnabled(c.enabled);
        OPtr<UBitmapTextSwitch> control = adoptRef(new UBitmapTextSwitch(sheet.next(), nullptr, u"Mute",
            USwitch::kOnOff | USwitch::kRollover | USwitch::kAllCaps, v.get()));
        // Indexing the map with a name it lacks adds a null entry, which means no font for that
        // look.
        control->readFonts([&](const char8* property) { return looks[property]; });
        // The pointer-over state is passed in as a flag, since no mouse is played in this test.
        sheet.draw(control.get(), c.flags);
    }
    // Buttons: bitmap font on the flat face, pressed, pointer over with a bitmap
    // background, the system font with its mnemonic underlined.
    OPtr<UBitmap> faces = Quillmark::Test::makeGlyphSheet(u"ABCDEF", 1, 60, 20, UColor(0xFF406080));
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(faces.get(), 6, false, 100, 0));
    struct ButtonCase {
        UBitmap* background;
        bool bitmapFonts;
        uint32 flags;
    };
    for (ButtonCase c : { ButtonCase { nullptr, true, 0u }, { nullptr, true, uint32(UView::kPressed) },
             { strip.get(), true, uint32(UView::kMouseOver) }, { nullptr, false, 0u } }) {
        OPtr<UBmpTextButton> button = adoptRef(new UBmpTextButton(sheet.next(), u"Save", nullptr, 0, c.background));
        // Without this call the button falls back to the system font, as the last case wants.
        if (c.bitmapFonts)
            button->readFonts([&](const char8* property) { return looks[property]; });
        button->setKeyCode(UKeyCode(u'a', 0, 0));
        sheet.draw(button.get(), c.flags);
    }
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "bitmap-text", 2, 40);
}

} // namespace
} // namespace Quillmark::ControlTests
