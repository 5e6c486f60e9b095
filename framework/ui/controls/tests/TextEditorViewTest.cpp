/*
 * Drives the text editor view together with the platform editor inside it, following text as it is
 * typed, stored, searched or replaced from outside. Simulated typing mostly goes straight to the
 * platform control, and a store then moves the text into the view's string value or buffer. The
 * fixture sends alert boxes to a shared list and puts the earlier handler back afterwards. The key
 * tests use the shared command manager, so they remove their commands before they end.
 */
#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"
#include "ui/controls/texteditor/UTextEditorValue.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/controls/MsTextEditorView.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

// The initialiser runs before main, so the environment is registered in time for its set-up to
// precede the first test. GoogleTest takes ownership of the object.
const testing::Environment* const editorFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// recordAlert is a plain function with no way to reach the fixture, so the list lives here. The
// fixture's destructor empties it, or one test's alerts would show up in the next.
std::vector<std::u16string>& alerts()
{
    static std::vector<std::u16string> shown;
    return shown;
}

// Answers at once instead of opening a box. A null message is recorded as an empty string, since a
// string cannot be built from null.
int32 recordAlert(const char16* message, int32, const char16*, const char16*, const char16*, bool*)
{
    alerts().push_back(message ? message : u"");
    return 1;
}

// A command that counts how often the key-command manager runs it.
class CountingCommand : public GCommand {
public:
    CountingCommand(const char8* category, const char8* name, int32& count)
        : GCommand(category, name, nullptr, UKeyCode(), nullptr)
        , m_count(count)
    {
    }
    int32 perform(int32) override
    {
        ++m_count;
        return 1;
    }

private:
    // The counter is a local of the test, so the command has to leave the manager before that test
    // returns.
    int32& m_count;
};

// Counts the changes the view reports to its dependents.
class ChangeCounter : public CmObject {
public:
    // Other messages are ignored, so the count rises only for value changes.
    void notify(CmObject*, int32 message) override
    {
        if (message == UValue::kChanged)
            ++changes;
    }
    int32 changes = 0;
};

// Cuts at the first zero. Without one, find gives npos and substr keeps the whole text, so
// terminated and unterminated buffers compare alike.
std::u16string storedText(const UTextEditorBuffer& buffer)
{
    std::u16string units(reinterpret_cast<const char16*>(buffer.getData()), buffer.getFillSize() / 2);
    return units.substr(0, units.find(u'\0'));
}

struct TextEditorViews : ControlFixture {
    TextEditorViews() { previous = setAlertBoxHandler(recordAlert); }
    ~TextEditorViews() override
    {
        setAlertBoxHandler(previous);
        alerts().clear();
    }
    UTextEditorView* showEditor(OPtr<UTextEditorView> view) { return show(std::move(view)); }
    // The cast is unchecked and the result is dereferenced, so the view must already have its
    // platform control.
    static MsTextEditorView& native(UTextEditorView& view)
    {
        return *static_cast<MsTextEditorView*>(view.getPlatformControl());
    }
    // Bypasses the view's own onKeyDown, so no command key can catch the text. Each UTF-16 unit
    // becomes one key press without virtual key or modifier.
    static void type(UTextEditorView& view, const std::u16string& text)
    {
        for (char16 c : text)
            native(view).keyDown(UKeyCode(c, 0, 0));
    }

    AlertBoxHandler previous = nullptr;
};

TEST_F(TextEditorViews, AStringValueShowsAndTakesTheTextBack)
{
    OPtr<UStringValue> value = adoptRef(new UStringValue(u"gain"));
    UTextEditorView* view = showEditor(adoptRef(new UTextEditorView(URect(0, 0, 200, 100), value.get(), 0)));
    ASSERT_NE(view->getPlatformControl(), nullptr);
    EXPECT_EQ(native(*view).text(), u"gain");
    EXPECT_EQ(view->getBuffer(), nullptr);
    // Position 4 is the end of "gain", so the typed text is appended rather than put in front.
    view->setCursor(4);
    type(*view, u" trim");
    view->storeToValue();
    EXPECT_EQ(std::u16string(value->getString().wideText()), u"gain trim");
}

TEST_F(TextEditorViews, FocusLossStoresOnlyWithItsStyle)
{
    // A second editor below the first gives the focus somewhere to go.
    UTextEditorView* other = showEditor(adoptRef(new UTextEditorView(URect(0, 100, 200, 200), 0u)));
    for (uint32 style : { UTextEditorView::kStoreOnFocusLoss, 0u }) {
        OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(true));
        UTextEditorView* view = showEditor(adoptRef(new UTextEditorView(URect(0, 0, 200, 100), buffer.get(), style)));
        ChangeCounter counter;
        view->addDependent(&counter);
        view->takeFocus();
        type(*view, u"abc");
        other->takeFocus();
        deliver();
        // The two passes differ only in the style. With it the buffer gets "abc", the cursor 3 and
        // at least one change report; without it the buffer stays empty, at cursor 0 and
        // unreported.
        bool stores = style != 0;
        EXPECT_EQ(storedText(*buffer), stores ? u"abc" : u"") << style;
        EXPECT_EQ(buffer->getCursor(), stores ? 3 : 0);
        EXPECT_EQ(counter.changes > 0, stores);
        // The counter is a local of this pass and must be detached before it goes out of scope.
        view->removeDependent(&counter);
        shown.window->removeSubview(view);
        // Taking the view out of the window leaves a reference with the test, and this release
        // ends the view. The buffer lives on through its own pointer, so its link back can be
        // checked.
        view->release();
        EXPECT_EQ(buffer->getView(), nullptr) << "the view's end clears the link";
    }
}

