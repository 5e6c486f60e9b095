/*
 * Links the conmon client to the two virtual hooks, connectResponse and monitoringMessage. The
 * client carries this object as its context, from which the static callbacks find their way back.
 * Each outgoing request occupies an entry of m_requests from before it is sent until requestDone
 * sweeps the finished ones. Processing and sending share one recursive lock, so a callback that
 * runs during processing may itself send.
 */
#include "dante/wrapper/CConMonBase.h"

#include "dante/stack/io/HostName.h"

namespace Dante::ConMon {
namespace {

using namespace dante;

// The monitoring messages registered once connected: channel type and handler index.
struct Registration {
    std::uint16_t type;
    int index;
};
constexpr Registration kRegistrations[] = {
    { CONMON_CHANNEL_STATUS, CONMON_HANDLER_LOCAL },
    { CONMON_CHANNEL_BROADCAST, CONMON_HANDLER_LOCAL },
    { CONMON_CHANNEL_LOCAL, CONMON_HANDLER_LOCAL },
    { CONMON_CHANNEL_STATUS, CONMON_HANDLER_REMOTE },
    { CONMON_CHANNEL_BROADCAST, CONMON_HANDLER_REMOTE },
};

// Gives the description under which a request's entry is kept. A type without one is refused by
// sendRequest before a body is built or an entry taken.
std::int32_t descriptionOfRequest(std::uint16_t type)
{
    switch (type) {
    case kRequestInterface:
        return kDescriptionInterface;
    case kRequestIdentify:
        return kDescriptionIdentify;
    case kRequestSampleRate:
        return kDescriptionSampleRate;
    case kRequestPullUp:
        return kDescriptionPullUp;
    }
    return kNoDescription;
}

} // namespace

CConMonBase::~CConMonBase()
{
    stopConmon();
}

// The pointer is cleared after the deletion, so a repeated stop returns early, as when a derived
// destructor has already stopped the client.
void CConMonBase::stopConmon()
{
    std::lock_guard guard(m_lock);
    if (!m_client)
        return;
    if (m_connected && conmon_client_disconnect(m_client) == AUD_SUCCESS)
        m_connected = false;
    conmon_client_delete(m_client);
    m_client = nullptr;
}

int CConMonBase::start(aud_env* env)
{
    std::lock_guard guard(m_lock);
    conmon_client_config config;
    conmon_client_config_init(&config, "ZConMonClient");
    int result = conmon_client_new(env, &config, &m_client);
    if (result != AUD_SUCCESS) {
        m_client = nullptr;
        return result;
    }
    // The context and callbacks are set before the automatic connection starts, because the
    // callbacks cast the context without checking it.
    m_client->context = this;
    conmon_client_set_max_requests(m_client, kRequestIds);
    m_client->callbacks.changed = clientChanged;
    m_client->callbacks.deviceNameChanged = deviceNameChanged;
    result = conmon_client_local_start_automatic(m_client->local);
    // The client exists by now, so this failure goes through stopConmon to leave m_client null
    // again.
    if (result != AUD_SUCCESS)
        stopConmon();
    return result;
}

// Runs on each change of the local connection. A repeated report of an existing connection returns
// early, so the handlers are not registered twice; a loss clears the flag, so the next connection
// registers them anew.
int CConMonBase::connectResponse(int result)
{
    if (result != AUD_SUCCESS) {
        m_connected = false;
        return result;
    }
    if (m_connected)
        return AUD_SUCCESS;
    for (const Registration& registration : kRegistrations)
        conmon_client_register_monitoring_messages(m_client, nullptr, nullptr, registration.type, registration.index,
            handler);
    readHostName();
    if (const ccl_connect_response* identity = conmon_client_identity(m_client))
        m_networks = identity->networks;
    // Raised last: connected() is read without the lock, and callers take it to mean that the
    // networks are filled in.
    m_connected = true;
    return AUD_SUCCESS;
}

int CConMonBase::monitoringMessage(const conmon_header*, const std::uint8_t*, std::size_t)
{
    return AUD_ERR_NOTSUPPORTED;
}

void CConMonBase::readHostName()
{
    char name[256];
    if (aud_host_name(name, sizeof name) == AUD_SUCCESS)
        m_hostName = name;
}

// The client is given the address of the entry, so the entry is taken before the call. If the call
// fails it is released at once, and a full table gives NOBUFS with nothing sent.
int CConMonBase::sendSubscription(const char* deviceName, bool unsubscribe)
{
    std::lock_guard guard(m_lock);
    if (!m_client)
        return AUD_ERR_NOTINITIALISED;
    if (!deviceName)
        return AUD_ERR_INVALIDPARAMETER;
    conmon_request** place = m_requests.take(unsubscribe ? kDescriptionUnsubscribe : kDescriptionSubscribe);
    if (!place)
        return AUD_ERR_NOBUFS;
    int result = unsubscribe ? conmon_client_unsubscribe(m_client, requestDone, place, CONMON_CHANNEL_STATUS, deviceName)
                             : conmon_client_subscribe(m_client, requestDone, place, CONMON_CHANNEL_STATUS, deviceName);
    if (result != AUD_SUCCESS)
        m_requests.release(place);
    return result;
}

int CConMonBase::subscribe(const char* deviceName)
{
    return sendSubscription(deviceName, false);
}

int CConMonBase::unsubscribe(const char* deviceName)
{
    return sendSubscription(deviceName, true);
}

int CConMonBase::sendRequest(const char* deviceName, std::uint16_t type)
{
    std::lock_guard guard(m_lock);
    if (!m_client)
        return AUD_ERR_NOTINITIALISED;
    std::int32_t description = descriptionOfRequest(type);
    if (description == kNoDescription)
        return AUD_ERR_NOTSUPPORTED;
    std::uint8_t body[64];
    // A size of zero means that no body could be built for this type, and is answered like an
    // unknown type.
    std::size_t size = ccl_build_vendor_request(body, sizeof body, type, true);
    if (!size)
        return AUD_ERR_NOTSUPPORTED;
    conmon_request** place = m_requests.take(description);
    if (!place)
        return AUD_ERR_NOBUFS;
    ccl_timeout timeout { kControlTimeoutSeconds, 0 };
    int result = conmon_client_send_control_message(m_client, requestDone, place, deviceName, 0xFFFF,
        CONMON_VENDOR_DANTEKIT, body, size, &timeout);
    if (result != AUD_SUCCESS)
        m_requests.release(place);
    return result;
}

int CConMonBase::processConmon()
{
    std::lock_guard guard(m_lock);
    return m_client ? conmon_client_process_sockets(m_client) : AUD_ERR_NOTINITIALISED;
}

// The lock is mutable so that this const reader can take it: the client must not be deleted
// between the test and the read of its socket.
aud_socket_t CConMonBase::conmonSocket() const
{
    std::lock_guard guard(m_lock);
    return m_client ? m_client->local->socket : AUD_SOCKET_INVALID;
}

void CConMonBase::clientChanged(conmon_client* client, unsigned flags)
{
    auto* self = static_cast<CConMonBase*>(client->context);
    if (!(flags & CONMON_CHANGE_LOCAL_CONNECTION))
        return;
    // A state other than connected is passed on as NOTCONN, which connectResponse treats as a
    // loss.
    self->connectResponse(conmon_client_state(client) == CONMON_CONNECTED ? AUD_SUCCESS : AUD_ERR_NOTCONN);
}

void CConMonBase::deviceNameChanged(conmon_client* client)
{
    static_cast<CConMonBase*>(client->context)->readHostName();
}

void CConMonBase::requestDone(conmon_client* client, conmon_request*, aud_error_t)
{
    auto* self = static_cast<CConMonBase*>(client->context);
    // The client frees its entry before it calls back, and frees the entries of a lost
    // connection without calling: every entry whose request is no longer in use is done.
    self->m_requests.cancelAll([](conmon_request* held) { return !held || !held->inUse; });
}

// The hook's answer is dropped, so an error from monitoringMessage does not reach the client.
void CConMonBase::handler(conmon_client* client, std::uint16_t, int, const conmon_header* header,
    const std::uint8_t* body, std::size_t bodySize)
{
    static_cast<CConMonBase*>(client->context)->monitoringMessage(header, body, bodySize);
}

} // namespace Dante::ConMon
