/*
 * Tests text displays, password fields and text editors by what they report and by the pixels they
 * leave in the window's back buffer. The fixture gives the scheme white fields and black text, so
 * that inkIn() can tell text from background, and sameInk() compares two controls placed one below
 * the other. A typical test shows controls, delivers value changes where they are deferred,
 * renders the window and then examines areas in window coordinates. Loops that reuse the same
 * place empty the window after each pass, since a control left behind would be drawn again.
 */
#include "base/exchange/UDataPackage.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/controls/edit/UPasswordDisplay.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

// The scheme gets this colour and inkIn() ignores it; the two have to stay the same, or a whole
// field would count as ink.
constexpr uint32 kFieldBack = 0xFFFFFFFF;

// Text displays in the shown window, on a scheme whose data fields are white with black
// text, and the window drawn into a back buffer that the window leaves transparent.
struct TextDisplayFixture : ControlFixture {
    TextDisplayFixture()
    {
        UScheme& scheme = *application.scheme;
        scheme.setColor(UScheme::kDataFieldBack, UColor(kFieldBack), 0);
        for (int32 index : { UScheme::kDataFieldFore, UScheme::kDataFieldForeInactive, UScheme::kLabelColor })
            scheme.setColor(index, UColor(0xFF000000), 0);
        // The buffer has the size that render() paints, and the areas passed to the pixel helpers
        // must lie within it.
        shown.platform->makeBackBuffer(400, 300);
    }

    UTextDisplay* display(const URect& frame, uint32 style, UValue* value, const char16* title, int32 width)
    {
        // The window owns the control, so the pointer returned is valid until the control is
        // removed.
        return show(adoptRef(new UTextDisplay(frame, style, value, title, width)));
    }

    void render()
    {
        // The screen is not used by name; it is held for the length of the paint.
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 400, 300));
    }

    // The box round the pixels of area (window coordinates) that are neither transparent
    // nor a data field's background; empty when there are none.
    Rect inkIn(const Rect& area)
    {
        // With premultiplied pixels a fully transparent one reads as 0 whatever its colour was, so
        // a single comparison below recognises it.
        BitmapPixelAccess access(shown.platform->backBuffer->getImage(), Graphics::kLockPremultiplied);
        // The box starts inside out, so that the first pixel found replaces all four edges.
        Rect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int32 y = area.top; y < area.bottom; ++y) {
            const uint8* row = access.row(y);
            for (int32 x = area.left; x < area.right; ++x) {
                uint32 argb = access.argb(row + x * 4);
                if (argb == 0 || argb == kFieldBack)
                    continue;
                // Right and bottom are exclusive: a single pixel at (12, 15) gives Rect(12, 15,
                // 13, 16).
                ink = Rect(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1));
            }
        }
        // A left edge still at INT_MAX means that no pixel was found, and the inside-out box must
        // not get out.
        return ink.left == INT_MAX ? Rect() : ink;
    }

    std::vector<uint32> pixelsIn(const Rect& area)
    {
        // Pixels are listed row by row, so the results for two areas of the same size can be
        // compared directly.
        BitmapPixelAccess access(shown.platform->backBuffer->getImage(), Graphics::kLockPremultiplied);
        std::vector<uint32> pixels;
        for (int32 y = area.top; y < area.bottom; ++y)
            for (int32 x = area.left; x < area.right; ++x)
                pixels.push_back(access.argb(access.row(y) + x * 4));
        return pixels;
    }

    // The pixels of an open editor of a field made by make, at the top left.
    template<class Make>
    std::vector<uint32> openEditorPixels(Make make)
    {
        UTextEdit* field = show(make());
        EXPECT_TRUE(field->openEditField());
        render();
        // The area is fixed, so make has to place its field at exactly this frame.
        std::vector<uint32> pixels = pixelsIn(Rect(10, 10, 110, 30));
        String text;
        field->getEditField()->getText(text);
        // A null text is recorded as an empty one, because a std::u16string must not be built from
        // a null pointer.
        editorTexts.push_back(text.wideText() ? text.wideText() : u"");
        field->closeEditField(false, false);
        // Emptying the window lets the next call draw its editor alone in the same place. The
        // field must not be used after this.
        shown.window->removeAll();
        return pixels;
    }
    // Holds one entry per call of openEditorPixels(), in the order of the calls.
    std::vector<std::u16string> editorTexts;

    // Whether the pixels of area equal those of area moved down by dy.
    bool sameInk(const Rect& area, int32 dy)
    {
        // Backgrounds are compared along with the text, so the two controls must have the same
        // size and lie exactly dy apart.
        BitmapPixelAccess access(shown.platform->backBuffer->getImage(), Graphics::kLockPremultiplied);
        for (int32 y = area.top; y < area.bottom; ++y) {
            for (int32 x = area.left; x < area.right; ++x) {
                if (access.argb(access.row(y) + x * 4) != access.argb(access.row(y + dy) + x * 4))
                    return false;
            }
        }
        return true;
    }
};

