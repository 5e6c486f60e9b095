/*
 * Drives the editor application with command messages, menu updates, window activation and
 * preference changes, then reads back menu titles, the current action processor and global
 * settings. Undo and redo labels come from the processor that is current, and they change only
 * when the application handles an "UpdateEditMenus" message, sent directly by updateMenus or
 * posted and then dispatched. Commands are asked through ask, where 1, -1 and 0 are distinct
 * answers. Undo limits, branches, registered commands and modal scripts are global state, so tests
 * that change them mostly put them back at their end.
 */
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/actions/GFilteredActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/editing/application/GApplication.h"
#include "ui/editing/application/GMaxUndoValue.h"
#include "ui/editing/tests/EditorFixture.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/UWindow.h"
#include "ui/tree/editing/GEditController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;
using namespace Quillmark::EditorTest;

namespace {

// Follows one action through perform, undo and a second perform, comparing the command answers
// with the two menu entries after each update.
TEST_F(EditorFixture, UndoAndRedoEntriesFollowTheProcessor)
{
    GActionProcessor& processor = *application->getDefaultProcessor();
    EXPECT_EQ(GActionProcessorBase::getDefault(), &processor);
    EXPECT_EQ(ask("CanInterpret", "Edit", "Undo"), 0);
    performOn(processor, u"Move Fader");
    EXPECT_EQ(ask("CanInterpret", "Edit", "Undo"), 1);
    EXPECT_EQ(ask("CanInterpret", "Edit", "Redo"), 0);

    // The titles do not follow the processor by themselves; without this message the entries would
    // still show their earlier text.
    updateMenus();
    UMenuItem* undo = application->findMenuItem(GApplication::kUndoTag);
    UMenuItem* redo = application->findMenuItem(GApplication::kRedoTag);
    EXPECT_EQ(titleOf(undo), "Undo Move Fader");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(titleOf(redo), "Redo");
    EXPECT_FALSE(redo->isEnabled());

    // While the processor is busy nothing is offered.
    processor.setBusy(true);
    EXPECT_EQ(ask("CanInterpret", "Edit", "Undo"), 0);
    updateMenus();
    EXPECT_EQ(titleOf(undo), "Undo");
    EXPECT_FALSE(undo->isEnabled());
    processor.setBusy(false);

    EXPECT_EQ(ask("Interpret", "Edit", "Undo"), 1);
    updateMenus();
    EXPECT_EQ(titleOf(redo), "Redo Move Fader");
    EXPECT_TRUE(redo->isEnabled());

    // An entry that no longer reads "Undo ..." is the editor's own.
    undo->setTitle(u"Take Back");
    // A fresh action would normally relabel the entry as "Undo Pan", so the unchanged title shows
    // that the update left it alone.
    performOn(processor, u"Pan");
    updateMenus();
    EXPECT_EQ(titleOf(undo), "Take Back");
}

// Covers both halves of the link: a change of processor or a new action posts an update, and the
// current processor is chosen in the order set one, override, default.
TEST_F(EditorFixture, ProcessorsPostUpdatesToTheApplication)
{
    FMessenger* messenger = FMessenger::instance();
    ASSERT_NE(messenger, nullptr);
    // Clears what the start of the application may have posted, so that a pending message below
    // can only come from the calls made here.
    messenger->cancelMessages(application.get());
    OPtr<GActionProcessor> window = adoptRef(new GActionProcessor);
    application->setActionProcessor(window);
    EXPECT_EQ(application->getCurrentProcessor(), window.get());
    EXPECT_TRUE(messenger->isPending(application.get(), "UpdateEditMenus"));
    // Cleared again, otherwise the message from the first call would hide whether the second one
    // posts anything.
    messenger->cancelMessages(application.get());

    // The one already current posts nothing.
    application->setActionProcessor(window);
    EXPECT_FALSE(messenger->isPending(application.get(), "UpdateEditMenus"));

    // A new action in the current processor relabels the menus on the next dispatch.
    performOn(*window, u"Solo");
    EXPECT_TRUE(messenger->isPending(application.get(), "UpdateEditMenus"));
    // Delivers the posted message, which relabels the entry without a call to updateMenus.
    messenger->dispatchMessages();
    EXPECT_EQ(titleOf(application->findMenuItem(GApplication::kUndoTag)), "Undo Solo");

    // The override takes the default's place; a processor that goes is forgotten.
    OPtr<GActionProcessor> override = adoptRef(new GActionProcessor);
    application->setOverrideActionProcessor(override);
    // The override stands in for the default only; a processor that was set explicitly still comes
    // first.
    EXPECT_EQ(application->getCurrentProcessor(), window.get());
    application->setActionProcessor(nullptr);
    EXPECT_EQ(application->getCurrentProcessor(), override.get());
    // Drops the last reference. The application does not keep the processor alive, and it falls
    // back to the default instead of holding a dead pointer.
    override = nullptr;
    EXPECT_EQ(application->getCurrentProcessor(), application->getDefaultProcessor());
    EXPECT_EQ(application->getActionProcessor(), application->getDefaultProcessor());
    // The application is destroyed after the test, so no message addressed to it is left waiting.
    messenger->cancelMessages(application.get());
}

// A window whose edit controller has a processor is activated first, then a window without a
// controller, which brings the default processor back.
TEST_F(EditorFixture, AnActivatedWindowMakesItsProcessorCurrent)
{
    OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);
    OPtr<GEditController> controller = adoptRef(new GEditController);
    // The controller takes over a reference of its own. Without this extra one, the controller and
    // the local OPtr would both release the same reference.
    processor->addRef();
    controller->setActionProcessor(processor);
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, u"Edit"));
    window->setWindowController(controller);
    OPtr<TestWindow> plain = adoptRef(new TestWindow(UWindow::kDocument, u"Plain"));
    UDesktop::instance()->addWindow(window);
    UDesktop::instance()->addWindow(plain);
    window->onActivate(true);
    EXPECT_EQ(application->getCurrentProcessor(), processor.get());
    window->onActivate(false);
    plain->onActivate(true);
    EXPECT_EQ(application->getCurrentProcessor(), application->getDefaultProcessor());
    plain->onActivate(false);
    // Both windows leave the desktop, which outlives the test, before the local references to them
    // end.
    UDesktop::instance()->removeWindow(window);
    UDesktop::instance()->removeWindow(plain);
    window->setWindowController(nullptr);
    FMessenger::instance()->cancelMessages(application.get());
}

