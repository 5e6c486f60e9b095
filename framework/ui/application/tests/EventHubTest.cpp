/*
 * Follows input events from the handler registry through the listener hub to its listeners, and
 * follows commands and value edits to the hub's observers. The hub joins the registry as one
 * handler among others. The registry asks on after a handler consumes an event, while the hub
 * stops at the first listener that takes it. Handler, Listener and Observer stand in for real
 * receivers: they record calls, and the first two give a fixed answer. Registry and hub are
 * reached through static functions and so outlast a single test, which means a test has to take
 * out what it put in.
 */
#include "ui/application/events/IUIActionObserver.h"
#include "ui/application/events/IUIEventListener.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/events/UEventListenerHub.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/FObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Events that return bool go through ask() and count as questions; void events count as notices.
// The tests keep handlers on the stack and register their plain address, so a handler has to be
// removed before its scope ends.
class Handler : public IUIEventHandler {
public:
    explicit Handler(bool consumes)
        : consumes(consumes)
    {
    }
    bool onMouseDown(UWindow*, uint16) override { return ask(); }
    bool onMouseUp(UWindow*, uint16) override { return ask(); }
    bool onMouseMove(UWindow*) override { return ask(); }
    void onMouseLeave(UWindow*) override { ++notices; }
    bool onMouseWheel(UWindow*, int32, int32, int32, int32) override { return ask(); }
    bool onKeyDown(const UKeyCode&) override { return ask(); }
    bool onKeyUp(const UKeyCode&) override { return ask(); }
    void onWindowMoved(UWindow*) override { ++notices; }
    void onWindowSized(UWindow*) override { ++notices; }
    void onWindowShown(UWindow*, bool) override { ++notices; }
    void onApplicationActivated(bool) override { ++notices; }

    bool ask()
    {
        // Counted before the answer, so a handler that declines an event still shows that it was
        // asked.
        ++asked;
        return consumes;
    }
    bool consumes;
    int asked = 0;
    int notices = 0;
};

// Gives the same answer to all events: kResultOk takes the event, kResultFalse lets the hub ask
// the next listener. Only mouse presses and key presses are recorded. It lives on the stack in
// these tests, so it has to leave the hub before its scope ends.
class Listener : public FObject, public IUIEventListener {
public:
    explicit Listener(tresult answer)
        : answer(answer)
    {
    }
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IUIEventListener>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult onMouseDown(IWindow*, int32 x, int32 y, int16) override
    {
        downs.push_back({ x, y });
        return answer;
    }
    tresult onMouseUp(IWindow*, int32, int32, int16) override { return answer; }
    tresult onMouseMove(IWindow*, int32, int32) override { return answer; }
    tresult onMouseWheel(IWindow*, int32, int32, int32, int32) override { return answer; }
    tresult onWindowMoved(IWindow*, int32, int32) override { return answer; }
    tresult onWindowSized(IWindow*, int32, int32) override { return answer; }
    tresult onWindowShown(IWindow*, bool) override { return answer; }
    tresult onKeyDown(uint16 character, uint8 virtualKey, uint8 modifiers) override
    {
        // The three arguments are packed back into one key code, so a test can compare with the
        // toInt() of the key it sent.
        keys.push_back(UKeyCode(character, virtualKey, modifiers).toInt());
        return answer;
    }
    tresult onKeyUp(uint16, uint8, uint8) override { return answer; }

    tresult answer;
    std::vector<uint32> keys;
    std::vector<Point> downs;
};

// Records command notifications and value edits and ignores the other notices, so unrelated
// actions can't disturb the counts the tests check.
class Observer : public FObject, public IUIActionObserver {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override { return FObject::queryInterface(iid, obj); }
    void onKeyCommand(const char8* category, const char8* name, int32 key) override
    {
        // Category, name and key become one string: "Edit", "Undo" and 0 give "Edit/Undo 0".
        names.push_back(std::string(category) + "/" + name + " " + std::to_string(key));
    }
    void onAction(int32, const char8*, const char16*, int32) override { }
    void onValueEdited(FUnknown* value, int32 tag, int32 number) override
    {
        edits.push_back({ value, tag, number });
    }
    void onNotice(int32, int32) override { }
    struct Edit {
        // Kept as a bare pointer, for comparing identity only; it doesn't hold the value alive.
        FUnknown* value;
        int32 tag;
        int32 number;
    };
    std::vector<std::string> names;
    std::vector<Edit> edits;
};

} // namespace

