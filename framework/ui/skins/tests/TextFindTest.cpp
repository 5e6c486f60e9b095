/*
 * Exercises a find controller against a live editor view: where the first find text comes from,
 * how a search moves the selection, how the history is ordered and what is stored in the
 * preferences. Setting the find text notifies the controller, which searches the shared buffer;
 * the result is read back as the view's selection. Choices and history live in a preference
 * section, and a new controller picks them up from there. The order therefore matters: a test
 * prepares the selection and the section first and creates the controller afterwards. Work posted
 * by a window or a search is done only once deliver() has run.
 */
#include "ui/skins/dialogs/UTextFindConroller.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/CmString.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

const testing::Environment* const findFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// An editor view of a buffer in the shown window, and the preference section of a name
// of the test's own.
struct TextFind : ControlFixture {
    TextFind()
    {
        UApplicationSchemes::setCurrentScheme(application.scheme);
        view = show(adoptRef(new UTextEditorView(URect(0, 0, 300, 100), buffer.get(), 0)));
        // Offsets the tests rely on: "Hello" covers 4 to 9, and the first lower-case "hello"
        // starts at 20.
        view->setText(u"say Hello, then say hello and hello again, a b a", true);
        // The pool is global, so the running test's name goes into the section name. Otherwise one
        // test would load the history another has stored.
        settings = std::string("TextFindTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    ~TextFind() override { UApplicationSchemes::setCurrentScheme(nullptr); }

    // Each call makes a new controller with values of its own. It shares only the buffer and the
    // preference section with earlier ones.
    OPtr<UTextFindConroller> finder()
    {
        return adoptRef(new UTextFindConroller(buffer.get(), settings.c_str()));
    }
    // The result is dereferenced unchecked, so the tag must be one the controller has registered.
    static UValue& value(UTextFindConroller& finder, int32 tag) { return *finder.getValues().getValueByTag(tag); }
    static std::u16string findText(UTextFindConroller& finder)
    {
        return static_cast<UStringValue&>(value(finder, UTextFindConroller::kFindTextTag)).getString().wideText();
    }
    static std::vector<std::u16string> history(UTextFindConroller& finder)
    {
        auto& list = static_cast<UStringListValue&>(value(finder, UTextFindConroller::kHistoryTag));
        std::vector<std::u16string> out;
        for (int32 i = 0; i < list.countStrings(); ++i)
            out.push_back(list.getString(i));
        return out;
    }
    // Types text into the field and presses Enter: the value tells its target.
    static void search(UTextFindConroller& finder, const char16* text)
    {
        static_cast<UStringValue&>(value(finder, UTextFindConroller::kFindTextTag)).setText(text);
    }
    // A button press is two notifications, value 1 and then value 0.
    static void press(UTextFindConroller& finder, int32 tag)
    {
        value(finder, tag).setValueNotify(1, true);
        value(finder, tag).setValueNotify(0, true);
    }
    FDefaults& section() { return *FDefaultPool::global().getDefaults(settings.c_str(), 0, true); }

    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(true));
    // The window gets the view through show(), and this plain pointer is only for reaching it.
    UTextEditorView* view = nullptr;
    std::string settings;
};

TEST_F(TextFind, AShortSelectionStartsTheFindTextAndALongOneTheLastSearch)
{
    // The end offset is exclusive: 4 to 9 selects the five characters of "Hello".
    view->setSelection(4, 9);
    {
        // The scope ends the first controller before the section is examined, so what is found
        // there does not depend on a live one.
        OPtr<UTextFindConroller> first = finder();
        EXPECT_EQ(findText(*first), u"Hello");
        search(*first, u"again");
    }
    FDefaults& stored = section();
    ASSERT_NE(stored.getObject(UTextFindConroller::kHistoryKey, "CmLinkedList"), nullptr);

    // The history reaches the section only through Close: fill it as Close would.
    auto* list = static_cast<CmLinkedList*>(stored.getObject(UTextFindConroller::kHistoryKey, "CmLinkedList"));
    list->add(new CmString(u"again"));
    // From 0 to 30 is too long to serve as a find text, so the controller falls back to the first
    // history entry, added just above.
    view->setSelection(0, 30);
    OPtr<UTextFindConroller> second = finder();
    EXPECT_EQ(findText(*second), u"again") << "30 characters selected: the last search";
}

TEST_F(TextFind, SearchesGoToTheEditorAndKeepTheHistoryMostRecentFirst)
{
    OPtr<UTextFindConroller> find = finder();
    search(*find, u"");
    EXPECT_TRUE(history(*find).empty()) << "an empty text does nothing";
    // An empty selection at the start makes the next search begin at offset 0, so the expected
    // positions do not depend on earlier steps.
    view->setSelection(0, 0);
    search(*find, u"hello");
    // No match can start at -1, so a selection that was never filled in cannot pass for a result.
    int32 start = -1;
    int32 end = -1;
    ASSERT_TRUE(view->getSelection(start, end));
    EXPECT_EQ(start, 4) << "without Match Case";
    // With case respected, "Hello" at 4 no longer matches and the same search from offset 0 lands
    // on 20.
    value(*find, UTextFindConroller::kMatchCaseTag).setValue(1);
    view->setSelection(0, 0);
    // The find text is still "hello" from the search above; the button repeats it without a new
    // text being set.
    press(*find, UTextFindConroller::kFindNextTag);
    ASSERT_TRUE(view->getSelection(start, end));
    EXPECT_EQ(start, 20) << "with Match Case";

    // Starting from "hello", the history becomes a, hello, then b, a, hello, and the second "a"
    // moves to the front without being listed twice.
    for (const char16* text : { u"a", u"b", u"a" })
        search(*find, text);
    EXPECT_EQ(history(*find), (std::vector<std::u16string> { u"a", u"b", u"hello" }));

    // The controller answers 1 only for the buffer it was made with. A second buffer of the same
    // class gets 0, so identity counts and not type.
    FMessage compare("ModelCompare");
    compare.setObject("Model", buffer.get(), false);
    EXPECT_EQ(find->handleMessage(compare), 1);
    OPtr<UTextEditorBuffer> other = adoptRef(new UTextEditorBuffer(true));
    compare.setObject("Model", other.get(), false);
    EXPECT_EQ(find->handleMessage(compare), 0);
    // Lookup by name and lookup by tag must reach the same value object.
    EXPECT_EQ(find->findValue("matchWholeWord"), &value(*find, UTextFindConroller::kMatchWholeWordTag));
}

TEST_F(TextFind, TheHistoryLoadsAtMost31Entries)
{
    auto* list = new CmLinkedList;
    // An owning list deletes its strings along with itself, so the entries added below need no
    // release of their own.
    list->setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < 40; ++i) {
        std::string digits = std::to_string(i);
        // Digits are plain ASCII, so widening them one character at a time gives the right UTF-16
        // text.
        list->add(new CmString((u"entry " + std::u16string(digits.begin(), digits.end())).c_str()));
    }
    section().setObject(UTextFindConroller::kHistoryKey, list);
    // Of entries 0 to 39 the first 31 are taken, 0 to 30. The nine at the back, the oldest in a
    // most-recent-first list, are left out.
    OPtr<UTextFindConroller> find = finder();
    std::vector<std::u16string> loaded = history(*find);
    ASSERT_EQ(loaded.size(), 31u);
    EXPECT_EQ(loaded.front(), u"entry 0");
    EXPECT_EQ(loaded.back(), u"entry 30");
    EXPECT_EQ(findText(*find), u"entry 0") << "no selection: the first entry";
}

