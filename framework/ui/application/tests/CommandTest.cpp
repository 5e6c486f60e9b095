/*
 * Exercises the command manager: registering commands, binding keys, performing through handlers,
 * macros, dispatch between windows, and the command service for plug-ins. A key or a perform call
 * becomes an action that travels to windows, then handlers, then the application, until one gives
 * an answer other than 0. The recording handler answers by command name and logs what it was
 * asked, so tests can tell a command that ran from one that was merely found. The manager is
 * shared by all tests, which is why the fixture resets it and removes its handler again.
 */
#include "ui/application/tests/CommandTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/actions/ActionSender.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"
#include "ui/application/commands/GPlugCommandHandler.h"
#include "ui/application/commands/IPlugCommandHandler.h"
#include "ui/application/commands/IPlugCommandHandler2.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Quillmark::CommandTests {
namespace {

// Written in lower case; several tests look it up or press it as a capital K, as letter case makes
// no difference to a binding.
constexpr UKeyCode kCtrlK { u'k', 0, UKeyCode::kCtrl };

class CommandTest : public ::testing::Test {
protected:
    CommandTest()
    {
        handler = adoptRef(new RecordingHandler);
        manager().addHandler(handler.get());
    }
    // Runs before the members are destroyed, so the manager lets go of the handler while it still
    // exists.
    ~CommandTest() override { manager().removeHandler(handler.get()); }

    static GCommandManager& manager() { return ManagerReset::manager(); }

