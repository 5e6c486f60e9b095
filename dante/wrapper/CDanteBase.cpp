/*
 * Joins browsing, routing, conmon and the CMM client into one device list and one stream of
 * listener events. Browse nodes add, reclassify and remove devices, routing notifications report
 * their activation, and monitoring messages refresh or reopen them. A device is announced once it
 * is active, classified and conmon is connected; until then the announcement is deferred.
 * m_deviceLock guards the list, and a use count taken under it keeps a device alive after the lock
 * is let go. The device's own lock guards its announcement flags and channel count.
 */
#include "dante/wrapper/CDanteBase.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/support/Bytes.h"
#include "dante/wrapper/WrapperTime.h"

#include <algorithm>
#include <ctime>
#include <strings.h>

namespace Dante {
namespace {

using namespace dante;
using Routing::CDevice;

// Monitoring message types of the vendor bodies.
enum : std::uint16_t {
    kMonitorSampleRate = 0x80,
    kMonitorPullUp = 0x84,
    kMonitorRxCount = 0x100,
    kMonitorTxChannels = 0x101,
    kMonitorRxChannels = 0x102,
    kMonitorTxLabels = 0x103,
    kMonitorTxFlows = 0x104,
    kMonitorRxFlows = 0x105,
};
constexpr std::uint16_t kRxCountOldVersion = 0x0608;
// The type is the two bytes at offset 2, so a body needs 4 bytes to hold it; the receive count
// sits at offset 14 and needs 16.
constexpr std::size_t kVendorTypeEnd = 4;
constexpr std::size_t kRxCountEnd = 16;

bool isActive(const CDevice* device)
{
    return device->state() == DR_DEVICE_STATE_ACTIVE;
}

// Keeps a device found under the list's lock while the lock is let go.
class DeviceUse {
public:
    // The caller already holds a use from its locked lookup and drops it once this object has its
    // own. The count goes 1, 2, 1 and does not touch zero on the way.
    DeviceUse(std::recursive_mutex& lock, CDevice* device)
        : m_lock(lock)
        , m_device(device)
    {
        if (m_device)
            m_device->acquire();
    }
    ~DeviceUse()
    {
        if (!m_device)
            return;
        // removeDevice reads the count under this lock, so the release is made under it too.
        std::lock_guard guard(m_lock);
        m_device->release();
    }
    DeviceUse(const DeviceUse&) = delete;
    DeviceUse& operator=(const DeviceUse&) = delete;

private:
    std::recursive_mutex& m_lock;
    CDevice* m_device;
};

} // namespace

CDanteBase::CDanteBase()
{
    aud_env_acquire_shared(&m_env);
}

CDanteBase::~CDanteBase()
{
    // Listeners go first, so the teardown is not told to them as a series of removals.
    m_listeners.clear();
    std::vector<CDevice*> devices;
    {
        std::lock_guard guard(m_deviceLock);
        // Works on a copy, because removeDevice erases from m_devices. A device it refuses is
        // still in use and is not deleted.
        devices = m_devices;
    }
    for (CDevice* device : devices) {
        if (removeDevice(device))
            delete device;
    }
    // The clients are stopped after the devices, whose removal still unsubscribes through conmon.
    // Stopping them here rather than in the base destructors means the overrides of this class
    // still exist; nodeChanged is pure virtual in CBrowseBase.
    stopCmm();
    stopConmon();
    stopBrowse();
    stopRouting();
    aud_env_release(m_env);
}

// Names are compared without regard to case, so "Amp-1" finds "amp-1". The lock ends with the
// call: a caller that goes on using the device must hold m_deviceLock around the lookup and
// acquire the device before letting go.
CDevice* CDanteBase::findDevice(const char* name) const
{
    if (!name)
        return nullptr;
    std::lock_guard guard(m_deviceLock);
    for (CDevice* device : m_devices) {
        if (strcasecmp(device->name().c_str(), name) == 0)
            return device;
    }
    return nullptr;
}

// One address shared with a network interface of this computer is enough. Without a conmon
// connection the answer is false, since the networks are filled in on connecting.
bool CDanteBase::isOwnVirtualSoundcard(const CDevice* device) const
{
    if (!connected())
        return false;
    const ccl_networks& networks = CConMonBase::networks();
    for (std::uint32_t address : device->addresses()) {
        for (std::size_t i = 0; i < networks.count; ++i) {
            if (networks.interfaces[i].address == address)
                return true;
        }
    }
    return false;
}

// Listeners get kind 2 for a soundcard of this computer, while the stored kind remains 1. Tests
// for a virtual soundcard elsewhere therefore compare the stored kind.
int CDanteBase::announcedKind(const CDevice* device) const
{
    int kind = device->browseInfo().kind();
    if (kind == Browsing::kKindVirtualSoundcard && isOwnVirtualSoundcard(device))
        return Browsing::kKindOwnVirtualSoundcard;
    return kind;
}

void CDanteBase::sendQueries(const CDevice* device)
{
    for (std::uint16_t type : { ConMon::kRequestSampleRate, ConMon::kRequestPullUp, ConMon::kRequestInterface })
        sendRequest(device->name().c_str(), type);
}

void CDanteBase::announce(CDevice* device, std::int64_t value, std::int64_t count)
{
    m_listeners.notify(device->name().c_str(), kDeviceActive, value, count);
}

void CDanteBase::removePending(CDevice* device)
{
    std::lock_guard guard(m_pendingLock);
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), device), m_pending.end());
}