TEST_F(TextDisplayFixture, ATitleWithoutDisplayWidthTakesTheLeftHundredPixelsAndTitleRightTheRightPart)
{
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"abc"));
    // A display width of -1 leaves the split to the control: 100 pixels for the text, or the
    // frame's width minus 20 if that is less. The frame 100 wide below therefore gets 80.
    UTextDisplay* wide = display(URect(10, 10, 210, 30), 0, text, u"Gain", -1);
    EXPECT_EQ(wide->getClientRect(), Rect(0, 0, 100, 20));
    EXPECT_EQ(wide->getJustification(), ULabel::kLeft);
    UTextDisplay* narrow = display(URect(10, 40, 110, 60), 0, text, u"Gain", -1);
    EXPECT_EQ(narrow->getClientRect(), Rect(0, 0, 80, 20)) << "at most the width minus 20";
    // With the title option the text area moves to the right end: 200 - 80 = 120 is where it
    // starts.
    UTextDisplay* right = display(URect(10, 70, 210, 90), UTextDisplay::kTitleRight, text, u"Gain", 80);
    EXPECT_EQ(right->getClientRect(), Rect(120, 0, 200, 20));
    // Given neither a value nor a title, the control makes a text value of its own.
    UTextDisplay* untitled = display(URect(10, 100, 210, 120), 0, nullptr, nullptr, -1);
    EXPECT_EQ(untitled->getClientRect(), Rect(0, 0, 200, 20)) << "no title, the whole frame";
    EXPECT_TRUE(untitled->getValueObject()->isTypeOf("UStringValue", true));
    EXPECT_EQ(ViewTests::refCount(untitled->getValueObject()), 1u) << "the control holds its own text value alone";

    render();
    Rect valueInk = inkIn(Rect(10, 10, 110, 30));
    EXPECT_FALSE(valueInk.isEmpty());
    EXPECT_LT(valueInk.left, 20) << "left-justified";
    // The text area ends at 10 + 100 = 110 in the window, and the inset of 5 brings the title to
    // 115.
    Rect titleInk = inkIn(Rect(110, 10, 210, 30));
    EXPECT_GE(titleInk.left, 115) << "the title follows the text area after an inset";
    int32 border = application.scheme->getMetric(UScheme::kDataFieldBorder);
    Rect rightTitle = inkIn(Rect(10, 70, 130, 90));
    EXPECT_FALSE(rightTitle.isEmpty());
    // The text area starts at 10 + 120 = 130 in the window. The title keeps an inset of 5 from it,
    // and the field's border shifts that limit.
    EXPECT_LE(rightTitle.right, 10 + 120 + border - 5) << "the title ends just left of the text area";
    EXPECT_FALSE(inkIn(Rect(130, 70, 210, 90)).isEmpty()) << "the value in the right 80 pixels";
}

