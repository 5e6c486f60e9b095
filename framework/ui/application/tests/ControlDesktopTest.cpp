/*
 * Tests how the desktop finds the control under the mouse and what it then does with it: wheel
 * steps, value lookup, and proxies that stand for the value. The fixture shows a window with one
 * "Gain" control over a fake platform and adds it to the desktop. Tests send mouse events to the
 * window, which makes it the desktop's mouse window, and then question the desktop; (30, 30) lies
 * on the control and (5, 5) beside it. Tooltips of controls bound to a command are checked on the
 * same control.
 */
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/desktop/UMouseValueProxy.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/tests/CommandTestSupport.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/core/string/StringObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/IValueProxy.h"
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
    // Runs before the members are destroyed, so the controller and its desktop still exist when
    // the window is taken out.
    ~ControlDesktop() override { UController::instance()->getDesktop()->removeWindow(shown.window); }

    // The order of these members matters: the platform is installed before the controller is
    // built, and on the way down the controller goes first.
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
        // Keeps just the horizontal position and the vertical wheel distance: x 30 with dy 3 reads
        // "30/3".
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

// A control that shows its value but does not edit it.
struct Meter : UControl {
    using UControl::UControl;
    bool isValueControl() override { return false; }
};

// How many references value has.
uint32 referencesOf(UValue& value)
{
    // The pair leaves the count as it was, and release() returns what remains. With two references
    // the count goes to 3 and back to 2, and 2 is returned.
    value.addRef();
    return value.release();
}

// The value a proxy handed out as a value interface stands for.
IValue* standsFor(IValue* face)
{
    // The query hands over a reference, which the OPtr gives back on return. The result is a bare
    // pointer, good only while someone else keeps the value; it is null when face is not a proxy.
    OPtr<IValueProxy> proxy = adoptRef(queryInterfaceOf<IValueProxy>(face));
    return proxy ? proxy->getResolvedValue() : nullptr;
}

void moveMouse(UWindow* window, const UPoint& where)
{
    UWindow::dispatchMouseEvent(window, UWindow::kMouseMoved, where, 0, 0);
}

} // namespace

TEST_F(ControlDesktop, TheWheelMovesTheControlUnderTheMouseAfterTheGlobalHooksDeclined)
{
    UDesktop* desktop = controller.getDesktop();
    EXPECT_TRUE(desktop->onMouseWheel(0, 1, UPoint(30, 30), shown.window, 0));
    // One wheel step takes the value from 0 to 10. With Shift held the same step adds only 2,
    // giving 12.
    EXPECT_EQ(value->getValue(), 10);
    controller.setModifierState(UKeyCode::kShift);
    EXPECT_TRUE(desktop->onMouseWheel(0, 1, UPoint(30, 30), shown.window, 0));
    EXPECT_EQ(value->getValue(), 12);

    WheelHook hook;
    // The registry is given the address of a local, so the hook must be removed before the test
    // ends. The check in between is an EXPECT, which does not return early and skip the removal.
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
    // Inside the window but beside the control: the desktop now has a mouse window and still finds
    // no value.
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
    // The control finds its command by category and name together; it has no tip of its own here.
    control->setString(UControl::kCommandCategory, "Mixer", false);
    control->setString(UControl::kCommandName, "Solo", false);
    String tip;
    String keys;
    // The expected key text is asked from the manager, so the test does not depend on how Ctrl+S
    // is spelled.
    ASSERT_TRUE(manager->getKeyText("Mixer", "Solo", keys));
    EXPECT_TRUE(control->hasTooltip());
    EXPECT_EQ(std::u16string(control->getTooltip(tip).wideText()), u"Solo Channel " + std::u16string(keys.wideText()));
    control->setString(UControl::kCommandName, "Mute", false);
    // Mute was registered with an empty key code, so "[!]" follows the title where Solo shows its
    // keys.
    EXPECT_EQ(std::u16string(control->getTooltip(tip).wideText()), u"Mute Channel [!]");
}