// A filtering processor with nothing behind it must behave as one with an empty history.
TEST_F(EditorFixture, FilteredProcessorWithoutTargetOffersNoUndo)
{
    OPtr<GFilteredActionProcessor> empty = adoptRef(new GFilteredActionProcessor);
    application->setActionProcessor(empty);
    EXPECT_EQ(ask("CanInterpret", "Edit", "Undo"), 0);
    // Handled, though there is nothing to undo: a 1 from Interpret does not say that a step was
    // taken back.
    EXPECT_EQ(ask("Interpret", "Edit", "Undo"), 1);
    EXPECT_EQ(ask("CanInterpret", "Edit", "History"), 1);
    EXPECT_EQ(ask("Interpret", "Edit", "History"), 0) << "no history of its own";
    // Releasing the processor while it is current makes the application return to the default.
    empty = nullptr;
    EXPECT_EQ(application->getCurrentProcessor(), application->getDefaultProcessor());
}

TEST_F(EditorFixture, MenusAreBoundToTheCommands)
{
    UMenu* file = application->getFileMenu();
    ASSERT_NE(file, nullptr);
    std::vector<std::string> titles;
    // Separators are written as "-", so the order, the grouping and the texts are checked in a
    // single comparison.
    for (int32 index = 0; index < file->countItems(); ++index)
        titles.push_back(file->getItem(index)->isSeparator() ? "-" : titleOf(file->getItem(index)));
    std::vector<std::string> expected { "New", "Open...", "Close", "-", "Save", "Save As...", "Revert", "-",
        "Preferences...", "Key Commands...", "-", "Quit" };
    EXPECT_EQ(titles, expected);
    UMenuItem* open = application->findMenuItem(2);
    ASSERT_NE(open->getTarget(), nullptr);
    // The type is checked fatally because the cast below depends on it.
    ASSERT_TRUE(open->getTarget()->isA("GCommand"));
    auto* command = static_cast<GCommand*>(open->getTarget());
    EXPECT_EQ(command->getCategory(), "File");
    EXPECT_EQ(command->getName(), "Open");
    // The name is an identifier apart from the title: the entry shown as "Open..." is called
    // "kOpenMenuItem".
    EXPECT_EQ(open->getName(), "kOpenMenuItem");
    EXPECT_EQ(file->findItemByTitle(String(u"Preferences..."))->getName(), "preferences item");

    // A hideable command that is not shown hides its entry; a built-in one never hides.
    GCommandManager& commands = *GCommandManager::instance();
    // Registered and disabled before the binding, because the binding is what decides whether the
    // entry is hidden.
    commands.registerCommand("Test", "Hideable", u"Hideable", UKeyCode(), nullptr)->setEnabled(false);
    UMenuItem* pasteItem = application->findMenuItem(12);
    // Borrows an existing entry and binds it to the test's own command, so no additional entry has
    // to be made.
    application->bindMenuItem(pasteItem, "Test", "Hideable", nullptr);
    EXPECT_TRUE(pasteItem->isHidden());
    EXPECT_FALSE(pasteItem->hasFlags(UMenuItem::kNeverHidden));

    commands.findCommand("Edit", "Cut")->setEnabled(false);
    UMenuItem* cutItem = application->findMenuItem(10);
    application->bindMenuItem(cutItem, "Edit", "Cut", nullptr);
    EXPECT_FALSE(cutItem->isHidden());
    EXPECT_TRUE(cutItem->hasFlags(UMenuItem::kNeverHidden));
    // The command manager may have existed before this fixture, so the changed command is enabled
    // again and the added one is removed.
    commands.findCommand("Edit", "Cut")->setEnabled(true);
    commands.removeCommand("Test", "Hideable");
}

