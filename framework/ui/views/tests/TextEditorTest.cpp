/*
 * Drives the single-line editor opened over a control, the multi-line editor inside a platform
 * control, and the layout that breaks text into shown lines. Keys go to an editor's keyDown; the
 * single-line editor offers them to its owner first, and EditOwner takes Return and Esc and counts
 * text changes. InlineEdit, MultiLineEdit and WrappingEdit are the fixtures that put an editor
 * into a shown window. Places that depend on the font are measured with UFont or compared with an
 * earlier result, so few pixel values are fixed.
 */
#include "ui/views/controls/ITextEditOwner.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/views/controls/MsTextEditorView.h"
#include "ui/views/controls/TextEditorLayout.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/core/string/String.h"
#include "base/core/templates/Buffer.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// Key numbers for pressed(), which passes them as the virtual key and leaves the character at 0.
constexpr uint8 kBackspace = 1;
constexpr uint8 kUp = UKeyCode::kUpKey;
constexpr uint8 kDown = UKeyCode::kDownKey;
constexpr uint8 kReturn = 4;
constexpr uint8 kEscape = 6;
constexpr uint8 kLeft = 11;
constexpr uint8 kPad7 = 31;

// A character without a virtual key. A shortcut such as Ctrl+Z needs a character and a modifier
// together, so the tests build that key themselves.
UKeyCode typed(char16 character)
{
    return UKeyCode(character, 0, 0);
}

UKeyCode pressed(uint8 key, uint8 modifiers = 0)
{
    return UKeyCode(0, key, modifiers);
}

// A text edit as the editor sees it: it commits on Return, cancels on Esc and counts
// the changes of the editor's text.
class EditOwner : public UControl, public ITextEditOwner {
    QM_REFCOUNT_METHODS(UControl)
public:
    explicit EditOwner(UValue* value)
        : UControl(URect(0, 0, 100, 20), nullptr, value, 0)
    {
    }
    // The owner interface is answered here, since UControl does not know of it; other requests go
    // on to the base.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<ITextEditOwner>(iid, this, obj))
            return kResultOk;
        return UControl::queryInterface(iid, obj);
    }
    // True keeps the key from the editor, false lets the editor act on it. Return and Esc are
    // therefore counted here and change no text.
    bool onKeyDown(const UKeyCode& key) override
    {
        if (key.virtualKey == kReturn)
            ++commits;
        else if (key.virtualKey == kEscape)
            ++cancels;
        else
            return false;
        return true;
    }
    int32 getTextMargin() override { return 2; }
    uint32 getTextAlignment() override { return alignment; }
    // Sets just the colour and leaves the font's face and size as the caller passed them.
    void getTextFont(UFont& font) override { font.setColor(textColor); }
    void getTextBackground(UColor& colour) override { colour = background; }
    bool isEditorOpen() override { return open; }
    void textChanged() override { ++changes; }
    // An edit draws its open editor over its text.
    bool draw(const URect& update) override
    {
        // Null except while a test takes a snapshot. The port lives in this block, so it is gone
        // before the base class draws.
        if (editor) {
            UDrawPort port(this);
            editor->paint(port);
        }
        return UControl::draw(update);
    }

    // Borrowed: the test that sets it also clears it, so it does not outlast the editor.
    MsTextEdit* editor = nullptr;

    uint32 alignment = kAlignLeft;
    UColor textColor = UColor(0, 0, 0, 0xFFFF);
    UColor background = UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    // When false, typing must leave the editor's text alone.
    bool open = true;
    int32 commits = 0;
    int32 cancels = 0;
    int32 changes = 0;
};

// A multi-line editor view as its own layer makes it: a platform control of that class.
class EditorView : public UPlatformControl {
    // Goes by the class name UTextEditorView instead of its own; the fixtures cast the platform
    // control it gets to MsTextEditorView.
    QM_CLASS(UTextEditorView, UPlatformControl)
public:
    explicit EditorView(uint32 style = 0, int32 width = 200)
        : UPlatformControl(URect(0, 0, width, 100), nullptr, nullptr, style)
    {
    }
};

// An empty String may give a null pointer, from which a u16string must not be built, hence the
// fallback to u"".
std::u16string editText(IPlatformTextEdit& editor)
{
    String text;
    editor.getText(text);
    return text.wideText() ? text.wideText() : u"";
}

