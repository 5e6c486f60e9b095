#include "dante/stack/control/Dgcp2Client.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/support/Bytes.h"
#include "platform/system/Assert.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace dante {
namespace {

constexpr aud_utime_t kNever { 0, 0 };
// A keepalive timer this late is not to be trusted (the computer slept).
constexpr std::int64_t kExcessiveDelay = 6'000'000;

const char* dgcpErrorName(aud_error_t error)
{
    const char* name = aud_error_name(error);
    return name ? name : "?";
}

void reportEvent(dgcp2_client* client, unsigned kind, dgcp2_slot* slot, const std::uint8_t* message, std::size_t size,
    aud_error_t error)
{
    dgcp2_event event { kind, slot, message, size, error };
    if (client->callback)
        client->callback(client, &event, client->context);
}

void setDgcpState(dgcp2_client* client, dgcp2_state state)
{
    client->state = state;
}

aud_error_t sendDgcpMessage(dgcp2_client* client, std::uint8_t* message)
{
    std::size_t length = aud_read_be16(message + 2);
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: sending message (seqnum=0x%04x, opcode=0x%04x len=0x%04zx)\n",
        "dgcp2_client_send_message", client->seqnum, aud_read_be16(message + 6), length);
    aud_write_be16(message + 4, client->seqnum++);
    if (client->generation == 2) {
        aud_write_be16(message + 10, client->clientIdNumber);
        std::memcpy(message + 12, client->clientId, DGCP2_CLIENT_ID_SIZE);
    }
    if (client->explicitServer)
        return aud_socket_sendto(client->socket, message, length, &client->server, nullptr);
    return aud_socket_send(client->socket, message, length, nullptr);
}

void restartTimer(aud_timer* timer, aud_utime_t interval, aud_utime_t* due)
{
    *due = aud_utime_add(aud_time_now(), interval);
    aud_timer_start_oneshot(timer, nullptr, &interval);
}

void noteSent(dgcp2_client* client)
{
    if (!client->keepalives)
        return;
    if (client->loopMode)
        restartTimer(client->sendTimer, client->keepaliveInterval, &client->sendDue);
    else
        client->lastSend = aud_time_now();
}

void noteReceived(dgcp2_client* client)
{
    if (client->loopMode)
        restartTimer(client->receiveTimer, client->keepaliveTimeout, &client->receiveDue);
    else
        client->lastReceive = aud_time_now();
}

void serverGone(dgcp2_client* client)
{
    aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: server has disappeared, disconnecting!\n",
        "dgcp2_client_check_keepalives");
    setDgcpState(client, DGCP2_DISCONNECTED);
    reportEvent(client, DGCP2_EVENT_STATE | DGCP2_EVENT_CLOSED, nullptr, nullptr, 0, AUD_ERR_TIMEDOUT);
}

void sendDgcpKeepalive(dgcp2_client* client)
{
    client->keepaliveSeqnum = client->seqnum;
    sendDgcpMessage(client, client->keepalive);
}

void dgcp2_client_keepalive_recv_timer(aud_timer*, void* context)
{
    static const char* const kName = "dgcp2_client_keepalive_recv_timer";
    auto* client = static_cast<dgcp2_client*>(context);
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: starting.\n", kName);
    aud_utime_t late = aud_utime_sub(aud_time_now(), client->receiveDue);
    const char* reason = nullptr;
    if (client->sleeping)
        reason = "%s: keepalive timer fired wile sleeping, rescheduling. Not disconnecting.\n";
    else if (aud_utime_compare(late, aud_utime_from_microseconds(kExcessiveDelay)) >= 0)
        reason = "%s: keepalive timer was excessively delayed and therefore unreliable. Not disconnecting.\n";
    if (reason) {
        aud_env_log(client->env, AUD_LOGLEVEL_WARNING, reason, kName);
        restartTimer(client->receiveTimer, client->keepaliveTimeout, &client->receiveDue);
        return;
    }
    serverGone(client);
}