TEST_F(TextFind, TheWindowClosesOnEscapeAloneAndOnlyCloseStoresTheChoices)
{
    UIWizard holder;
    OPtr<UTextFindConroller> find = finder();
    EXPECT_FALSE(UEventHandlerRegistry::handler()->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)))
        << "no window: Escape is not taken";
    UWindow* window = find->openWindow(nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(find->findWindow(), window);
    // Escape together with Shift is a different key and must leave the window open.
    EXPECT_FALSE(UEventHandlerRegistry::handler()->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, UKeyCode::kShift)));
    EXPECT_FALSE(window->isClosing());

    value(*find, UTextFindConroller::kMatchCaseTag).setValue(1);
    search(*find, u"then");
    // Closing the window directly bypasses the Close button, the one path here that writes to the
    // section.
    window->closeNow();
    deliver();
    EXPECT_EQ(section().getInt(UTextFindConroller::kMatchCaseKey), 0) << "closed by its box: nothing stored";

    // The same controller opens a second window and still holds Match Case and "then" from the
    // first, so pressing Close now has something to store.
    window = find->openWindow(nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    press(*find, UTextFindConroller::kCloseTag);
    EXPECT_EQ(section().getInt(UTextFindConroller::kMatchCaseKey), 1);
    auto* stored = static_cast<CmLinkedList*>(section().getObject(UTextFindConroller::kHistoryKey, "CmLinkedList"));
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->count(), 1);
    EXPECT_EQ(std::u16string(static_cast<CmString*>(stored->at(0))->wideText()), u"then");
    deliver();

    window = find->openWindow(nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(UEventHandlerRegistry::handler()->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)));
    deliver();
    // A new controller has no choices of its own yet, so the 1 it reports must have come from the
    // section.
    OPtr<UTextFindConroller> again = finder();
    EXPECT_EQ(value(*again, UTextFindConroller::kMatchCaseTag).getValue(), 1) << "kept after Close";
}

TEST_F(TextFind, TheFieldHasTheFocusWhenTheWindowOpensAndGetsItBackAfterASearch)
{
    UIWizard holder;
    OPtr<UTextFindConroller> find = finder();
    UWindow* window = find->openWindow(nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    UView* field = window->getFocusView();
    ASSERT_NE(field, nullptr) << "Before Open gives the field the focus";
    ASSERT_TRUE(field->isTypeOf("UTextEdit", true));
    // Field and controller share one value object, which is why search() can stand in for typing
    // into the field.
    EXPECT_EQ(static_cast<UControl*>(field)->getValueObject(), &value(*find, UTextFindConroller::kFindTextTag));
    ASSERT_TRUE(field->getParent()->isTypeOf("UComboBox", true)) << "the template's combo box";

    // Taking the focus away first proves that the search brings it back, and not that it never
    // left.
    window->setFocusView(nullptr);
    search(*find, u"hello");
    EXPECT_EQ(window->getFocusView(), nullptr) << "the hand-back is posted, not done at once";
    deliver();
    EXPECT_EQ(window->getFocusView(), field);
    // The window is closed and its pending work delivered while the controller and the holder,
    // both locals, still exist.
    window->closeNow();
    deliver();
}

} // namespace
} // namespace Quillmark::ControlTests