TEST_F(TextDisplayFixture, HideInactiveShowsNeitherTextNorUnitsOfADisabledValue)
{
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"12"));
    UTextDisplay* hiding = display(URect(10, 10, 110, 30), UTextDisplay::kHideInactive, text, nullptr, 0);
    hiding->setUnits(u"dB");
    // The second display has the same text and no hiding style. It shows that disabling alone does
    // not remove the text, so the empty area of the first is due to the style.
    OPtr<UStringValue> other = adoptRef(new UStringValue(u"12"));
    UTextDisplay* showing = display(URect(10, 40, 110, 60), 0, other, nullptr, 0);
    text->setEnabled(false);
    other->setEnabled(false);
    deliver();
    String shownText;
    hiding->getText(shownText);
    EXPECT_TRUE(shownText.isEmpty());
    showing->getText(shownText);
    EXPECT_EQ(shownText.compare(ConstString(u"12")), 0);
    render();
    EXPECT_TRUE(inkIn(Rect(10, 10, 110, 30)).isEmpty()) << "no units either";
    EXPECT_FALSE(inkIn(Rect(10, 40, 110, 60)).isEmpty());

    // Writing through the control must leave a disabled value as it is; the same call succeeds
    // once the value is enabled.
    hiding->setText(u"34");
    EXPECT_EQ(text->getString().compare(ConstString(u"12")), 0) << "a disabled value is never written";
    text->setEnabled(true);
    hiding->setText(u"34");
    EXPECT_EQ(text->getString().compare(ConstString(u"34")), 0);
}

// The password field draws a star per character, with or without "immediate", while every
// reader gets the real text; the mark is not the edit's "immediate" bit.
TEST_F(TextDisplayFixture, APasswordFieldDrawsStarsAndReadsTheRealText)
{
    for (uint32 style : { 0u, UTextEdit::kImmediate }) {
        SCOPED_TRACE(style);
        auto* field = show(adoptRef(new UPasswordDisplay(URect(10, 10, 110, 30), style, u"abc", nullptr, 0)));
        // An ordinary display of three stars, 30 pixels lower, is the pattern that the password
        // field must match pixel for pixel.
        OPtr<UStringValue> stars = adoptRef(new UStringValue(u"***"));
        display(URect(10, 40, 110, 60), 0, stars, nullptr, 0);
        auto* empty = show(adoptRef(new UPasswordDisplay(URect(10, 70, 110, 90), style, u"", nullptr, 0)));
        // The caller's style does not contain this bit, so the password display has to add it
        // itself.
        EXPECT_TRUE(field->getStyle() & UTextEdit::kPassword);
        render();
        EXPECT_FALSE(inkIn(Rect(10, 10, 110, 30)).isEmpty());
        EXPECT_TRUE(sameInk(Rect(10, 10, 110, 30), 30)) << "drawn as ***";
        EXPECT_TRUE(inkIn(Rect(10, 70, 110, 90)).isEmpty()) << "an empty text draws nothing";
        String text;
        field->getText(text);
        EXPECT_EQ(text.compare(ConstString(u"abc")), 0);
        // The value object is read directly as well, since the stars must not find their way into
        // the stored text.
        field->getValueObject()->toText(text);
        EXPECT_EQ(text.compare(ConstString(u"abc")), 0);
        empty->getText(text);
        EXPECT_TRUE(text.isEmpty());
        // The next style uses the same frames, so the controls of this pass have to go first.
        shown.window->removeAll();
    }
}

