/*
 * Turns the routing layer's callbacks for one handle into events for listeners. Opening registers
 * the callbacks; a change to RESOLVED sends a capabilities query, and a change to ACTIVE takes
 * over the channel counts and starts a refresh of each stale component. Each request sent occupies
 * an entry in m_requests until it completes, fails to start or is cancelled. Methods that send
 * requests or queue events run under a Hold, which nests on one thread and delivers the queued
 * events when the outermost one ends.
 */
#include "dante/wrapper/CDevice.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/routing/RoutingLabel.h"
#include "dante/stack/support/Bytes.h"

#include <strings.h>

namespace Dante::Routing {
namespace {

using namespace dante;

// What an answered refresh of each component tells the listeners.
constexpr std::int32_t kComponentEvents[DR_COMPONENT_COUNT] = { kDeviceTxChannels, kDeviceRxChannels,
    kDeviceTxLabels, kDeviceTxFlows, kDeviceRxFlows, kDeviceProperties };

// The big-endian count at offset 10 is read only after the size check, so a short body is never
// read past its end.
bool statusListsValues(const std::uint8_t* body, std::size_t size)
{
    return size >= kStatusBodyMinimum && aud_read_be16(body + 10) != 0;
}

} // namespace

// The records get their full size here and the vector never grows or shrinks, so pointers handed
// out by subscription() stay valid while the device lives.
CDevice::CDevice(dr_devices* devices)
    : m_devices(devices)
    , m_subscriptions(kSubscriptionRecords)
{
}

CDevice::~CDevice()
{
    if (m_handle)
        close();
}

int CDevice::open(const char* name)
{
    if (!name)
        return AUD_ERR_INVALIDPARAMETER;
    if (!m_devices)
        return AUD_ERR_NOTINITIALISED;
    Hold hold(*this);
    dr_device_config config {};
    config.name = name;
    int result = dr_device_open_with_config(m_devices, &config, &m_handle);
    if (result != AUD_SUCCESS) {
        m_handle = nullptr;
        return result;
    }
    // Copied, and left in place by close, because Hold still passes the name to listeners after
    // the handle is gone.
    m_name = dr_device_get_name(m_handle);
    // Set before the callback is registered: changedCallback finds this object through the context
    // and drops a change that has none.
    dr_device_set_context(m_handle, this);
    dr_device_set_changed_callback(m_handle, changedCallback);
    return AUD_SUCCESS;
}

int CDevice::close()
{
    Hold hold(*this);
    cancelAllRequests();
    if (!m_handle)
        return AUD_ERR_NOTINITIALISED;
    dr_device_close(m_handle);
    m_handle = nullptr;
    for (SubscriptionRecord& record : m_subscriptions)
        record = {};
    // Zero counts are what let buildChannels run again after a reopen; otherwise it would answer
    // ALREADY and keep the old counts.
    m_rxCount = 0;
    m_txCount = 0;
    m_lastState = DR_DEVICE_STATE_RESOLVING;
    return AUD_SUCCESS;
}

void CDevice::cancelAllRequests()
{
    // An entry without a handle yet, or whose cancel fails, stays taken. The lambda runs under the
    // plain mutex of m_requests, so nothing it calls may use m_requests on this thread.
    m_requests.cancelAll([this](dr_request* request) {
        return request && dr_devices_cancel_request(m_devices, request) == AUD_SUCCESS;
    });
}

dr_request** CDevice::takeRequest(std::int32_t description)
{
    return m_requests.take(description);
}

int CDevice::queryCapabilities()
{
    Hold hold(*this);
    if (!m_handle)
        return AUD_ERR_NOTINITIALISED;
    dr_request** place = takeRequest(kDescriptionCapabilities);
    if (!place)
        return AUD_ERR_NOBUFS;
    int result = dr_device_query_capabilities(m_handle, requestCallback, place);
    // A request that did not start has no completion to free its entry. The place itself
    // identifies the entry, even while its handle is still null.
    if (result != AUD_SUCCESS)
        m_requests.release(place);
    return result;
}

int CDevice::startComponent(int component)
{
    dr_request** place = takeRequest(component);
    if (!place)
        return AUD_ERR_NOBUFS;
    int result = dr_device_update_component(m_handle, requestCallback, place, component);
    // Success with no handle written leaves nothing outstanding. Keeping the entry would make
    // holds() report a running refresh, and refreshComponent would then only note repeats.
    if (result != AUD_SUCCESS || !*place)
        m_requests.release(place);
    return result;
}

int CDevice::updateComponent(int component)
{
    Hold hold(*this);
    if (!m_handle)
        return AUD_ERR_NOTINITIALISED;
    if (component != kAllComponents)
        return startComponent(component);
    // Stays the answer when no component is stale. Otherwise the last refresh started decides:
    // with 2 and 4 stale, the result is that of 4.
    int result = AUD_ERR_NOTINITIALISED;
    for (int each = 0; each < DR_COMPONENT_COUNT; ++each) {
        if (dr_device_is_component_stale(m_handle, each))
            result = startComponent(each);
    }
    return result;
}

void CDevice::markStale(int component)
{
    Hold hold(*this);
    if (!m_handle)
        return;
    for (int each = 0; each < DR_COMPONENT_COUNT; ++each) {
        if (component == kAllComponents || component == each)
            dr_device_mark_component_stale(m_handle, each, true);
    }
}

void CDevice::refreshComponent(int component)
{
    Hold hold(*this);
    if (!m_handle)
        return;
    // A component may be stale with no refresh running (a subscription or rename marks the
    // receive channels stale and sends nothing more): only a running refresh is repeated.
    if (m_requests.holds(component)) {
        // A flag, not a count: several calls during one refresh lead to a single repeat, started
        // by requestResponse.
        m_repeat[component] = true;
        return;
    }
    dr_device_mark_component_stale(m_handle, component, true);
    startComponent(component);
}

int CDevice::setName(std::uint16_t index, const char* name)
{
    Hold hold(*this);
    dr_request** place = takeRequest(kDescriptionRxName);
    if (!place)
        return AUD_ERR_NOBUFS;
    dr_rxchannel* channel = index < m_rxCount ? rxChannel(index) : nullptr;
    // An index out of range answers NOBUFS, the same as a full request table. On a device with no
    // channels built, m_rxCount is 0, so even index 0 ends here.
    int result = index >= m_rxCount ? AUD_ERR_NOBUFS
        : !channel                  ? AUD_ERR_NOTINITIALISED
                                    : dr_rxchannel_set_name(channel, requestCallback, place, name);
    if (result != AUD_SUCCESS)
        m_requests.release(place);
    return result;
}

int CDevice::setSubscription(std::uint16_t index, const char* txDevice, const char* txChannel)
{
    Hold hold(*this);
    dr_request** place = takeRequest(kDescriptionRxSubscription);
    if (!place)
        return AUD_ERR_NOBUFS;
    // One missing name clears both, so the routing layer gets either a full pair or two nulls.
    if (!txDevice || !txChannel)
        txDevice = txChannel = nullptr;
    dr_rxchannel* channel = index < m_rxCount ? rxChannel(index) : nullptr;
    int result = index >= m_rxCount ? AUD_ERR_NOBUFS
        : !channel                  ? AUD_ERR_NOTINITIALISED
                                    : dr_rxchannel_subscribe(channel, requestCallback, place, txDevice, txChannel);
    if (result != AUD_SUCCESS)
        m_requests.release(place);
    return result;
}

int CDevice::buildChannels()
{
    // Counts from the first activation stand until close. A device with neither kind of channel
    // passes this check each time.
    if (m_rxCount || m_txCount)
        return AUD_ERR_ALREADY;
    m_rxCount = m_handle->capabilities.rxChannels;
    m_txCount = m_handle->capabilities.txChannels;
    for (SubscriptionRecord& record : m_subscriptions)
        record.resolved = 0;
    return AUD_SUCCESS;
}

void CDevice::readAddresses()
{
    m_addresses.clear();
    for (std::size_t i = 0; i < m_handle->addressCount && i < DR_DEVICE_MAX_ADDRESSES; ++i) {
        if (m_handle->addresses[i].address.sin_addr)
            m_addresses.push_back(m_handle->addresses[i].address.sin_addr);
    }
}

int CDevice::deviceChanged(unsigned changes)
{
    Hold hold(*this);
    if (!m_handle)
        return AUD_ERR_ACCES;
    int result = AUD_SUCCESS;
    if (changes & DR_CHANGE_STATE) {
        dr_device_state state = dr_device_get_state(m_handle);
        // Kept first: a change the routing layer reports from inside a call below is the
        // later one.
        m_lastState = state;
        switch (state) {
        case DR_DEVICE_STATE_ERROR:
            queue(kDeviceFailed, 0, 0);
            break;
        case DR_DEVICE_STATE_RESOLVED:
            queryCapabilities();
            break;
        case DR_DEVICE_STATE_QUERYING:
            m_queryingSince = std::time(nullptr);
            queue(kDeviceQuerying, 0, 0);
            break;
        case DR_DEVICE_STATE_ACTIVE: {
            int built = buildChannels();
            int updated = updateComponent(kAllComponents);
            // ALREADY is normal when a device becomes active again. An update that found nothing
            // stale answers NOTINITIALISED and so gives 1; the activation event is queued in
            // either case.
            if ((built != AUD_SUCCESS && built != AUD_ERR_ALREADY) || (updated != AUD_SUCCESS))
                result = 1;
            queue(kDeviceActivated, m_browseInfo.kind(), m_rxCount);
            break;
        }
        default:
            break;
        }
    }
    if (changes & DR_CHANGE_ADDRESSES)
        readAddresses();
    return result;
}

void CDevice::requestResponse(dr_request* request, int result)
{
    // Read before the release, which resets the entry and its description.
    std::int32_t description = m_requests.descriptionOf(request);
    Hold hold(*this);
    m_requests.release(request);
    // Capabilities, rename and subscription requests (7, 11 and 12) end here: their entry is
    // freed, but no event is queued.
    if (result != AUD_SUCCESS || description < 0 || description >= DR_COMPONENT_COUNT)
        return;
    // With a repeat noted, the event is held back until the repeated refresh answers, so listeners
    // are not told of outdated data. Properties are reported regardless.
    if (description == DR_COMPONENT_PROPERTIES || !m_repeat[description]) {
        queue(kComponentEvents[description], 0, 0);
    } else if (m_handle) {
        // Cleared before the restart, so that a refresh asked for during the repeat can be noted
        // again.
        m_repeat[description] = false;
        dr_device_mark_component_stale(m_handle, description, true);
        startComponent(description);
    }
}

int CDevice::updateSubscriptionsInfo(CDevice* txDevice)
{
    if (!txDevice)
        return AUD_ERR_INVALIDPARAMETER;
    std::lock_guard guard(m_lock);
    int result = AUD_SUCCESS;
    for (std::uint16_t index = 0; index < m_rxCount && index < kSubscriptionRecords; ++index) {
        SubscriptionRecord& record = m_subscriptions[index];
        dr_rxchannel* channel = rxChannel(index);
        if (!channel || !channel->txDevice[0]) {
            record.resolved = 0;
            continue;
        }
        // Channels subscribed to other devices keep their records, so one call settles only those
        // of txDevice. Device names compare without regard to case.
        if (strcasecmp(channel->txDevice, txDevice->name().c_str()) != 0)
            continue;
        record.subscribedDevice = channel->txDevice;
        record.txDeviceDefaultName = txDevice->browseInfo().defaultName();
        // The transmit handle and its channels are read under that device's own lock. A device
        // subscribed to itself locks twice, which the recursive mutex allows.
        std::lock_guard txGuard(txDevice->m_lock);
        dr_txchannel* tx = txDevice->m_handle ? dr_device_txchannel_by_name(txDevice->m_handle, channel->txChannel,
                               DR_FIND_BY_CHANNEL_NAME | DR_FIND_BY_LABEL)
                                              : nullptr;
        if (!tx)
            continue;
        record.txChannelName = tx->name;
        record.subscribedChannel = channel->txChannel;
        // An id of 0 would read as unresolved in the record, so it is reported as NOTFOUND while
        // the loop goes on with the other channels.
        if (tx->id == 0) {
            result = AUD_ERR_NOTFOUND;
            continue;
        }
        record.resolved = tx->id;
    }
    return result;
}

int CDevice::readSampleRateStatus(const std::uint8_t* body, std::size_t size)
{
    if (size < kStatusBodyMinimum)
        return AUD_ERR_INVALIDDATA;
    if (!statusListsValues(body, size))
        return AUD_SUCCESS;
    std::lock_guard guard(m_lock);
    // Current rate in bytes 12 to 15, next in 16 to 19, which is why 20 bytes are required. Bytes
    // 00 00 BB 80 give 48000.
    m_sampleRate = aud_read_be32(body + 12);
    m_nextSampleRate = aud_read_be32(body + 16);
    return AUD_SUCCESS;
}

int CDevice::readPullUpStatus(const std::uint8_t* body, std::size_t size)
{
    if (size < kStatusBodyMinimum)
        return AUD_ERR_INVALIDDATA;
    if (!statusListsValues(body, size))
        return AUD_SUCCESS;
    std::lock_guard guard(m_lock);
    m_pullUp = aud_read_be32(body + 12);
    return AUD_SUCCESS;
}

dr_device_state CDevice::state() const
{
    std::lock_guard guard(m_lock);
    return m_handle ? dr_device_get_state(m_handle) : DR_DEVICE_STATE_UNKNOWN;
}

dr_rxchannel* CDevice::rxChannel(std::uint16_t index) const
{
    // Indexes here start at 0 and the routing layer's at 1, so index 0 asks for channel 1. The
    // bound keeps index + 1 within 16 bits.
    return m_handle && index < m_rxCount ? dr_device_rxchannel(m_handle, static_cast<std::uint16_t>(index + 1))
                                         : nullptr;
}

dr_txchannel* CDevice::txChannel(std::uint16_t index) const
{
    return m_handle && index < m_txCount ? dr_device_txchannel(m_handle, static_cast<std::uint16_t>(index + 1))
                                         : nullptr;
}

const SubscriptionRecord* CDevice::subscription(std::uint16_t index) const
{
    return index < kSubscriptionRecords ? &m_subscriptions[index] : nullptr;
}

CDevice::Hold::Hold(CDevice& device)
    : m_device(device)
{
    m_device.m_lock.lock();
    ++m_device.m_holds;
}

CDevice::Hold::~Hold()
{
    std::vector<Event> events;
    // Only the outermost hold takes the events. If a query under two holds triggers a change that
    // adds a third, the count falls 3, 2, 1, 0 and the events go out at 0. A lock taken directly
    // through lock() is not counted.
    if (--m_device.m_holds == 0)
        events.swap(m_device.m_queued);
    m_device.m_lock.unlock();
    for (const Event& event : events)
        m_device.m_listeners.notify(m_device.m_name.c_str(), event.type, event.value1, event.value2);
}

void CDevice::queue(std::int32_t type, std::int64_t value1, std::int64_t value2)
{
    m_queued.push_back({ type, value1, value2 });
}

void CDevice::changedCallback(dr_device* device, unsigned changes)
{
    if (auto* self = static_cast<CDevice*>(device->context))
        self->deviceChanged(changes);
}

void CDevice::requestCallback(dr_device* device, dr_request* request, aud_error_t result)
{
    if (auto* self = device ? static_cast<CDevice*>(device->context) : nullptr)
        self->requestResponse(request, result);
}

} // namespace Dante::Routing