TEST(EventHandlerRegistry, EveryHandlerIsAskedAndTheRegistryLivesWithItsHandlers)
{
    // Removing with no registry present has to be harmless and must not create one. The check that
    // follows also fails if an earlier test left a handler behind.
    UEventHandlerRegistry::removeHandler(nullptr);
    EXPECT_EQ(UEventHandlerRegistry::handler(), nullptr);
    Handler first(true);
    Handler second(false);
    UEventHandlerRegistry::addHandler(&first);
    UEventHandlerRegistry::addHandler(&second);
    IUIEventHandler* face = UEventHandlerRegistry::handler();
    ASSERT_NE(face, nullptr);
    // The answers are combined: first consumes and second does not, which gives true, yet second
    // is still asked.
    EXPECT_TRUE(face->onKeyDown(UKeyCode('a', 0, 0)));
    EXPECT_EQ(second.asked, 1) << "no early stop";
    // A direct call that bypasses the registry, so the result is second's own answer and not the
    // combined one.
    EXPECT_FALSE(static_cast<IUIEventHandler&>(second).onMouseMove(nullptr));
    face->onWindowShown(nullptr, true);
    EXPECT_EQ(first.notices + second.notices, 2);

    // face stays usable after this removal because second still keeps the registry in place. With
    // the consuming handler gone, the combined answer turns false.
    UEventHandlerRegistry::removeHandler(&first);
    EXPECT_FALSE(face->onMouseDown(nullptr, 0));
    UEventHandlerRegistry::removeHandler(&second);
    EXPECT_EQ(UEventHandlerRegistry::instance(), nullptr);
    EXPECT_EQ(UEventHandlerRegistry::handler(), nullptr);
    // The registry went with its last handler, so this removal again meets none. The add after it
    // has to bring up a new registry.
    UEventHandlerRegistry::removeHandler(&second);

    UEventHandlerRegistry::addHandler(&first);
    EXPECT_NE(UEventHandlerRegistry::handler(), nullptr);
    UEventHandlerRegistry::removeHandler(&first);
}

// A handler that leaves the registry when it is asked.
class LeavingHandler : public Handler {
public:
    LeavingHandler()
        : Handler(false)
    {
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        // Leaves before recording, so the registry's handler list changes in the middle of its own
        // dispatch. What runs afterwards touches only this object, not the registry.
        UEventHandlerRegistry::removeHandler(this);
        return Handler::onKeyDown(key);
    }
};

TEST(EventHandlerRegistry, AHandlerLeavingDuringADispatchSkipsNoOtherAndTheLastTakesTheRegistryAlong)
{
    LeavingHandler leaving;
    Handler staying(false);
    UEventHandlerRegistry::addHandler(&leaving);
    UEventHandlerRegistry::addHandler(&staying);
    // Once leaving is out, staying moves up in the list. A loop that simply advanced its index
    // would step over it, which is what the count for staying guards against.
    EXPECT_FALSE(UEventHandlerRegistry::handler()->onKeyDown(UKeyCode('a', 0, 0)));
    EXPECT_EQ(leaving.asked, 1);
    EXPECT_EQ(staying.asked, 1) << "the handler behind the leaving one is asked in the same round";
    UEventHandlerRegistry::removeHandler(&staying);

    // With a single handler, its removal ends the registry while the registry's onKeyDown is still
    // running. The dispatch must nevertheless finish and return the handler's false.
    LeavingHandler last;
    UEventHandlerRegistry::addHandler(&last);
    EXPECT_FALSE(UEventHandlerRegistry::handler()->onKeyDown(UKeyCode('b', 0, 0)));
    EXPECT_EQ(last.asked, 1);
    EXPECT_EQ(UEventHandlerRegistry::instance(), nullptr);
    EXPECT_EQ(UEventHandlerRegistry::handler(), nullptr);
}