void dgcp2_client_keepalive_send_timer(aud_timer*, void* context)
{
    static const char* const kName = "dgcp2_client_keepalive_send_timer";
    auto* client = static_cast<dgcp2_client*>(context);
    aud_utime_t late = aud_utime_sub(aud_time_now(), client->sendDue);
    if (aud_utime_compare(late, client->keepaliveInterval) > 0) {
        aud_env_log(client->env, AUD_LOGLEVEL_WARNING,
            "%s: keepalive transmit interval expiry was excessively delayed:%d.%d > %d.%d. NOT firing.\n", kName,
            static_cast<int>(late.tv_sec), static_cast<int>(late.tv_usec),
            static_cast<int>(client->keepaliveInterval.tv_sec), static_cast<int>(client->keepaliveInterval.tv_usec));
    } else if (client->state == DGCP2_CONNECTED) {
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: keepalive interval has expired, sending keepalive!\n", kName);
        sendDgcpKeepalive(client);
    }
    restartTimer(client->sendTimer, client->keepaliveInterval, &client->sendDue);
}

void dgcpWatch(bool cancelled, aud_socket_t, int, void* context)
{
    if (!cancelled)
        dgcp2_client_process(static_cast<dgcp2_client*>(context), nullptr);
}

void releaseSlot(dgcp2_client* client, dgcp2_slot* slot)
{
    if (slot && slot->inUse) {
        slot->inUse = false;
        --client->slotsInUse;
    }
}

void handleDgcpResponse(dgcp2_client* client, const dgcp_header& header, const std::uint8_t* message, std::size_t size)
{
    dgcp2_slot* slot = &client->slot;
    std::uint16_t result = header.result & DGCP_RESULT_MASK;
    if (header.opcode == DGCP_OPCODE_CONNECT && client->state == DGCP2_CONNECTING) {
        setDgcpState(client, result == DGCP_RESULT_RESPONSE ? DGCP2_CONNECTED : DGCP2_DISCONNECTED);
        reportEvent(client, DGCP2_EVENT_STATE | DGCP2_EVENT_RESPONSE, slot, message, size, AUD_SUCCESS);
    } else if (header.opcode == DGCP_OPCODE_DISCONNECT && client->state != DGCP2_DISCONNECTED) {
        setDgcpState(client, DGCP2_DISCONNECTED);
        reportEvent(client, DGCP2_EVENT_STATE | DGCP2_EVENT_RESPONSE, slot, message, size, AUD_SUCCESS);
    } else if (!client->connectionOriented || client->state == DGCP2_CONNECTED) {
        reportEvent(client, DGCP2_EVENT_RESPONSE, slot, message, size, AUD_SUCCESS);
    }
    releaseSlot(client, slot);
}

} // namespace

void dgcp2_client_receive(dgcp2_client* client, const std::uint8_t* datagram, std::size_t size,
    const aud_sockaddr_in& from)
{
    static const char* const kName = "dgcp2_client_process";
    char source[32];
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: read a message (size=%u source=%s\n", kName,
        static_cast<unsigned>(size), aud_sockaddr_to_text_with_port(&from, source, sizeof source));
    if (client->explicitServer && !aud_sockaddr_equal(&from, &client->server)) {
        char server[32];
        aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: not from server (server=%s address=%s)\n", kName,
            aud_sockaddr_to_text_with_port(&client->server, server, sizeof server), source);
        return;
    }
    std::size_t headerSize = dgcp_header_size(client->generation);
    if (size < headerSize) {
        aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: message too small (%u < %u)\n", kName,
            static_cast<unsigned>(size), static_cast<unsigned>(headerSize));
        return;
    }
    dgcp_header header;
    if (!dgcp_read_header(datagram, size, client->generation, &header)) {
        aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: invalid size in message (msg=%u, recved=%u)\n", kName,
            aud_read_be16(datagram + 2), static_cast<unsigned>(size));
        return;
    }
    std::uint16_t result = header.result & DGCP_RESULT_MASK;
    if (client->keepalives && result != DGCP_RESULT_NOT_CONNECTED) {
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: Got a server message, updating keepalives...\n", kName);
        noteReceived(client);
    }
    if (result == DGCP_RESULT_EVENT) {
        if (client->state == DGCP2_CONNECTED || !client->connectionOriented)
            reportEvent(client, DGCP2_EVENT_MESSAGE, nullptr, datagram, size, AUD_SUCCESS);
        return;
    }
    if (client->slot.inUse && aud_read_be16(client->slot.message + 4) == header.seqnum) {
        handleDgcpResponse(client, header, datagram, size);
        return;
    }
    if (client->keepalives && header.opcode == DGCP_OPCODE_KEEPALIVE && header.seqnum == client->keepaliveSeqnum) {
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: Got a keepalive response\n", kName);
        return;
    }
    aud_env_log(client->env, AUD_LOGLEVEL_INFO,
        "%s: No active request for non-event message with seqnum 0x%04x: ignoring message\n", kName, header.seqnum);
}

