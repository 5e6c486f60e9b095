#include "dante/stack/control/CmmClient.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/support/Text.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

namespace dante {
namespace {

const char* cmmErrorName(aud_error_t error)
{
    const char* name = aud_error_name(error);
    return name ? name : "?";
}

void logInterfaces(aud_env* env, const char* prefix, const cmm_interface* interfaces, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        char name[3 * CMM_NAME_UNITS + 1];
        aud_utf16_to_utf8(interfaces[i].name, name, sizeof name);
        const std::uint8_t* m = interfaces[i].mac;
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%sInterface %d: %s (%02x:%02x:%02x:%02x:%02x:%02x)\n", prefix,
            static_cast<int>(i), name, m[0], m[1], m[2], m[3], m[4], m[5]);
    }
}

void logState(aud_env* env, const cmm_system_config& state)
{
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%sSystem status: %s\n", "  ", cmm_status_name(state.value));
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%sDevice Name: %s\n", "  ", state.deviceName);
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%sCurrent config:\n", "  ");
    logInterfaces(env, "    ", state.current.interfaces, state.current.count);
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%sPending config:\n", "  ");
    logInterfaces(env, "    ", state.pending.interfaces, state.pending.count);
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%sProcesses:\n", "  ");
    for (std::size_t i = 0; i < state.processes.count; ++i) {
        const cmm_process& process = state.processes.processes[i];
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s  %d: %s %d %s\n", "  ", static_cast<int>(i), process.name,
            static_cast<int>(process.number), process.flag ? "true" : "false");
    }
}

void setConnectionState(cmm_client* client, int state, unsigned* flags)
{
    if (client->connectionState == state)
        return;
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: state is now %u (was %u)\n", "_cmm_client_set_connection_state",
        static_cast<unsigned>(state), static_cast<unsigned>(client->connectionState));
    client->connectionState = state;
    *flags |= CMM_CHANGE_CONNECTION;
}

void dropPending(cmm_client* client, unsigned* flags)
{
    if (!client->pending)
        return;
    dgcp2_client_release_slot(client->dgcp, client->pending);
    client->pending = nullptr;
    *flags |= CMM_CHANGE_REQUEST_FINISHED;
}

void connectionClosed(cmm_client* client, unsigned* flags)
{
    dropPending(client, flags);
    if (client->valid & CMM_VALID_OPTIONS) {
        client->valid &= ~CMM_VALID_OPTIONS;
        *flags |= CMM_CHANGE_OPTIONS;
    }
    setConnectionState(client, 0, flags);
}

const std::uint8_t* bodyOf(const dgcp2_event* event, std::size_t* size)
{
    *size = event->size > DGCP2_HEADER_SIZE ? event->size - DGCP2_HEADER_SIZE : 0;
    return event->message ? event->message + DGCP2_HEADER_SIZE : nullptr;
}

void storeState(cmm_client* client, const cmm_system_config& state, unsigned* flags)
{
    if ((client->valid & CMM_VALID_STATE) && std::memcmp(&state, &client->state, sizeof state) == 0)
        return;
    client->state = state;
    client->valid |= CMM_VALID_STATE;
    *flags |= CMM_CHANGE_STATE;
    for (std::size_t i = 0; i < state.processes.count; ++i) {
        const cmm_process& process = state.processes.processes[i];
        if (process.number != client->processId)
            continue;
        if (process.flag != client->current) {
            client->current = process.flag;
            *flags |= CMM_CHANGE_CURRENT_INTERFACE;
        }
    }
}

void handleMessage(cmm_client* client, const dgcp2_event* event, unsigned* flags)
{
    static const char* const kName = "cmm_client_on_event";
    std::size_t size = 0;
    const std::uint8_t* body = bodyOf(event, &size);
    std::uint16_t opcode = aud_read_be16(event->message + 6);
    if (opcode == CMM_OPCODE_OPTIONS) {
        cmm_interface_list options;
        aud_error_t result = cmm_read_interface_list(body, size, 0, &options);
        if (result != AUD_SUCCESS) {
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Error reading options: %s\n", kName, cmmErrorName(result));
            return;
        }
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: options are:", kName);
        logInterfaces(client->env, "  ", options.interfaces, std::min(options.count, CMM_OPTIONS_MAX));
        if ((client->valid & CMM_VALID_OPTIONS) && std::memcmp(&options, &client->options, sizeof options) == 0)
            return;
        client->options = options;
        client->valid |= CMM_VALID_OPTIONS;
        *flags |= CMM_CHANGE_OPTIONS;
        return;
    }
    if (opcode == CMM_OPCODE_STATE) {
        cmm_system_config state;
        aud_error_t result = cmm_read_system_config(body, size, &state);
        if (result != AUD_SUCCESS) {
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Error reading state: %s\n", kName, cmmErrorName(result));
            return;
        }
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: state is:", kName);
        logState(client->env, state);
        storeState(client, state, flags);
    }
}