// Registers the default keys and builds a menu bar afterwards, then expects Ctrl+Shift+Z on Redo
// and two different keys for the one Delete command.
TEST_F(EditorFixture, KeyCommandsGiveTheEntriesTheirKeys)
{
    application->registerKeyCommands();
    OPtr<UMenuBar> again = application->createMenuBar();
    UKeyCode key;
    ASSERT_TRUE(application->findMenuItem(GApplication::kRedoTag)->getKey(key));
    EXPECT_EQ(key.character, u'Z');
    EXPECT_EQ(key.modifiers, UKeyCode::kCtrl | UKeyCode::kShift);
    CmArray deleteKeys;
    EXPECT_TRUE(GCommandManager::instance()->getKeys("Edit", "Delete", deleteKeys));
    EXPECT_EQ(deleteKeys.count(), 2);
    // Puts the fixture's own bar back into the controller, as the second bar ends with this test.
    UController::instance()->setMenuBar(bar);
}

// Asks for the file commands while no document is open. A 1 means available, -1 known but not
// available now, and 0 not known in that category, as with "Cut", which belongs to "Edit".
// Preferences gives -1 here and 1 in PreferencesMoveTheSettings, where a preference manager has
// been set.
TEST_F(EditorFixture, FileCommandsWithoutDocuments)
{
    struct Case {
        const char8* command;
        int32 canInterpret;
    };
    for (const Case& c : { Case { "New", 1 }, Case { "Open", 1 }, Case { "Save", -1 }, Case { "Save New Version", -1 },
             Case { "Save As", -1 }, Case { "Revert", -1 }, Case { "Close", 1 }, Case { "Preferences", -1 },
             Case { "Key Commands", 1 }, Case { "Quit", 1 }, Case { "Cut", 0 } })
        EXPECT_EQ(ask("CanInterpret", "File", c.command), c.canInterpret) << c.command;
    EXPECT_EQ(ask("CanInterpret", "Navigate", "Left"), 0);

    // Close asks the front document window.
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, u"Doc"));
    UDesktop::instance()->addWindow(window);
    window->refuses = true;
    // The window was asked once and refused, which the command passes on as -1.
    EXPECT_EQ(ask("Interpret", "File", "Close"), -1);
    EXPECT_EQ(window->closeRequests, 1);
    UDesktop::instance()->removeWindow(window);

    // Tried only after the refusing window has left the desktop.
    EXPECT_EQ(ask("Interpret", "File", "Quit"), 1);
    EXPECT_TRUE(UController::instance()->isQuitting());
}