// Announces at once if conmon is connected and the kind is known, otherwise leaves a mark for
// announceDeferred. A virtual soundcard may already have been announced by channelChanged and is
// then not told again; other kinds are told on each activation.
void CDanteBase::deviceActivated(CDevice* device, std::int64_t count)
{
    int kind = device->browseInfo().kind();
    bool virtualSoundcard = kind == Browsing::kKindVirtualSoundcard;
    // A device whose default name is this computer's host name is not subscribed to, unless it is
    // a virtual soundcard.
    if (virtualSoundcard || strcasecmp(device->browseInfo().defaultName(), hostName().c_str()) != 0)
        subscribe(device->name().c_str());
    bool suppressed = false;
    bool deferred = false;
    std::int64_t value = 0;
    {
        std::lock_guard guard(device->lock());
        if (connected() && kind != Browsing::kKindUnknown) {
            value = announcedKind(device);
            suppressed = virtualSoundcard && device->announced;
            device->announced = true;
        } else {
            device->deferredAnnouncement = true;
            deferred = true;
        }
    }
    // A deferred device is queried later, by announceDeferred.
    if (!deferred)
        sendQueries(device);
    removePending(device);
    if (!suppressed && !deferred)
        announce(device, value, count);
}

// Receives from two sources: a null text marks a CMM event, a text is the name of the device a
// routing event concerns. CMM events are dropped while m_opening is set.
void CDanteBase::notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2)
{
    if (!text) {
        if (m_opening)
            return;
        // Indexed by the CMM code, 1 to 3; the leading 0 fills the unused place.
        static const std::int32_t kCodes[] = { 0, kNoValidInterface, kInterfacesChanged, kConfigLockChanged };
        if (code >= Cmm::kCmmInvalidConfig && code <= Cmm::kCmmLockChanged)
            m_listeners.notify(nullptr, kCodes[code], value1, value2);
        return;
    }
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(text);
        // Taken under the same lock as the lookup, or removeDevice could finish with the device in
        // between.
        if (device)
            device->acquire();
    }
    if (!device)
        return;
    switch (code) {
    case Routing::kDeviceActivated:
        deviceActivated(device, value2);
        break;
    case Routing::kDeviceQuerying:
    case Routing::kDeviceFailed: {
        // The device is listed once however often it reports, and stays until it activates, is
        // reopened or is removed.
        std::lock_guard guard(m_pendingLock);
        if (std::find(m_pending.begin(), m_pending.end(), device) == m_pending.end())
            m_pending.push_back(device);
        break;
    }
    case Routing::kDeviceRxChannels:
    case Routing::kDeviceTxChannels: {
        std::lock_guard guard(m_deviceLock);
        // A device's new receive channels are matched against the other active devices. New
        // transmit channels work the other way round: each other active device matches its own
        // subscriptions against this one.
        for (CDevice* other : m_devices) {
            if (other == device || !isActive(other))
                continue;
            if (code == Routing::kDeviceRxChannels)
                device->updateSubscriptionsInfo(other);
            else
                other->updateSubscriptionsInfo(device);
        }
        m_listeners.notify(text, code == Routing::kDeviceRxChannels ? kRxChannelsChanged : kTxChannelsChanged, 0, 0);
        break;
    }
    case Routing::kDeviceRxFlows:
    case Routing::kDeviceTxFlows:
    case Routing::kDeviceTxLabels:
    case Routing::kDeviceProperties:
        // These events keep their routing code.
        m_listeners.notify(text, code, 0, 0);
        break;
    }
    std::lock_guard guard(m_deviceLock);
    device->release();
}

