#pragma once

#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/ICommandEnvironment.h"
#include "ui/views/window/UWindow.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Quillmark::CommandTests {

// An action target that counts what was done to it.
class CountingTarget : public GActionTarget {
public:
    // The comma counts first and then yields true, so the action processor sees success whatever
    // the count.
    bool doAction() override { return ++done, true; }
    bool undoAction() override { return ++undone, true; }
    bool redoAction() override { return ++redone, true; }
    int32 done = 0;
    int32 undone = 0;
    int32 redone = 0;
};

// A handler in the manager's list: records the actions offered, answers as told, and with a
// processor performs "Interpret" on a counting target.
class RecordingHandler : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        CmObject* object = message.getObject(GCommand::kActionAttribute);
        if (!object || !object->isTypeOf("GAction", true))
            return 0;
        auto* action = static_cast<GAction*>(object);
        std::string name = action->getName().narrowText();
        // Noted before the answer is looked up, so actions this handler declines are listed too.
        // An "Interpret" message with the action "Act" becomes "Interpret:Act".
        seen.push_back(std::string(message.name().narrowText()) + ":" + name);
        keyCommands.push_back(action->getKeyCommand());
        int32 answer = answerFor(name);
        // Messages other than "Interpret" get the same answer but perform nothing. A test that
        // sets processor must set target as well, because it is passed on without a check.
        if (answer > 0 && processor && message.name() == "Interpret") {
            action->addTarget(target, true);
            processor->perform(action, nullptr);
        }
        return answer;
    }
    int32 answerFor(const std::string& name) const
    {
        // The first entry with exactly this name wins; a name that is not listed gets 0.
        for (const auto& [command, answer] : answers) {
            if (command == name)
                return answer;
        }
        return 0;
    }

    std::vector<std::pair<std::string, int32>> answers;
    std::vector<std::string> seen;
    std::vector<int64> keyCommands;
    GActionProcessor* processor = nullptr;
    CountingTarget* target = nullptr;
};

// A window of a chosen type that answers every message with one number and counts them.
class AnsweringWindow : public UWindow {
public:
    AnsweringWindow(int32 type, int32 answer)
        : UWindow(nullptr, 0, u"test")
        , m_type(type)
        , m_answer(answer)
    {
    }
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    int32 getWindowType() override { return m_type; }
    int32 handleMessage(FMessage&) override { return ++asked, m_answer; }
    int32 asked = 0;

private:
    int32 m_type;
    int32 m_answer;
};

// The controller, desktop and application as the commands see them.
class TestEnvironment : public ICommandEnvironment {
public:
    // The destructor installs null rather than an earlier environment, so two of these must not
    // overlap.
    TestEnvironment() { setCommandEnvironment(this); }
    ~TestEnvironment() { setCommandEnvironment(nullptr); }

    bool isMainThread() override { return std::this_thread::get_id() == mainThread; }
    bool isIdlePassRunning() override { return idlePassRunning; }
    // Hands back the flag it replaces: with modal at 0, setting 1 returns 0 and leaves 1.
    int32 setModalFlag(int32 flag) override { return std::exchange(modal, flag); }
    void runIdleTick(int32) override { ++idleTicks; }
    int32 countWindows() override { return int32(windows.size()); }
    // The index is not checked and must lie between 0 and countWindows() - 1.
    UWindow* getWindow(int32 index) override { return windows[index]; }
    bool takesAllActions(UWindow* window) override { return window == takingAll; }
    UWindow* getActiveWindow() override { return active; }
    bool isPlugInApplication() override { return plugIn; }
    int32 applicationHandleMessage(FMessage&) override { return ++applicationAsked, applicationAnswer; }

    // Taken at construction, so the thread that creates the environment counts as the main thread.
    std::thread::id mainThread = std::this_thread::get_id();
    bool idlePassRunning = false;
    int32 modal = 0;
    int32 idleTicks = 0;
    std::vector<UWindow*> windows;
    UWindow* takingAll = nullptr;
    UWindow* active = nullptr;
    bool plugIn = false;
    int32 applicationAnswer = 0;
    int32 applicationAsked = 0;
};

// Empties the module's manager before and after a test.
class ManagerReset {
public:
    ManagerReset() { manager().removeAll(); }
    ~ManagerReset() { manager().removeAll(); }
    static GCommandManager& manager() { return *GCommandManager::instance(); }
};

} // namespace Quillmark::CommandTests