struct InlineEdit : ::testing::Test {
    OPtr<MsTextEdit> open(const char16* text)
    {
        // The text has to be in the value before the editor opens, because the editor starts with
        // what the value holds.
        value->setText(text);
        shown.window->addSubview(owner);
        // The window takes over one reference and the fixture's pointer keeps another, so a second
        // one is needed.
        owner->addRef();
        OPtr<IPlatformTextEdit> editor = openTextEditor(*owner, Rect(10, 10, 110, 30));
        // EXPECT and not ASSERT, as ASSERT can stand only in functions that return void. After a
        // failure the caller gets a null pointer.
        EXPECT_NE(editor, nullptr);
        // take and Adopt hand the one reference from pointer to pointer without changing the
        // count.
        return OPtr<MsTextEdit>(static_cast<MsTextEdit*>(editor.take()), Adopt);
    }

    ShownWindow shown;
    OPtr<UStringValue> value = adoptRef(new UStringValue);
    // Declared after the value, which its initialiser uses.
    OPtr<EditOwner> owner = adoptRef(new EditOwner(value));
};

TEST_F(InlineEdit, TypingReplacesTheSelectionAndUndoTakesItBack)
{
    OPtr<MsTextEdit> editor = open(u"gain");
    EXPECT_EQ(editor->getBackgroundColor().getRed(), 0xFFFF) << "black on white keeps white";
    int32 start = -1;
    int32 end = -1;
    editor->getSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4) << "the editor opens with all selected";

    // The first character replaces the selected "gain"; the others are added behind it.
    for (char16 c : std::u16string(u"trim"))
        EXPECT_TRUE(editor->keyDown(typed(c)));
    // Selects the "m" to the left of the caret, so Backspace deletes the selection and leaves
    // "tri".
    EXPECT_TRUE(editor->keyDown(pressed(kLeft, UKeyCode::kShift)));
    EXPECT_TRUE(editor->keyDown(pressed(kBackspace)));
    EXPECT_EQ(editText(*editor), u"tri");
    // Four typed characters and one deletion make 5; extending the selection is no change of text.
    EXPECT_EQ(owner->changes, 5);
    EXPECT_TRUE(editor->keyDown(pressed(kPad7)));
    EXPECT_EQ(editText(*editor), u"tri7") << "the keypad types digits";

    // The first undo takes back the keypad's 7, the second the deletion of "m".
    EXPECT_TRUE(editor->keyDown(UKeyCode(u'z', 0, UKeyCode::kCtrl)));
    EXPECT_TRUE(editor->keyDown(UKeyCode(u'z', 0, UKeyCode::kCtrl)));
    EXPECT_EQ(editText(*editor), u"trim");

    EXPECT_TRUE(editor->keyDown(pressed(kReturn)));
    EXPECT_TRUE(editor->keyDown(pressed(kEscape)));
    EXPECT_EQ(owner->commits, 1);
    EXPECT_EQ(owner->cancels, 1);
    EXPECT_EQ(editText(*editor), u"trim") << "keys the owner takes never reach the editor";

    // The result of keyDown is not checked here, just that the text stays the same.
    owner->open = false;
    editor->keyDown(typed(u'x'));
    EXPECT_EQ(editText(*editor), u"trim") << "a closed editor swallows typing";

    // The clone arrives with a reference that adoptRef takes over.
    OPtr<MsTextEdit> copy = adoptRef(static_cast<MsTextEdit*>(editor->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isA("MsTextEdit"));
    EXPECT_EQ(editText(*copy), u"trim");
    EXPECT_EQ(copy->getRect(), editor->getRect());
    EXPECT_EQ(copy->getBackgroundColor(), editor->getBackgroundColor());
    copy->setText(u"other");
    EXPECT_EQ(editText(*editor), u"trim") << "the copy's text is its own";
}