std::size_t dgcp_header_size(int generation)
{
    return generation == 2 ? DGCP2_HEADER_SIZE : DGCP1_HEADER_SIZE;
}

bool dgcp_read_header(const std::uint8_t* datagram, std::size_t size, int generation, dgcp_header* out)
{
    *out = {};
    if (size < dgcp_header_size(generation))
        return false;
    out->protocol = aud_read_be16(datagram);
    out->length = aud_read_be16(datagram + 2);
    out->seqnum = aud_read_be16(datagram + 4);
    out->opcode = aud_read_be16(datagram + 6);
    out->result = aud_read_be16(datagram + 8);
    if (generation == 2) {
        out->clientIdNumber = aud_read_be16(datagram + 10);
        std::memcpy(out->clientId, datagram + 12, DGCP2_CLIENT_ID_SIZE);
    }
    return out->length == size;
}

void dgcp_write_header(std::uint8_t* buffer, int generation, const dgcp_header& header)
{
    aud_write_be16(buffer, header.protocol);
    aud_write_be16(buffer + 2, header.length);
    aud_write_be16(buffer + 4, header.seqnum);
    aud_write_be16(buffer + 6, header.opcode);
    aud_write_be16(buffer + 8, header.result);
    if (generation == 2) {
        aud_write_be16(buffer + 10, header.clientIdNumber);
        std::memcpy(buffer + 12, header.clientId, DGCP2_CLIENT_ID_SIZE);
    }
}

const char* dgcp_result_name(std::uint16_t result)
{
    switch (result & DGCP_RESULT_MASK) {
    case 0x000:
        return "Request";
    case 0x001:
        return "Response";
    case 0x002:
        return "Event";
    case 0x030:
        return "Opcode error";
    case 0x031:
        return "Unrecognised opcode";
    case 0x032:
        return "Unsupported opcode";
    case 0x080:
        return "Server error";
    case 0x081:
        return "Not connected";
    case 0x082:
        return "Too many clients";
    case 0x100:
        return "Invalid API";
    case 0x101:
        return "Invalid Data";
    case 0x102:
        return "Invalid State";
    case 0x103:
        return "System error";
    }
    return "?";
}

aud_error_t dgcp_result_to_error(std::uint16_t result)
{
    switch (result & DGCP_RESULT_MASK) {
    case 0x000:
    case 0x001:
    case 0x002:
        return AUD_SUCCESS;
    case 0x010:
    case 0x014:
    case 0x015:
    case 0x016:
        return AUD_ERR_VERSION;
    case 0x020:
    case 0x021:
    case 0x022:
    case 0x023:
        return AUD_ERR_MSGSIZE;
    case 0x030:
    case 0x031:
    case 0x040:
    case 0x100:
    case 0x101:
        return AUD_ERR_INVALIDDATA;
    case 0x032:
        return AUD_ERR_NOTSUPPORTED;
    case 0x081:
        return AUD_ERR_NOTCONN;
    case 0x082:
        return AUD_ERR_NOBUFS;
    case 0x102:
        return AUD_ERR_INVALIDSTATE;
    }
    return AUD_ERR_SYSTEM;
}

dgcp2_client* dgcp2_client_new(aud_env* env, bool loopMode, int generation, bool withSlot)
{
    if (loopMode && !(env && env->loop))
        return nullptr;
    auto* client = new (std::nothrow) dgcp2_client {};
    if (!client)
        return nullptr;
    client->env = env;
    client->loopMode = loopMode;
    client->generation = generation == 2 ? 2 : 1;
    client->socket = AUD_SOCKET_INVALID;
    client->slotCount = withSlot ? 1 : 0;
    if (loopMode
        && (aud_timer_create(env->loop, dgcp2_client_keepalive_send_timer, client, &client->sendTimer) != AUD_SUCCESS
            || aud_timer_create(env->loop, dgcp2_client_keepalive_recv_timer, client, &client->receiveTimer)
                != AUD_SUCCESS)) {
        dgcp2_client_delete(client);
        return nullptr;
    }
    return client;
}

void dgcp2_client_delete(dgcp2_client* client)
{
    if (!client)
        return;
    dgcp2_client_close(client);
    if (client->sendTimer)
        aud_timer_free(client->sendTimer);
    if (client->receiveTimer)
        aud_timer_free(client->receiveTimer);
    delete client;
}