// Loads a tiny skin with a "KeyCommands" template and records the name of each modal window that
// the command opens.
TEST_F(EditorFixture, TheKeyCommandsCommandOpensTheKeyCommandEditorOfTheSkin)
{
    constexpr const char8* kSkin = R"(<skin><templates><template name="KeyCommands" size="0,0,120,60"/></templates></skin>)";
    UIWizard holder;
    UIWizard::setCurrent(&holder);
    holder.loadDescriptionFromText(kSkin, int32(std::strlen(kSkin)));
    const bool wasScripted = ModalAnswerPolicy::setScripted(true);
    std::vector<std::string> shown;
    // Notes the name and returns false, leaving the window for the scripted policy to answer, so
    // the call cannot wait for a user.
    ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        shown.push_back(String(window.getName()).narrowText());
        return false;
    });
    EXPECT_EQ(ask("Interpret", "File", "Key Commands"), 1);
    // The script holds a reference to the local list, so it is removed before the list goes out of
    // scope.
    ModalAnswerPolicy::setWindowScript({});
    ModalAnswerPolicy::setScripted(wasScripted);
    EXPECT_EQ(shown, (std::vector<std::string> { "Key Commands" }));
}

// Two windows each have a menu bar, a controller and a processor of their own. One update must
// label each bar from its own window's processor, "Undo Mute" and "Undo Record".
TEST_F(EditorFixture, WindowMenuBarsFollowTheirWindowsProcessors)
{
    // SetUp has already started a standalone application. It is taken down completely first, since
    // start creates the new application before the old pointer would be replaced.
    TearDown();
    start(GApplication::kWindowMenuBars);
    struct Window {
        OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);
        OPtr<GEditController> controller = adoptRef(new GEditController);
        OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, u"Doc"));
        OPtr<UMenuBar> menus;
    };
    Window windows[2];
    const char16* titles[] = { u"Mute", u"Record" };
    for (int index = 0; index < 2; ++index) {
        Window& w = windows[index];
        // As the controller takes over a reference, the OPtr in the struct needs this second one
        // to keep its own.
        w.processor->addRef();
        w.controller->setActionProcessor(w.processor);
        w.window->setWindowController(w.controller);
        w.menus = application->createMenuBar();
        w.window->setMenuBar(w.menus);
        UDesktop::instance()->addWindow(w.window);
        performOn(*w.processor, titles[index]);
    }
    updateMenus();
    for (int index = 0; index < 2; ++index) {
        // The entry is looked up in the window's own bar, not through the application, since the
        // tag occurs in both bars.
        UMenuItem* undo = windows[index].menus->getMenu(1)->findItemByTag(GApplication::kUndoTag);
        EXPECT_EQ(titleOf(undo), std::string("Undo ") + String(titles[index]).narrowText());
    }
    for (Window& w : windows) {
        UDesktop::instance()->removeWindow(w.window);
        // Struct members are released in reverse order, so the bar would go before its window; it
        // is detached beforehand.
        w.window->setMenuBar(nullptr);
        w.window->setWindowController(nullptr);
    }
}

