#include "ui/views/controls/ITextEditOwner.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/views/controls/MsTextEditorView.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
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

constexpr uint8 kBackspace = 1;
constexpr uint8 kReturn = 4;
constexpr uint8 kEscape = 6;
constexpr uint8 kLeft = 11;
constexpr uint8 kPad7 = 31;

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
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<ITextEditOwner>(iid, this, obj))
            return kResultOk;
        return UControl::queryInterface(iid, obj);
    }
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
    void getTextFont(UFont& font) override { font.setColor(textColor); }
    void getTextBackground(UColor& colour) override { colour = background; }
    bool isEditorOpen() override { return open; }
    void textChanged() override { ++changes; }
    // An edit draws its open editor over its text.
    bool draw(const URect& update) override
    {
        if (editor) {
            UDrawPort port(this);
            editor->paint(port);
        }
        return UControl::draw(update);
    }

    MsTextEdit* editor = nullptr;

    uint32 alignment = kAlignLeft;
    UColor textColor = UColor(0, 0, 0, 0xFFFF);
    UColor background = UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    bool open = true;
    int32 commits = 0;
    int32 cancels = 0;
    int32 changes = 0;
};

// A multi-line editor view as its own layer makes it: a platform control of that class.
class EditorView : public UPlatformControl {
    QM_CLASS(UTextEditorView, UPlatformControl)
public:
    EditorView()
        : UPlatformControl(URect(0, 0, 200, 100), nullptr, nullptr, 0)
    {
    }
};

std::u16string editText(IPlatformTextEdit& editor)
{
    String text;
    editor.getText(text);
    return text.wideText() ? text.wideText() : u"";
}

struct InlineEdit : ::testing::Test {
    OPtr<MsTextEdit> open(const char16* text)
    {
        value->setText(text);
        shown.window->addSubview(owner);
        owner->addRef();
        OPtr<IPlatformTextEdit> editor = openTextEditor(*owner, Rect(10, 10, 110, 30));
        EXPECT_NE(editor, nullptr);
        return OPtr<MsTextEdit>(static_cast<MsTextEdit*>(editor.take()), Adopt);
    }

    ShownWindow shown;
    OPtr<UStringValue> value = adoptRef(new UStringValue);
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

    for (char16 c : std::u16string(u"trim"))
        EXPECT_TRUE(editor->keyDown(typed(c)));
    EXPECT_TRUE(editor->keyDown(pressed(kLeft, UKeyCode::kShift)));
    EXPECT_TRUE(editor->keyDown(pressed(kBackspace)));
    EXPECT_EQ(editText(*editor), u"tri");
    EXPECT_EQ(owner->changes, 5);
    EXPECT_TRUE(editor->keyDown(pressed(kPad7)));
    EXPECT_EQ(editText(*editor), u"tri7") << "the keypad types digits";

    EXPECT_TRUE(editor->keyDown(UKeyCode(u'z', 0, UKeyCode::kCtrl)));
    EXPECT_TRUE(editor->keyDown(UKeyCode(u'z', 0, UKeyCode::kCtrl)));
    EXPECT_EQ(editText(*editor), u"trim");

    EXPECT_TRUE(editor->keyDown(pressed(kReturn)));
    EXPECT_TRUE(editor->keyDown(pressed(kEscape)));
    EXPECT_EQ(owner->commits, 1);
    EXPECT_EQ(owner->cancels, 1);
    EXPECT_EQ(editText(*editor), u"trim") << "keys the owner takes never reach the editor";

    owner->open = false;
    editor->keyDown(typed(u'x'));
    EXPECT_EQ(editText(*editor), u"trim") << "a closed editor swallows typing";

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
    owner->textColor = UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    OPtr<MsTextEdit> editor = open(u"wide text");
    EXPECT_NE(editor->getBackgroundColor().getRed(), 0xFFFF) << "white on white takes the contrast colour";
    EXPECT_EQ(editor->getRect().left, 8) << "moved left by the margin";
    EXPECT_EQ(editor->getAlignment(), MsTextEdit::kLeft);