    // Declared first and so destroyed last, after the handler.
    ManagerReset reset;
    OPtr<RecordingHandler> handler;
};

TEST_F(CommandTest, KeyPerformsTheCommandThroughTheHistory)
{
    GActionProcessor processor;
    OPtr<CountingTarget> target = adoptRef(new CountingTarget);
    handler->processor = &processor;
    handler->target = target.get();
    // A command missing from this list is logged by the handler but not acted on.
    handler->answers = { { "Swap", 1 } };
    ASSERT_NE(manager().registerCommand("Edit", "Swap", nullptr, kCtrlK, nullptr), nullptr);

    UKeyCode pressed(u'K', 0, UKeyCode::kCtrl);
    EXPECT_TRUE(manager().performKey(pressed));
    EXPECT_EQ(handler->seen, std::vector<std::string>({ "Interpret:Swap" }));
    // The handler gets the key as it was pressed, with the capital K, not as it was registered.
    EXPECT_EQ(handler->keyCommands.at(0), int64(pressed.toInt()));
    ASSERT_NE(processor.getUndoAction(), nullptr);
    // The action on the undo list carries the command's title, which comes from its name when none
    // is given.
    EXPECT_EQ(std::u16string(processor.getUndoAction()->getTitle().wideText()), u"Swap");
    EXPECT_TRUE(processor.undo());
    EXPECT_TRUE(processor.redo());
    // One each of done, undone and redone: performing, undoing and redoing each reach the target a
    // single time.
    EXPECT_EQ(target->done, 1);
    EXPECT_EQ(target->undone, 1);
    EXPECT_EQ(target->redone, 1);
}

TEST_F(CommandTest, KeyBindings)
{
    handler->answers = { { "Open", 1 } };
    manager().registerCommand("File", "Open", nullptr, kCtrlK, nullptr);
    manager().registerCommand("Edit", "Quiet", nullptr, UKeyCode(), nullptr);
    // Taken by another command, or by the same one: refused, the old binding kept.
    EXPECT_FALSE(manager().assignKey("Edit", "Quiet", UKeyCode(u'K', 0, UKeyCode::kCtrl)));
    EXPECT_FALSE(manager().assignKey("File", "Open", kCtrlK));
    EXPECT_TRUE(manager().findKeyCommand(kCtrlK)->isCommand(ConstString("File"), ConstString("Open")));
    // An empty key is accepted, yet it binds nothing.
    EXPECT_TRUE(manager().assignKey("Edit", "Quiet", UKeyCode()));
    EXPECT_FALSE(manager().hasKeys("Edit", "Quiet"));
    ASSERT_TRUE(manager().assignKey("Edit", "Quiet", UKeyCode(u'x', 0, UKeyCode::kAlt)));
    ASSERT_TRUE(manager().assignKey("Edit", "Quiet", UKeyCode(u'x', 0, UKeyCode::kCtrl)));
    // No command of this name is registered. The key is bound all the same and counts as taken
    // when pressed.
    ASSERT_TRUE(manager().assignKey("Edit", "Gone", UKeyCode(0, 40, 0)));

    // taken is the answer of performKey, performed the number of times the handler was asked. The
    // two are independent: a key can be taken without a command being run, and a command can run
    // without the key being taken.
    struct Case {
        UKeyCode key;
        bool taken;
        size_t performed;
    };
    // The first two entries are modifier keys on their own and the third is an unbound key. Quiet
    // is bound to both Alt+X and Ctrl+X and has no answer set, so both reach the handler and get
    // nothing done; the Alt press is still taken and the Ctrl press is passed on.
    const Case cases[] = {
        { { 0, UKeyCode::kShiftKey, 0 }, false, 0 },
        { { 0, UKeyCode::kShiftKey + 1, UKeyCode::kCtrl }, false, 0 },
        { { u'q', 0, UKeyCode::kCtrl }, false, 0 },
        { { 0, 40, 0 }, true, 0 }, // bound to a command that is not registered
        { { u'X', 0, UKeyCode::kAlt }, true, 1 }, // nobody acted, but Alt keys are taken
        { { u'x', 0, UKeyCode::kCtrl }, false, 1 },
        { kCtrlK, true, 1 },
    };
    for (const Case& c : cases) {
        // The log must be empty for each case, or the counts would add up over the table.
        handler->seen.clear();
        EXPECT_EQ(manager().performKey(c.key), c.taken) << c.key.toInt();
        EXPECT_EQ(handler->seen.size(), c.performed) << c.key.toInt();
    }

    // Preset so that a failed call can be seen to leave the text alone.
    String text(u"unchanged");
    EXPECT_FALSE(manager().getKeyText("Edit", "None", text));
    EXPECT_EQ(std::u16string(text.wideText()), u"unchanged");
    EXPECT_TRUE(manager().getKeyText("Edit", "Quiet", text));
    // Keys appear in the order they were assigned, with letters as capitals.
    EXPECT_EQ(std::u16string(text.wideText()), u"(Alt+X, Ctrl+X)");
}

TEST_F(CommandTest, RegistrationAndDefaultKeys)
{
    GCommand* save = manager().registerCommand("File", "Save", nullptr, UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(std::u16string(save->getTitle().wideText()), u"Save");
    // An existing command takes a further default key even when the key is taken.
    GCommand* other = manager().registerCommand("Edit", "Other", nullptr, UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    // Save already holds Ctrl+S, so a new command asking for it as its default starts with no key
    // at all.
    EXPECT_EQ(other->keyCount(), 0);
    // Registering an existing name returns the same object and adds the key to its defaults, even
    // one it has already: the count goes from 1 to 2.
    EXPECT_EQ(manager().registerCommand("File", "Save", nullptr, UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr), save);
    EXPECT_EQ(save->keyCount(), 2);
    // Both commands now have virtual key 41 as a default. Other gets it first, so the result below
    // cannot come from the order of these two calls.
    other->addKey(UKeyCode(0, 41, 0));
    save->addKey(UKeyCode(0, 41, 0));
    EXPECT_TRUE(manager().resetKeyCommands());
    // Reset binds in category order: "File" came first.
    EXPECT_TRUE(manager().findKeyCommand(UKeyCode(0, 41, 0))->isCommand(ConstString("File"), ConstString("Save")));

    // A group lists its own copy; lookups by the group name find the real command.
    GCommand* grouped = manager().registerCommand("Mixer", "Mute", nullptr, UKeyCode(), "Channel");
    // lookupCommand also accepts the group name, while findCommand knows the real category alone.
    EXPECT_EQ(manager().lookupCommand("Channel", "Mute"), grouped);
    EXPECT_EQ(manager().findCommand("Channel", "Mute"), nullptr);
    // A command needs a category; an empty one is refused with null.
    EXPECT_EQ(manager().registerCommand("", "Empty", nullptr, UKeyCode(), nullptr), nullptr);

    // The answer depends on the name as well as the category: within Edit, Cut is no application
    // command but Select All is.
    EXPECT_FALSE(GCommand("Edit", "Cut", nullptr, UKeyCode(), nullptr).isApplicationCommand());
    EXPECT_FALSE(GCommand("File", "New", nullptr, UKeyCode(), nullptr).isApplicationCommand());
    EXPECT_TRUE(GCommand("Edit", "Select All", nullptr, UKeyCode(), nullptr).isApplicationCommand());
    EXPECT_FALSE(GCommand::isAllowedInMacro("Edit", "Undo"));
    EXPECT_TRUE(GCommand::isAllowedInMacro("Edit", "Find"));
}

TEST_F(CommandTest, RememberedCommandAndDisabledCommands)
{
    GCommand* selectAll = manager().registerCommand("Edit", "Select All", nullptr, UKeyCode(), nullptr);
    GCommand* open = manager().registerCommand("File", "Open", nullptr, UKeyCode(), nullptr);
    GCommand* keys = manager().registerCommand("Options", "Key Commands", nullptr, UKeyCode(), nullptr);
    selectAll->setEnabled(false);
    // A disabled command answers -1 without asking the handler.
    EXPECT_EQ(selectAll->perform(0), -1);
    EXPECT_TRUE(handler->seen.empty());
    open->perform(0);
    keys->perform(0);
    const char8* category = nullptr;
    const char8* name = nullptr;
    // The disabled Select All is still the remembered command, and neither File/Open nor
    // Options/Key Commands, performed after it, has taken its place.
    EXPECT_EQ(manager().getRememberedCommand(&category, &name), kResultOk);
    EXPECT_STREQ(category, "Edit");
    EXPECT_STREQ(name, "Select All");

    // "MenuSelect" without "Key" performs with key value 0: no "KeyCommand" on the action.
    handler->answers = { { "Open", 1 } };
    FMessage select(GCommand::kMenuSelect);
    EXPECT_EQ(open->handleMessage(select), 1);
    // The last entry belongs to the menu message, which carried no key.
    EXPECT_EQ(handler->keyCommands.back(), 0);
}

TEST_F(CommandTest, PerformDuringTheIdlePassWaitsForTheMessenger)
{
    TestEnvironment environment;
    // While this is set, perform queues the command instead of running it.
    environment.idlePassRunning = true;
    handler->answers = { { "Later", 1 } };
    GCommand* later = manager().registerCommand("Edit", "Later", nullptr, UKeyCode(), nullptr);
    // The 1 says that the command was accepted, not that it ran; the handler's log is still empty.
    EXPECT_EQ(later->perform(0), 1);
    EXPECT_TRUE(handler->seen.empty());
    // Delivered one dispatch pass later.
    FMessenger::instance()->dispatchMessages();
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(handler->seen, std::vector<std::string>({ "Interpret:Later" }));
}

TEST_F(CommandTest, MacroStopsAtARefusalAndClosesItsGroup)
{
    TestEnvironment environment;
    GActionProcessor processor;
    OPtr<CountingTarget> target = adoptRef(new CountingTarget);
    handler->processor = &processor;
    handler->target = target.get();
    // Two refuses with -1, so Three must not be asked although it would succeed.
    handler->answers = { { "One", 1 }, { "Two", -1 }, { "Three", 1 } };
    manager().setMacrosEnabled(true);
    auto* macro = static_cast<GMacroCommand*>(manager().addMacro("Steps", nullptr));
    ASSERT_NE(macro, nullptr);
    for (const char8* name : { "One", "Two", "Three" })
        ASSERT_TRUE(macro->appendCommand("Edit", name, nullptr));

    // The result is 1 because a step was done, even though the macro stopped at the second.
    EXPECT_EQ(macro->perform(0), 1);
    EXPECT_EQ(handler->seen, std::vector<std::string>({ "Interpret:One", "Interpret:Two" }));
    // Two commands were asked and one idle tick came with them.
    EXPECT_EQ(environment.idleTicks, 1);
    EXPECT_EQ(environment.modal, 0);
    ASSERT_NE(processor.getUndoAction(), nullptr);
    // The steps are undone together under the macro's name.
    EXPECT_EQ(std::u16string(processor.getUndoAction()->getTitle().wideText()), u"Steps");
    // Opening a group succeeds only if the macro has closed its own after the refusal. It is
    // closed again at once.
    EXPECT_TRUE(GActionProcessor::beginActionGroup());
    GActionProcessor::endActionGroup(nullptr);

    // A modal window stops it; removing a command takes it out of the macro.
    OPtr<AnsweringWindow> modal = adoptRef(new AnsweringWindow(UWindow::kModal, 0));
    environment.windows = { modal.get() };
    handler->seen.clear();
    // With a modal window open the macro does not start: it answers 0 and the handler hears
    // nothing.
    EXPECT_EQ(macro->perform(0), 0);
    EXPECT_TRUE(handler->seen.empty());
    manager().removeCommand("Edit", "Two");
    // Three commands less the removed one. The macro must not keep a pointer to a command that is
    // gone.
    EXPECT_EQ(macro->countCommands(), 2);
    manager().setMacrosEnabled(false);
    EXPECT_EQ(manager().addMacro("Later", nullptr), nullptr);
}

TEST_F(CommandTest, DispatchOrder)
{
    handler->answers = { { "Act", 4 } };
    manager().registerCommand("Edit", "Act", nullptr, UKeyCode(), nullptr);
    OPtr<AnsweringWindow> document = adoptRef(new AnsweringWindow(UWindow::kDocument, 0));
    OPtr<AnsweringWindow> floating = adoptRef(new AnsweringWindow(UWindow::kFloating, 0));
    OPtr<AnsweringWindow> popup = adoptRef(new AnsweringWindow(UWindow::kPopup, 0));
    // The child window is the one with an answer of its own. The numbers differ for each receiver,
    // 9 for this window, 4 for the handler and 7 for the application, so the result tells who
    // answered.
    OPtr<AnsweringWindow> child = adoptRef(new AnsweringWindow(UWindow::kChild, 9));
    OPtr<AnsweringWindow> silent = adoptRef(new AnsweringWindow(UWindow::kFloating, 0));

    // One arrangement of windows with the expected answer. asked holds a count per window in the
    // fixed order of its comment, which shows windows that were skipped as well as those that were
    // asked.
    struct Case {
        const char* what;
        std::vector<UWindow*> windows;
        UWindow* takingAll;
        UWindow* active;
        bool plugIn;
        bool handlerAnswers;
        int32 expected;
        std::vector<int32> asked; // document, floating, popup, child, silent
    };
    // In the first entry the silent window takes all actions, so its 0 stands and the handler's 4
    // is not reached. In the fourth the active child answers 9 and the document is passed over
    // because a plug-in is running. In the fifth the popup is both active and a popup and is still
    // asked once, after which the handler gives 4.
    const Case cases[] = {
        { "a window taking all actions answers alone", { document, silent }, silent, nullptr, false, true, 0, { 0, 0, 0, 0, 1 } },
        { "windows answering 0 reach the handlers", { document, floating, popup }, nullptr, nullptr, false, true, 4, { 1, 1, 1, 0, 0 } },
        { "then the application", { document, floating, popup }, nullptr, nullptr, false, false, 7, { 1, 1, 1, 0, 0 } },
        { "a plug-in asks the active window, not the document", { document, child }, nullptr, child, true, true, 9, { 0, 0, 0, 1, 0 } },
        { "the active popup is not asked twice", { document, popup }, nullptr, popup, true, true, 4, { 0, 0, 1, 0, 0 } },
        { "without an active window the child window", { floating, child }, nullptr, nullptr, true, true, 9, { 0, 1, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no window setup carries over to the next.
        TestEnvironment environment;
        environment.windows = c.windows;
        environment.takingAll = c.takingAll;
        environment.active = c.active;
        environment.plugIn = c.plugIn;
        environment.applicationAnswer = 7;
        handler->answers = { { "Act", c.handlerAnswers ? 4 : 0 } };
        // The windows are shared by all cases, so their counters go back to 0 first.
        for (AnsweringWindow* window : { document.get(), floating.get(), popup.get(), child.get(), silent.get() })
            window->asked = 0;
        GAction action("Edit", "Act");
        EXPECT_EQ(sendAction(&action, true), c.expected) << c.what;
        std::vector<int32> asked { document->asked, floating->asked, popup->asked, child->asked, silent->asked };
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

TEST_F(CommandTest, PendingBindingsWaitForTheirCommand)
{
    manager().registerCommand("Edit", "Copy", nullptr, UKeyCode(u'c', 0, UKeyCode::kCtrl), nullptr);
    // The tree is put together by hand in the stored form: a list of categories, each with a name
    // and a list of commands, each of those with a name and perhaps a key as text.
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    OPtr<FAttributes> edit = adoptRef(new FAttributes);
    edit->setCString("Name", "Edit");
    OPtr<FAttributes> find = adoptRef(new FAttributes);
    find->setCString("Name", "Find");
    find->setWideString("Key", u"Ctrl+F");
    // take hands the reference over to the list, so find must not be used after this line.
    edit->addToSubList("Commands", find.take());
    // A stored command without "Key" loses its default key.
    OPtr<FAttributes> copy = adoptRef(new FAttributes);
    copy->setCString("Name", "Copy");
    edit->addToSubList("Commands", copy.take());
    tree->addToSubList("Categories", edit.take());

    EXPECT_TRUE(manager().restoreAttributes(*tree));
    EXPECT_FALSE(manager().hasKeys("Edit", "Copy"));
    // Find is not registered yet, so its binding waits and the lookup that follows finds nothing.
    EXPECT_EQ(manager().countPendingKeyCommands(), 1);
    EXPECT_EQ(manager().findKeyCommand(UKeyCode(u'f', 0, UKeyCode::kCtrl)), nullptr);
    // Registering the command is what turns the waiting binding into a real one.
    manager().registerCommand("Edit", "Find", nullptr, UKeyCode(), nullptr);
    EXPECT_EQ(manager().countPendingKeyCommands(), 0);
    GKeyCommand* bound = manager().findKeyCommand(UKeyCode(u'F', 0, UKeyCode::kCtrl));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->isCommand(ConstString("Edit"), ConstString("Find")));
}

// A plug-in's command handler that logs its calls and gives a settable answer. The editor switch
// adds the second interface, so one object can play a handler with or without support for editor
// actions.
class RecordingPlugHandler : public FObject, public IPlugCommandHandler, public IPlugCommandHandler2 {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Each interface needs its own cast, because the two bases lie at different addresses
        // within the object.
        if (answerInterface(iid, static_cast<IPlugCommandHandler*>(this), obj))
            return kResultOk;
        // Offered while editor is set. Otherwise the request falls through to the base class like
        // that of an unknown interface.
        if (editor && answerInterface(iid, static_cast<IPlugCommandHandler2*>(this), obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Claims the command Trim whatever its category and declines the rest.
    tresult canHandleInEditor(const char8*, const char8* name) override
    {
        return std::string(name) == "Trim" ? kResultOk : kResultFalse;
    }
    bool editor = false;
    // Logs the call as category/name with a question mark for a query and an exclamation mark for
    // a real command: "Host/Play?" or "Host/Play!".
    tresult handleCommand(const char8* category, const char8* name, bool checkOnly) override
    {
        calls.push_back(std::string(category) + "/" + name + (checkOnly ? "?" : "!"));
        return answer;
    }
    std::vector<std::string> calls;
    tresult answer = kResultOk;
};

TEST_F(CommandTest, CommandService)
{
    ICommandService& service = manager();
    // Both ids must lead to the one manager object, not to a new instance.
    for (const FUID& id : { ICommandService::iid, ICommandService::iid2 })
        EXPECT_EQ(ClassFactory::instance()->createObject(id), static_cast<FUnknown*>(&service));
    OPtr<RecordingPlugHandler> plug = adoptRef(new RecordingPlugHandler);
    EXPECT_EQ(service.removeCommandHandler(plug.get()), kResultFalse);
    EXPECT_EQ(service.addCommandHandler(plug.get()), kResultOk);
    // Adding the same handler again succeeds and is counted, so two removals are needed below
    // before a third one answers kResultFalse.
    EXPECT_EQ(service.addCommandHandler(plug.get()), kResultOk);

    // An unknown command is asked as a temporary command, which the plug-in claims.
    EXPECT_EQ(service.queryCommand("Host", "Unknown"), kResultOk);
    EXPECT_EQ(service.performCommand("Host", "Unknown"), kResultOk);
    plug->answer = kResultFailed;
    // The handler's failure is handed to the caller as it is, which keeps it apart from
    // kResultFalse, the answer when no handler is left.
    EXPECT_EQ(service.performCommand("Host", "Unknown"), kResultFailed);
    // One entry per request, although the handler was added twice.
    EXPECT_EQ(plug->calls, std::vector<std::string>({ "Host/Unknown?", "Host/Unknown!", "Host/Unknown!" }));
    EXPECT_EQ(service.removeCommandHandler(plug.get()), kResultOk);
    EXPECT_EQ(service.removeCommandHandler(plug.get()), kResultOk);
    EXPECT_EQ(service.removeCommandHandler(plug.get()), kResultFalse);
    EXPECT_EQ(service.performCommand("Host", "Unknown"), kResultFalse);

    EXPECT_EQ(service.registerCommand("Host", "Play"), kResultOk);
    // A command registered through the service is not counted among the application's own.
    EXPECT_FALSE(manager().findCommand("Host", "Play")->isApplicationCommand());
    EXPECT_EQ(service.registerCommand("Host", ""), kResultFalse);
    manager().registerCommand("Transport", "Stop", nullptr, UKeyCode(), nullptr);
    const char8* first = nullptr;
    const char8* second = nullptr;
    // Categories are numbered in the order they were first registered, so Host is 0 and Transport
    // 1.
    EXPECT_EQ(service.getCategoryTitle(0, &first), kResultOk);
    EXPECT_STREQ(first, "Host");
    EXPECT_EQ(service.getCategoryTitle(1, &second), kResultOk);
    EXPECT_STREQ(second, "Transport");
    EXPECT_EQ(service.getCategoryIndex("Transport"), 1);
    EXPECT_EQ(service.getCommandIndex(1, "Stop"), 0);
    // A category index out of range, a command index out of range and a null result pointer all
    // give kInvalidArgument.
    EXPECT_EQ(service.getCommandIndex(5, "Stop"), kInvalidArgument);
    EXPECT_EQ(service.getCommandName(1, 3, &first), kInvalidArgument);
    EXPECT_EQ(service.getCategoryName(0, nullptr), kInvalidArgument);

    // The editor's actions go to the first handler that takes them in an editor.
    plug->answer = kResultOk;
    plug->calls.clear();
    // Needed again because both registrations were removed above.
    service.addCommandHandler(plug.get());
    GAction trim("Edit", "Trim");
    FMessage interpret("Interpret");
    // The editor's action travels inside the message under this attribute.
    interpret.setObject(GCommand::kActionAttribute, &trim, false);
    EXPECT_FALSE(manager().dispatchEditorAction(interpret));
    // The handler was added while this was false, so the second interface must be asked for at
    // dispatch and not remembered from the time of adding.
    plug->editor = true;
    EXPECT_TRUE(manager().dispatchEditorAction(interpret));
    // The single entry is a real command; canHandleInEditor decided beforehand, without a query
    // through handleCommand.
    EXPECT_EQ(plug->calls, std::vector<std::string>({ "Edit/Trim!" }));
    GAction other("Edit", "Other");
    interpret.setObject(GCommand::kActionAttribute, &other, false);
    // The handler has the interface now but declines this name, so the action counts as not
    // handled.
    EXPECT_FALSE(manager().dispatchEditorAction(interpret));
    service.removeCommandHandler(plug.get());

    // Without alternate key command sets the toggle is offered but does nothing.
    TestSupport::TemporaryFolder settings;
    // An empty folder, so no alternate sets can be found in it.
    platform::setApplicationDataFolder(settings.path());
    GAction toggle("Any", GCommandManager::kToggleAlternateKeyCommands);
    // The second argument tells a query from the real thing: false asks whether the action is
    // available, true performs it.
    EXPECT_EQ(sendAction(&toggle, false), 1);
    EXPECT_EQ(sendAction(&toggle, true), -1);
    // Drops the path before the temporary folder is removed at the end of the test.
    platform::setApplicationDataFolder({});
}

} // namespace
} // namespace Quillmark::CommandTests
