/*
 * Runs an editor application without a real platform and gives tests short ways to talk to it.
 * SetUp creates the application and puts its menu bar into the controller; TearDown undoes this in
 * the opposite order. Tests then perform actions on a processor, send commands through ask and
 * read entries with titleOf.
 */
#pragma once

#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessorBase.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/editing/application/GApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quillmark::EditorTest {

// The target of an action that changes nothing.
class NoOpTarget : public GActionTarget {
public:
    bool doAction() override { return true; }
    bool undoAction() override { return true; }
    bool redoAction() override { return true; }
};

// A missing entry gives "(none)", so a comparison fails with a readable text instead of a crash.
inline std::string titleOf(UMenuItem* item)
{
    return item ? std::string(item->getTitle().narrowText()) : std::string("(none)");
}

// An editor application on the fake platform with its menu bar installed in the controller.
struct EditorFixture : ::testing::Test {
    // Declared first and so destroyed last: the installer below holds its address, and the
    // application runs on it.
    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    // Creates a manager only if none exists, and then owns it; an existing one is shared and left
    // in place.
    std::unique_ptr<GCommandManager> ownCommands
        = GCommandManager::instance() ? nullptr : std::make_unique<GCommandManager>();
    std::unique_ptr<GApplication> application;
    OPtr<UMenuBar> bar;

    virtual ~EditorFixture() = default;
    void SetUp() override { start(UApplication::kStandAlone); }
    // The application a case runs; a case of documents makes an editor of its own.
    virtual std::unique_ptr<GApplication> makeApplication(int32 mode)
    {
        return std::make_unique<GApplication>(mode, "Editor Test");
    }
    void TearDown() override
    {
        // The controller lets go of the bar before the bar and the application are released.
        if (UController* controller = UController::instance())
            controller->setMenuBar(nullptr);
        bar = nullptr;
        application.reset();
    }
    void start(int32 mode)
    {
        application = makeApplication(mode);
        bar = application->createMenuBar();
        UController::instance()->setMenuBar(bar);
    }

    static OPtr<GAction> performOn(GActionProcessorBase& processor, const char16* title)
    {
        OPtr<GAction> action = adoptRef(new GAction("Test", "Step"));
        action->addTarget(new NoOpTarget, false);
        processor.perform(action, title);
        return action;
    }
    // The application's answer to "CanInterpret" or "Interpret" of the command.
    int32 ask(const char8* name, const char8* category, const char8* command)
    {
        FMessage message(name);
        OPtr<GAction> action = adoptRef(new GAction(category, command));
        // The local reference keeps the action alive until the message has been handled.
        message.setObject("Action", action, false);
        return application->handleMessage(message);
    }
    void updateMenus()
    {
        FMessage update("UpdateEditMenus");
        EXPECT_EQ(application->handleMessage(update), 1);
    }
};

} // namespace Quillmark::EditorTest
