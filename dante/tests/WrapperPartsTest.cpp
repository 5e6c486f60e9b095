// The parts of the Dante wrapper that need no services: the request table, the status
// readers, the listener list, a device's events, the conmon wrapper's refusals and the
// device tracking of the interface object.
#include "dante/stack/io/Address.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/support/Bytes.h"
#include "dante/tests/FakeDnsSd.h"
#include "dante/wrapper/CConMonBase.h"
#include "dante/wrapper/CDanteInterface.h"
#include "dante/wrapper/CDevice.h"
#include "dante/wrapper/CNotification.h"
#include "dante/wrapper/CRequestIds.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace dante;

namespace {

TEST(WrapperParts, TheRequestTableHoldsOneHundredTwentyEightRequests)
{
    Dante::CRequestIds<dr_request> table;
    std::vector<dr_request**> places;
    for (std::size_t i = 0; i < Dante::kRequestIds; ++i) {
        places.push_back(table.take(static_cast<std::int32_t>(i % 6)));
        ASSERT_NE(places.back(), nullptr);
    }
    EXPECT_EQ(table.take(7), nullptr) << "the 129th: NOBUFS";
    dr_request request {};
    *places[5] = &request;
    EXPECT_EQ(table.descriptionOf(&request), 5) << "by the handle";
    EXPECT_EQ(table.descriptionOf(places[4]), 4) << "by the place";
    EXPECT_EQ(table.descriptionOf(nullptr), Dante::kNoDescription);
    EXPECT_TRUE(table.release(&request));
    EXPECT_FALSE(table.release(&request));
    EXPECT_EQ(table.take(11), places[5]) << "the first free entry";
}

TEST(WrapperParts, StatusBodiesShorterThanTwentyBytesAreRefused)
{
    Dante::Routing::CDevice device(nullptr);
    std::vector<std::uint8_t> body(20, 0);
    aud_write_be16(body.data() + 10, 2);
    aud_write_be32(body.data() + 12, 48000);
    aud_write_be32(body.data() + 16, 96000);
    EXPECT_EQ(device.readSampleRateStatus(body.data(), 19), AUD_ERR_INVALIDDATA);
    EXPECT_EQ(device.sampleRate(), 0u);
    EXPECT_EQ(device.readSampleRateStatus(body.data(), body.size()), AUD_SUCCESS);
    EXPECT_EQ(device.sampleRate(), 48000u);
    EXPECT_EQ(device.nextSampleRate(), 96000u);
    aud_write_be16(body.data() + 10, 0);
    aud_write_be32(body.data() + 12, 44100);
    EXPECT_EQ(device.readPullUpStatus(body.data(), body.size()), AUD_SUCCESS);
    EXPECT_EQ(device.pullUp(), 0u) << "no value listed";
    EXPECT_EQ(device.open(nullptr), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(device.open("dev"), AUD_ERR_NOTINITIALISED) << "no device set";
    EXPECT_EQ(device.close(), AUD_ERR_NOTINITIALISED);
}

class CountingListener : public Dante::INotification {
public:
    void notify(const char*, std::int32_t, std::int64_t, std::int64_t) override { ++calls; }
    int calls = 0;
};

// Records each event a device tells and whether another thread could take the device's
// lock meanwhile: a listener may take the device list's lock, which a thread that waits for
// the device's lock may hold.
class LockProbeListener : public Dante::INotification {
public:
    explicit LockProbeListener(Dante::Routing::CDevice& device)
        : m_device(device)
    {
    }
    void notify(const char*, std::int32_t code, std::int64_t, std::int64_t) override
    {
        bool free = false;
        std::thread probe([&] {
            free = m_device.lock().try_lock();
            if (free)
                m_device.lock().unlock();
        });
        probe.join();
        events.push_back({ code, free });
    }
    std::vector<std::pair<std::int32_t, bool>> events;

private:
    Dante::Routing::CDevice& m_device;
};

TEST(WrapperParts, AStateTheRoutingLayerSetsInsideTheDevicesCallIsToldOutsideItsLock)
{
    // Opened by name, the device's address lookup starts and never answers.
    fake::FakeDnsSd dnssd;
    aud_env* env = nullptr;
    ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
    dr_devices* devices = nullptr;
    ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
    {
        Dante::Routing::CDevice device(devices);
        ASSERT_EQ(device.open("Stage-Box"), AUD_SUCCESS);
        LockProbeListener listener(device);
        device.listeners().add(&listener);
        // Resolved at a loopback address: the device's capabilities query, made under its
        // lock, moves the routing layer's device to QUERYING at once.
        dr_device* handle = device.handle();
        handle->addressCount = 1;
        handle->addresses[0].valid = true;
        aud_sockaddr_from_address(&handle->addresses[0].address, htonl(INADDR_LOOPBACK), DR_DEFAULT_PORT);
        dr_device_set_state(handle, DR_DEVICE_STATE_RESOLVED, AUD_SUCCESS, nullptr);
        EXPECT_EQ(device.state(), DR_DEVICE_STATE_QUERYING);
        EXPECT_EQ(device.lastState(), DR_DEVICE_STATE_QUERYING) << "the later change is the last state";
        using Event = std::pair<std::int32_t, bool>;
        EXPECT_EQ(listener.events, (std::vector<Event> { { Dante::Routing::kDeviceQuerying, true } }));
        // A failure comes the same way, from a change the routing layer raises itself.
        dr_device_set_state(handle, DR_DEVICE_STATE_ERROR, AUD_ERR_TIMEDOUT, "no answer");
        EXPECT_EQ(listener.events.back(), (Event { Dante::Routing::kDeviceFailed, true }));
        device.close();
    }
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
    aud_env_release(env);
}

TEST(WrapperParts, AListenerIsListedOnce)
{
    Dante::CNotification list;
    CountingListener listener;
    EXPECT_TRUE(list.add(&listener));
    EXPECT_FALSE(list.add(&listener));
    EXPECT_FALSE(list.add(nullptr));
    list.notify("dev", Dante::kDeviceActive, 1, 2);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(list.remove(&listener));
    EXPECT_FALSE(list.remove(&listener));
}

TEST(WrapperParts, TheConmonWrapperRefusesBeforeItSends)
{
    aud_env env {};
    Dante::ConMon::CConMonBase conmon;
    EXPECT_EQ(conmon.subscribe("dev"), AUD_ERR_NOTINITIALISED) << "no client";
    ASSERT_EQ(conmon.start(&env), AUD_SUCCESS);
    EXPECT_EQ(conmon.subscribe(nullptr), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(conmon.sendRequest("dev", 0x40), AUD_ERR_NOTSUPPORTED);
}

// The interface object's device tracking, fed browse changes by hand: its routing set and
// browse run on the DNS-SD stand-in (browsing interface 1), its conmon client has no
// server and is told it connected.
class TrackedDante : public Dante::CDanteInterface {
public:
    using CDanteBase::connectResponse;
    using CDanteBase::findDevice;
    using CDanteBase::nodeChanged;

    static constexpr int kBrowsedInterface = 1;

    void startParts()
    {
        ASSERT_EQ(Dante::Routing::CDevicesBase::start(m_env), AUD_SUCCESS);
        ASSERT_EQ(Dante::ConMon::CConMonBase::start(m_env), AUD_SUCCESS);
        ASSERT_EQ(Dante::Browsing::CBrowseBase::start(m_env), AUD_SUCCESS);
        int interfaces[] = { kBrowsedInterface };
        setInterfaces(interfaces, 1);
        ASSERT_EQ(startBrowsing(), AUD_SUCCESS);
    }
};

struct Told {
    std::string name;
    std::int32_t code;
    std::int64_t value;
    bool operator==(const Told&) const = default;
};

class TellingListener : public Dante::INotification {
public:
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t) override
    {
        told.push_back({ text ? text : "", code, value1 });
    }
    std::vector<Told> told;
};

class DeviceTracking : public testing::Test {
protected:
    void SetUp() override
    {
        dante.startParts();
        dante.addListener(&listener);
        std::strcpy(node.name, "Box");
        std::strcpy(node.hostLabel, "Box");
    }
    void changed(int change)
    {
        db_node changedNode {};
        changedNode.kind = DB_NODE_DEVICE;
        changedNode.device = &node;
        dante.nodeChanged(&changedNode, change);
    }
    // The routing layer reports the device ACTIVE (with no channels).
    void activate()
    {
        Dante::Routing::CDevice* device = dante.findDevice(node.name);
        ASSERT_NE(device, nullptr);
        dr_device_set_state(device->handle(), DR_DEVICE_STATE_ACTIVE, AUD_SUCCESS, nullptr);
        ASSERT_TRUE(dante.isDeviceActive(node.name));
    }
    // Its media advert on the browsed network, from a device of another maker by default.
    void advertiseMedia(const char* routerInfo = "Stage router")
    {
        node.presence.slot[0] = DB_TYPE_MEDIA_DEVICE;
        node.presence.all = DB_TYPE_MEDIA_DEVICE;
        std::strcpy(node.media.routerInfo, routerInfo);
    }

    fake::FakeDnsSd dnssd;
    TrackedDante dante;
    TellingListener listener;
    db_browse_device node {};
};

// A device that went ACTIVE before it was classified and before conmon connected is
// announced by the browse change that classifies it: conmon's connection passes it by.
TEST_F(DeviceTracking, AnUnclassifiedDeviceIsAnnouncedWhenItsAdvertClassifiesIt)
{
    changed(DB_NODE_ADDED);
    activate();
    EXPECT_EQ(dante.connectResponse(AUD_SUCCESS), AUD_SUCCESS);
    ASSERT_TRUE(dante.connected());
    EXPECT_TRUE(listener.told.empty()) << "kind 0 is not announced";
    changed(DB_NODE_MODIFIED);
    EXPECT_TRUE(listener.told.empty()) << "nor by a change that leaves it unclassified";

    advertiseMedia();
    changed(DB_NODE_MODIFIED);
    EXPECT_EQ(dante.getDeviceKind("Box"), Dante::Browsing::kKindOther);
    EXPECT_EQ(listener.told, (std::vector<Told> { { "Box", Dante::kDeviceActive, Dante::Browsing::kKindOther } }));
    changed(DB_NODE_MODIFIED);
    EXPECT_EQ(listener.told.size(), 1u) << "announced once";
}

// A virtual soundcard that went ACTIVE before conmon connected is announced once, on the
// connection, and its going is told.
TEST_F(DeviceTracking, AVirtualSoundcardAnnouncedOnTheConnectionIsToldGone)
{
    advertiseMedia("Dante Virtual Soundcard");
    changed(DB_NODE_ADDED);
    activate();
    EXPECT_TRUE(listener.told.empty()) << "deferred until conmon connects";
    EXPECT_EQ(dante.connectResponse(AUD_SUCCESS), AUD_SUCCESS);
    ASSERT_EQ(listener.told.size(), 1u);
    EXPECT_EQ(listener.told[0].code, Dante::kDeviceActive);
    changed(DB_NODE_REMOVED);
    ASSERT_EQ(listener.told.size(), 2u);
    EXPECT_EQ(listener.told[1], (Told { "Box", Dante::kDeviceRemoved, 0 }));
}

// A changed advert of an active device has the DNS-SD library check its records again;
// one of a device not yet active does not.
TEST_F(DeviceTracking, AChangedAdvertOfAnActiveDeviceIsReconfirmed)
{
    advertiseMedia();
    changed(DB_NODE_ADDED);
    changed(DB_NODE_MODIFIED);
    EXPECT_TRUE(dnssd.reconfirmed().empty());

    activate();
    changed(DB_NODE_MODIFIED);
    ASSERT_EQ(dnssd.reconfirmed().size(), 1u);
    const fake::DnsSdRequest& reconfirmed = dnssd.reconfirmed().front();
    EXPECT_EQ(reconfirmed.interfaceIndex, static_cast<std::uint32_t>(TrackedDante::kBrowsedInterface));
    EXPECT_EQ(reconfirmed.name, "_netaudio-arc._udp.local.");
}

} // namespace