TEST_F(InlineEdit, AlignmentColoursAndHitTests)
{
    // Set before open, since the editor chooses its background from the owner's colours as it
    // opens.
    owner->textColor = UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    OPtr<MsTextEdit> editor = open(u"wide text");
    EXPECT_NE(editor->getBackgroundColor().getRed(), 0xFFFF) << "white on white takes the contrast colour";
    // The rectangle asked for starts at 10 and the owner's margin is 2.
    EXPECT_EQ(editor->getRect().left, 8) << "moved left by the margin";
    EXPECT_EQ(editor->getAlignment(), MsTextEdit::kLeft);

    // Positions are clamped to the text: left of it gives 0, far right of it the length of "wide
    // text", 9.
    EXPECT_EQ(editor->positionAt(0), 0);
    EXPECT_EQ(editor->positionAt(10000), 9);
    // Thirty pixels into the text the exact position depends on the font, so just its bounds are
    // tested.
    int32 middle = editor->positionAt(10 + 30);
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 9);
    editor->mouseDown(Point(40, 20), false);
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    // A plain click sets the caret and leaves nothing selected.
    EXPECT_EQ(start, end);

    // The owner draws the open editor into its window: the caret follows the click.
    auto drawnRow = [&] {
        // Lends the editor to the owner for one snapshot and takes it back, so that other draws do
        // not paint it.
        owner->editor = editor.get();
        OPtr<UBitmap> snapshot = owner->createSnapshot(false);
        owner->editor = nullptr;
        std::vector<uint32> row;
        // A failed snapshot gives an empty row, which the ASSERT below catches; without that check
        // two empty rows would compare as equal. Row 15 lies in the editor, which starts at 10,
        // and in the owner, which is 20 high.
        for (int32 x = 0; snapshot && x < 100; ++x)
            row.push_back(pixelAt(*snapshot, x, 15));
        return row;
    };
    std::vector<uint32> before = drawnRow();
    ASSERT_FALSE(before.empty());
    // The caret goes from x 40 to x 12, so the same row of pixels must look different.
    editor->mouseDown(Point(12, 20), false);
    EXPECT_NE(drawnRow(), before);

    struct Case {
        uint32 flags;
        MsTextEdit::Alignment alignment;
    } cases[] = { { ITextEditOwner::kAlignRight, MsTextEdit::kRight }, { 0, MsTextEdit::kCenter } };
    // With no alignment flag set the text is centred; left is covered by the owner's default
    // above.
    for (const Case& c : cases) {
        owner->alignment = c.flags;
        OPtr<IPlatformTextEdit> other = openTextEditor(*owner, Rect(0, 0, 50, 20));
        EXPECT_EQ(static_cast<MsTextEdit*>(other.get())->getAlignment(), c.alignment);
    }
}

struct MultiLineEdit : ::testing::Test {
    MultiLineEdit()
    {
        shown.window->addSubview(view);
        // Fetched after the view has joined the window. A constructor cannot use ASSERT, so a test
        // that wants the check makes it itself.
        editor = static_cast<MsTextEditorView*>(view->getPlatformControl());
    }
    // Reads UTF-16 text together with its closing zero, so the result is one character longer than
    // the editor's own text().
    std::u16string text()
    {
        Buffer buffer;
        editor->getText(buffer, true);
        // The fill size is in bytes, so it is divided by the size of a character.
        return std::u16string(reinterpret_cast<const char16*>(buffer.getData()), buffer.getFillSize() / sizeof(char16));
    }

    ShownWindow shown;
    EditorView* view = new EditorView;
    MsTextEditorView* editor = nullptr;
};