aud_error_t handleResponse(cmm_client* client, const dgcp2_event* event, unsigned* flags)
{
    static const char* const kName = "cmm_client_on_event";
    std::uint16_t opcode = event->message ? aud_read_be16(event->message + 6) : 0;
    std::uint16_t result = event->message ? aud_read_be16(event->message + 8) : 0;
    if (opcode == CMM_OPCODE_SET_CONFIG) {
        std::size_t size = 0;
        const std::uint8_t* body = bodyOf(event, &size);
        if ((result & DGCP_RESULT_MASK) != DGCP_RESULT_RESPONSE)
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: SET_CONFIG response status=%s\n", kName,
                dgcp_result_name(result));
        cmm_system_config state;
        if (size == 0)
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: SET_CONFIG failed: no response\n", kName);
        else if (cmm_read_system_config(body, size, &state) == AUD_SUCCESS) {
            aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: SET_CONFIG: state is now:\n", kName);
            logState(client->env, state);
            storeState(client, state, flags);
        }
    }
    if (event->slot && event->slot == client->pending) {
        client->pending = nullptr;
        *flags |= CMM_CHANGE_REQUEST_FINISHED;
        return dgcp_result_to_error(result);
    }
    return AUD_SUCCESS;
}

void cmm_client_on_event(dgcp2_client* dgcp, const dgcp2_event* event, void* context)
{
    auto* client = static_cast<cmm_client*>(context);
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: flags=0x%08x\n", "cmm_client_on_event", event->kind);
    unsigned flags = 0;
    aud_error_t error = AUD_SUCCESS;
    if (event->kind & DGCP2_EVENT_CLOSED)
        connectionClosed(client, &flags);
    if (event->kind & DGCP2_EVENT_STATE) {
        switch (dgcp->state) {
        case DGCP2_DISCONNECTED:
        case DGCP2_DISCONNECTING:
            connectionClosed(client, &flags);
            break;
        case DGCP2_CONNECTING:
            setConnectionState(client, 1, &flags);
            break;
        case DGCP2_CONNECTED: {
            std::size_t size = 0;
            const std::uint8_t* body = bodyOf(event, &size);
            if (body && size >= 6) {
                client->serverValue = aud_read_be32(body);
                client->serverNumber = aud_read_be16(body + 4);
            }
            client->valid |= CMM_VALID_SERVER;
            setConnectionState(client, 2, &flags);
            break;
        }
        }
    }
    if (event->kind & DGCP2_EVENT_RESPONSE)
        error = handleResponse(client, event, &flags);
    if ((event->kind & DGCP2_EVENT_MESSAGE) && event->message)
        handleMessage(client, event, &flags);
    if (flags && client->callback)
        client->callback(client, flags, event->error ? event->error : error, client->context);
}

