#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/net/INetworkInterfaceSource.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/TransportClock.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"

#include "base/core/object/OPtr.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace Quillmark;

namespace {

constexpr uint64 kStayingId = 0x021122334455;
constexpr uint64 kComingId = 0x0A0B0C0D0E0F;

// Answers one interface and two interfaces in turn, as a system whose second adapter comes
// and goes; read from any thread.
class FlappingInterfaceSource : public INetworkInterfaceSource {
public:
    FlappingInterfaceSource()
    {
        m_one.add(kStayingId, 1);
        m_two.add(kStayingId, 1);
        m_two.add(kComingId, 2);
    }

    bool readInterfaces(std::vector<NetworkInterface>& records) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_both = !m_both;
        return (m_both ? m_two : m_one).readInterfaces(records);
    }

private:
    std::mutex m_lock;
    bool m_both { false };
    FixedInterfaceSource m_one;
    FixedInterfaceSource m_two;
};

class CoreThreads : public ::testing::Test {
protected:
    // The workgroup sessions' search of a free port on the made-up interfaces takes its
    // rounds quickly.
    void SetUp() override
    {
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        TransportClock::setDivisor(100);
    }
    void TearDown() override { TransportClock::setDivisor(1); }

    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
};

} // namespace

// The interface watch's first notice runs on its own thread right after the start; the
// release stops the watch before the network setup it reads goes.
TEST_F(CoreThreads, ReleaseRightAfterStartupWaitsForTheInterfaceWatch)
{
    FixedInterfaceSource source;
    source.addLoopback(kStayingId);
    KIV_DeviceManager registry(nullptr, nullptr);
    for (int round = 0; round < 20; ++round) {
        OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source));
        core->startup(nullptr, &registry);
    }
}

// Interface changes rebuild on the watch's thread while the main thread selects the
// interface: the core's lock comes before the interface list's on both.
TEST_F(CoreThreads, InterfaceChangesRaceWithSelection)
{
    FlappingInterfaceSource source;
    KIV_DeviceManager registry(nullptr, nullptr);
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
    core->startup(nullptr, &registry);
    std::atomic<bool> done { false };
    std::thread watch([&] {
        for (int change = 0; change < 200; ++change)
            NetworkSetup::onInterfaceChange(core.get());
        done = true;
    });
    while (!done) {
        core->selectInterface(kComingId);
        const std::vector<uint64> followed = core->workgroupInterfaces();
        EXPECT_FALSE(followed.empty());
        EXPECT_EQ(followed.front(), kStayingId);
    }
    watch.join();
}

// Receive threads deliver items while the main thread makes and drops devices: a device is
// never destroyed while one of its items is in its hands.
TEST_F(CoreThreads, DeliveryRacesWithRemoval)
{
    const int aliveBefore = TestUnitDevice::s_alive;
    {
        KIV_DeviceManager registry(nullptr, nullptr, TestUnitDevice::factories());
        std::atomic<bool> done { false };
        std::vector<std::thread> receivers;
        for (int thread = 0; thread < 3; ++thread) {
            receivers.emplace_back([&] {
                const uint8 item[20] {};
                while (!done) {
                    for (int32 id = 1; id <= 64; ++id)
                        registry.deliver(id, item, 20, false);
                }
            });
        }
        for (int round = 0; round < 32; ++round) {
            int32 fader = 0;
            int32 master = 0;
            registry.createDevice(KIV_Device::kFaderUnit, fader, nullptr, 64, 0x30 + round);
            registry.createDevice(KIV_Device::kMasterUnit, master, nullptr, 32, 0x10);
            registry.resumeDevice(master);
            registry.removeDevice(fader);
            registry.removeDevice(master);
        }
        registry.removeAll();
        done = true;
        for (std::thread& receiver : receivers)
            receiver.join();
    }
    EXPECT_EQ(TestUnitDevice::s_alive, aliveBefore);
}