// A name already listed is ignored. The device is opened and classified before it is listed, so a
// failed open can delete it without anyone having found it.
void CDanteBase::deviceAdded(const db_browse_device* node)
{
    {
        std::lock_guard guard(m_deviceLock);
        if (findDevice(node->name))
            return;
    }
    auto* device = new CDevice(devices());
    if (device->open(node->name) != AUD_SUCCESS) {
        delete device;
        return;
    }
    device->browseInfo().classify(node, node->presence.all);
    device->listeners().add(this);
    std::lock_guard guard(m_deviceLock);
    m_devices.push_back(device);
}

// The kind is refreshed even for an inactive device, since its later activation relies on it. A
// deferred announcement can go out here once the new advert gives the device a kind.
void CDanteBase::deviceModified(const db_browse_device* node)
{
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(node->name);
        if (device)
            device->acquire();
    }
    if (!device)
        return;
    DeviceUse use(m_deviceLock, device);
    device->release();
    device->browseInfo().classify(node, node->presence.all);
    if (!isActive(device))
        return;
    if (connected())
        announceDeferred(device);
    // The advert of an active device changed: the DNS-SD library checks its records again,
    // so that one the change left stale is flushed.
    reconfirmDevice(node);
}

// Does nothing for a device without a deferred announcement. One not yet classified keeps its mark
// and is tried again on the next browse change. A virtual soundcard already announced is not told
// twice, but its queries are still sent.
void CDanteBase::announceDeferred(CDevice* device)
{
    bool tell = false;
    std::int64_t value = 0;
    {
        // As on activation, a device is announced once it is classified.
        std::lock_guard guard(device->lock());
        int kind = device->browseInfo().kind();
        if (!device->deferredAnnouncement || kind == Browsing::kKindUnknown)
            return;
        device->deferredAnnouncement = false;
        value = announcedKind(device);
        tell = kind != Browsing::kKindVirtualSoundcard || !device->announced;
        device->announced = true;
    }
    if (tell)
        announce(device, value, device->rxCount());
    sendQueries(device);
}

// Tells the removal just for a device listeners know of: it was active, and a virtual soundcard
// must also have been announced. The name is read from the device, so the deletion comes last.
void CDanteBase::deviceRemoved(const db_browse_device* node)
{
    bool wasActive = false;
    CDevice* device = detachDevice(node->name, &wasActive);
    if (!device)
        return;
    bool tell = false;
    {
        std::lock_guard guard(device->lock());
        tell = wasActive && (device->browseInfo().kind() != Browsing::kKindVirtualSoundcard || device->announced);
        device->announced = false;
    }
    if (tell)
        m_listeners.notify(device->name().c_str(), kDeviceRemoved, 0, 0);
    delete device;
}