// Fills the pending slot with a request of opcode and the body written into it.
aud_error_t sendRequest(cmm_client* client, std::uint16_t opcode, const cmm_config_request* config)
{
    if (client->pending)
        return AUD_ERR_INVALIDSTATE;
    dgcp2_slot* slot = nullptr;
    aud_error_t result = dgcp2_client_allocate_slot(client->dgcp, &slot);
    if (result != AUD_SUCCESS)
        return result;
    cmm_writer writer;
    cmm_writer_init(&writer, slot->message + DGCP2_HEADER_SIZE, DGCP_MESSAGE_SIZE - DGCP2_HEADER_SIZE);
    if (config) {
        cmm_write_config_request(&writer, config, CMM_PROTOCOL);
    } else if (opcode == DGCP_OPCODE_CONNECT) {
        std::size_t root = cmm_write_node(&writer, 1);
        cmm_write_text(&writer, root, 0, client->name);
    }
    if (writer.overflow) {
        dgcp2_client_release_slot(client->dgcp, slot);
        return AUD_ERR_NOBUFS;
    }
    dgcp_write_header(slot->message, 2,
        { CMM_PROTOCOL, static_cast<std::uint16_t>(DGCP2_HEADER_SIZE + writer.size), 0, opcode, DGCP_RESULT_REQUEST,
            0, {} });
    client->pending = slot;
    result = dgcp2_client_send_request(client->dgcp, slot);
    if (result != AUD_SUCCESS && client->pending == slot) {
        if (slot->inUse)
            dgcp2_client_release_slot(client->dgcp, slot);
        client->pending = nullptr;
    }
    return result;
}

} // namespace

const char* cmm_status_name(std::uint16_t status)
{
    switch (status) {
    case CMM_STATUS_UNKNOWN:
        return "Unknown";
    case CMM_STATUS_READY:
        return "Ready";
    case CMM_STATUS_CHANGING:
        return "Changing";
    case CMM_STATUS_INVALID_CONFIG:
        return "Invalid Config";
    case CMM_STATUS_OPTIONS_CHANGED:
        return "Options Changed";
    }
    return "???";
}

cmm_client* cmm_client_new(aud_env* env)
{
    auto* client = new (std::nothrow) cmm_client {};
    if (!client)
        return nullptr;
    client->env = env;
    client->socket = AUD_SOCKET_INVALID;
    client->dgcp = dgcp2_client_new(env, env && env->loop, 2, true);
    if (!client->dgcp) {
        delete client;
        return nullptr;
    }
    return client;
}

void cmm_client_delete(cmm_client* client)
{
    if (!client)
        return;
    cmm_client_shutdown(client);
    dgcp2_client_delete(client->dgcp);
    delete client;
}

aud_error_t cmm_client_set_port(cmm_client* client, std::uint16_t port)
{
    if (!client)
        return AUD_ERR_INVALIDPARAMETER;
    client->port = port;
    return AUD_SUCCESS;
}

void cmm_client_set_callback(cmm_client* client, cmm_client_callback callback, void* context)
{
    client->callback = callback;
    client->context = context;
}

aud_error_t cmm_client_init(cmm_client* client, const char* name)
{
    static const char* const kName = "cmm_client_init";
    aud_sockaddr_in server;
    aud_error_t result = aud_sockaddr_from_text(&server, AUD_AF_INET, "127.0.0.1",
        client->port ? client->port : CMM_SERVER_PORT);
    if (result == AUD_SUCCESS)
        result = aud_socket_create_udp(&client->socket);
    if (result == AUD_SUCCESS)
        result = aud_socket_connect(client->socket, &server);
    if (result == AUD_SUCCESS)
        result = aud_socket_set_nonblocking(client->socket, true);
    if (result != AUD_SUCCESS) {
        aud_socket_close(&client->socket);
        return result;
    }
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: opened cmm client socket %d\n", kName,
        aud_socket_descriptor(client->socket));
    result = dgcp2_client_initialise(client->dgcp, nullptr, client->socket, true, false, nullptr);
    if (result == AUD_SUCCESS)
        result = dgcp2_client_set_keepalives(client->dgcp, CMM_PROTOCOL,
            aud_utime_from_microseconds(CMM_KEEPALIVE_INTERVAL), aud_utime_from_microseconds(CMM_KEEPALIVE_TIMEOUT));
    if (result != AUD_SUCCESS)
        return result;
    dgcp2_client_set_callback(client->dgcp, cmm_client_on_event, client);
    aud_strlcpy(client->name, name ? name : "", sizeof client->name);
    client->processId = static_cast<std::uint32_t>(getpid());
    client->connectionState = 0;
    return AUD_SUCCESS;
}

aud_socket_t cmm_client_socket(const cmm_client* client)
{
    return client->socket;
}

aud_error_t cmm_client_open(cmm_client* client)
{
    return sendRequest(client, DGCP_OPCODE_CONNECT, nullptr);
}