aud_error_t dgcp2_client_initialise(dgcp2_client* client, const std::uint8_t* clientId, aud_socket_t socket,
    bool connectionOriented, bool stayForDisconnect, const aud_sockaddr_in* server)
{
    if (socket == AUD_SOCKET_INVALID)
        return AUD_ERR_INVALIDPARAMETER;
    client->socket = socket;
    client->connectionOriented = connectionOriented;
    client->stayForDisconnect = stayForDisconnect;
    client->explicitServer = server != nullptr;
    if (server)
        client->server = *server;
    if (clientId) {
        std::memcpy(client->clientId, clientId, DGCP2_CLIENT_ID_SIZE);
    } else {
        std::memset(client->clientId, 0, DGCP2_CLIENT_ID_SIZE);
        aud_sockaddr_in local;
        if (aud_socket_local_address(socket, &local) == AUD_SUCCESS)
            client->clientIdNumber = aud_sockaddr_port(&local);
    }
    if (client->loopMode) {
        aud_error_t result
            = aud_socket_watch(client->env->loop, socket, AUD_WATCH_READ, dgcpWatch, client, AUD_WATCH_MODE_EITHER);
        if (result != AUD_SUCCESS)
            return result;
    }
    const std::uint8_t* id = client->clientId;
    aud_env_log(client->env, AUD_LOGLEVEL_INFO, "%s: Client id is now %02x%02x%02x%02x%02x%02x%02x%02x:%d\n",
        "dgcp2_client_initialise", id[0], id[1], id[2], id[3], id[4], id[5], id[6], id[7], client->clientIdNumber);
    return AUD_SUCCESS;
}

aud_error_t dgcp2_client_set_keepalives(dgcp2_client* client, std::uint16_t protocol, aud_utime_t interval,
    aud_utime_t timeout)
{
    if (protocol == 0 || !aud_utime_is_positive(interval) || !aud_utime_is_positive(timeout))
        return AUD_ERR_INVALIDPARAMETER;
    client->keepalives = true;
    client->keepaliveInterval = interval;
    client->keepaliveTimeout = timeout;
    std::size_t headerSize = dgcp_header_size(client->generation);
    dgcp_write_header(client->keepalive, client->generation,
        { protocol, static_cast<std::uint16_t>(headerSize), 0, DGCP_OPCODE_KEEPALIVE, DGCP_RESULT_REQUEST, 0, {} });
    client->lastSend = client->lastReceive = aud_time_now();
    if (client->loopMode) {
        restartTimer(client->sendTimer, interval, &client->sendDue);
        restartTimer(client->receiveTimer, timeout, &client->receiveDue);
    }
    return AUD_SUCCESS;
}

void dgcp2_client_set_callback(dgcp2_client* client, dgcp2_callback callback, void* context)
{
    client->callback = callback;
    client->context = context;
}

aud_error_t dgcp2_client_allocate_slot(dgcp2_client* client, dgcp2_slot** out)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    if (client->slotCount == 0)
        return AUD_ERR_NOTFOUND;
    if (client->slot.inUse)
        return AUD_ERR_NOBUFS;
    client->slot.inUse = true;
    ++client->slotsInUse;
    std::memset(client->slot.message, 0, sizeof client->slot.message);
    *out = &client->slot;
    return AUD_SUCCESS;
}

void dgcp2_client_release_slot(dgcp2_client* client, dgcp2_slot* slot)
{
    releaseSlot(client, slot);
}