// Counts a device's browsed channels; for a virtual soundcard they decide its announcement. With a
// receive count of 2, the first channel brings the count to 1 and the second to 2, which announces
// it. Its removal is told when the count is back at 0.
void CDanteBase::channelChanged(const db_browse_channel* channel, int change)
{
    if (change == DB_NODE_MODIFIED || !channel->device)
        return;
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(channel->device->name);
        if (device)
            device->acquire();
    }
    if (!device)
        return;
    DeviceUse use(m_deviceLock, device);
    device->release();
    bool virtualSoundcard = device->browseInfo().kind() == Browsing::kKindVirtualSoundcard;
    // Holds the event until the device's lock is released, so listeners are not called under it;
    // -1 means nothing to tell.
    std::int32_t code = -1;
    std::int64_t value = 0;
    {
        std::lock_guard guard(device->lock());
        if (change == DB_NODE_ADDED) {
            ++device->browsedChannels;
            if (virtualSoundcard && device->browsedChannels == device->rxCount() && !device->announced) {
                device->announced = true;
                code = kDeviceActive;
                value = announcedKind(device);
            }
        } else if (change == DB_NODE_REMOVED) {
            --device->browsedChannels;
            if (device->browsedChannels == 0 && virtualSoundcard && device->announced) {
                device->announced = false;
                code = kDeviceRemoved;
            }
        }
    }
    if (code == kDeviceActive)
        announce(device, value, device->rxCount());
    else if (code == kDeviceRemoved)
        m_listeners.notify(device->name().c_str(), kDeviceRemoved, 0, 0);
}

void CDanteBase::nodeChanged(const db_node* node, int change)
{
    if (node->kind == DB_NODE_CHANNEL) {
        channelChanged(node->channel, change);
        return;
    }
    if (node->kind != DB_NODE_DEVICE)
        return;
    if (change == DB_NODE_ADDED)
        deviceAdded(node->device);
    else if (change == DB_NODE_MODIFIED)
        deviceModified(node->device);
    else if (change == DB_NODE_REMOVED)
        deviceRemoved(node->device);
}

int CDanteBase::connectResponse(int result)
{
    // Read before the base class updates the flag. The rest runs just on the step from unconnected
    // to connected.
    bool wasConnected = connected();
    int own = CConMonBase::connectResponse(result);
    if (own != AUD_SUCCESS || wasConnected || !connected())
        return own;
    std::vector<CDevice*> devices;
    {
        std::lock_guard guard(m_deviceLock);
        devices = m_devices;
        // A use on each device keeps it from being deleted while the loop below runs without the
        // list's lock.
        for (CDevice* device : devices)
            device->acquire();
    }
    // A device not yet classified keeps its deferred announcement for the browse change that
    // classifies it; one announced is marked so, so that its going is told and a virtual
    // soundcard is not told twice.
    for (CDevice* device : devices)
        announceDeferred(device);
    std::lock_guard guard(m_deviceLock);
    for (CDevice* device : devices)
        device->release();
    return own;
}

int CDanteBase::monitoringMessage(const conmon_header* header, const std::uint8_t* body, std::size_t size)
{
    const char* name = conmon_client_device_name_for_source(conmonClient(), header->deviceId, header->processId);
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(name);
        if (device)
            device->acquire();
    }
    if (!device)
        return AUD_ERR_NODEV;
    DeviceUse use(m_deviceLock, device);
    device->release();
    if (!isActive(device))
        return AUD_ERR_NOTRUNNING;
    if (size < kVendorTypeEnd)
        return AUD_ERR_INVALIDDATA;
    std::uint16_t type = aud_read_be16(body + 2);
    switch (type) {
    case kMonitorSampleRate:
        if (device->readSampleRateStatus(body, size) == AUD_SUCCESS)
            m_listeners.notify(device->name().c_str(), kSampleRateStatus, device->sampleRate(),
                device->nextSampleRate());
        break;
    case kMonitorPullUp:
        if (device->readPullUpStatus(body, size) == AUD_SUCCESS)
            m_listeners.notify(device->name().c_str(), kPullUpStatus, device->pullUp(), 0);
        break;
    case kMonitorRxCount: {
        // The count is taken from bytes 14 and 15 if the leading field is above 0x0608 and the
        // body is long enough, otherwise it is 0. A 20-byte body starting with 0x0700 and holding
        // 0x0040 there gives 64. A count that differs from the device's own leads to a reopening.
        std::uint16_t count = aud_read_be16(body) > kRxCountOldVersion && size >= kRxCountEnd ? aud_read_be16(body + 14)
                                                                                              : 0;
        if (count == device->rxCount())
            break;
        bool announced = false;
        {
            std::lock_guard guard(device->lock());
            announced = device->browseInfo().kind() != Browsing::kKindVirtualSoundcard || device->announced;
            // Cleared so that a virtual soundcard is announced again after the reopening.
            device->announced = false;
        }
        reopenDevice(device, announced);
        break;
    }
    case kMonitorTxChannels:
    case kMonitorRxChannels:
    case kMonitorTxLabels:
    case kMonitorTxFlows:
    case kMonitorRxFlows:
        // The five types are consecutive, so the difference is a component index from 0 to 4:
        // 0x103 gives 2. A new type inserted between them would shift it.
        device->refreshComponent(type - kMonitorTxChannels);
        break;
    }
    return AUD_SUCCESS;
}

