/*
 * Builds unit items byte by byte, decodes them and checks the events that come out, then what
 * those events do when dispatched. decoderItem() wraps a payload in an item header and
 * decodePayload() hands the item to KIV_DecodeItem::decode(), while sliderEvent() builds a slider
 * event straight from a payload. Dispatching has delayed effects: control events wait in the
 * device until onIdle() and messages wait in FMessenger until dispatchMessages(), so a test must
 * make that call before it looks at a log. Slider events also feed CapSliderMotion, which turns
 * pad readings into positions and flicks.
 */
#include "extension/device/controls/CapSliderMotion.h"
#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_CapSlider.h"
#include "extension/device/controls/KIV_CapSliderCtrl.h"
#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/device/decode/KIV_DecodeControlEvent.h"
#include "extension/device/decode/KIV_DecodeGPIOData.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/decode/KIV_DecodeMonoColorLED.h"
#include "extension/device/decode/KIV_DecodeMonoColorRingLED.h"
#include "extension/device/decode/KIV_DecodeMultiColorLED.h"
#include "extension/device/decode/KIV_DecodeRFBProtocolData.h"
#include "extension/device/controls/KIV_Fader.h"
#include "extension/device/controls/KIV_FaderCtrl.h"
#include "extension/device/controls/KIV_WheelCtrl.h"
#include "extension/device/tests/LoggingControl.h"
#include "extension/device/tests/TestUnitDevice.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/messages/IMessage.h"
#include "base/runtime/messages/IMessageReceiver.h"

#include "extension/protocol/UnitFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Quillmark;
using DecoderBytes = std::vector<uint8>;

namespace {

// A type-1 item with the payload after its 16-byte header.
DecoderBytes decoderItem(const DecoderBytes& payload)
{
    // The length is written last because it counts the header and the payload together: five
    // payload bytes give 21. Byte 9 holds the item's type.
    DecoderBytes item(16, 0);
    item[9] = UnitFrames::kItemControl;
    item.insert(item.end(), payload.begin(), payload.end());
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
    return item;
}

// The item is a local and its bytes are gone when this returns, so an event that needs payload
// bytes in dispatch(), as the framebuffer one does, must have its own copy by then. A null result
// means the item was refused.
OPtr<KIV_Decode> decodePayload(KIV_Device* device, const DecoderBytes& payload, IByteStream* stream = nullptr)
{
    const DecoderBytes item = decoderItem(payload);
    return KIV_DecodeItem::decode(device, item.data(), int32(item.size()), stream);
}

// A cap slider's payload of kind 5 (or 11 with the modifier) for area 1, element 2.
DecoderBytes sliderPayload(const DecoderBytes& readings, uint16 timeStamp, int modifier = -1)
{
    // The order is class, kind, area, element, pad count, time stamp with its high byte first,
    // readings and, for kind 11, the modifier: sliderPayload({ 0, 10, 40 }, 3, 7) gives 0, 11, 1,
    // 2, 3, 0, 3, 0, 10, 40, 7. The pad count is taken from the readings, so a payload that
    // contradicts itself has to be written out by hand.
    DecoderBytes payload { 0, uint8(modifier < 0 ? 5 : 11), 1, 2, uint8(readings.size()), uint8(timeStamp >> 8),
        uint8(timeStamp) };
    payload.insert(payload.end(), readings.begin(), readings.end());
    if (modifier >= 0)
        payload.push_back(uint8(modifier));
    return payload;
}

OPtr<KIV_DecodeCapSlider> sliderEvent(const DecoderBytes& payload)
{
    return adoptRef(new KIV_DecodeCapSlider(nullptr, 1, 2, payload.data(), int32(payload.size()), 0));
}

// What a control ran: its tag, the value and the modifier.
class DecoderTestWheel : public KIV_WheelCtrl {
public:
    explicit DecoderTestWheel(std::vector<ControlInput>& log)
        : m_log(log)
    {
    }
    void input(int32 value, uint8 modifier) override { m_log.emplace_back('W', value, modifier); }

private:
    // Held by reference, so the log must outlive the wheel and the device that keeps it.
    std::vector<ControlInput>& m_log;
};

// A unit device that takes posted messages, as the master unit does, and notes their names
// and integer attributes.
class DecoderMessageDevice : public TestUnitDevice, public IMessageReceiver {
    QM_REFCOUNT_METHODS(TestUnitDevice)
public:
    DecoderMessageDevice()
        : TestUnitDevice(KIV_Device::kMasterUnit, nullptr, 2, 32, 0x10)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMessageReceiver>(iid, this, obj))
            return kResultOk;
        return TestUnitDevice::queryInterface(iid, obj);
    }
    // Asks for a fixed list of attributes in a fixed order, so the text doesn't depend on the
    // order in which they were set. An attribute the message lacks is left out: two GPIO bytes
    // 0x12 and 0x34 give Length=2 Data1=18 Data2=52 and no Data3.
    int32 notify(IMessage* message) override
    {
        std::string text = message->getName();
        for (const char8* name : { "Length", "Data1", "Data2", "Data3", "Mode", "Flag" }) {
            int64 value = 0;
            if (message->getInt(name, &value) == kResultOk)
                text += std::string(" ") + name + "=" + std::to_string(value);
        }
        received.push_back(text);
        return kResultOk;
    }

    std::vector<std::string> received;
};

} // namespace

