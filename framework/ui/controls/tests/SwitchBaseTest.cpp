/*
 * Tests the switch control: what a click, a held button or a key does to its value, and what the
 * value's target is told about it. A click runs a loop inside onMouseDown, so the release is
 * scripted beforehand by event number, and the recording target collects the values in the order
 * they arrive. That order separates kinds which end on the same value, such as a push that reports
 * 1 and 0 and a button that reports just the 1. Commands and posted messages take effect later, so
 * those tests deliver messages before they look.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/tests/CommandTestSupport.h"
#include "ui/controls/ControlServices.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/input/UKeyCode.h"

#include <string>

namespace Quillmark::ControlTests {
namespace {

using Switch = USwitchBase;

struct SwitchBase : ControlFixture {
    // A switch of the style on value 0..max at (10, 10) in the window, 40 x 20.
    Switch* make(int32 style, int32 minimum = 0, int32 maximum = 1)
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(minimum, maximum));
        // The fixture's target hears about changes of this value under tag 1; some tests put a
        // target of their own in its place.
        value->setTarget(&target, 1, false);
        return show(adoptRef(new Switch(URect(10, 10, 50, 30), value.get(), nullptr, style)));
    }
    // A press at (20, 20) in the window, released at the event given at the point given.
    bool click(Switch& control, int32 releaseAt, Point releasePoint = Point(20, 20))
    {
        // The window point 20, 20 is the client point 10, 10 used below, as the switch sits at 10,
        // 10.
        mouse(20, 20, IViewEventController::kPrimaryButton);
        // The button stays down for the events before releaseAt, so click(control, 3) gives the
        // loop two events with the button held.
        script = [=, this](int32 event) {
            if (event >= releaseAt)
                mouse(releasePoint.x, releasePoint.y, 0);
        };
        eventCount = 0;
        UPoint p(10, 10);
        bool handled = control.onMouseDown(p);
        script = nullptr;
        return handled;
    }
    RecordingTarget target;
};

TEST_F(SwitchBase, ClicksActByKind)
{
    struct Case {
        const char* name;
        int32 style;
        int32 minimum, maximum, start;
        Point release;
        // The values the target hears, in order; after is the value left at the end and handled is
        // the answer of onMouseDown.
        std::vector<int32> told;
        int32 after;
        bool handled;
    };
    const Point inside(20, 20), outside(200, 200);
    // An outside release cancels a plain push, so nothing is told. With kImmediate the switch acts
    // at the press, and the same release still gives 1, 0.
    const Case cases[] = {
        { "push released outside", Switch::kPush, 0, 1, 0, outside, {}, 0, true },
        { "push released inside", Switch::kPush, 0, 1, 0, inside, { 1, 0 }, 0, true },
        { "button releases silently", Switch::kButton, 0, 1, 0, inside, { 1 }, 0, true },
        { "onoff on", Switch::kOnOff, 0, 1, 0, inside, { 1 }, 1, true },
        { "onoff off", Switch::kOnOff, 0, 1, 1, inside, { 0 }, 0, true },
        { "on", Switch::kOn, 0, 1, 0, inside, { 1 }, 1, true },
        { "off", Switch::kOff, 0, 1, 1, inside, { 0 }, 0, true },
        { "increment wraps 1 -> 0", Switch::kIncrement, 0, 1, 1, inside, { 0 }, 0, true },
        { "increment steps", Switch::kIncrement, 0, 1, 0, inside, { 1 }, 1, true },
        { "multiple steps", Switch::kMultiple, 0, 3, 2, inside, { 3 }, 3, true },
        { "multiple wraps", Switch::kMultiple, 0, 3, 3, inside, { 0 }, 0, true },
        { "multiple 0..1 acts as push", Switch::kMultiple, 0, 1, 0, inside, { 1, 0 }, 0, true },
        { "clickthrough acts and passes the click on", Switch::kPush | Switch::kClickThrough, 0, 1, 0, inside, { 1, 0 },
            0, false },
        { "immediate", Switch::kPush | Switch::kImmediate, 0, 1, 0, outside, { 1, 0 }, 0, true },
        { "kind above 11 as push", 12, 0, 1, 0, outside, {}, 0, true },
    };
    for (const Case& c : cases) {
        Switch* control = make(c.style, c.minimum, c.maximum);
        control->getValueObject()->setValue(c.start);
        // Cleared after the start value is set, so that the list holds what the click causes and
        // nothing from the set-up.
        target.values.clear();
        EXPECT_EQ(click(*control, 3, c.release), c.handled) << c.name;
        EXPECT_EQ(target.values, c.told) << c.name;
        EXPECT_EQ(control->getValue(), c.after) << c.name;
        EXPECT_FALSE(control->hasFlags(UView::kPressed)) << c.name;
        // The next switch takes the same place in the window, so this one has to go first.
        shown.window->removeAll();
    }
}

TEST_F(SwitchBase, ADisabledValueSwallowsClicksAndKeys)
{
    Switch* control = make(Switch::kOnOff);
    control->getValueObject()->setEnabled(false);
    // The click counts as handled although nothing happens, so it is not passed on.
    EXPECT_TRUE(click(*control, 1));
    EXPECT_TRUE(control->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
    EXPECT_TRUE(target.values.empty());
}

TEST_F(SwitchBase, ARepeatSwitchRepeatsAfter650MsAndThenEvery50Ms)
{
    Switch* control = make(Switch::kRepeat);
    std::vector<int32> times;
    int32 start = clock.now;
    struct TimeTarget : CmObject {
        void notify(CmObject* changed, int32) override
        {
            // Changes back to the minimum between the repeats are left out, so the list holds one
            // time per repeat.
            if (static_cast<UValue*>(changed)->getValue() == 1)
                times->push_back(*now - start);
        }
        std::vector<int32>* times;
        int32* now;
        int32 start;
    } timing;
    timing.times = &times;
    timing.now = &clock.now;
    timing.start = start;
    control->getValueObject()->setTarget(&timing, 0, false);
    click(*control, 1000);
    // The clock moves 1 ms per event; a repeat comes once more than the delay has passed.
    EXPECT_EQ(times, (std::vector<int32> { 0, 651, 702, 753, 804, 855, 906, 957 }));
    EXPECT_EQ(control->getValue(), 0);
}

TEST_F(SwitchBase, FireCommandPerformsTheCommandOncePerClickAndResetsTheValue)
{
    OPtr<CommandTests::RecordingHandler> handler = adoptRef(new CommandTests::RecordingHandler);
    // The handler answers 1 for Copy and records what it is asked in seen.
    handler->answers = { { "Copy", 1 } };
    GCommandManager::instance()->addHandler(handler.get());
    Switch* control = make(Switch::kPush | Switch::kFireCommand);
    control->attributes().setString("commandCategory", "Edit", false);
    control->attributes().setString("commandName", "Copy", false);
    click(*control, 2);
    EXPECT_EQ(target.values, (std::vector<int32> { 1 })) << "release does not set the minimum";
    EXPECT_EQ(control->getValue(), 1);
    deliver();
    EXPECT_EQ(control->getValue(), 0) << "back at 0 after the deferred change";
    EXPECT_EQ(target.values.size(), 1U) << "the reset is silent";
    // A second round of delivery shows that the command does not run again.
    deliver();
    EXPECT_EQ(handler->seen, (std::vector<std::string> { "Interpret:Copy" })) << "performed once";
    // The command manager is a shared instance, so the handler is taken out before its last local
    // reference goes.
    GCommandManager::instance()->removeHandler(handler.get());
}

TEST_F(SwitchBase, TheFrameModelFollowsKindValueAndPointer)
{
    struct Case {
        const char* name;
        int32 style;
        int32 minimum, maximum, value;
        bool pressed, hovered;
        int32 states, frames, number;
    };
    // The frame number is state * frames per state + look, with look 0 for up, 1 for pressed and 2
    // for hovered. A hovered rollover switch that is on gives 1 * 3 + 2 = 5; value 5 in the range
    // 2 to 5 is state 3, so 3 * 2 = 6. kInvert swaps the two on/off states. A minimum above the
    // maximum leaves one state and frame 0.
    const Case cases[] = {
        { "push up", Switch::kPush, 0, 1, 0, false, false, 1, 2, 0 },
        { "push held", Switch::kPush, 0, 1, 0, true, false, 1, 2, 1 },
        { "push on shows held", Switch::kPush, 0, 1, 1, false, false, 1, 2, 1 },
        { "onoff off", Switch::kOnOff, 0, 1, 0, false, false, 2, 2, 0 },
        { "onoff off pressed", Switch::kOnOff, 0, 1, 0, true, false, 2, 2, 1 },
        { "onoff on", Switch::kOnOff, 0, 1, 1, false, false, 2, 2, 2 },
        { "onoff on pressed", Switch::kOnOff, 0, 1, 1, true, false, 2, 2, 3 },
        { "onoff rollover on hovered", Switch::kOnOff | Switch::kRollover, 0, 1, 1, false, true, 2, 3, 5 },
        { "onoff invert on", Switch::kOnOff | Switch::kInvert, 0, 1, 1, false, false, 2, 2, 0 },
        { "onoff invert off", Switch::kOnOff | Switch::kInvert, 0, 1, 0, false, false, 2, 2, 2 },
        { "multiple 3", Switch::kMultiple, 2, 5, 5, false, false, 4, 2, 6 },
        { "multiple min above max", Switch::kMultiple, 5, 2, 9, false, false, 1, 2, 0 },
    };
    for (const Case& c : cases) {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
        // The range goes in before the value, since values such as 5 lie outside the 0 to 1 the
        // object starts with.
        value->setMin(c.minimum);
        value->setMax(c.maximum);
        value->setValue(c.value);
        OPtr<Switch> control = adoptRef(new Switch(URect(0, 0, 10, 10), value.get(), nullptr, c.style));
        control->setFlags(UView::kPressed, c.pressed);
        control->setFlags(UView::kMouseOver, c.hovered);
        EXPECT_EQ(control->getStateCount(), c.states) << c.name;
        EXPECT_EQ(control->getFramesPerState(), c.frames) << c.name;
        EXPECT_EQ(control->getFrameNumber(), c.number) << c.name;
        EXPECT_EQ(control->getFrameHeight(), 10) << c.name << ": without image the view's height";
    }
}

TEST_F(SwitchBase, ReturnActsAsAPressHeldFor130Ms)
{
    Switch* push = make(Switch::kPush);
    int32 start = clock.now;
    EXPECT_TRUE(push->onKeyDown(UKeyCode(0, UKeyCode::kEnterKey, 0)));
    EXPECT_EQ(target.values, (std::vector<int32> { 1, 0 }));
    // The 130 ms pass on the simulated clock within onKeyDown, between the 1 and the 0.
    EXPECT_EQ(clock.now - start, Switch::kKeyPressTime);
    EXPECT_FALSE(push->onKeyDown(UKeyCode(0, UKeyCode::kSpaceKey, 0)));

    Switch* notify = make(Switch::kNotify);
    start = clock.now;
    EXPECT_TRUE(notify->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
    // This kind sends its target a message at the press instead of relying on a change of the
    // value.
    EXPECT_EQ(target.messages, (std::vector<std::string> { Switch::kMouseDownMessage }));
    EXPECT_EQ(clock.now - start, Switch::kKeyPressTime) << "the pressed look stays 130 ms";
}

TEST_F(SwitchBase, OnOffClicksFireTheSwitchEventsBeforeTheChange)
{
    // Static, so that the lambda below can reach it without a capture.
    static std::vector<std::string>* log;
    std::vector<std::string> events;
    log = &events;
    ControlServices::setViewEventFirer([](UView& view, int32 event) {
        log->push_back(std::to_string(event) + " at " + std::to_string(static_cast<Switch&>(view).getValue()));
    });
    Switch* control = make(Switch::kOnOff);
    click(*control, 1);
    click(*control, 1);
    // Taken out before events goes out of scope, as log points to that local vector.
    ControlServices::setViewEventFirer(nullptr);
    // The number after "at" is the value at the time of the event: still 0 when switching on and
    // still 1 when switching off.
    EXPECT_EQ(events, (std::vector<std::string> { "4 at 0", "5 at 1" }));
}

TEST_F(SwitchBase, APostedMouseDownMessageKeepsTheSwitchAliveUntilDelivered)
{
    Switch* control = make(Switch::kPostMessage | Switch::kImmediate);
    struct Receiver : CmObject {
        int32 handleMessage(FMessage& message) override
        {
            // The handler follows the sender's pointer, so the message has to hold the switch
            // although the window has dropped it by then.
            auto* sender = static_cast<Switch*>(message.getObject("Control"));
            tag = message.getInt("Tag");
            kind = sender ? sender->getKind() : -1;
            return 1;
        }
        // Neither the tag 9 nor a kind is -1, so a message that does not arrive shows up as a
        // mismatch.
        int64 tag = -1;
        int32 kind = -1;
    } receiver;
    control->getValueObject()->setTarget(&receiver, 9, false);
    EXPECT_TRUE(click(*control, 1));
    shown.window->removeAll(); // the switch goes before the message is delivered
    FMessenger::instance()->dispatchMessages();
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(receiver.tag, 9);
    EXPECT_EQ(receiver.kind, Switch::kPostMessage);
}

TEST_F(SwitchBase, OffOnRemoveSetsTheMinimumSilently)
{
    Switch* control = make(Switch::kOnOff | Switch::kOffOnRemove | Switch::kRollover);
    control->getValueObject()->setValue(1);
    // Hover is set beforehand, to show that removal clears it together with the value.
    control->setMouseOver(true);
    shown.window->removeSubview(control); // the window's reference comes back here
    EXPECT_EQ(control->getValue(), 0);
    EXPECT_FALSE(control->hasFlags(UView::kMouseOver));
    EXPECT_TRUE(target.values.empty());
    control->release();
}

} // namespace
} // namespace Quillmark::ControlTests