aud_error_t cmm_client_close(cmm_client* client)
{
    if (client->connectionState != 2)
        return AUD_SUCCESS;
    unsigned flags = 0;
    dropPending(client, &flags);
    return sendRequest(client, DGCP_OPCODE_DISCONNECT, nullptr);
}

aud_error_t cmm_client_set_system_config(cmm_client* client, const cmm_config_request* request)
{
    static const char* const kName = "cmm_client_set_system_config";
    if (client->pending)
        return AUD_ERR_INVALIDSTATE;
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: Sending SET CONFIG request with config:\n", kName);
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%sConfig:\n", "  ");
    logInterfaces(client->env, "    ", request->config.interfaces, request->config.count);
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%sLock: %s\n", "  ", request->lock ? "true" : "false");
    aud_error_t result = sendRequest(client, CMM_OPCODE_SET_CONFIG, request);
    if (result == AUD_SUCCESS)
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: Sent request, request id is %p\n", kName,
            static_cast<void*>(client->pending));
    return result;
}

aud_error_t cmm_client_process(cmm_client* client, aud_utime_t* next)
{
    if (client->dgcp->loopMode)
        return AUD_ERR_NOTSUPPORTED;
    return dgcp2_client_process(client->dgcp, next);
}

void cmm_client_shutdown(cmm_client* client)
{
    dgcp2_client_close(client->dgcp);
    aud_socket_close(&client->socket);
    if (client->pending && client->pending->inUse)
        dgcp2_client_release_slot(client->dgcp, client->pending);
    client->pending = nullptr;
    client->connectionState = 0;
}

const cmm_interface_list* cmm_client_options(const cmm_client* client)
{
    return (client->valid & CMM_VALID_OPTIONS) ? &client->options : nullptr;
}

const cmm_system_config* cmm_client_state(const cmm_client* client)
{
    return (client->valid & CMM_VALID_STATE) ? &client->state : nullptr;
}

const cmm_interface* cmm_client_option_by_key(const cmm_client* client, std::uint32_t keyValue,
    std::uint16_t keyNumber)
{
    const cmm_interface_list* options = cmm_client_options(client);
    for (std::size_t i = 0; options && i < std::min(options->count, CMM_OPTIONS_MAX); ++i) {
        const cmm_interface& face = options->interfaces[i];
        if (face.keyValue == keyValue && face.keyNumber == keyNumber)
            return &face;
    }
    return nullptr;
}

const cmm_interface* cmm_client_option_by_name(const cmm_client* client, const aud_utf16_t* name)
{
    const cmm_interface_list* options = cmm_client_options(client);
    for (std::size_t i = 0; name && options && i < std::min(options->count, CMM_OPTIONS_MAX); ++i) {
        const cmm_interface& face = options->interfaces[i];
        std::size_t length = aud_utf16_strlen(name);
        if (length <= CMM_NAME_UNITS && aud_utf16_strlen(face.name) == length
            && std::char_traits<aud_utf16_t>::compare(face.name, name, length) == 0)
            return &face;
    }
    return nullptr;
}

void cmm_config_request_clear(cmm_config_request* request)
{
    *request = {};
    request->flags = CMM_REQUEST_CONFIG;
}

aud_error_t cmm_config_request_add(cmm_config_request* request, const cmm_client* client, std::uint32_t keyValue,
    std::uint16_t keyNumber)
{
    if (request->config.count >= CMM_CONFIG_INTERFACES)
        return AUD_ERR_INVALIDPARAMETER;
    const cmm_interface* face = cmm_client_option_by_key(client, keyValue, keyNumber);
    if (!face)
        return AUD_ERR_NOTFOUND;
    request->config.interfaces[request->config.count++] = *face;
    request->flags |= CMM_REQUEST_CONFIG;
    return AUD_SUCCESS;
}

aud_error_t cmm_config_request_add_empty(cmm_config_request* request)
{
    if (request->config.count >= CMM_CONFIG_INTERFACES)
        return AUD_ERR_INVALIDPARAMETER;
    request->config.interfaces[request->config.count++] = {};
    request->flags |= CMM_REQUEST_CONFIG;
    return AUD_SUCCESS;
}

void cmm_config_request_set_lock(cmm_config_request* request, bool lock)
{
    request->lock = lock;
    request->flags |= CMM_REQUEST_LOCK;
}

} // namespace dante