// Control events by kind: the payload's area, element, value and modifier; kinds 6 and on
// carry the modifier after the data.
TEST(DecodeItem, ControlEventsByKind)
{
    struct Case {
        DecoderBytes payload;
        const char* className;
        uint8 area;
        uint8 element;
        int32 value;
        uint8 modifier;
    };
    // Two-byte values have their high byte first. The rotary encoder's are signed, so FF FE is -2;
    // wheel and fader keep the low ten bits, so 0x1234 becomes 0x234 and 0xFFFF becomes 1023. A
    // kind with a modifier is the plain kind plus 6: fader 3 and 9, touch 4 and 10. A null class
    // name stands for a payload that must give no event.
    const Case cases[] = {
        { { 0, 0, 5, 7, 1 }, "KIV_DecodeSwitch", 5, 7, 1, 0 },
        { { 0, 6, 5, 7, 1, 2 }, "KIV_DecodeSwitch", 5, 7, 1, 2 },
        { { 0, 1, 1, 2, 0xFF, 0xFE }, "KIV_DecodeRotaryEncoder", 1, 2, -2, 0 },
        { { 0, 7, 1, 2, 0x00, 0x03, 9 }, "KIV_DecodeRotaryEncoder", 1, 2, 3, 9 },
        { { 0, 2, 13, 0, 0x12, 0x34 }, "KIV_DecodeJogWheel", 13, 0, 0x234, 0 },
        { { 0, 3, 4, 0, 0xFF, 0xFF }, "KIV_DecodeFader", 4, 0, 1023, 0 },
        { { 0, 9, 4, 0, 0x12, 0x34, 1 }, "KIV_DecodeFader", 4, 0, 0x234, 1 },
        { { 0, 4, 2, 3, 1 }, "KIV_DecodeTouchSens", 2, 3, 1, 0 },
        { { 0, 10, 2, 3, 0, 4 }, "KIV_DecodeTouchSens", 2, 3, 0, 4 },
        // Too short for the kind's data or modifier, unknown kinds and classes.
        { { 0, 6, 5, 7, 1 }, nullptr, 0, 0, 0, 0 },
        { { 0, 1, 1, 2, 0xFF }, nullptr, 0, 0, 0, 0 },
        { { 0, 0, 5 }, nullptr, 0, 0, 0, 0 },
        { { 0, 12, 1, 2, 0, 0, 0, 0 }, nullptr, 0, 0, 0, 0 },
        { { 4, 0, 1, 2, 0, 0, 0, 0 }, nullptr, 0, 0, 0, 0 },
    };
    for (const Case& testCase : cases) {
        OPtr<KIV_Decode> event = decodePayload(nullptr, testCase.payload);
        const std::string name = ::testing::PrintToString(testCase.payload);
        ASSERT_EQ(event != nullptr, testCase.className != nullptr) << name;
        if (!event)
            continue;
        EXPECT_STREQ(event->getClassName(), testCase.className) << name;
        auto* control = static_cast<KIV_DecodeControlEvent*>(event.get());
        EXPECT_EQ(std::make_tuple(control->areaId(), control->elementId()), std::make_tuple(testCase.area, testCase.element))
            << name;
        EXPECT_EQ(control->value(), testCase.value) << name;
        EXPECT_EQ(control->modifier(), testCase.modifier) << name;
    }
    // An item of another type.
    DecoderBytes item = decoderItem({ 0, 0, 5, 7, 1 });
    // Just the type byte changes, so nothing else can cause the refusal. The null item below
    // claims 21 bytes, the length this one has.
    item[9] = 7;
    EXPECT_FALSE(KIV_DecodeItem::decode(nullptr, item.data(), int32(item.size())));
    EXPECT_FALSE(KIV_DecodeItem::decode(nullptr, nullptr, 21));
}

