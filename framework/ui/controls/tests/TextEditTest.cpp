/*
 * Drives inline text editing through the calls a window would make: focus changes, key presses,
 * mouse presses and named messages. Most tests use one fixture that shares a string value, "gain"
 * at the start, between edits and a recorder set as the value's target. A test puts an edit in the
 * window, gives it the focus to open the editor, types, closes it, then compares the recorded
 * writes with the text the value kept. The two can differ, because a write may repeat the old text
 * and a change made by code reaches the value without being recorded. Focus, messenger and command
 * manager are process-wide, so tests undo what they leave there.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/controls/edit/ULabeledTextEdit.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/switches/UTextSwitch.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <string>
#include <vector>

// The text edit controls: the keys and clicks that open and close the inline editor and
// what each writes to the value, the labeled edit's hint, and the text switch's title
// editor.

namespace Quillmark::ControlTests {
namespace {

// The pointer exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest owns the environment from then on, so nothing here deletes it.
const testing::Environment* const textEditFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

std::u16string textOf(const String& text)
{
    // A null wideText() becomes an empty string, because a std::u16string must not be built from a
    // null pointer.
    return text.wideText() ? text.wideText() : u"";
}

// Counts the writes a value tells its target, with the text written and whether Return
// or Enter caused it.
class WriteRecorder : public CmObject {
public:
    // Samples the text and the by-key flag inside the notification. The flag is up only while a
    // commit runs, so reading it after the key press returned would give false.
    void notify(CmObject* changed, int32 message) override
    {
        if (message != UValue::kChanged)
            return;
        String text;
        // The cast is unchecked, so this recorder may only be the target of a UValue.
        static_cast<UValue*>(changed)->toText(text);
        texts.push_back(textOf(text));
        byKey.push_back(UTextEdit::isCommittingByKey());
    }
    // Both vectors grow by one entry per write and share their index, so they must be cleared
    // together.
    std::vector<std::u16string> texts;
    std::vector<bool> byKey;
};

// A view that records the keys its child leaves to it.
class KeyParent : public UView {
public:
    KeyParent()
        : UView(URect(0, 0, 200, 60), nullptr)
    {
    }
    // Answers true for any key, so a key that the child passes up counts as handled and the
    // child's own onKeyDown can report true for it.
    bool onKeyDown(const UKeyCode& key) override
    {
        keys.push_back(key.virtualKey);
        return true;
    }
    std::vector<uint8> keys;
};

struct TextEditing : ControlFixture {
    TextEditing() { value->setTarget(&writes, 1, false); }
    // The value is reference counted, and edits still in the window can keep it alive after this
    // fixture's members are destroyed. Taking the target away first keeps it from notifying a
    // recorder that no longer exists.
    ~TextEditing() override { value->setTarget(nullptr, 0, false); }

    // Places the edit at x 10 to 110 and y 10 to 30; the expected editor positions and the click
    // point depend on this rectangle. The returned pointer is borrowed from the window, and the
    // fixture's value is used when no other is given.
    UTextEdit* showEdit(uint32 style, UValue* shown = nullptr)
    {
        return show(adoptRef(new UTextEdit(URect(10, 10, 110, 30), style, shown ? shown : value.get(), nullptr, 0)));
    }
    // Sends one key event per UTF-16 unit, with a character and no virtual key, straight to the
    // edit and not through the window. Opening the editor leaves the old text selected, so typing
    // "trim" over "gain" gives "trim" and not "gaintrim".
    static void type(UTextEdit& edit, const std::u16string& text)
    {
        for (char16 c : text)
            edit.onKeyDown(UKeyCode(c, 0, 0));
    }
    // The character is 0, so the event carries a virtual key alone and has no text to insert.
    static bool press(UTextEdit& edit, uint8 key, uint8 modifiers = 0)
    {
        return edit.onKeyDown(UKeyCode(0, key, modifiers));
    }
    static std::u16string fieldText(UTextEdit& edit)
    {
        String text;
        edit.getText(text);
        return textOf(text);
    }
    // A press of the buttons on the view, a double click or not.
    bool click(UView& view, uint16 buttons, bool doubleClick)
    {
        // The controller gets the window position and the view gets its own. For an edit whose
        // corner is at (10, 10), window point (20, 20) and view point (10, 10) are the same spot.
        controller.setMouseState(UPoint(20, 20), int16(buttons));
        // The setting stays on the platform until the next click, so each click sets it anew.
        platform.doubleClick = doubleClick;
        UPoint p(10, 10);
        return view.onMouseDown(p);
    }
    bool pressSwitch(UView& view, bool doubleClick)
    {
        return click(view, IViewEventController::kPrimaryButton, doubleClick);
    }

    WriteRecorder writes;
    OPtr<UStringValue> value = adoptRef(new UStringValue(u"gain"));
};

enum class Close { kReturn,
    kEnter,
    kEscape,
    kFocusLoss };

TEST_F(TextEditing, EachWayOfClosingWritesByTheStyleRules)
{
    // `written` lists the texts the target heard in order, while `kept` is what the value holds
    // after closing. Return on an untouched edit shows why both are needed: the value stays
    // "gain", yet one write of "gain" is expected.
    struct Case {
        uint32 style;
        const char16* typed;
        Close close;
        std::vector<std::u16string> written;
        const char16* kept;
    };
    // Return commits even unchanged text; focus loss commits only a changed one unless
    // kAlwaysNotify is set. Escape drops the typed text. With kImmediate each character is written
    // as typed, so "ab" gives "a" then "ab"; closing adds no third write, and Escape cannot take
    // back what the value already holds.
    const Case cases[] = {
        { 0, u"", Close::kReturn, { u"gain" }, u"gain" },
        { 0, u"", Close::kFocusLoss, {}, u"gain" },
        { 0, u"trim", Close::kFocusLoss, { u"trim" }, u"trim" },
        { 0, u"trim", Close::kEnter, { u"trim" }, u"trim" },
        { 0, u"trim", Close::kEscape, {}, u"gain" },
        { UTextEdit::kAlwaysNotify, u"", Close::kFocusLoss, { u"gain" }, u"gain" },
        { UTextEdit::kAlwaysNotify, u"", Close::kReturn, { u"gain" }, u"gain" },
        { UTextEdit::kImmediate, u"ab", Close::kReturn, { u"a", u"ab" }, u"ab" },
        { UTextEdit::kImmediate, u"ab", Close::kFocusLoss, { u"a", u"ab" }, u"ab" },
        { UTextEdit::kImmediate, u"ab", Close::kEscape, { u"a", u"ab" }, u"ab" },
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the row index, which a failure then reports.
        SCOPED_TRACE(int(&c - cases));
        // The rows share one value and some leave "trim" or "ab" in it, so each starts again from
        // "gain" with empty records.
        value->setString(u"gain");
        writes.texts.clear();
        writes.byKey.clear();
        UTextEdit* edit = showEdit(c.style);
        edit->takeFocus();
        ASSERT_TRUE(edit->isEditing()) << "the focus opens the editor";
        EXPECT_EQ(UDesktop::instance()->getEditingView(), edit);
        EXPECT_EQ(fieldText(*edit), u"gain");
        type(*edit, c.typed);
        switch (c.close) {
        case Close::kReturn:
            EXPECT_TRUE(press(*edit, UKeyCode::kReturnKey));
            break;
        case Close::kEnter:
            EXPECT_TRUE(press(*edit, UKeyCode::kEnterKey));
            break;
        case Close::kEscape:
            EXPECT_TRUE(press(*edit, UKeyCode::kEscapeKey));
            break;
        case Close::kFocusLoss:
            UDesktop::instance()->getFocus().clearFocus();
            break;
        }
        EXPECT_FALSE(edit->isEditing());
        EXPECT_EQ(UDesktop::instance()->getEditingView(), nullptr);
        EXPECT_EQ(writes.texts, c.written);
        EXPECT_EQ(textOf(value->getString()), c.kept);
        bool closedByKey = c.close == Close::kReturn || c.close == Close::kEnter;
        // Rows that wrote nothing have no flag to look at. Immediate rows are left out because
        // their last write came from typing: Return closes the "ab" row, but the "ab" write
        // happened before Return was pressed, so its flag is false.
        if (!writes.byKey.empty() && !(c.style & UTextEdit::kImmediate)) {
            EXPECT_EQ(writes.byKey.back(), closedByKey) << "the by-key flag is set only during the commit";
        }
        EXPECT_FALSE(UTextEdit::isCommittingByKey());
        // removeSubview() leaves the window's former reference to the caller, so release() has to
        // follow it. Without the removal the next row's edit would share the window with this one.
        shown.window->removeSubview(edit);
        edit->release();
    }
}

TEST_F(TextEditing, AValueChangeReplacesTheFieldTextOnlyWhenItDiffers)
{
    UTextEdit* edit = showEdit(0);
    edit->takeFocus();
    type(*edit, u"ab");
    // Moves the caret from 2 to 1. That position is neither end of "ab" nor a full selection, so a
    // field whose text had been set again would be noticed.
    press(*edit, UKeyCode::kLeftKey);
    value->setString(u"ab");
    // The edit is examined only after deliver(), which lets the value's change reach it.
    deliver();
    int32 start = -1;
    int32 end = -1;
    edit->getEditField()->getSelection(start, end);
    EXPECT_EQ(start, 1) << "the same text leaves the editor alone, caret and all";
    EXPECT_EQ(end, 1);

    value->setString(u"xyz");
    deliver();
    EXPECT_EQ(fieldText(*edit), u"xyz");
    EXPECT_TRUE(edit->isEditing());
    edit->setText(u"typed");
    EXPECT_EQ(fieldText(*edit), u"typed") << "an open editor takes a given text";
    // The open editor holds "typed" alone; the value keeps "xyz" until a commit. Neither
    // setString() nor this setText() counts as a write to the target.
    EXPECT_EQ(textOf(value->getString()), u"xyz");
    EXPECT_TRUE(writes.texts.empty());

    OPtr<UStringValue> other = adoptRef(new UStringValue(u"other"));
    edit->setValueObject(other);
    EXPECT_EQ(edit->getValueObject(), value.get()) << "the value stays while the editor is open";
}

// The editor covers the visible text area one line high, placed by the justification; a
// justification other than left keeps the text inset free on the right too.
TEST_F(TextEditing, TheEditorLiesOverTheTextByTheJustification)
{
    // `right` is the expected right edge in window coordinates, while `offset` is the horizontal
    // text inset given to the edit.
    struct Case {
        int32 justification;
        int32 offset;
        int32 right;
        int32 placement; // -1 top, 0 centred, 1 bottom
    };
    // The edit spans 10 to 110. Left-justified text with inset 4 keeps the right edge at 110,
    // while right-justified text gives 110 - 4 = 106. The left edge is 10 in each row, whatever
    // the inset. A justification of 0 means centred both ways.
    const Case cases[] = {
        { ULabel::kLeft | ULabel::kTop, 4, 110, -1 },
        { ULabel::kRight | ULabel::kBottom, 4, 106, 1 },
        { 0, 0, 110, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        UTextEdit* edit = showEdit(0);
        edit->setJustification(c.justification);
        edit->setTextOffset(Point(c.offset, 0));
        edit->takeFocus();
        ASSERT_TRUE(edit->isEditing());
        UFont font = edit->getFont();
        // The height comes from the edit's own font, so the expected positions hold whatever font
        // the test machine supplies.
        int32 height = UWrappedText::lineHeightOf(font);
        const Rect& rect = edit->getEditField()->getRect();
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.right, c.right);
        EXPECT_EQ(rect.bottom - rect.top, height);
        // The edit runs from y 10 to 30. With a line height of 14 the top is 10 at the top, 30 -
        // 14 = 16 at the bottom, and (40 - 14) / 2 = 13 when centred, which leaves 3 free on both
        // sides.
        int32 top = c.placement < 0 ? 10 : c.placement > 0 ? 30 - height
                                                           : (40 - height) / 2;
        EXPECT_EQ(rect.top, top);
        UDesktop::instance()->getFocus().clearFocus();
        shown.window->removeSubview(edit);
        edit->release();
    }
}

TEST_F(TextEditing, ClicksOpenTheEditorByTheClickStyle)
{
    struct Case {
        uint32 style;
        uint16 buttons;
        bool doubleClick;
        bool opens;
    };
    constexpr uint16 kLeft = IViewEventController::kPrimaryButton;
    constexpr uint16 kRight = IViewEventController::kSecondaryButton;
    // Without a click style either button opens the editor. kDoubleClick ignores a single press,
    // kRightClick ignores the left button, and kNoFocusRightClick turns off just the right button.
    const Case cases[] = {
        { 0, kLeft, false, true },
        { 0, kRight, false, true },
        { UTextDisplay::kDoubleClick, kLeft, false, false },
        { UTextDisplay::kDoubleClick, kLeft, true, true },
        { UTextDisplay::kRightClick, kLeft, false, false },
        { UTextDisplay::kRightClick, kRight, false, true },
        { UTextEdit::kNoFocusRightClick, kRight, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        UTextEdit* edit = showEdit(c.style);
        // Either click style takes the edit out of ordinary focus handling, so wantsFocus() is
        // false for it. kNoFocusRightClick is not among them: such an edit still accepts the focus
        // by other means.
        bool clickOnly = c.style & (UTextDisplay::kDoubleClick | UTextDisplay::kRightClick);
        EXPECT_EQ(edit->wantsFocus(), !clickOnly);
        EXPECT_EQ(edit->hasFlags(UView::kRightClickTarget), (c.style & UTextDisplay::kRightClick) != 0);
        click(*edit, c.buttons, c.doubleClick);
        EXPECT_EQ(edit->isEditing(), c.opens);
        // Focus and open editor go together: a press that does not open the editor must not take
        // the focus either.
        EXPECT_EQ(edit->hasFocus(), c.opens);
        UDesktop::instance()->getFocus().clearFocus();
        shown.window->removeSubview(edit);
        edit->release();
    }

    UTextEdit* edit = showEdit(UTextDisplay::kDoubleClick);
    edit->setStyle(0);
    EXPECT_TRUE(edit->wantsFocus()) << "a new style sets the focus rule again";
    edit->takeFocus();
    MsTextEdit* field = edit->getEditField();
    ASSERT_NE(field, nullptr);
    // Opening by focus selected the whole text, so the equal start and end below show that this
    // click reached the field and collapsed the selection.
    click(*edit, IViewEventController::kPrimaryButton, false);
    EXPECT_EQ(edit->getEditField(), field) << "a click on the open editor goes to it";
    int32 start = -1;
    int32 end = -1;
    field->getSelection(start, end);
    EXPECT_EQ(start, end) << "and places the caret";
}

TEST_F(TextEditing, ArrowsStepNumbersAndListsAndLeaveOtherValuesToTheParent)
{
    OPtr<UIntValue> number = adoptRef(new UIntValue(0, 10));
    number->setValue(4);
    OPtr<KeyParent> parent = adoptRef(new KeyParent);
    // The copied IPtr gives the window a reference of its own, while `parent` keeps the test's
    // reference for reading the keys later.
    shown.window->addSubview(IPtr<KeyParent>(parent).take());
    auto* numeric = new UTextEdit(URect(0, 0, 100, 20), 0, number.get(), nullptr, 0);
    auto* text = new UTextEdit(URect(0, 30, 100, 50), 0, value.get(), nullptr, 0);
    parent->addSubview(numeric);
    parent->addSubview(text);

    numeric->takeFocus();
    EXPECT_TRUE(press(*numeric, UKeyCode::kUpKey));
    EXPECT_TRUE(press(*numeric, UKeyCode::kUpKey));
    EXPECT_TRUE(press(*numeric, UKeyCode::kDownKey));
    // From 4, two steps up and one down give 4 + 1 + 1 - 1 = 5. The value stays inside its range
    // of 0 to 10, so no limit affects the result.
    EXPECT_EQ(number->getValue(), 5);
    EXPECT_TRUE(parent->keys.empty());
    deliver();

    text->takeFocus();
    EXPECT_FALSE(numeric->isEditing()) << "the focus moved on and closed the first editor";
    // A string value has nothing to step, so Down goes up to the parent, whose true answer is what
    // the press returns.
    EXPECT_TRUE(press(*text, UKeyCode::kDownKey));
    // The single entry also shows that the three arrow presses on the numeric edit never reached
    // the parent.
    EXPECT_EQ(parent->keys, (std::vector<uint8> { UKeyCode::kDownKey }));
}

TEST_F(TextEditing, ReturnAndEscapeCloseTheWindowWithTheirStyle)
{
    struct Case {
        uint8 key;
        const char16* kept;
    };
    const Case cases[] = { { UKeyCode::kReturnKey, u"trim" }, { UKeyCode::kEscapeKey, u"gain" } };
    for (const Case& c : cases) {
        value->setString(u"gain");
        UTextEdit* edit = showEdit(UTextEdit::kCloseOnReturnEscape);
        edit->takeFocus();
        type(*edit, u"trim");
        press(*edit, c.key);
        EXPECT_EQ(textOf(value->getString()), c.kept);
        // Closing is posted as a message and not done inside the key press, so the window still
        // exists here.
        EXPECT_TRUE(FMessenger::instance()->isPending(static_cast<UView*>(shown.window.get()), "closeWindow"));
        // Withdraws the request, because the next row and the checks after the loop need the same
        // window.
        FMessenger::instance()->cancelMessages(static_cast<UView*>(shown.window.get()));
        shown.window->removeSubview(edit);
        edit->release();
    }

    // Without the style Escape gives up the window's focus and leaves the window open.
    UTextEdit* edit = showEdit(0);
    edit->takeFocus();
    press(*edit, UKeyCode::kEscapeKey);
    EXPECT_EQ(shown.window->getFocusView(), nullptr);
    EXPECT_EQ(UDesktop::instance()->getFocusView(), nullptr);
    EXPECT_FALSE(FMessenger::instance()->isPending(static_cast<UView*>(shown.window.get()), "closeWindow"));
}

TEST_F(TextEditing, TabAndTheFocusKeyCommandsMoveOnAndCommit)
{
    GCommandManager* commands = GCommandManager::instance();
    ASSERT_NE(commands, nullptr);
    const UKeyCode fore(0, UKeyCode::kF1Key + 1, 0);
    const UKeyCode back(0, UKeyCode::kF1Key + 2, 0);
    // The bindings go into the shared command manager, so they are removed at the end of the test.
    // The key codes carry no character.
    ASSERT_TRUE(commands->assignKey("Focus", "Fore", fore));
    ASSERT_TRUE(commands->assignKey("Focus", "Back", back));
    OPtr<UStringValue> other = adoptRef(new UStringValue(u"other"));
    // The edits are added in focus order: Tab leads from the first to the second.
    UTextEdit* first = showEdit(0);
    UTextEdit* second = show(adoptRef(new UTextEdit(URect(10, 40, 110, 60), 0, other.get(), nullptr, 0)));
    first->takeFocus();
    type(*first, u"trim");
    EXPECT_TRUE(press(*first, UKeyCode::kTabKey));
    EXPECT_EQ(UDesktop::instance()->getFocusView(), second);
    EXPECT_TRUE(second->isEditing());
    // One write only: `other` has no recorder as its target, so the second edit cannot add to this
    // list.
    EXPECT_EQ(writes.texts, (std::vector<std::u16string> { u"trim" })) << "the focus loss committed the change";

    EXPECT_TRUE(second->onKeyDown(back));
    EXPECT_EQ(UDesktop::instance()->getFocusView(), first) << "bound to Focus Back: Shift+Tab";
    EXPECT_TRUE(first->onKeyDown(fore));
    EXPECT_EQ(UDesktop::instance()->getFocusView(), second) << "bound to Focus Fore: Tab";
    EXPECT_EQ(fieldText(*second), u"other") << "the keys typed nothing";
    commands->removeKeyCommand(fore);
    commands->removeKeyCommand(back);
}

// A dialog that records the keys it is given.
class RecordingDialog : public UModalDialog {
public:
    explicit RecordingDialog(uint32 style)
        : UModalDialog(URect(0, 0, 300, 200), style, u"")
    {
    }
    // Does not call the base class, so a key that arrives here is recorded without closing the
    // dialog; the test closes it with closeNow().
    bool onKeyDown(const UKeyCode& key) override
    {
        keys.push_back(key.virtualKey);
        return true;
    }
    std::vector<uint8> keys;
};

TEST_F(TextEditing, ReturnGoesOnToADialogThatAsksForIt)
{
    struct Case {
        uint32 style;
        uint8 key;
        std::vector<uint8> passed;
    };
    // With the style, Return and Enter are passed on after the edit has dealt with them, but
    // Escape is not. Without it Return ends at the edit.
    const Case cases[] = {
        { UModalDialog::kTakesReturnFromEdits, UKeyCode::kReturnKey, { UKeyCode::kReturnKey } },
        { UModalDialog::kTakesReturnFromEdits, UKeyCode::kEnterKey, { UKeyCode::kEnterKey } },
        { UModalDialog::kTakesReturnFromEdits, UKeyCode::kEscapeKey, {} },
        { 0, UKeyCode::kReturnKey, {} },
    };
    for (const Case& c : cases) {
        OPtr<RecordingDialog> dialog = adoptRef(new RecordingDialog(c.style));
        // The recording window is set before show(), so that the dialog is shown on it, and take()
        // hands the reference over.
        dialog->setPlatformWindow(adoptRef(new ViewTests::RecordingPlatformWindow).take());
        dialog->show();
        auto* edit = new UTextEdit(URect(10, 10, 110, 30), 0, value.get(), nullptr, 0);
        dialog->addSubview(edit);
        edit->takeFocus();
        type(*edit, u"trim");
        press(*edit, c.key);
        EXPECT_EQ(dialog->keys, c.passed);
        EXPECT_FALSE(edit->isEditing());
        dialog->closeNow();
    }
    // The Return, Enter and style-less Return rows write once each and the Escape row writes
    // nothing. The later rows type "trim" over a value that already holds "trim" and still write,
    // because these keys commit unchanged text too.
    EXPECT_EQ(writes.texts.size(), 3u) << "Return and Enter committed first";
}

TEST_F(TextEditing, AnOpenEditorTakesSyncAndTheEditMenu)
{
    UTextEdit* edit = showEdit(0);
    // Sends a named message with a tag straight to the edit. The result is 1 when the edit takes
    // the message and 0 when it does not.
    auto menu = [&](const char8* name, int64 tag) {
        FMessage message(name);
        message.setInt("Tag", tag);
        return edit->handleMessage(message);
    };
    EXPECT_EQ(menu("MenuCanSelect", 10), 0) << "closed: not taken";
    FMessage sync("SyncValue");
    EXPECT_EQ(edit->handleMessage(sync), 1) << "always taken";
    EXPECT_TRUE(writes.texts.empty()) << "nothing to write without an editor";

    edit->takeFocus();
    type(*edit, u"pan");
    // An open editor answers by tag: 8 and 15 are accepted and 16 is refused, while MenuSelect is
    // taken even with tag 99.
    EXPECT_EQ(menu("MenuCanSelect", 8), 1);
    EXPECT_EQ(menu("MenuCanSelect", 15), 1);
    EXPECT_EQ(menu("MenuCanSelect", 16), 0);
    EXPECT_EQ(menu("MenuSelect", 99), 1);
    // The sync writes the field's text to the value and leaves the editor open, unlike Return or a
    // loss of focus.
    EXPECT_EQ(edit->handleMessage(sync), 1);
    EXPECT_EQ(writes.texts, (std::vector<std::u16string> { u"pan" }));
    EXPECT_TRUE(edit->isEditing());

    // Leaving the window closes the editor without a commit.
    IPtr<UTextEdit> kept = edit;
    shown.window->removeSubview(edit);
    edit->release();
    EXPECT_FALSE(kept->isEditing());
    EXPECT_EQ(writes.texts.size(), 1u);
    EXPECT_EQ(UDesktop::instance()->getEditingView(), nullptr);
}

// A value that takes edit messages tells its target at the begin and the end of a commit;
// typing into an "immediate" edit writes without them.
TEST_F(TextEditing, ACommitIsBracketedByEditMessagesTypingIsNot)
{
    // The begin and end messages arrive as ordinary change notifications, so the recorder lists
    // them with the text the value holds at that moment.
    value->setEditNotify(true);
    UTextEdit* edit = showEdit(UTextEdit::kImmediate);
    edit->takeFocus();
    type(*edit, u"x");
    EXPECT_EQ(writes.texts, (std::vector<std::u16string> { u"x" }));
    edit->setText(u"y");
    EXPECT_EQ(writes.texts, (std::vector<std::u16string> { u"x" })) << "the open editor takes it";
    UDesktop::instance()->getFocus().clearFocus();
    edit->setText(u"pan");
    // The first "x" is the typed one. Focus loss then gives "x" at the begin, "y" for the write
    // and "y" at the end. setText() on the closed edit goes straight to the value and gives "y",
    // "pan", "pan" in the same way.
    EXPECT_EQ(writes.texts, (std::vector<std::u16string> { u"x", u"x", u"y", u"y", u"y", u"pan", u"pan" }))
        << "focus loss commits the changed y, then setText pan, each between begin and end";
    // Each begin must have been matched by an end, or the value would still count as being edited.
    EXPECT_FALSE(value->isEditing());
}

TEST_F(TextEditing, ADisabledValueIsNeverWritten)
{
    // kAlwaysNotify with Return is the combination most ready to write, so an empty record here
    // comes from the disabled value and not from a commit rule.
    UTextEdit* edit = showEdit(UTextEdit::kAlwaysNotify);
    edit->takeFocus();
    type(*edit, u"trim");
    // The value is disabled after the editor opened and text was typed, so the check has to happen
    // at commit time and not only on opening.
    value->setEnabled(false);
    deliver();
    press(*edit, UKeyCode::kReturnKey);
    edit->setText(u"set");
    EXPECT_TRUE(writes.texts.empty());
    EXPECT_EQ(textOf(value->getString()), u"gain");
}

// Neither typing into an "immediate" edit nor "SyncValue" writes a value disabled while
// its editor is open.
TEST_F(TextEditing, TypingAndSyncWriteNoDisabledValue)
{
    UTextEdit* edit = showEdit(UTextEdit::kImmediate);
    edit->takeFocus();
    value->setEnabled(false);
    deliver();
    type(*edit, u"x");
    FMessage sync("SyncValue");
    // The result 1 means that the message was taken, not that anything was written.
    EXPECT_EQ(edit->handleMessage(sync), 1);
    EXPECT_TRUE(writes.texts.empty());
    EXPECT_EQ(textOf(value->getString()), u"gain");
}

// The labeled edit shows its hint only while empty, hovered and without focus, and only
// the style "hover" hovers.
TEST_F(TextEditing, TheHintShowsOnlyWhileHoveredEmptyAndUnfocused)
{
    OPtr<UBitmap> icon = adoptRef(new UBitmap(Point(8, 8), 0));
    {
        UOffscreen device(icon.get());
        device.setBrush(UBrush(UColor(kBlack)));
        device.fillRect(Rect(0, 0, 8, 8));
    }
    value->setString(u"");
    // Collects the view's pixels row by row so that two looks can be compared as a whole. If no
    // picture is made the list is empty; the EXPECT_NE below would then fail, so empty lists
    // cannot satisfy the test.
    auto snapshot = [](UView& view) {
        OPtr<UBitmap> picture = view.createSnapshot(false);
        std::vector<uint32> pixels;
        for (int32 y = 0; picture && y < picture->getHeight(); ++y) {
            for (int32 x = 0; x < picture->getWidth(); ++x)
                pixels.push_back(ViewTests::pixelAt(*picture, x, y));
        }
        return pixels;
    };
    // The edits have the same size, icon, hint and value and differ only in style and position, so
    // their snapshots can be compared with each other.
    auto made = [&](uint32 style, int32 top) {
        return show(adoptRef(
            new ULabeledTextEdit(URect(0, top, 150, top + 20), style, value.get(), nullptr, 0, icon, u"Search")));
    };
    ULabeledTextEdit* hovering = made(ULabeledTextEdit::kHover, 0);
    ULabeledTextEdit* plain = made(UTextEdit::kImmediate, 30);
    EXPECT_GT(hovering->getHintWidth(), 0);
    EXPECT_EQ(hovering->getIconWidth(), 8);

    // Taken before the mouse enters either edit, as the reference look without a hint.
    std::vector<uint32> idle = snapshot(*hovering);
    UPoint p(5, 5);
    hovering->onMouseEnter(p);
    plain->onMouseEnter(p);
    EXPECT_NE(snapshot(*hovering), idle) << "hovered and empty: the hint shows";
    EXPECT_EQ(snapshot(*plain), idle) << "no hover without the style";

    value->setString(u"x");
    deliver();
    std::vector<uint32> filled = snapshot(*plain);
    // The plain edit never hovers, so its picture of "x" has no hint in it. An equal picture from
    // the edit still under the mouse shows that its hint is gone.
    EXPECT_EQ(snapshot(*hovering), filled) << "a text hides the hint";
    hovering->onMouseLeave(p);
    EXPECT_FALSE(hovering->hasFlags(UView::kMouseOver));

    // Made from a plain string without a value object and not put into a window: the capitals are
    // applied to the stored hint itself, not just when drawing. A null icon counts as width 0.
    OPtr<ULabeledTextEdit> capitals = adoptRef(
        new ULabeledTextEdit(URect(0, 0, 150, 20), UTextDisplay::kAllCaps, u"", nullptr, 0, nullptr, u"Search"));
    EXPECT_EQ(textOf(capitals->getHintText()), u"SEARCH");
    EXPECT_EQ(capitals->getIconWidth(), 0);
}

// The text switch's "edit" double click opens a text edit over it; when that edit
// closes it goes in the next idle pass and the switch takes its text as the title.
TEST_F(TextEditing, ATextSwitchRenamesItselfThroughItsTitleEditor)
{
    UTextSwitch* control
        = show(adoptRef(new UTextSwitch(URect(0, 0, 80, 20), nullptr, u"Mix", USwitch::kEdit | USwitch::kOnOff)));
    EXPECT_TRUE(pressSwitch(*control, true));
    UTextEdit* editor = control->getTitleEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getParent(), control);
    // The editor works on the switch's title value, which is separate from the on/off value
    // checked below.
    EXPECT_EQ(editor->getValueObject(), control->getTitleValue());
    EXPECT_TRUE(editor->isEditing()) << "the editor has the focus and is open";
    EXPECT_EQ(fieldText(*editor), u"Mix");
    EXPECT_EQ(control->getValue(), 0) << "the double click does not operate the switch";

    type(*editor, u"Bus");
    press(*editor, UKeyCode::kReturnKey);
    EXPECT_EQ(control->getTitleEditor(), editor) << "removed later, not inside its own notification";
    EXPECT_TRUE(FMessenger::instance()->isPending(static_cast<UView*>(control), UTextSwitch::kRemoveEditControl));
    // Runs the posted removal, which deletes the editor from the switch and brings the new title
    // into its name.
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(control->getTitleEditor(), nullptr);
    EXPECT_EQ(control->getSubviewCount(), 0);
    EXPECT_EQ(textOf(control->getName()), u"Bus");

    // A single click operates the switch; Escape in the editor keeps the title.
    EXPECT_FALSE(pressSwitch(*control, false)) << "an edit switch passes the click on";
    // The kOnOff style toggles on a press, here from 0 to 1.
    EXPECT_EQ(control->getValue(), 1);
    EXPECT_EQ(control->getTitleEditor(), nullptr);
    pressSwitch(*control, true);
    ASSERT_NE(control->getTitleEditor(), nullptr);
    type(*control->getTitleEditor(), u"Aux");
    press(*control->getTitleEditor(), UKeyCode::kEscapeKey);
    // Escape posts the removal as well. The title value was not written, so the switch takes "Bus"
    // again and not "Aux".
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(control->getTitleEditor(), nullptr);
    EXPECT_EQ(textOf(control->getName()), u"Bus");
}

TEST_F(TextEditing, ASwitchGoneBeforeTheRemovalCancelsIt)
{
    OPtr<UTextSwitch> control = adoptRef(new UTextSwitch(URect(0, 0, 80, 20), nullptr, u"Mix", USwitch::kEdit));
    shown.window->addSubview(IPtr<UTextSwitch>(control).take());
    pressSwitch(*control, true);
    ASSERT_NE(control->getTitleEditor(), nullptr);
    press(*control->getTitleEditor(), UKeyCode::kEscapeKey);
    // Kept only as an address for asking the messenger; after the last reference goes it must not
    // be dereferenced.
    UView* gone = control.get();
    EXPECT_TRUE(FMessenger::instance()->isPending(gone, nullptr));
    shown.window->removeSubview(gone);
    gone->release();
    // Drops the last reference, after the window's was released above, so the switch is destroyed
    // here with its removal request still unsent.
    control = nullptr;
    EXPECT_FALSE(FMessenger::instance()->isPending(gone, nullptr));
    // With the request withdrawn this pass has no message for the destroyed switch.
    FMessenger::instance()->dispatchMessages();
}

} // namespace
} // namespace Quillmark::ControlTests
