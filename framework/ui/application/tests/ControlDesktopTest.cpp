#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/tests/CommandTestSupport.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

struct ControlDesktop : ::testing::Test {
    ControlDesktop()
    {
        shown.window->addSubview(control = new UControl(URect(20, 20, 60, 40), u"Gain", value, 0));
        UController::instance()->getDesktop()->addWindow(shown.window);
    }
    ~ControlDesktop() override { UController::instance()->getDesktop()->removeWindow(shown.window); }

    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    UController controller { 3 };
    ViewTests::ShownWindow shown;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
    UControl* control = nullptr;
};

// A global event hook that takes every wheel.
struct WheelHook : IUIEventHandler {
    bool onMouseDown(UWindow*, uint16) override { return false; }
    bool onMouseUp(UWindow*, uint16) override { return false; }
    bool onMouseMove(UWindow*) override { return false; }
    void onMouseLeave(UWindow*) override { }
    bool onMouseWheel(UWindow*, int32 x, int32, int32, int32 dy) override
    {
        seen = std::to_string(x) + "/" + std::to_string(dy);
        return true;
    }
    bool onKeyDown(const UKeyCode&) override { return false; }
    bool onKeyUp(const UKeyCode&) override { return false; }
    void onWindowMoved(UWindow*) override { }
    void onWindowSized(UWindow*) override { }
    void onWindowShown(UWindow*, bool) override { }
    void onApplicationActivated(bool) override { }
    std::string seen;
};

} // namespace

TEST_F(ControlDesktop, TheWheelMovesTheControlUnderTheMouseAfterTheGlobalHooksDeclined)
{
    UDesktop* desktop = controller.getDesktop();
    EXPECT_TRUE(desktop->onMouseWheel(0, 1, UPoint(30, 30), shown.window, 0));
    EXPECT_EQ(value->getValue(), 10);
    controller.setModifierState(UKeyCode::kShift);
    EXPECT_TRUE(desktop->onMouseWheel(0, 1, UPoint(30, 30), shown.window, 0));
    EXPECT_EQ(value->getValue(), 12);

    WheelHook hook;
    UEventHandlerRegistry::addHandler(&hook);
    EXPECT_TRUE(desktop->onMouseWheel(0, 3, UPoint(30, 30), shown.window, 0));
    UEventHandlerRegistry::removeHandler(&hook);
    EXPECT_EQ(hook.seen, "30/3");
    EXPECT_EQ(value->getValue(), 12) << "a hook that takes the wheel keeps it from the views";
}

TEST_F(ControlDesktop, TheValueAtTheMouseIsTheInnermostControlsValue)
{
    UDesktop* desktop = controller.getDesktop();
    UValue* found = nullptr;
    String name;
    EXPECT_FALSE(desktop->findValueAtMouse(found, name, true)) << "no window under the mouse";
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMouseMoved, UPoint(5, 5), 0, 0);
    ASSERT_EQ(desktop->getMouseWindow(), shown.window.get());
    EXPECT_FALSE(desktop->findValueAtMouse(found, name, true)) << "no control there";
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMouseMoved, UPoint(30, 30), 0, 0);
    ASSERT_TRUE(desktop->findValueAtMouse(found, name, true));
    EXPECT_EQ(found, value.get());
    EXPECT_EQ(std::u16string(name.wideText()), u"Gain");
}

TEST_F(ControlDesktop, ABoundCommandWithoutATipShowsTheCommandsTitleAndKeys)
{
    CommandTests::ManagerReset reset;
    GCommandManager* manager = GCommandManager::instance();
    ASSERT_NE(manager->registerCommand("Mixer", "Solo", u"Solo Channel", UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr),
        nullptr);
    manager->registerCommand("Mixer", "Mute", u"Mute Channel", UKeyCode(), nullptr);
    control->setString(UControl::kCommandCategory, "Mixer", false);
    control->setString(UControl::kCommandName, "Solo", false);
    String tip;
    String keys;
    ASSERT_TRUE(manager->getKeyText("Mixer", "Solo", keys));
    EXPECT_TRUE(control->hasTooltip());
    EXPECT_EQ(std::u16string(control->getTooltip(tip).wideText()), u"Solo Channel " + std::u16string(keys.wideText()));
    control->setString(UControl::kCommandName, "Mute", false);
    EXPECT_EQ(std::u16string(control->getTooltip(tip).wideText()), u"Mute Channel [!]");
}