TEST(EventListenerHub, JoinsTheRegistryWithItsFirstListenerAndStopsAtATaker)
{
    FUnknown* created = ClassFactory::instance()->createObject(IUIEventListenerRegistry::iid);
    ASSERT_NE(created, nullptr);
    auto* hub = static_cast<IUIEventListenerRegistry*>(created);
    // The hub made by the class factory is the shared one that the static accessor finds, not a
    // second instance.
    EXPECT_EQ(hub, UEventListenerHub::registry(false));

    Listener taking(kResultOk);
    Listener late(kResultFalse);
    EXPECT_EQ(hub->addListener(&taking), kResultOk);
    // A repeated add succeeds but makes no second entry: the key below arrives once, and one
    // removal is enough, since the next returns kInvalidArgument.
    EXPECT_EQ(hub->addListener(&taking), kResultOk);
    EXPECT_EQ(hub->addListener(&late), kResultOk);
    ASSERT_NE(UEventHandlerRegistry::instance(), nullptr);
    // Two listeners still make one handler, because the registry knows the hub and not the
    // listeners behind it.
    EXPECT_EQ(UEventHandlerRegistry::instance()->countHandlers(), 1);

    IUIEventHandler* registry = UEventHandlerRegistry::handler();
    UKeyCode shiftA('A', 145, UKeyCode::kShift);
    EXPECT_TRUE(registry->onKeyDown(shiftA));
    EXPECT_EQ(taking.keys, (std::vector<uint32> { shiftA.toInt() })) << "asked once though added twice";
    EXPECT_TRUE(late.keys.empty()) << "the first taker ends the asking";

    EXPECT_EQ(hub->removeListener(&taking), kResultOk);
    EXPECT_EQ(hub->removeListener(&taking), kInvalidArgument);
    // Only late is left and it answers kResultFalse, so nobody takes the key. The registry pointer
    // is still valid here because late keeps the hub registered.
    EXPECT_FALSE(registry->onKeyDown(shiftA));
    EXPECT_EQ(hub->removeListener(&late), kResultOk);
    EXPECT_EQ(UEventHandlerRegistry::handler(), nullptr) << "the hub left with its last listener";
    // Pins the number itself, which is the value of E_INVALIDARG on Windows.
    EXPECT_EQ(kInvalidArgument, static_cast<tresult>(0x80070057));

    Observer observer;
    // The notifier is there only while an observer is registered, so callers have to check for
    // null before they notify.
    EXPECT_EQ(UEventListenerHub::actionNotifier(), nullptr);
    EXPECT_TRUE(UEventListenerHub::registerObserver(&observer));
    ASSERT_NE(UEventListenerHub::actionNotifier(), nullptr);
    UEventListenerHub::actionNotifier()->onKeyCommand("Edit", "Undo", 0);
    EXPECT_EQ(observer.names, (std::vector<std::string> { "Edit/Undo 0" }));
    EXPECT_TRUE(UEventListenerHub::unregisterObserver(&observer));
    EXPECT_FALSE(UEventListenerHub::unregisterObserver(&observer));
    EXPECT_EQ(UEventListenerHub::actionNotifier(), nullptr);
    // Gives back the reference that createObject returned.
    created->release();
}