// The master unit's reports: LED reports do nothing, framebuffer bytes go into the panel
// link's stream, GPIO data and the attributes are posted to the device.
TEST(DecodeItem, ReportsOfTheMasterUnit)
{
    // take() gives up the base pointer's reference and Adopt takes it over without adding another,
    // so the event is still released once.
    OPtr<KIV_DecodeMonoColorLED> mono(
        static_cast<KIV_DecodeMonoColorLED*>(decodePayload(nullptr, { 1, 0, 2, 3, 0x7F }).take()), Adopt);
    ASSERT_TRUE(mono);
    EXPECT_EQ(std::make_tuple(mono->areaId(), mono->ledId(), mono->value()), std::make_tuple(2, 3, 0x7F));
    OPtr<KIV_Decode> multi = decodePayload(nullptr, { 1, 1, 2, 3, 10, 20, 30 });
    ASSERT_TRUE(multi);
    auto* colour = static_cast<KIV_DecodeMultiColorLED*>(multi.get());
    EXPECT_EQ(std::make_tuple(colour->red(), colour->green(), colour->blue()), std::make_tuple(10, 20, 30));
    OPtr<KIV_Decode> ring = decodePayload(nullptr, { 1, 2, 2, 3, 3, 10, 11, 12 });
    ASSERT_TRUE(ring);
    EXPECT_EQ(static_cast<KIV_DecodeMonoColorRingLED*>(ring.get())->levels(), (DecoderBytes { 10, 11, 12 }));
    EXPECT_FALSE(decodePayload(nullptr, { 1, 2, 2, 3, 5, 10 })) << "a ring longer than its item";
    EXPECT_FALSE(decodePayload(nullptr, { 1, 1, 2, 3, 10, 20 }));

    OPtr<FMemoryStream> link = adoptRef(new FMemoryStream);
    OPtr<KIV_Decode> framebuffer = decodePayload(nullptr, { 2, 0, 0, 0, 'R', 'F', 'B' }, link.get());
    ASSERT_TRUE(framebuffer);
    framebuffer->dispatch();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link->getData()), size_t(link->getSize())), "RFB");
    // Without a stream the event must still be decoded, and its dispatch() must come through with
    // nowhere to write.
    decodePayload(nullptr, { 2, 0, 0, 0, 'x' })->dispatch();

    OPtr<DecoderMessageDevice> device = adoptRef(new DecoderMessageDevice);
    // The LED report comes last and posts nothing, which is why four events lead to three
    // messages.
    for (const DecoderBytes& payload : { DecoderBytes { 2, 3, 0, 0, 0x12, 0x34 }, DecoderBytes { 3, 0, 0, 0, 2 },
             DecoderBytes { 3, 1, 0, 0, 3, 1 }, DecoderBytes { 1, 0, 2, 3, 0x7F } }) {
        OPtr<KIV_Decode> event = decodePayload(device.get(), payload);
        ASSERT_TRUE(event);
        event->dispatch();
    }
    EXPECT_FALSE(decodePayload(device.get(), { 3, 1, 0, 0, 3 }));
    EXPECT_FALSE(decodePayload(device.get(), { 3, 0, 0, 0 }));
    EXPECT_FALSE(decodePayload(device.get(), { 2, 1, 0, 0 }));
    // Posted messages wait in the messenger, so received can be compared only after this call; the
    // texts come in the order of the dispatches.
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(device->received,
        (std::vector<std::string> { "MsgGPIOData Length=2 Data1=18 Data2=52", "MsgDisplayMode Mode=2",
            "MsgNumPadMode Mode=3 Flag=1" }));
}

