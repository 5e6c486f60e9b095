#pragma once

#include "dante/stack/routing/RoutingChannel.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/wrapper/CBrowseInfo.h"
#include "dante/wrapper/CNotification.h"
#include "dante/wrapper/CRequestIds.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

// One Dante device as the Dante interface object keeps it: the routing layer's handle,
// opened by name, its change callback, the refreshes of its components with their
// requests, its receive and transmit channels with what each receive channel is
// subscribed to, and the sample-rate and pull-up status it reports through conmon. Its
// events go to its listeners as (device name, type, value 1, value 2). The device's own
// lock guards its handle, channels, requests and flags against the query thread, which
// reaches it through the device list and its use count; listeners are told after the
// lock is let go, so that they may take the device list's lock. The routing layer may
// report a change from inside a call the device makes under its lock (a capabilities query
// moves it to QUERYING at once): such events wait until the thread's outermost hold of the
// lock ends, since a thread that holds the list's lock may be waiting for the device's.
namespace Dante::Routing {

// The events a device reports to its listeners.
enum DeviceEvent : std::int32_t {
    kDeviceActivated = 0,
    kDeviceQuerying = 1,
    kDeviceFailed = 2,
    kDeviceRxChannels = 3,
    kDeviceTxChannels = 4,
    kDeviceRxFlows = 5,
    kDeviceTxFlows = 6,
    kDeviceTxLabels = 7,
    kDeviceProperties = 8,
};

// Every component at once, for update and mark stale.
inline constexpr int kAllComponents = dante::DR_COMPONENT_COUNT;
inline constexpr std::size_t kSubscriptionRecords = 256;
// A conmon status body must reach its current and next value.
inline constexpr std::size_t kStatusBodyMinimum = 20;

// What a receive channel is subscribed to, resolved against the transmit device.
struct SubscriptionRecord {
    // 0 unresolved, else the transmit channel's index in its device plus 1.
    std::int32_t resolved = 0;
    std::string subscribedChannel;
    std::string subscribedDevice;
    std::string txChannelName;
    std::string txDeviceDefaultName;
};

class CDevice {
public:
    explicit CDevice(dante::dr_devices* devices);
    ~CDevice();
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    // Use count, raised and lowered only under the device-list lock.
    int acquire() { return ++m_uses; }
    int release() { return --m_uses; }
    int uses() const { return m_uses; }

    // INVALIDPARAMETER without a name, NOTINITIALISED without a device set, else the
    // routing layer's result.
    int open(const char* name);
    // Cancels every request first; NOTINITIALISED when not open.
    int close();
    void cancelAllRequests();
    int queryCapabilities();
    // Component 0 to 5, or kAllComponents for every stale one.
    int updateComponent(int component);
    void markStale(int component);
    // Refreshes a component, or, while its last refresh is still running, has that one
    // repeated when it completes.
    void refreshComponent(int component);
    int setName(std::uint16_t index, const char* name);
    // Either name null: the channel is unsubscribed.
    int setSubscription(std::uint16_t index, const char* txDevice, const char* txChannel);

    // The handle's change callback and its requests' completion.
    int deviceChanged(unsigned changes);
    void requestResponse(dante::dr_request* request, int result);
    // Resolves the receive channels subscribed to txDevice against it; INVALIDPARAMETER
    // without one.
    int updateSubscriptionsInfo(CDevice* txDevice);

    // Conmon status bodies (types 0x80 and 0x84): INVALIDDATA for a body under 20 bytes;
    // nothing stored when it lists no value.
    int readSampleRateStatus(const std::uint8_t* body, std::size_t size);
    int readPullUpStatus(const std::uint8_t* body, std::size_t size);

    CNotification& listeners() { return m_listeners; }
    std::recursive_mutex& lock() { return m_lock; }

    const std::string& name() const { return m_name; }
    dante::dr_device* handle() const { return m_handle; }
    dante::dr_device_state state() const;
    int lastState() const { return m_lastState; }
    std::time_t queryingSince() const { return m_queryingSince; }
    std::uint16_t rxCount() const { return m_rxCount; }
    std::uint16_t txCount() const { return m_txCount; }
    dante::dr_rxchannel* rxChannel(std::uint16_t index) const;
    dante::dr_txchannel* txChannel(std::uint16_t index) const;
    // Null beyond the records.
    const SubscriptionRecord* subscription(std::uint16_t index) const;
    const std::vector<std::uint32_t>& addresses() const { return m_addresses; }
    std::uint32_t sampleRate() const { return m_sampleRate; }
    std::uint32_t nextSampleRate() const { return m_nextSampleRate; }
    std::uint32_t pullUp() const { return m_pullUp; }
    std::size_t outstandingRequests() const { return m_requests.used(); }

    Browsing::CBrowseInfo& browseInfo() { return m_browseInfo; }
    const Browsing::CBrowseInfo& browseInfo() const { return m_browseInfo; }
    int browsedChannels = 0;
    bool announced = false;
    bool deferredAnnouncement = false;

private:
    static void changedCallback(dante::dr_device* device, unsigned changes);
    static void requestCallback(dante::dr_device* device, dante::dr_request* request, dante::aud_error_t result);
    int startComponent(int component);
    int buildChannels();
    void readAddresses();
    // Holds the device's lock; the outermost hold tells the listeners the events queued
    // meanwhile once it has let the lock go.
    class Hold {
    public:
        explicit Hold(CDevice& device);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CDevice& m_device;
    };
    struct Event {
        std::int32_t type;
        std::int64_t value1;
        std::int64_t value2;
    };
    // Under a hold: the event for the listeners once the outermost hold ends.
    void queue(std::int32_t type, std::int64_t value1, std::int64_t value2);
    // Takes a request entry; null (NOBUFS) when none is free.
    dante::dr_request** takeRequest(std::int32_t description);

    std::atomic<int> m_uses { 0 };
    dante::dr_devices* m_devices;
    dante::dr_device* m_handle = nullptr;
    std::string m_name;
    CRequestIds<dante::dr_request> m_requests;
    std::vector<std::uint32_t> m_addresses;
    std::uint16_t m_rxCount = 0;
    std::uint16_t m_txCount = 0;
    std::vector<SubscriptionRecord> m_subscriptions;
    Browsing::CBrowseInfo m_browseInfo;
    std::uint32_t m_sampleRate = 0;
    std::uint32_t m_nextSampleRate = 0;
    std::uint32_t m_pullUp = 0;
    mutable std::recursive_mutex m_lock;
    // The holds of m_lock and the events they queued, both changed under it.
    int m_holds = 0;
    std::vector<Event> m_queued;
    int m_lastState = dante::DR_DEVICE_STATE_RESOLVING;
    std::time_t m_queryingSince = 0;
    CNotification m_listeners;
    bool m_repeat[dante::DR_COMPONENT_COUNT] = {};
};

} // namespace Dante::Routing