// The hub's observers hear of the commands performed and of the value edits reported to
// the values' targets while they are registered, and of nothing once the last one left.
TEST(EventListenerHub, ObserversHearOfPerformedCommandsAndEditedValues)
{
    Observer observer;
    OPtr<GCommand> command = adoptRef(new GCommand("Edit", "Probe", nullptr, UKeyCode(), nullptr));
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    value->setTag(7);
    IValue* face = value.get();
    // One command and two changes of the value, of which only applyValue tells the target. For 3,
    // the value is applied as 3 and then set to 4, and the single recorded edit carries 3.
    auto performAndEdit = [&](int32 number) {
        command->perform(65);
        face->applyValue(number);
        value->setValue(number + 1);
    };

    ASSERT_TRUE(UEventListenerHub::registerObserver(&observer));
    performAndEdit(3);
    EXPECT_EQ(observer.names, (std::vector<std::string> { "Edit/Probe 65" }));
    ASSERT_EQ(observer.edits.size(), 1U) << "a change the target is not told of is no edit";
    // Both sides are FUnknown pointers made from the IValue face. Through another base of the same
    // object the address could differ.
    EXPECT_EQ(observer.edits[0].value, static_cast<FUnknown*>(face));
    EXPECT_EQ(observer.edits[0].tag, 7);
    EXPECT_EQ(observer.edits[0].number, 3);

    ASSERT_TRUE(UEventListenerHub::unregisterObserver(&observer));
    // Repeats the same actions with nobody registered; the sizes stay at 1 from the first round.
    performAndEdit(5);
    EXPECT_EQ(observer.names.size(), 1U);
    EXPECT_EQ(observer.edits.size(), 1U);
}

// A listener that leaves the hub when it is asked for a key, without taking it.
class LeavingListener : public Listener {
public:
    explicit LeavingListener(IUIEventListenerRegistry& hub)
        : Listener(kResultFalse)
        , hub(hub)
    {
    }
    tresult onKeyDown(uint16 character, uint8 virtualKey, uint8 modifiers) override
    {
        // Leaves while the hub is still walking its listeners, and records the key only
        // afterwards.
        hub.removeListener(this);
        return Listener::onKeyDown(character, virtualKey, modifiers);
    }
    IUIEventListenerRegistry& hub;
};

TEST(EventListenerHub, ListenersLeavingDuringAKeySkipNoOtherAndTheLastTakesTheHubOutOfTheRegistry)
{
    FUnknown* created = ClassFactory::instance()->createObject(IUIEventListenerRegistry::iid);
    ASSERT_NE(created, nullptr);
    auto* hub = static_cast<IUIEventListenerRegistry*>(created);
    LeavingListener first(*hub);
    LeavingListener second(*hub);
    hub->addListener(&first);
    hub->addListener(&second);
    // Both listeners leave during this one key. The second departure also takes the hub out of the
    // registry while the registry is dispatching to it, so both loops have to survive losing their
    // current entry. The reference in created keeps the hub itself alive until the release below.
    EXPECT_FALSE(UEventHandlerRegistry::handler()->onKeyDown(UKeyCode('a', 0, 0)));
    EXPECT_EQ(first.keys.size(), 1u);
    EXPECT_EQ(second.keys.size(), 1u) << "the listener behind the leaving one is asked";
    EXPECT_EQ(UEventHandlerRegistry::handler(), nullptr) << "the hub left with its last listener";
    created->release();
}

TEST(EventListenerHub, MouseEventsCarryTheWindowsLastMousePointElseTheDesktopsMouse)
{
    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed(&platform);
    UController controller(UApplication::kPlugInMode);
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow);
    UPoint origin(0, 0);
    window->clientToScreen(origin);
    // A screen position 30 right of and 40 below the window's client origin, so it has to arrive
    // as (30, 40) in window coordinates wherever the window stands.
    platform.mouse = UPoint(origin.x + 30, origin.y + 40);

    IUIEventListenerRegistry* hub = UEventListenerHub::registry(true);
    Listener listener(kResultOk);
    ASSERT_EQ(hub->addListener(&listener), kResultOk);
    IUIEventHandler* registry = UEventHandlerRegistry::handler();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->onMouseDown(window, 0));
    // The attributes take over the new point. From here on the window's own point wins over the
    // platform's mouse, which hasn't moved: the second press reports (7, 9) unconverted.
    window->attributes().setObject("mouseLoc", new UPoint(7, 9), kAttributeAdopt);
    EXPECT_TRUE(registry->onMouseDown(window, 0));
    EXPECT_EQ(listener.downs, (std::vector<Point> { Point(30, 40), Point(7, 9) }));
    EXPECT_EQ(hub->removeListener(&listener), kResultOk);
}