aud_error_t dgcp2_client_send_request(dgcp2_client* client, dgcp2_slot* slot)
{
    QM_ASSERT(slot == &client->slot && slot->inUse, "the client's slot, allocated");
    std::uint16_t opcode = aud_read_be16(slot->message + 6);
    bool connectOrDisconnect = opcode == DGCP_OPCODE_CONNECT || opcode == DGCP_OPCODE_DISCONNECT;
    if (!client->connectionOriented && connectOrDisconnect) {
        releaseSlot(client, slot);
        return AUD_ERR_INVALIDPARAMETER;
    }
    if (client->connectionOriented) {
        bool allowed = client->state == DGCP2_DISCONNECTED ? opcode == DGCP_OPCODE_CONNECT
            : client->state == DGCP2_CONNECTED             ? opcode != DGCP_OPCODE_CONNECT
                                                           : opcode == DGCP_OPCODE_DISCONNECT;
        if (!allowed) {
            releaseSlot(client, slot);
            return AUD_ERR_INVALIDSTATE;
        }
    }
    aud_error_t result = sendDgcpMessage(client, slot->message);
    if (result != AUD_SUCCESS) {
        if (opcode == DGCP_OPCODE_DISCONNECT && (result == AUD_ERR_CONNREFUSED || result == AUD_ERR_CONNRESET)) {
            setDgcpState(client, DGCP2_DISCONNECTED);
            releaseSlot(client, slot);
            reportEvent(client, DGCP2_EVENT_STATE, slot, nullptr, 0, result);
        }
        return result;
    }
    noteSent(client);
    if (opcode == DGCP_OPCODE_CONNECT) {
        setDgcpState(client, DGCP2_CONNECTING);
        reportEvent(client, DGCP2_EVENT_STATE, slot, nullptr, 0, AUD_SUCCESS);
    } else if (opcode == DGCP_OPCODE_DISCONNECT) {
        if (client->stayForDisconnect) {
            setDgcpState(client, DGCP2_DISCONNECTING);
        } else {
            releaseSlot(client, slot);
            setDgcpState(client, DGCP2_DISCONNECTED);
        }
        reportEvent(client, DGCP2_EVENT_STATE, slot, nullptr, 0, AUD_SUCCESS);
    }
    return AUD_SUCCESS;
}

aud_error_t dgcp2_client_process(dgcp2_client* client, aud_utime_t* next)
{
    static const char* const kName = "dgcp2_client_process";
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: starting\n", kName);
    if (next)
        *next = kNever;
    for (;;) {
        aud_sockaddr_in from {};
        std::size_t size = 0;
        aud_error_t result = aud_socket_recvfrom(client->socket, client->receive, sizeof client->receive, &from, &size);
        if (result == AUD_ERR_TRYAGAIN || result == AUD_ERR_TIMEDOUT) {
            aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: timed out\n", kName);
            if (!client->loopMode && client->keepalives && client->state == DGCP2_CONNECTED)
                dgcp2_client_check_keepalives(client, next);
            return AUD_SUCCESS;
        }
        if (result == AUD_ERR_CONNRESET || result == AUD_ERR_CONNREFUSED) {
            aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: error recving (CONNRESET): disconnecting\n", kName);
            setDgcpState(client, DGCP2_DISCONNECTED);
            reportEvent(client, DGCP2_EVENT_STATE, nullptr, nullptr, 0, AUD_ERR_CONNRESET);
            return AUD_ERR_CONNRESET;
        }
        if (result != AUD_SUCCESS) {
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: error recving: %s\n", kName, dgcpErrorName(result));
            return result;
        }
        dgcp2_client_receive(client, client->receive, size, from);
    }
}

void dgcp2_client_check_keepalives(dgcp2_client* client, aud_utime_t* next)
{
    if (client->sleeping || !client->keepalives)
        return;
    aud_utime_t now = aud_time_now();
    aud_utime_t receiveBy = aud_utime_add(client->lastReceive, client->keepaliveTimeout);
    if (aud_utime_compare(receiveBy, now) < 0) {
        serverGone(client);
        return;
    }
    aud_utime_t sendBy = aud_utime_add(client->lastSend, client->keepaliveInterval);
    if (aud_utime_compare(sendBy, now) <= 0) {
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG,
            "%s: keepalive interval has expired, sending keepalive (seqnum=0x%04x)!\n", "dgcp2_client_check_keepalives",
            client->seqnum);
        sendDgcpKeepalive(client);
        client->lastSend = now;
        sendBy = aud_utime_add(now, client->keepaliveInterval);
    }
    if (next)
        *next = aud_utime_compare(sendBy, receiveBy) < 0 ? sendBy : receiveBy;
}

void dgcp2_client_close(dgcp2_client* client)
{
    if (client->loopMode && client->socket != AUD_SOCKET_INVALID)
        aud_socket_watch(client->env->loop, client->socket, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_EITHER);
    if (client->sendTimer)
        aud_timer_cancel(client->sendTimer);
    if (client->receiveTimer)
        aud_timer_cancel(client->receiveTimer);
    client->socket = AUD_SOCKET_INVALID;
    client->seqnum = 0;
    setDgcpState(client, DGCP2_DISCONNECTED);
}

} // namespace dante