    EXPECT_EQ(editor->positionAt(0), 0);
    EXPECT_EQ(editor->positionAt(10000), 9);
    int32 middle = editor->positionAt(10 + 30);
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 9);
    editor->mouseDown(Point(40, 20), false);
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    EXPECT_EQ(start, end);

    // The owner draws the open editor into its window: the caret follows the click.
    auto drawnRow = [&] {
        owner->editor = editor.get();
        OPtr<UBitmap> snapshot = owner->createSnapshot(false);
        owner->editor = nullptr;
        std::vector<uint32> row;
        for (int32 x = 0; snapshot && x < 100; ++x)
            row.push_back(pixelAt(*snapshot, x, 15));
        return row;
    };
    std::vector<uint32> before = drawnRow();
    ASSERT_FALSE(before.empty());
    editor->mouseDown(Point(12, 20), false);
    EXPECT_NE(drawnRow(), before);

    struct Case {
        uint32 flags;
        MsTextEdit::Alignment alignment;
    } cases[] = { { ITextEditOwner::kAlignRight, MsTextEdit::kRight }, { 0, MsTextEdit::kCenter } };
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
        editor = static_cast<MsTextEditorView*>(view->getPlatformControl());
    }
    std::u16string text()
    {
        Buffer buffer;
        editor->getText(buffer, true);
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
    EXPECT_EQ(text(), std::u16string(u"one\ntwo\nthree\0", 14)) << "CR dropped, zero kept";
    Buffer untouched;
    editor->setText(nullptr, true);
    editor->getText(untouched, true);
    EXPECT_EQ(untouched.getFillSize(), 0u);

    editor->setText("caf\xC3\xA9\n", false);
    EXPECT_EQ(editor->text(), u"caf\u00E9\n");
    editor->setCaret(4);
    editor->keyDown(pressed(kReturn));
    editor->keyDown(typed(u'!'));
    EXPECT_EQ(editor->text(), u"caf\u00E9\n!\n");
    EXPECT_EQ(editor->lineFromChar(7), 2);

    EXPECT_TRUE(editor->editCommand("Undo"));
    EXPECT_EQ(editor->text(), u"caf\u00E9\n\n");
    EXPECT_TRUE(editor->editCommand("Select All"));
    EXPECT_TRUE(editor->editCommand("Cut"));
    EXPECT_EQ(editor->text(), u"");
    EXPECT_TRUE(editor->editCommand("Paste"));
    EXPECT_EQ(editor->text(), u"caf\u00E9\n\n");
    EXPECT_TRUE(editor->editCommand("Select None"));
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    EXPECT_EQ(start, end);
    EXPECT_FALSE(editor->editCommand("select all"));

    OPtr<MsTextEditorView> copy = adoptRef(static_cast<MsTextEditorView*>(editor->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isA("MsTextEditorView"));
    EXPECT_EQ(&copy->getOwner(), view);
    EXPECT_EQ(copy->text(), editor->text());
    copy->setText(u"copy", true);
    EXPECT_EQ(editor->text(), u"caf\u00E9\n\n") << "the copy's text is its own";
    EXPECT_EQ(view->getPlatformControl(), editor);
}

TEST_F(MultiLineEdit, TheCaretsLineIsScrolledIntoViewAndAClickCountsFromTheFirstShownLine)
{
    std::u16string lines;
    for (int32 i = 0; i < 29; ++i)
        lines += u"line\n";
    lines += u"last";
    editor->setText(lines.c_str(), true);
    EXPECT_EQ(editor->getFirstVisibleLine(), 0);

    editor->setCaret(static_cast<int32>(lines.size()));
    const int32 first = editor->getFirstVisibleLine();
    EXPECT_GT(first, 0) << "the last line comes into view";
    editor->keyDown(pressed(kReturn));
    EXPECT_EQ(editor->getFirstVisibleLine(), first + 1) << "a new line at the bottom scrolls by one";

    editor->mouseDown(Point(editor->getRect().left + 1, editor->getRect().top + 1));
    EXPECT_EQ(editor->lineFromChar(editor->getCaret()), first + 1) << "the top row shows the first shown line";
    editor->setCaret(0);
    EXPECT_EQ(editor->getFirstVisibleLine(), 0);
    EXPECT_TRUE(editor->find(u"last", IPlatformTextEditor::kMatchCase));
    EXPECT_EQ(editor->getFirstVisibleLine(), first) << "a match below the view is scrolled to";
}

TEST_F(MultiLineEdit, ALongLineScrollsSidewaysWithTheCaret)
{
    editor->setText(std::u16string(200, u'w').c_str(), true);
    editor->setCaret(200);
    const int32 scrolled = editor->getScrollX();
    EXPECT_GT(scrolled, 0) << "the end of the line comes into view";
    editor->mouseDown(Point(editor->getRect().left + 1, editor->getRect().top + 1));
    EXPECT_GT(editor->getCaret(), 0) << "a click at the left edge counts from the scrolled place";
    editor->setCaret(0);
    EXPECT_EQ(editor->getScrollX(), 0);
}

TEST_F(MultiLineEdit, TakingTheFocusActivatesTheWindow)
{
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

    editor->setCaret(22);
    EXPECT_TRUE(editor->find(u"ALPHA", IPlatformTextEditor::kWholeWord));
    int32 start = 0;
    int32 end = 0;
    editor->getSelection(start, end);
    EXPECT_EQ(start, 0) << "wrapped once to the start";
    EXPECT_TRUE(editor->find(u"alpha", IPlatformTextEditor::kWholeWord | IPlatformTextEditor::kMatchCase));
    editor->getSelection(start, end);
    EXPECT_EQ(start, 21) << "the word inside alphabet is skipped";
    EXPECT_FALSE(editor->find(u"gamma", 0));
    editor->getSelection(start, end);
    EXPECT_EQ(start, 21) << "a failed search keeps the selection";

    Buffer selected;
    EXPECT_TRUE(editor->getSelectedText(selected, false));
    EXPECT_STREQ(reinterpret_cast<const char*>(selected.getData()), "alpha");
}

// A desktop that keeps each change of the wait cursor.
class WaitCursorDesktop : public TestDesktop {
public:
    void setWaitCursor(bool on, UCursor* chosen) override
    {
        waits.push_back(on);
        TestDesktop::setWaitCursor(on, chosen);
    }
    std::vector<bool> waits;
};

TEST_F(MultiLineEdit, ALongTextShowsTheWaitCursorWhileItIsSet)
{
    WaitCursorDesktop desktop;
    editor->setText(std::u16string(MsTextEditorView::kWaitCursorLength, u'x').c_str(), true);
    EXPECT_TRUE(desktop.waits.empty());
    editor->setText(std::u16string(MsTextEditorView::kWaitCursorLength + 1, u'x').c_str(), true);
    EXPECT_EQ(desktop.waits, (std::vector<bool> { true, false }));
    EXPECT_EQ(editor->getTextLength(), int32(MsTextEditorView::kWaitCursorLength + 1));
}

} // namespace
} // namespace Quillmark::ViewTests