// Moves settings in both directions: kTakeOver copies a preference value into the running program,
// and kFill copies the program's setting back into the value.
TEST_F(EditorFixture, PreferencesMoveTheSettings)
{
    GPreferenceManager::setInstance(adoptRef(new GPreferenceManager));
    EXPECT_EQ(ask("CanInterpret", "File", "Preferences"), 1);
    application->addPreferences(0x3F);
    // A path of titles from the group to the item, ended by a null pointer.
    const char16* maxUndoPath[] = { u"General", u"Maximum Undo Steps", nullptr };
    GPreference* found = GPreferenceManager::instance()->findItem(maxUndoPath);
    ASSERT_NE(found, nullptr);
    auto* item = static_cast<GPreferenceValue*>(found);
    UValue* value = item->getValue();
    ASSERT_TRUE(value->isA("GMaxUndoValue"));
    EXPECT_FALSE(value->isTypeOf("UIntValue", true));

    struct Case {
        int32 setting;
        int32 stored;
        const char8* shown;
    };
    // kUnlimited is stored as -1, comes back as kUnlimited and is shown as "oo", while 99999 is
    // still an ordinary number in all three places.
    for (const Case& c : { Case { GMaxUndoValue::kUnlimited, -1, "oo" }, Case { 99999, 99999, "99999" } }) {
        value->setValue(c.setting);
        GApplication::preferenceChanged(value, GPreferenceValue::kTakeOver);
        EXPECT_EQ(GActionProcessor::getMaxUndoSteps(), c.stored);
        // Overwrites the value with a number that neither case expects, so the check after kFill
        // cannot pass on what was left from before.
        value->setValue(1);
        GApplication::preferenceChanged(value, GPreferenceValue::kFill);
        EXPECT_EQ(value->getValue(), c.setting);
        String text;
        value->toText(text);
        EXPECT_EQ(std::string(text.narrowText()), c.shown);
    }
    // The undo limit is static and would otherwise stay at 99999 for tests that run later.
    GActionProcessor::setMaxUndoSteps(-1);

    const char16* branchesPath[] = { u"General", u"Use Undo Branches", nullptr };
    auto* branches = static_cast<GPreferenceValue*>(GPreferenceManager::instance()->findItem(branchesPath));
    ASSERT_NE(branches, nullptr);
    branches->getValue()->setValue(1);
    GApplication::preferenceChanged(branches->getValue(), GPreferenceValue::kTakeOver);
    EXPECT_TRUE(GActionProcessor::getKeepBranches());
    // Static as well, so it is switched off again.
    GActionProcessor::setKeepBranches(false);

    const char16* delayPath[] = { u"Editing", u"Drag Delay", nullptr };
    auto* delay = static_cast<GPreferenceValue*>(GPreferenceManager::instance()->findItem(delayPath));
    ASSERT_NE(delay, nullptr);
    delay->getValue()->setValue(350);
    GApplication::preferenceChanged(delay->getValue(), GPreferenceValue::kTakeOver);
    // This setting ends up in the controller rather than in the action processor.
    EXPECT_EQ(UController::instance()->getDragDelay(), 350);
    EXPECT_EQ(delay->getUnit(), "ms");
}

TEST(MaxUndoValue, TextsOfTheLimit)
{
    struct Case {
        const char16* text;
        int32 value;
    };
    for (const Case& c : { Case { u"oo", 100000 }, Case { u"none", 100000 }, Case { u"", 100000 },
             Case { u"250", 250 }, Case { u"7x", 7 } }) {
        GMaxUndoValue value;
        // Starts from 3, which no case expects, so a text that was ignored would be noticed.
        value.setValue(3);
        // Text that does not start with a digit, such as "none", gives the unlimited value 100000,
        // while "7x" keeps its leading digits and gives 7.
        value.setText(c.text);
        EXPECT_EQ(value.getValue(), c.value) << String(c.text).narrowText();
    }
}

} // namespace