TEST_F(TextDisplayFixture, APasswordFieldsOpenEditorShowsStarsAndHoldsTheRealText)
{
    const URect frame(10, 10, 110, 30);
    // The frame is the area that openEditorPixels() reads.
    std::vector<uint32> masked = openEditorPixels([&] { return adoptRef(new UPasswordDisplay(frame, 0, u"abc", nullptr, 0)); });
    std::vector<uint32> stars = openEditorPixels([&] { return adoptRef(new UTextEdit(frame, 0, u"***", nullptr, 0)); });
    std::vector<uint32> clear = openEditorPixels([&] { return adoptRef(new UTextEdit(frame, 0, u"abc", nullptr, 0)); });
    EXPECT_EQ(masked, stars);
    // Without this check two blank editors would pass the comparison above.
    EXPECT_NE(masked, clear);
    // The first entry belongs to the password field, which was opened first.
    EXPECT_EQ(editorTexts.front(), u"abc");
}

TEST_F(TextDisplayFixture, AutoTooltipShowsTheValueTextBeforeTheOwnTip)
{
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"-6.0"));
    UTextDisplay* automatic = display(URect(10, 10, 110, 30), UTextDisplay::kAutoTooltip, text, nullptr, 0);
    String tip;
    EXPECT_TRUE(automatic->hasTooltip());
    EXPECT_EQ(automatic->getTooltip(tip).compare(ConstString(u"-6.0")), 0);
    // An own tip does not replace the value's text but follows it after " - ".
    automatic->setTooltip(u"Level");
    EXPECT_EQ(automatic->getTooltip(tip).compare(ConstString(u"-6.0 - Level")), 0);
    UTextDisplay* plain = display(URect(10, 40, 110, 60), 0, text, nullptr, 0);
    EXPECT_FALSE(plain->hasTooltip());
}

TEST_F(TextDisplayFixture, TheTextColourStandsOutOnTheBackground)
{
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"x"));
    // With this style the text is white or black depending on how dark the background is: 0x101010
    // gives white and 0xF0F0F0 black.
    UTextDisplay* automatic = display(URect(10, 10, 110, 30), UTextDisplay::kAutoTextColor, text, nullptr, 0);
    automatic->setBackgroundColor(UColor(0xFF101010));
    EXPECT_EQ(automatic->getDrawFont().getColor().getArgb(), UColor(kWhite).getArgb());
    automatic->setBackgroundColor(UColor(0xFFF0F0F0));
    EXPECT_EQ(automatic->getDrawFont().getColor().getArgb(), UColor(kBlack).getArgb());

    // Without the style only a text colour equal to the background is replaced.
    OPtr<UColorValue> back = adoptRef(new UColorValue(UColor(0xFF000000)));
    UTextDisplay* plain = display(URect(10, 40, 110, 60), 0, text, nullptr, 0);
    // The background now equals the scheme's black text colour, so the text turns white to stay
    // readable. On the blue set below, black differs from the background and is kept.
    plain->setColorValue(back);
    EXPECT_EQ(plain->getDrawFont().getColor().getArgb(), UColor(kWhite).getArgb());
    back->setColor(UColor(0xFF0000FF), false);
    EXPECT_EQ(plain->getBackgroundColor().getArgb(), 0xFF0000FFu) << "the background follows the colour value";
    EXPECT_EQ(plain->getDrawFont().getColor().getArgb(), 0xFF000000u);
    EXPECT_EQ(plain->getLedColor().getArgb(), UTextDisplay::getLedGadgetColor().getArgb());

    // The range is 0 to 10 with 3 as the default. The plain black is expected first, until the
    // value is set to 3.
    OPtr<UIntDefValue> level = adoptRef(new UIntDefValue(0, 10, 3));
    UTextDisplay* marking = display(URect(10, 70, 110, 90), UTextDisplay::kShowDefault, level, nullptr, 0);
    marking->setBackgroundColor(UColor(0xFF808080));
    EXPECT_EQ(marking->getDrawFont().getColor().getArgb(), 0xFF000000u);
    level->setValue(3);
    EXPECT_EQ(marking->getDrawFont().getColor().getArgb(), UColor(kWhite).getArgb()) << "at its default, without a skin colour";
    // A colour set in the scheme under this name takes the place of white for a value at its
    // default.
    application.scheme->setNamedColor(UTextDisplay::kDefaultColorName, UColor(0xFF00A000), 0);
    EXPECT_EQ(marking->getDrawFont().getColor().getArgb(), 0xFF00A000u);
}

