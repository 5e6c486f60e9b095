#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_CapSlider.h"
#include "extension/device/controls/KIV_CapSliderCtrl.h"
#include "extension/device/controls/KIV_Command.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/tests/TestUnitDevice.h"

#include "base/core/object/OPtr.h"

#include "extension/protocol/UnitFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

// A control that folds its events as a motor fader does, keeping the last position it was
// set to.
class LastPositionFader : public KIV_Command {
public:
    Coalescing coalescing() const override { return Coalescing::kNewestPosition; }
    void input(int32 value, uint8) override
    {
        last = value;
        ++sets;
    }

    int32 last { -1 };
    int sets { 0 };
};

} // namespace

// A receive thread queues while the main thread runs the queue: every position is either
// folded into a newer one or run, and the last one run is the last one queued.
TEST(DeviceQueueThreads, ARunningQueueTakesEventsFromAReceiveThread)
{
    constexpr int32 kPositions = 20000;
    OPtr<LastPositionFader> fader = adoptRef(new LastPositionFader);
    OPtr<TestUnitDevice> device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, nullptr, 1, 64, 0x30));
    std::atomic<bool> done { false };
    std::thread receiver([&] {
        for (int32 position = 0; position < kPositions; ++position)
            device->queueControlEvent(fader.get(), position, 0);
        done = true;
    });
    while (!done)
        device->onIdle();
    receiver.join();
    device->onIdle();
    EXPECT_EQ(fader->last, kPositions - 1);
    EXPECT_LE(fader->sets, kPositions);
    EXPECT_GE(fader->sets, 1);
}

namespace {

// A cap slider whose input reads its slide tracking, as a real one does on the main thread.
class ReadingSlider : public KIV_CapSlider {
public:
    using KIV_CapSlider::KIV_CapSlider;
    void input(int32, uint8) override { gesture = motion().gesture; }

    int32 gesture { -1 };
};

// A cap slider's item for area 1, element 2, with the finger between pads 1 and 2 or lifted.
std::vector<uint8> threadSliderItem(bool finger, uint16 time)
{
    std::vector<uint8> item(16, 0);
    item[9] = UnitFrames::kItemControl;
    const std::vector<uint8> payload { 0, 5, 1, 2, 3, uint8(time >> 8), uint8(time), 0, uint8(finger ? 90 : 0),
        uint8(finger ? 40 : 0) };
    item.insert(item.end(), payload.begin(), payload.end());
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
    return item;
}

} // namespace

// A receive thread decodes slider items, updating the slider's tracking and queueing it,
// while the main thread runs the queue, whose input reads the tracking, and replaces the
// controller now and then.
TEST(DeviceQueueThreads, SliderTrackingIsReadWhileAReceiveThreadWritesIt)
{
    constexpr int kItems = 20000;
    OPtr<TestUnitDevice> device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, nullptr, 1, 64, 0x30));
    OPtr<ReadingSlider> slider = adoptRef(new ReadingSlider(nullptr, device.get()));
    OPtr<KIV_Area> area = adoptRef(new KIV_Area);
    area->addCapSlider(2, slider.get());
    OPtr<KIV_CapSliderCtrl> sliders = adoptRef(new KIV_CapSliderCtrl);
    sliders->addArea(1, area.get());
    device->setCapSliderController(sliders.get());
    std::atomic<bool> done { false };
    std::thread receiver([&] {
        for (int index = 0; index < kItems; ++index) {
            const std::vector<uint8> item = threadSliderItem(index % 4 != 3, uint16(index));
            if (OPtr<KIV_Decode> event = KIV_DecodeItem::decode(device.get(), item.data(), int32(item.size())))
                event->dispatch();
        }
        done = true;
    });
    for (int pass = 0; !done; ++pass) {
        device->onIdle();
        device->setCapSliderController(pass % 2 ? sliders.get() : nullptr);
    }
    receiver.join();
    device->setCapSliderController(sliders.get());
    for (bool finger : { true, false }) {
        const std::vector<uint8> item = threadSliderItem(finger, 0);
        KIV_DecodeItem::decode(device.get(), item.data(), int32(item.size()))->dispatch();
        device->onIdle();
        EXPECT_EQ(slider->gesture, finger ? CapSliderMotion::kFingerPosition : CapSliderMotion::kNone);
    }
}