TEST_F(ControlDesktop, TheValueUnderTheMouseComesAsAProxyThatHoldsNoReference)
{
    UDesktop* desktop = controller.getDesktop();
    EXPECT_EQ(desktop->getValueUnderMouse(), nullptr) << "no window under the mouse";
    moveMouse(shown.window, UPoint(5, 5));
    EXPECT_EQ(desktop->getValueUnderMouse(), nullptr) << "no control there";

    RecordingTarget report;
    value->setTarget(&report, 7, false);
    // Counted before the mouse reaches the control, so a reference taken by the proxy would show
    // in the second count.
    uint32 references = referencesOf(*value);
    moveMouse(shown.window, UPoint(30, 30));
    IValue* face = desktop->getValueUnderMouse();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(referencesOf(*value), references);
    auto* proxy = static_cast<UValue*>(face);
    EXPECT_STREQ(proxy->getClassName(), "UValueProxy");
    EXPECT_EQ(standsFor(face), value.get());
    // The proxy presents the target and tag of the value it stands for.
    EXPECT_EQ(proxy->getTarget(), &report);
    EXPECT_EQ(proxy->getTag(), 7);
    // An edit made through the proxy lands in the real value.
    face->applyValue(40);
    EXPECT_EQ(value->getValue(), 40);
    // Zero means the caller held the only reference; face and proxy must not be used after this.
    EXPECT_EQ(face->release(), 0u);

    // The released proxy has left the value's dependents.
    UpdateHandler::instance()->triggerUpdates(static_cast<FObject*>(value.get()), UValue::kChanged);
    // The report is a local while the value belongs to the fixture and outlives it, so the target
    // is cleared first.
    value->setTarget(nullptr, 0, false);
}

TEST_F(ControlDesktop, FindingTheValueUnderTheMouseSkipsDisplaysUnlessTheSlotHoldsOne)
{
    OPtr<UIntValue> level = adoptRef(new UIntValue(0, 100));
    shown.window->addSubview(new Meter(URect(100, 20, 140, 40), u"Meter", level, 0));
    UDesktop* desktop = controller.getDesktop();
    OPtr<StringObject> name = adoptRef(new StringObject);
    // The answer is 1 when nothing is found and 0 when a value is. A null slot is accepted.
    EXPECT_EQ(desktop->findValueUnderMouse(nullptr, name), 1);

    moveMouse(shown.window, UPoint(110, 30));
    void* slot = nullptr;
    EXPECT_EQ(desktop->findValueUnderMouse(&slot, name), 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(desktop->getValueUnderMouse(), nullptr);

    // The slot is read as well as written: anything but null on entry asks for displays too. The 1
    // is only such a mark and is replaced by the found value.
    slot = reinterpret_cast<void*>(1);
    ASSERT_EQ(desktop->findValueUnderMouse(&slot, name), 0);
    // The slot comes back with a reference for the caller, which the OPtr takes over and later
    // releases.
    OPtr<IValue> found = adoptRef(static_cast<IValue*>(slot));
    EXPECT_EQ(standsFor(found), level.get());
    EXPECT_EQ(std::string(name->narrowText()), "Meter");

    moveMouse(shown.window, UPoint(30, 30));
    // Must be cleared again, since the old pointer in it would count as asking for displays.
    slot = nullptr;
    ASSERT_EQ(desktop->findValueUnderMouse(&slot, nullptr), 0);
    found = adoptRef(static_cast<IValue*>(slot));
    EXPECT_EQ(standsFor(found), value.get());
}

TEST(UMouseValueProxy, FollowsItsSourceUntilTheSourceIsDestroyed)
{
    RecordingTarget report;
    OPtr<UIntValue> source = adoptRef(new UIntValue(0, 100));
    source->setTarget(&report, 3, false);
    OPtr<UMouseValueProxy> proxy = adoptRef(new UMouseValueProxy(source));
    RecordingDependent heard;
    proxy->addDependent(&heard);

    // The proxy took tag 3 when it was built. Setting the same source again does not read it anew,
    // so the proxy keeps 3 although the source now has 4.
    source->setTarget(&report, 4, false);
    proxy->setValueObject(source.get());
    EXPECT_TRUE(heard.messages.empty()) << "the same source again does nothing";
    EXPECT_EQ(proxy->getTag(), 3);

    source->setValue(20);
    EXPECT_EQ(proxy->getValue(), 20);
    // Drops whatever setValue() caused, so the count of 1 below comes from the triggered update
    // alone.
    heard.messages.clear();
    UpdateHandler::instance()->triggerUpdates(static_cast<FObject*>(source.get()), UValue::kChanged);
    EXPECT_EQ(heard.count(UValue::kChanged), 1);

    // This was the last reference, as the proxy holds none. On the source's destruction the proxy
    // lets go of it, falls back to 0 and no target, and tells its own dependents once more, which
    // makes the count 2.
    source = nullptr;
    EXPECT_EQ(proxy->getValueObject(), nullptr);
    EXPECT_EQ(proxy->getValue(), 0);
    EXPECT_EQ(proxy->getTarget(), nullptr);
    EXPECT_EQ(heard.count(UValue::kChanged), 2);
}