TEST_F(MultiLineEdit, TakesLineFeedsOnlyAndEditsWithKeysAndCommands)
{
    ASSERT_NE(editor, nullptr);
    editor->setText(u"one\ntwo\r\nthree", true);
    // The length is given because the string ends in a zero: 13 characters with the two line
    // feeds, plus the zero, make 14.
    EXPECT_EQ(text(), std::u16string(u"one\ntwo\nthree\0", 14)) << "CR dropped, zero kept";
    Buffer untouched;
    editor->setText(nullptr, true);
    editor->getText(untouched, true);
    // Setting null empties the editor, and an empty text fills in nothing, not even the closing
    // zero.
    EXPECT_EQ(untouched.getFillSize(), 0u);

    // With false the text is read as UTF-8, so the two bytes C3 A9 become one character and the
    // line feed is at position 4.
    editor->setText("caf\xC3\xA9\n", false);
    EXPECT_EQ(editor->text(), u"caf\u00E9\n");
    // Places the caret between the last letter and the line feed, so Return and the '!' go in
    // before the feed that is already there.
    editor->setCaret(4);
    editor->keyDown(pressed(kReturn));
    editor->keyDown(typed(u'!'));
    EXPECT_EQ(editor->text(), u"caf\u00E9\n!\n");
    // Position 7 is the end of the text, after both line feeds, and so on the third line, number
    // 2.
    EXPECT_EQ(editor->lineFromChar(7), 2);

    // Takes back the '!' but not the Return typed before it.
    EXPECT_TRUE(editor->editCommand("Undo"));
    EXPECT_EQ(editor->text(), u"caf\u00E9\n\n");
    EXPECT_TRUE(editor->editCommand("Select All"));
    // Cut empties the text and Paste has to bring it back whole, which also shows that the cut
    // text was kept.
    EXPECT_TRUE(editor->editCommand("Cut"));
    EXPECT_EQ(editor->text(), u"");
    EXPECT_TRUE(editor->editCommand("Paste"));
    EXPECT_EQ(editor->text(), u"caf\u00E9\n\n");
    EXPECT_TRUE(editor->editCommand("Select None"));
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    EXPECT_EQ(start, end);
    // Command names are matched with their case.
    EXPECT_FALSE(editor->editCommand("select all"));

    OPtr<MsTextEditorView> copy = adoptRef(static_cast<MsTextEditorView*>(editor->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isA("MsTextEditorView"));
    // The copy shares the owner but does not become its control, as the last check of this test
    // shows.
    EXPECT_EQ(&copy->getOwner(), view);
    EXPECT_EQ(copy->text(), editor->text());
    copy->setText(u"copy", true);
    EXPECT_EQ(editor->text(), u"caf\u00E9\n\n") << "the copy's text is its own";
    EXPECT_EQ(view->getPlatformControl(), editor);
}

TEST_F(MultiLineEdit, TheCaretsLineIsScrolledIntoViewAndAClickCountsFromTheFirstShownLine)
{
    std::u16string lines;
    // With "last" this makes 30 lines, more than the view shows at once.
    for (int32 i = 0; i < 29; ++i)
        lines += u"line\n";
    lines += u"last";
    editor->setText(lines.c_str(), true);
    EXPECT_EQ(editor->getFirstVisibleLine(), 0);

    editor->setCaret(static_cast<int32>(lines.size()));
    // How many lines fit depends on the font, so later checks are relative to this value.
    const int32 first = editor->getFirstVisibleLine();
    EXPECT_GT(first, 0) << "the last line comes into view";
    editor->keyDown(pressed(kReturn));
    EXPECT_EQ(editor->getFirstVisibleLine(), first + 1) << "a new line at the bottom scrolls by one";

    // One pixel inside the corner hits the top row, whatever the height of a line.
    editor->mouseDown(Point(editor->getRect().left + 1, editor->getRect().top + 1));
    EXPECT_EQ(editor->lineFromChar(editor->getCaret()), first + 1) << "the top row shows the first shown line";
    // Goes back to the top first, so that the search has to scroll down to its match.
    editor->setCaret(0);
    EXPECT_EQ(editor->getFirstVisibleLine(), 0);
    EXPECT_TRUE(editor->find(u"last", IPlatformTextEditor::kMatchCase));
    // "last" was on the bottom row when first was read. Scrolling just far enough to show it gives
    // the same place, although a line has been added below.
    EXPECT_EQ(editor->getFirstVisibleLine(), first) << "a match below the view is scrolled to";
}

TEST_F(MultiLineEdit, ALongLineScrollsSidewaysWithTheCaret)
{
    // 200 wide letters in a view 200 pixels wide, so the line cannot fit.
    editor->setText(std::u16string(200, u'w').c_str(), true);
    editor->setCaret(200);
    const int32 scrolled = editor->getScrollX();
    EXPECT_GT(scrolled, 0) << "the end of the line comes into view";
    editor->mouseDown(Point(editor->getRect().left + 1, editor->getRect().top + 1));
    // Without adding the scrolled distance to the click, the left edge would give position 0.
    EXPECT_GT(editor->getCaret(), 0) << "a click at the left edge counts from the scrolled place";
    editor->setCaret(0);
    EXPECT_EQ(editor->getScrollX(), 0);
}

TEST_F(MultiLineEdit, TakingTheFocusActivatesTheWindow)
{
    // Compared with the count from before, as showing the window may have brought it to the front
    // already.
    int32 fronts = shown.platform->fronts;
    editor->setFocus();
    EXPECT_EQ(shown.platform->fronts, fronts + 1);
}

TEST_F(MultiLineEdit, LinesAndSearch)
{
    editor->setText(u"alpha\n\nbeta alphabet\nalpha", true);
    struct Case {
        int32 line, start, end;
    } lines[] = { { 0, 0, 5 }, { 1, 6, 7 }, { 3, 21, 22 } };
    for (const Case& c : lines) {
        editor->selectLine(c.line);
        int32 start = 0;
        int32 end = 0;
        editor->getSelection(start, end);
        EXPECT_EQ(start, c.start) << "line " << c.line;
        EXPECT_EQ(end, c.end) << "line " << c.line;
    }

    // Position 22 is inside the last "alpha", so there is no whole word ahead and the search goes
    // on from the start.
    editor->setCaret(22);
    EXPECT_TRUE(editor->find(u"ALPHA", IPlatformTextEditor::kWholeWord));
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    EXPECT_EQ(start, 0) << "wrapped once to the start";
    // Goes on from the match at 0. The next "alpha", at 12, is part of "alphabet", so the whole
    // word at 21 is found.
    EXPECT_TRUE(editor->find(u"alpha", IPlatformTextEditor::kWholeWord | IPlatformTextEditor::kMatchCase));
    editor->getSelection(start, end);
    EXPECT_EQ(start, 21) << "the word inside alphabet is skipped";
    EXPECT_FALSE(editor->find(u"gamma", 0));
    editor->getSelection(start, end);
    EXPECT_EQ(start, 21) << "a failed search keeps the selection";

    Buffer selected;
    EXPECT_TRUE(editor->getSelectedText(selected, false));
    // Comparing as a C string relies on the closing zero that the 8-bit text carries.
    EXPECT_STREQ(reinterpret_cast<const char*>(selected.getData()), "alpha");
}

// Blanks stay with the word before them, even past the width: "one   " keeps its three blanks in a
// width of "one ". A word too long for a line is cut at the width, ten letters in fours as 4, 4
// and 2. An empty text line still gives a piece, and line feeds belong to none.
TEST(TextEditorLayout, BreaksTextLinesAfterBlanksOrAWordAtTheWidth)
{
    struct Case {
        const char16* text;
        // The width is that of this text.
        const char16* fits;
        std::vector<std::u16string> shown;
    } cases[] = {
        { u"one two three", u"one two th", { u"one two ", u"three" } },
        { u"one   one", u"one ", { u"one   ", u"one" } },
        { u"aa aa aa aa", u"aa a", { u"aa ", u"aa ", u"aa ", u"aa" } },
        { u"wwwwwwwwww", u"wwww", { u"wwww", u"wwww", u"ww" } },
        { u"short\n\nline", u"short line", { u"short", u"", u"line" } },
        { u"a line that is kept whole", nullptr, { u"a line that is kept whole" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        UFont font;
        TextEditorLayout lines;
        std::u16string text = c.text;
        // A width of 0 turns wrapping off. The others are measured from a sample text, so the
        // cases hold for whatever font is present.
        lines.update(text, font, c.fits ? font.getStringWidth(c.fits) : 0);
        std::vector<std::u16string> shown;
        for (int32 i = 0; i < lines.count(); ++i) {
            shown.push_back(text.substr(lines.line(i).start, lines.line(i).end - lines.line(i).start));
            // Where one piece ends the next begins, and that position counts for the later one: in
            // the first case 8 is the end of "one two " and lies on piece 1.
            EXPECT_EQ(lines.lineOf(lines.line(i).start), i) << "a piece's start is on it";
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(TextEditorLayout, LaysOutAgainWhenTheTextTheFontOrTheWidthChanges)
{
    UFont font;
    TextEditorLayout lines;
    const std::u16string text = u"word word word";
    // Room for two words with their blanks. One layout object takes every update, so a stale
    // result would show up as a wrong count.
    const int32 width = font.getStringWidth(u"word word ");
    lines.update(text, font, width);
    EXPECT_EQ(lines.count(), 2);
    lines.update(text, font, 2 * width);
    EXPECT_EQ(lines.count(), 1) << "wider";
    lines.update(text + u" word word", font, 2 * width);
    // Five words where four fit on a line.
    EXPECT_EQ(lines.count(), 2) << "longer";
    UFont larger(&font, 2 * font.getSize());
    lines.update(text + u" word word", larger, 2 * width);
    // Letters of twice the size leave room for about two words a line, which makes more than two
    // lines; the exact count is left to the font.
    EXPECT_GT(lines.count(), 2) << "larger";
}

// An editor that wraps lines, as wide as a sample text in the default font, drawn with a
// plain scheme.
struct WrappingEdit : ::testing::Test {
    // A method and not a constructor, because each test brings its own text and width, and because
    // the ASSERT in it needs a void function. That ASSERT leaves just this method, not the test
    // that called it.
    void open(const char16* text, const char16* fits)
    {
        view = new EditorView(MsTextEditorView::kWrapLines, UFont().getStringWidth(fits));
        shown.window->addSubview(view);
        editor = static_cast<MsTextEditorView*>(view->getPlatformControl());
        ASSERT_NE(editor, nullptr);
        editor->setText(text, true);
        editor->setCaret(0);
    }
    // A point on the shown row, x pixels from the editor's left.
    Point onRow(int32 row, int32 x = 1) const
    {
        Rect extent;
        // The extent's bottom is taken as the height of a row, and the extra pixel puts the point
        // inside the row instead of on its edge.
        UFont().getStringExtent(u"M", extent);
        return Point(editor->getRect().left + x, editor->getRect().top + row * extent.bottom + 1);
    }

    // Declared before the window, so its scheme is there before the window is made and goes after
    // it.
    SchemeApplication application;
    ShownWindow shown;
    EditorView* view = nullptr;
    MsTextEditorView* editor = nullptr;
};

TEST_F(WrappingEdit, ClicksAndUpAndDownGoByShownLines)
{
    // Shown as "word word ", "word word ", "word".
    open(u"word word word word word", u"word word ");
    // The pieces start at 0, 10 and 20, so the left edge of row 1 is position 10.
    editor->mouseDown(onRow(1));
    EXPECT_EQ(editor->getCaret(), 10) << "the second shown line starts after the blank";
    editor->mouseDown(onRow(0, editor->getRect().right - editor->getRect().left - 1));
    // Position 10 would already be on the next shown line, so the caret stops one short of it.
    EXPECT_EQ(editor->getCaret(), 9) << "right of a wrapped line's end the caret stays on that line";
    editor->mouseDown(onRow(3));
    EXPECT_EQ(editor->getCaret(), 20) << "below the text a click takes the last shown line";

    editor->setCaret(0);
    EXPECT_TRUE(editor->keyDown(pressed(kDown)));
    EXPECT_EQ(editor->getCaret(), 10);
    EXPECT_TRUE(editor->keyDown(pressed(kDown)));
    EXPECT_TRUE(editor->keyDown(pressed(kDown)));
    // Three presses go from 0 to 10 to 20, and the third finds no line below.
    EXPECT_EQ(editor->getCaret(), 20) << "the last shown line keeps the caret";
    EXPECT_TRUE(editor->keyDown(pressed(kUp, UKeyCode::kShift)));
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    // The anchor stays at 20 while the caret goes up to 10.
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 20) << "Shift extends";
    // The text has no line feed, so it is a single line however it is wrapped.
    EXPECT_EQ(editor->lineFromChar(20), 0) << "lines of the interface stay text lines";
}

TEST_F(WrappingEdit, EachShownLineIsDrawnOnARowOfItsOwn)
{
    open(u"word word word word word", u"word word ");
    // White, so that whatever is not white counts as ink below.
    editor->setBackgroundColor(UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    OPtr<UBitmap> snapshot = view->createSnapshot(false);
    ASSERT_NE(snapshot, nullptr);
    keepForViewing(*snapshot, "wrapped-editor");
    Rect extent;
    UFont().getStringExtent(u"M", extent);
    // The inked pixels of a row and the column of its leftmost one.
    struct Ink {
        int32 count = 0;
        int32 left = -1;
    };
    auto inked = [&](int32 row) {
        Ink ink;
        // Goes from right to left, so the last inked column noted is the leftmost; left stays -1
        // in a row without ink.
        for (int32 x = editor->getRect().right - editor->getRect().left - 1; x >= 0; --x) {
            for (int32 y = row * extent.bottom; y < (row + 1) * extent.bottom; ++y) {
                if (pixelAt(*snapshot, x, y) != 0xFFFFFFFF) {
                    ++ink.count;
                    ink.left = x;
                }
            }
        }
        return ink;
    };
    EXPECT_GT(inked(0).count, 0);
    EXPECT_EQ(inked(1).count, inked(0).count) << "the second row shows the same two words";
    EXPECT_GT(inked(2).count, 0);
    EXPECT_LT(inked(2).count, inked(0).count) << "the last row shows one word";
    EXPECT_EQ(inked(2).left, inked(0).left) << "lines start at the left edge";
    EXPECT_EQ(inked(3).count, 0);

    // A selection that ends where its line wraps covers that row to its end, and no more.
    application.scheme->setColor(UScheme::kSelect, UColor(0, 0, 0xFFFF, 0xFFFF), 0);
    // The first shown line is 0 to 10, so the selection ends just where row 1 begins.
    editor->setSelection(0, 10);
    snapshot = view->createSnapshot(false);
    ASSERT_NE(snapshot, nullptr);
    keepForViewing(*snapshot, "wrapped-editor-selected");
    // Two pixels in from the right edge, where no letter reaches, so the pixel shows the selection
    // or the background.
    const int32 blank = editor->getRect().right - editor->getRect().left - 2;
    EXPECT_EQ(pixelAt(*snapshot, blank, extent.bottom / 2), kBlue);
    EXPECT_EQ(pixelAt(*snapshot, blank, extent.bottom + extent.bottom / 2), 0xFFFFFFFF);
}

TEST_F(WrappingEdit, TheEndOfALongTextIsScrolledIntoViewByShownLinesAndNeverSideways)
{
    std::u16string words;
    for (int32 i = 0; i < 40; ++i)
        words += u"word ";
    open(words.c_str(), u"word word ");
    editor->setCaret(static_cast<int32>(words.size()));
    Rect extent;
    UFont().getStringExtent(u"M", extent);
    // The view is 100 high, and a row that fits only in part is not counted.
    const int32 rows = 100 / extent.bottom;
    // 40 words at two a line make 20 shown lines. With rows 16 high, 100 / 16 gives 6, so the
    // first line shown would be 14.
    EXPECT_EQ(editor->getFirstVisibleLine(), 20 - rows) << "the last of 20 shown lines is the bottom row";
    EXPECT_EQ(editor->getScrollX(), 0);
    editor->mouseDown(onRow(0));
    EXPECT_EQ(editor->getCaret(), 10 * (20 - rows)) << "the top row shows the first shown line";
}

// A desktop that keeps each change of the wait cursor.
class WaitCursorDesktop : public TestDesktop {
public:
    void setWaitCursor(bool on, UCursor* chosen) override
    {
        // Noted before the base class acts on it, so the log keeps the order of the calls.
        waits.push_back(on);
        TestDesktop::setWaitCursor(on, chosen);
    }
    std::vector<bool> waits;
};

TEST_F(MultiLineEdit, ALongTextShowsTheWaitCursorWhileItIsSet)
{
    WaitCursorDesktop desktop;
    // A text of just the limit is still set without the cursor; one character more switches it on
    // and then off again.
    editor->setText(std::u16string(MsTextEditorView::kWaitCursorLength, u'x').c_str(), true);
    EXPECT_TRUE(desktop.waits.empty());
    editor->setText(std::u16string(MsTextEditorView::kWaitCursorLength + 1, u'x').c_str(), true);
    EXPECT_EQ(desktop.waits, (std::vector<bool> { true, false }));
    EXPECT_EQ(editor->getTextLength(), int32(MsTextEditorView::kWaitCursorLength + 1));
}

} // namespace
} // namespace Quillmark::ViewTests
