#include "extension/device/KIV_Command.h"
#include "extension/device/tests/TestUnitDevice.h"

#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace Quillmark;

namespace {

// A motor fader, by its class name, keeping the last position it was set to.
class LastPositionFader : public KIV_Command {
public:
    bool isTypeOf(const char8* name, bool askBaseClass) const override
    {
        return (askBaseClass && std::strcmp(name, "KIV_Fader") == 0) || KIV_Command::isTypeOf(name, askBaseClass);
    }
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