// The display mode swaps the scheme's "smalldata" for its "data" font in the drawing, the
// sizing and an open editor; an own font still wins, and a copy keeps the mode.
TEST_F(TextDisplayFixture, TheDisplayModeDrawsInTheSchemesDataFontUnlessAnOwnFontIsSet)
{
    UScheme& scheme = *application.scheme;
    // The sizes 10, 20 and 16 differ on purpose, so a font's size is enough to tell which of the
    // three fonts is in use.
    scheme.setFont(UScheme::kSmallDataFont, UFont(&scheme.getFont(UScheme::kSmallDataFont), 10));
    scheme.setFont(UScheme::kDataFont, UFont(&scheme.getFont(UScheme::kDataFont), 20));
    UFont own(&scheme.getFont(UScheme::kMessageFont), 16);
    struct Case {
        bool mode;
        bool ownFont;
        int32 expectedSize;
    };
    const Case cases[] = {
        { false, false, scheme.getFont(UScheme::kSmallDataFont).getSize() },
        { true, false, scheme.getFont(UScheme::kDataFont).getSize() },
        { true, true, own.getSize() },
    };
    // Equal sizes would let the first two cases pass without the mode having any effect.
    ASSERT_NE(cases[0].expectedSize, cases[1].expectedSize);
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"Hg 123"));
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so the difference is the index of the
        // case.
        SCOPED_TRACE(int(&c - cases));
        auto* edit = show(adoptRef(new UTextEdit(URect(10, 10, 210, 40), UTextDisplay::kAutoWidth, text, nullptr, 0)));
        edit->setDisplayMode(c.mode);
        if (c.ownFont)
            edit->setFont(own);
        EXPECT_EQ(edit->getDisplayMode(), c.mode ? UTextDisplay::kDataFontMode : 0);
        EXPECT_EQ(edit->getDrawFont().getSize(), c.expectedSize);
        // The copy is made after the mode and font are set, so it has to carry both over.
        OPtr<UTextEdit> copy = adoptRef(static_cast<UTextEdit*>(edit->clone()));
        EXPECT_EQ(copy->getDrawFont().getSize(), c.expectedSize) << "the copy keeps the mode";
        edit->autoSize(0, 0);
        EXPECT_EQ(edit->getWidth(), edit->getDrawFont().getStringWidth(u"Hg 123")) << "sized in the drawn font";
        ASSERT_TRUE(edit->openEditField());
        UFont drawn = edit->getDrawFont();
        // The rectangle belongs to the open editor, so it is read before closeEditField().
        const Rect& field = edit->getEditField()->getRect();
        EXPECT_EQ(field.bottom - field.top, UWrappedText::lineHeightOf(drawn)) << "the editor's line";
        edit->closeEditField(false, false);
        shown.window->removeAll();
    }

    // Drawn: the mode's text equals one in an own "data" font and differs from the plain one.
    auto* moded = display(URect(10, 10, 110, 30), 0, text, nullptr, 0);
    moded->setDisplayMode(true);
    // The display in its own font lies 30 pixels below the one in display mode, and the plain one
    // 60 below. These are the distances given to sameInk().
    display(URect(10, 40, 110, 60), 0, text, nullptr, 0)->setFont(scheme.getFont(UScheme::kDataFont));
    display(URect(10, 70, 110, 90), 0, text, nullptr, 0);
    render();
    EXPECT_TRUE(sameInk(Rect(10, 10, 110, 30), 30));
    EXPECT_FALSE(sameInk(Rect(10, 10, 110, 30), 60));
}