TEST_F(TextEditorViews, EditorKeysGoToTheManagerOrThePlatformEditor)
{
    GCommandManager* manager = GCommandManager::instance();
    ASSERT_NE(manager, nullptr);
    const UKeyCode copy('c', 0, UKeyCode::kCtrl);
    const UKeyCode findKey('f', 0, UKeyCode::kCtrl);
    int32 finds = 0;
    manager->addCommand(new CountingCommand("Edit", "Find", finds));
    // Registered by name only, with nothing to run, so the copy has to be done by the view itself.
    manager->registerCommand("Edit", "Copy", nullptr, UKeyCode(), nullptr);
    ASSERT_TRUE(manager->assignKey("Edit", "Find", findKey));
    ASSERT_TRUE(manager->assignKey("Edit", "Copy", copy));

    UTextEditorView* view = showEditor(adoptRef(new UTextEditorView(URect(0, 0, 200, 100), 0u)));
    view->setText(u"left right", true);
    // Characters 5 up to but not including 10 are the word "right".
    view->setSelection(5, 10);
    // Emptied first, so that text left over from elsewhere cannot make the check below pass.
    TextClipboard::setText(u"");
    EXPECT_TRUE(view->onKeyDown(copy));
    EXPECT_EQ(TextClipboard::getText(), u"right") << "copied without an application handler";
    EXPECT_TRUE(view->onKeyDown(findKey));
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(native(*view).text(), u"left right") << "the platform editor never saw the key";

    manager->removeCommand("Edit", "Find");
    manager->removeCommand("Edit", "Copy");
}

TEST_F(TextEditorViews, KeysTheViewLeavesAreTypedByThePlatformEditor)
{
    GCommandManager* manager = GCommandManager::instance();
    ASSERT_NE(manager, nullptr);
    const UKeyCode findKey('f', 0, UKeyCode::kCtrl);
    int32 finds = 0;
    manager->addCommand(new CountingCommand("Edit", "Find", finds));
    ASSERT_TRUE(manager->assignKey("Edit", "Find", findKey));

    UTextEditorView* view = showEditor(adoptRef(new UTextEditorView(URect(0, 0, 200, 100), 0u)));
    // The keys the focus view is offered, as the desktop routes them.
    for (const UKeyCode& key : { UKeyCode(u'a', 0, 0), UKeyCode(u'b', 0, 0), UKeyCode(0, UKeyCode::kBackspaceKey, 0),
             UKeyCode(0, UKeyCode::kReturnKey, 0), UKeyCode(u'c', 0, 0), findKey })
        EXPECT_TRUE(view->onKeyDown(key)) << int32(key.character) << " " << int32(key.virtualKey);
    EXPECT_EQ(native(*view).text(), u"a\nc");
    EXPECT_EQ(finds, 1) << "the view's own key is not typed";
    EXPECT_FALSE(view->onKeyDown(UKeyCode(u'\t', UKeyCode::kTabKey, 0))) << "left for the focus navigation";

    manager->removeCommand("Edit", "Find");
}

TEST_F(TextEditorViews, FindAlertsOnlyWhenASearchFails)
{
    UTextEditorView* view = showEditor(adoptRef(new UTextEditorView(URect(0, 0, 200, 100), 0u)));
    view->setText(u"one two one", true);
    // An empty search text finds nothing but is not treated as a failed search, so no alert
    // appears.
    EXPECT_FALSE(view->find(u"", 0));
    EXPECT_TRUE(alerts().empty());
    ASSERT_TRUE(view->find(u"one", 0));
    // The first search selects 0 to 3; the next one must go on from there to the second "one" at 8
    // to 11.
    ASSERT_TRUE(view->findNext());
    int32 start = 0;
    int32 end = 0;
    view->getSelection(start, end);
    EXPECT_EQ(start, 8);
    EXPECT_FALSE(view->find(u"three", 0));
    EXPECT_EQ(alerts(), (std::vector<std::u16string> { u"Text not found." }));
    view->getSelection(start, end);
    EXPECT_EQ(start, 8) << "the selection stays";
    EXPECT_EQ(end, 11);
}

TEST_F(TextEditorViews, TheValueWinsOverTypingAndAppendedTextSurvivesTheStore)
{
    OPtr<UTextEditorValue> value = adoptRef(new UTextEditorValue);
    UTextEditorView* view = showEditor(adoptRef(new UTextEditorView(URect(0, 0, 200, 100), value.get(), 0)));
    EXPECT_EQ(value->getBuffer()->getView(), view);
    // This text is only in the platform editor, not in the value, and the next line must overwrite
    // it.
    type(*view, u"typed");
    value->setText(u"from outside");
    EXPECT_EQ(native(*view).text(), u"from outside");

    value->appendText(u" and more", true);
    // "from outside" has 12 characters and the appended part 9, which puts the caret at 21.
    EXPECT_EQ(view->getCursor(), 21) << "the caret after the appended text";
    view->storeToValue();
    EXPECT_EQ(storedText(*value->getBuffer()), u"from outside and more");
}

} // namespace
} // namespace Quillmark::ControlTests