// The pad pair around the highest reading, or none; an item too short for its pads is no
// finger.
TEST(DecodeCapSlider, ThePairOfPadsAroundThePeak)
{
    struct Case {
        const char* name;
        DecoderBytes payload;
        int32 timeStamp;
        int32 firstPad;
        int32 secondPad;
        uint8 firstReading;
        uint8 secondReading;
    };
    // The pair is the peak and its higher neighbour, listed by pad number and not by strength: in
    // 0, 30, 40, 10, 0 the peak is pad 2 and its stronger neighbour pad 1, so the pair is 1 and 2.
    // A lone pad gets -1 as its partner. With five pads announced and three readings present, even
    // the time stamp 9 is dropped and reads 0, while a complete payload of zeros keeps its time
    // stamp.
    const Case cases[] = {
        { "right neighbour higher", sliderPayload({ 0, 10, 40, 30, 0 }, 0x1234), 0x1234, 2, 3, 40, 30 },
        { "left neighbour higher", sliderPayload({ 0, 30, 40, 10, 0 }, 7), 7, 1, 2, 30, 40 },
        { "equal readings: the first pad", sliderPayload({ 50, 50, 0 }, 7), 7, 0, 1, 50, 50 },
        { "peak on the last pad", sliderPayload({ 0, 10, 90 }, 7), 7, 1, 2, 10, 90 },
        { "single pad", sliderPayload({ 80 }, 7), 7, -1, 0, 0, 80 },
        { "no finger", sliderPayload({ 0, 0, 0, 0 }, 9), 9, -1, -1, 0, 0 },
        { "no pads", sliderPayload({}, 9), 9, -1, -1, 0, 0 },
        { "fewer readings than pads", { 0, 5, 1, 2, 5, 0, 9, 90, 90, 90 }, 0, -1, -1, 0, 0 },
        { "no time stamp", { 0, 5, 1, 2, 1 }, 0, -1, -1, 0, 0 },
        { "no pad count", { 0, 5, 1, 2 }, 0, -1, -1, 0, 0 },
    };
    for (const Case& testCase : cases) {
        OPtr<KIV_DecodeCapSlider> event = sliderEvent(testCase.payload);
        EXPECT_EQ(event->timeStamp(), testCase.timeStamp) << testCase.name;
        EXPECT_EQ(std::make_tuple(event->firstPad(), event->secondPad()), std::make_tuple(testCase.firstPad, testCase.secondPad))
            << testCase.name;
        EXPECT_EQ(std::make_tuple(event->firstReading(), event->secondReading()),
            std::make_tuple(testCase.firstReading, testCase.secondReading))
            << testCase.name;
    }
    // The modifier of kind 11 follows the readings.
    OPtr<KIV_Decode> modified = decodePayload(nullptr, sliderPayload({ 0, 10, 40 }, 3, 7));
    ASSERT_TRUE(modified);
    EXPECT_EQ(static_cast<KIV_DecodeCapSlider*>(modified.get())->modifier(), 7);
    // Three readings follow the count of three, so the modifier is missing. The slider event is
    // still made, with modifier 0, whereas a switch of kind 6 without its modifier gives no event.
    OPtr<KIV_Decode> cut = decodePayload(nullptr, { 0, 11, 1, 2, 3, 0, 3, 0, 10, 40 });
    ASSERT_TRUE(cut);
    EXPECT_EQ(static_cast<KIV_DecodeCapSlider*>(cut.get())->modifier(), 0);
}

// The finger's positions between its pads while it is on the slider; when it lifts, the
// velocity over the newest entries up to one more than 100 time units back, a flick when it
// is 0.015 pad units per time unit or more.
TEST(DecodeCapSlider, MotionFollowsTheFingerAndTellsAFlick)
{
    CapSliderMotion motion;
    EXPECT_FALSE(motion.update(nullptr));
    ASSERT_TRUE(motion.update(sliderEvent(sliderPayload({ 0, 10, 40, 30, 0 }, 20)).get()));
    EXPECT_EQ(motion.gesture, CapSliderMotion::kFingerPosition);
    // The position is weighted by the two readings: pads 2 and 3 with 40 and 30 give 2 + 30 / 70,
    // about 2.43. Entry 0 is the newest, and -1 marks an entry not filled yet.
    EXPECT_NEAR(motion.positions[0], 2.0 + 30.0 / 70.0, 1e-9);
    EXPECT_EQ(motion.timeStamps[0], 20);
    EXPECT_EQ(motion.lastPeakPad, 2);
    EXPECT_EQ(motion.positions[1], -1.0);

    struct Case {
        const char* name;
        std::vector<std::pair<DecoderBytes, uint16>> touches;
        int32 gesture;
        double velocity;
    };
    // The flick goes from pad 1 at 100 to pad 3 at 150, 2 / 50 = 0.04; the lift at 300 does not
    // count as elapsed time. The slow touch goes from 2 to 2 + 10 / 200 = 2.05 in 10 units, 0.005.
    // In the third case the entry at 200 is not more than 100 back, so the one at 0 is used too: 3
    // / 250 = 0.012, below the limit, although the last two entries alone would give 0.04. One
    // entry spans no time.
    const Case cases[] = {
        { "flick", { { { 0, 50, 0, 0, 0 }, 100 }, { { 0, 0, 0, 50, 0 }, 150 } }, CapSliderMotion::kFlick, 0.04 },
        { "slow", { { { 0, 0, 50, 0, 0 }, 0 }, { { 0, 0, 190, 10, 0 }, 10 } }, CapSliderMotion::kNone, 0.0 },
        { "older than the window",
            { { { 50, 0, 0, 0, 0 }, 0 }, { { 0, 50, 0, 0, 0 }, 200 }, { { 0, 0, 0, 50, 0 }, 250 } },
            CapSliderMotion::kNone, 0.0 },
        { "one position", { { { 0, 50, 0, 0, 0 }, 100 } }, CapSliderMotion::kNone, 0.0 },
    };
    for (const Case& testCase : cases) {
        CapSliderMotion tracked;
        for (const auto& [readings, time] : testCase.touches)
            tracked.update(sliderEvent(sliderPayload(readings, time)).get());
        ASSERT_TRUE(tracked.update(sliderEvent(sliderPayload({ 0, 0, 0, 0, 0 }, 300)).get()));
        EXPECT_EQ(tracked.gesture, testCase.gesture) << testCase.name;
        EXPECT_NEAR(tracked.flickVelocity, testCase.velocity, 1e-9) << testCase.name;
        // The lift empties the history, so the next touch can't be measured against this one,
        // while the gesture and velocity stay readable.
        EXPECT_EQ(tracked.positions[0], -1.0) << testCase.name;
        EXPECT_EQ(tracked.timeStamps[0], -1) << testCase.name;
        EXPECT_EQ(tracked.lastPeakPad, -1) << testCase.name;
    }
}