// Closes the device and opens it again under the same name while it stays in the list. The pause
// is spent without the list's lock, so the caller must hold a use on the device. If the close
// fails, no removal is told and no reopening is tried.
int CDanteBase::reopenDevice(CDevice* device, bool announceRemoval)
{
    if (!device)
        return AUD_ERR_INVALIDPARAMETER;
    std::string name = device->name();
    {
        std::lock_guard guard(m_deviceLock);
        int result = device->close();
        if (result != AUD_SUCCESS)
            return result;
    }
    if (announceRemoval)
        m_listeners.notify(name.c_str(), kDeviceRemoved, 0, 0);
    sleepMilliseconds(kReopenPauseMilliseconds);
    std::lock_guard guard(m_deviceLock);
    return device->open(name.c_str());
}

// The pending list just decides whether to look at all; the state of each device decides which are
// reopened. A failed device qualifies at once, a querying one after more than
// kQueryingLimitSeconds. If its reopening fails, a device stays pending and is tried again on the
// next call.
void CDanteBase::checkPendingDevices()
{
    {
        std::lock_guard guard(m_pendingLock);
        if (m_pending.empty())
            return;
    }
    std::vector<CDevice*> devices;
    {
        std::lock_guard guard(m_deviceLock);
        devices = m_devices;
        for (CDevice* device : devices)
            device->acquire();
    }
    std::time_t now = std::time(nullptr);
    for (CDevice* device : devices) {
        dr_device_state state = device->state();
        bool stuck = state == DR_DEVICE_STATE_ERROR
            || (state == DR_DEVICE_STATE_QUERYING && now - device->queryingSince() > kQueryingLimitSeconds);
        if (stuck && reopenDevice(device, false) == AUD_SUCCESS)
            removePending(device);
    }
    std::lock_guard guard(m_deviceLock);
    for (CDevice* device : devices)
        device->release();
}

// True hands the closed device to the caller, who may delete it. False means that it was not
// listed, or that it was still in use after the wait; in that case it is off the list but must not
// be deleted.
bool CDanteBase::removeDevice(CDevice* device)
{
    std::unique_lock guard(m_deviceLock);
    auto listed = [&] { return std::find(m_devices.begin(), m_devices.end(), device) != m_devices.end(); };
    if (!listed())
        return false;
    bool inUse = device->uses() != 0;
    for (int step = 0; inUse && step < kRemoveWaitSteps; ++step) {
        // The lock is let go during each pause because users need it to release the device. The
        // last reading of the count and the erasure share one hold of the lock, so no lookup can
        // take a use between them.
        guard.unlock();
        sleepMilliseconds(kReopenPauseMilliseconds);
        guard.lock();
        inUse = device->uses() != 0;
    }
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    removePending(device);
    if (inUse) {
        aud_env_log(m_env, AUD_LOGLEVEL_WARNING, "%s: %s is still in use; leaving it\n", "removeDevice",
            device->name().c_str());
        return false;
    }
    // Conmon's lock is taken after the list's when a connection is answered: the
    // unsubscription takes it without the list's.
    guard.unlock();
    unsubscribe(device->name().c_str());
    guard.lock();
    device->close();
    return true;
}

// The active state is read before the removal, which closes the device. Null stands both for an
// unknown name and for a device removeDevice would not hand over.
CDevice* CDanteBase::detachDevice(const char* name, bool* wasActive)
{
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(name);
    }
    if (!device)
        return nullptr;
    *wasActive = isActive(device);
    return removeDevice(device) ? device : nullptr;
}

} // namespace Dante