TEST_F(TextDisplayFixture, AutoSizeFitsTheTitleOrTheText)
{
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"abc"));
    UTextDisplay* titled = display(URect(10, 10, 300, 30), UTextDisplay::kTitleRight, text, u"Gain", 60);
    int32 titleWidth = UFont(application.scheme->getFont(UScheme::kLabelFont)).getStringWidth(u"Gain");
    titled->autoSize(0, 0);
    // The width becomes the display width of 60, the title and a gap of 6, measured from the
    // right. A title 24 wide would put the left edge at 300 - 90 = 210.
    EXPECT_EQ(titled->getFrame(), Rect(300 - (60 + titleWidth + 6), 10, 300, 30)) << "the right edge stays";

    UTextDisplay* growing = display(URect(10, 40, 20, 60), UTextDisplay::kAutoWidth, text, nullptr, 0);
    // No autoSize() is called here: the delivered change of the value makes the control resize
    // itself, with its left edge kept.
    text->setText(u"a longer text");
    deliver();
    int32 needed = growing->getDrawFont().getStringWidth(u"a longer text");
    EXPECT_EQ(growing->getFrame(), Rect(10, 40, 10 + needed, 60)) << "the width follows the value's text";
    UTextDisplay* fitted = display(URect(10, 70, 20, 90), UTextDisplay::kAutoWidth | UTextDisplay::kFitString, text,
        nullptr, 0);
    EXPECT_FALSE(fitted->autoSize(0, 0)) << "a fitted text does not size the control";

    // Here the frame stays and the text area is what adapts: it takes the width left beside the
    // title and the gap of 6, and is worked out again when the size changes.
    UTextDisplay* sized = display(URect(10, 100, 210, 120), UTextDisplay::kSizeDisplay, text, u"Gain", -1);
    EXPECT_EQ(sized->getDisplayWidth(), 200 - titleWidth - 6);
    sized->setSize(URect(10, 100, 260, 120), false);
    EXPECT_EQ(sized->getDisplayWidth(), 250 - titleWidth - 6) << "follows the width";
}

TEST_F(TextDisplayFixture, AClickTellsTheTargetAndDroppedTextIsTaken)
{
    // The target is declared before the value that refers to it, so it is destroyed after it.
    RecordingTarget target;
    target.answer = 0;
    OPtr<UStringValue> text = adoptRef(new UStringValue(u"abc"));
    text->setTarget(&target, 7, false);
    UTextDisplay* control = display(URect(10, 10, 110, 30), UTextDisplay::kAcceptDrop, text, nullptr, 0);
    UPoint inside(5, 5);
    // The target's answer to the message decides the result: 0 leaves the click unhandled and 1
    // takes it.
    EXPECT_FALSE(control->onMouseDown(inside)) << "a target that does not take it leaves the click";
    EXPECT_EQ(target.messages, (std::vector<std::string> { UTextDisplay::kMouseDownMessage }));
    target.answer = 1;
    EXPECT_TRUE(control->onMouseDown(inside));

    // A package without text is refused; once it holds one, the same package is accepted.
    OPtr<UDataPackage> package = adoptRef(new UDataPackage);
    EXPECT_FALSE(control->onDragEnter(package)) << "nothing to take without text";
    package->setText(ConstString(u"dropped"));
    EXPECT_TRUE(control->onDragEnter(package));
    EXPECT_TRUE(control->onDragOver(package));
    // A drop that is taken returns 2 and writes the text into the value; one that is refused
    // returns 0.
    EXPECT_EQ(control->onDrop(package), 2);
    EXPECT_EQ(text->getString().compare(ConstString(u"dropped")), 0);
    // This display lacks the accept style and shares the same value and package, so the refusal
    // comes from the style alone.
    UTextDisplay* refusing = display(URect(10, 40, 110, 60), 0, text, nullptr, 0);
    EXPECT_FALSE(refusing->onDragOver(package));
    EXPECT_EQ(refusing->onDrop(package), 0);
}

} // namespace
} // namespace Quillmark::ControlTests