// Wheel, fader and slider events find their controls through the device; what the device
// does not hold queues nothing.
TEST(DecodeDispatch, WheelFaderAndSliderEventsReachTheirControls)
{
    // Declared first, so it is destroyed after the device and the controls that hold references to
    // it.
    std::vector<ControlInput> log;
    OPtr<TestUnitDevice> device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, nullptr, 1, 64, 0x30));
    const auto receive = [&](const DecoderBytes& payload) {
        if (OPtr<KIV_Decode> event = decodePayload(device.get(), payload))
            event->dispatch();
    };
    // The same three events are sent before and after the controllers are set, so the difference
    // in the log comes from the controllers alone.
    const DecoderBytes events[] = { { 0, 2, 0, 0, 0, 5 }, { 0, 3, 4, 0, 0, 9 }, sliderPayload({ 0, 40, 30 }, 5, 3) };
    for (const DecoderBytes& payload : events)
        receive(payload);
    device->onIdle();
    EXPECT_TRUE(log.empty()) << "no controllers";

    device->setJogWheel(adoptRef(new DecoderTestWheel(log)).get());
    OPtr<KIV_FaderCtrl> faders = adoptRef(new KIV_FaderCtrl);
    faders->addFader(4, adoptRef(new LoggingControl<KIV_Fader>('F', log, nullptr, device.get(), uint8(4))).get());
    device->setFaderController(faders.get());
    OPtr<LoggingControl<KIV_CapSlider>> slider = adoptRef(new LoggingControl<KIV_CapSlider>('S', log, nullptr, device.get()));
    OPtr<KIV_Area> area = adoptRef(new KIV_Area);
    // The slider event's numbers must match this registration: area 1 in the controller, then
    // element 2 in the area.
    area->addCapSlider(2, slider.get());
    OPtr<KIV_CapSliderCtrl> sliders = adoptRef(new KIV_CapSliderCtrl);
    sliders->addArea(1, area.get());
    device->setCapSliderController(sliders.get());
    for (const DecoderBytes& payload : events)
        receive(payload);
    receive({ 0, 3, 5, 0, 0, 9 });
    device->onIdle();
    // Entries appear in the order the events arrived. Three of them also show that the events sent
    // before the controllers were set were dropped, not kept, and that area 5, which has no fader,
    // added nothing. The slider's queued value is 0; its finger position is read from motion().
    EXPECT_EQ(log, (std::vector<ControlInput> { { 'W', 5, 0 }, { 'F', 9, 0 }, { 'S', 0, 3 } }));
    const CapSliderMotion motion = slider->motion();
    EXPECT_EQ(motion.gesture, CapSliderMotion::kFingerPosition);
    EXPECT_NEAR(motion.positions[0], 1.0 + 30.0 / 70.0, 1e-9);
}
