#include "dante/stack/control/ConmonChannels.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/support/Bytes.h"
#include "platform/system/Assert.h"

#include <cstring>
#include <new>

namespace dante {
namespace {

const char* channelErrorName(aud_error_t error)
{
    const char* name = aud_error_name(error);
    return name ? name : "?";
}

aud_env* envOf(const conmon_channel* channel)
{
    return channel->owner->env;
}

bool channelHasLoop(const conmon_channel* channel)
{
    return envOf(channel) && envOf(channel)->loop;
}

bool sameSource(const conmon_duplicate& entry, const conmon_header* header)
{
    return entry.seqnum == header->seqnum && entry.processId == header->processId
        && std::memcmp(entry.deviceId, header->deviceId, sizeof entry.deviceId) == 0;
}

void channelWatch(bool cancelled, aud_socket_t socket, int, void* context)
{
    if (!cancelled)
        conmon_channel_process_socket(static_cast<conmon_channel*>(context), socket);
}

void closeChannelSocket(conmon_channel* channel, aud_socket_t* socket, const char* which)
{
    if (*socket == AUD_SOCKET_INVALID)
        return;
    if (channelHasLoop(channel))
        aud_socket_watch(envOf(channel)->loop, *socket, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_EITHER);
    aud_socket_close(socket);
    aud_env_log(envOf(channel), AUD_LOGLEVEL_DEBUG, "%s(%s/%s): closed socket\n", "conmon_channel_terminate_sockets",
        conmon_channel_type_name(channel->type), which);
}

// The name the steps of opening a channel's sockets log under.
constexpr const char* kInitialiseName = "conmon_channel_initialise_sockets";

// Address and port re-use of a multicast channel's socket; a failure is reported and the
// socket used as it is.
void enableReuse(conmon_channel* channel, aud_socket_t socket, const char* which)
{
    aud_env* env = envOf(channel);
    const char* name = conmon_channel_type_name(channel->type);
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s/%s): socket is %d, setting socket re-use\n", kInitialiseName, name, which,
        aud_socket_descriptor(socket));
    aud_error_t result = aud_socket_set_reuse_address(socket, true);
    if (result != AUD_SUCCESS)
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error enabling address re-use: %s\n", kInitialiseName, name, which,
            channelErrorName(result));
    result = aud_socket_set_reuse_port(socket, true);
    if (result == AUD_ERR_NOTSUPPORTED)
        aud_env_log(env, AUD_LOGLEVEL_NOTICE, "%s(%s/%s): Can't enable port re-use, continuing anyway: %s\n", kInitialiseName,
            name, which, channelErrorName(result));
    else if (result != AUD_SUCCESS)
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error enabling port re-use: %s\n", kInitialiseName, name, which,
            channelErrorName(result));
}

void setLoopback(conmon_channel* channel, aud_socket_t socket, const char* which)
{
    aud_env* env = envOf(channel);
    const char* name = conmon_channel_type_name(channel->type);
    bool loop = channel->owner->loopback;
    const char* doing = loop ? "enabling" : "disabling";
    aud_env_log(env, AUD_LOGLEVEL_NOTICE, "%s(%s/%s): %s multicast loopback\n", kInitialiseName, name, which, doing);
    aud_error_t result = aud_socket_set_multicast_loopback(socket, loop);
    if (result != AUD_SUCCESS)
        aud_env_log(env, AUD_LOGLEVEL_WARNING, "%s(%s/%s): Error %s multicast loopback: %s\n", kInitialiseName, name, which,
            doing, channelErrorName(result));
}

// Binding and what the channel's reading needs of one socket: a failure is reported and
// answered.
aud_error_t bindChannelSocket(conmon_channel* channel, aud_socket_t socket, std::uint16_t port, const char* which)
{
    aud_env* env = envOf(channel);
    const char* name = conmon_channel_type_name(channel->type);
    aud_sockaddr_in any;
    aud_sockaddr_any(&any, port);
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s/%s): binding to address 0x%08x:%u\n", kInitialiseName, name, which, 0u,
        static_cast<unsigned>(port));
    aud_error_t result = aud_socket_bind(socket, &any);
    if (result != AUD_SUCCESS) {
        char text[AUD_SOCKADDR_TEXT_SIZE];
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error binding to %s: %s\n", kInitialiseName, name, which,
            aud_sockaddr_to_text_with_port(&any, text, sizeof text), channelErrorName(result));
        return result;
    }
    result = aud_socket_set_packet_info(socket, true);
    if (result != AUD_SUCCESS) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error enabling recv destination: %s\n", kInitialiseName, name, which,
            channelErrorName(result));
        return result;
    }
    return AUD_SUCCESS;
}

aud_error_t watchChannelSocket(conmon_channel* channel, aud_socket_t socket, const char* which)
{
    aud_env* env = envOf(channel);
    const char* name = conmon_channel_type_name(channel->type);
    if (channelHasLoop(channel)) {
        aud_error_t result = aud_socket_watch(env->loop, socket, AUD_WATCH_READ, channelWatch, channel,
            AUD_WATCH_MODE_EITHER);
        if (result != AUD_SUCCESS) {
            aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error adding socket to event loop: %s\n", kInitialiseName, name,
                which, channelErrorName(result));
            return result;
        }
    }
    aud_error_t result = aud_socket_set_nonblocking(socket, true);
    if (result != AUD_SUCCESS)
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error making socket non-blocking: %s\n", kInitialiseName, name, which,
            channelErrorName(result));
    return result;
}

// Steps 2 to 8 of opening one socket of the channel.
aud_error_t openChannelSocket(conmon_channel* channel, aud_socket_t* socket, std::uint16_t port, const char* which)
{
    bool multicast = channel->mode == CONMON_CHANNEL_REMOTE_MULTICAST;
    aud_error_t result = aud_socket_create_udp(socket);
    if (result != AUD_SUCCESS) {
        aud_env_log(envOf(channel), AUD_LOGLEVEL_ERROR, "%s(%s/%s): Error initialising socket: %s\n", kInitialiseName,
            conmon_channel_type_name(channel->type), which, channelErrorName(result));
        return result;
    }
    if (multicast)
        enableReuse(channel, *socket, which);
    result = bindChannelSocket(channel, *socket, port, which);
    if (result != AUD_SUCCESS)
        return result;
    if (multicast && socket == &channel->normal)
        setLoopback(channel, *socket, which);
    return watchChannelSocket(channel, *socket, which);
}

aud_error_t initialiseChannelSockets(conmon_channel* channel)
{
    aud_env_log(envOf(channel), AUD_LOGLEVEL_DEBUG, "%s(%s): creating socket\n", kInitialiseName,
        conmon_channel_type_name(channel->type));
    std::uint16_t normalPort = channel->multicastPort ? channel->multicastPort : channel->normalPort;
    aud_error_t result = openChannelSocket(channel, &channel->normal, normalPort, "normal");
    bool alternate = channel->multicastPort && channel->normalPort && channel->multicastPort != channel->normalPort;
    if (result == AUD_SUCCESS && alternate)
        result = openChannelSocket(channel, &channel->alternate, channel->normalPort, "alternate");
    if (result != AUD_SUCCESS) {
        conmon_channel_terminate_sockets(channel);
        return result;
    }
    aud_env_log(envOf(channel), AUD_LOGLEVEL_DEBUG, "%s(%s): finished\n", kInitialiseName,
        conmon_channel_type_name(channel->type));
    conmon_channel_update_sockets(channel);
    return AUD_SUCCESS;
}

// The network a datagram arrived on; -1 when it is none of them.
int networkOf(conmon_channel* channel, int interfaceIndex)
{
    static const char* const kName = "conmon_channel_validate_destination_info";
    conmon_channels* owner = channel->owner;
    if (!owner->interfacesKnown)
        return 0;
    for (std::size_t n = 0; n < owner->networks.count; ++n) {
        if (owner->interfaces[n].index == interfaceIndex)
            return static_cast<int>(n);
    }
    for (std::size_t n = 0; n < owner->networks.count; ++n) {
        if (owner->interfaces[n].packetInfoIndex != interfaceIndex)
            continue;
        aud_env_log(owner->env, AUD_LOGLEVEL_DEBUG, "%s(%s) inferring network %u from index %u and pktinfo_index %u\n",
            kName, conmon_channel_type_name(channel->type), static_cast<unsigned>(n),
            static_cast<unsigned>(owner->interfaces[n].index), static_cast<unsigned>(interfaceIndex));
        return static_cast<int>(n);
    }
    aud_interface localhost;
    if (channel->mode == CONMON_CHANNEL_REMOTE_ANYCAST && aud_interface_localhost(owner->env, &localhost) == AUD_SUCCESS
        && localhost.index == interfaceIndex) {
        aud_env_log(owner->env, AUD_LOGLEVEL_INFO, "%s(%s): mapping localhost index %d to network id 0\n", kName,
            conmon_channel_type_name(channel->type), interfaceIndex);
        return 0;
    }
    aud_env_log(owner->env, AUD_LOGLEVEL_ERROR, "%s(%s): error finding network id for interface index %d\n", kName,
        conmon_channel_type_name(channel->type), interfaceIndex);
    return -1;
}

} // namespace

const char* conmon_channel_type_name(std::uint16_t type)
{
    static const char* const kNames[CONMON_CHANNEL_SLOTS] = { "control", "metering", "status", "broadcast", "local",
        "serial", "keepalive", "vendor_broadcast", "monitoring" };
    return type < CONMON_CHANNEL_SLOTS ? kNames[type] : "?";
}

bool conmon_duplicate_filter_check(conmon_duplicate_filter* filter, const conmon_header* header,
    unsigned network, const aud_sockaddr_in* from, aud_utime_t now)
{
    QM_ASSERT(network < CONMON_NETWORKS, "a network index");
    aud_utime_t window = aud_utime_from_microseconds(CONMON_DUPLICATE_WINDOW);
    for (conmon_duplicate& entry : filter->entries) {
        if (entry.networks && sameSource(entry, header)
            && aud_utime_compare(aud_utime_sub(now, entry.first), window) < 0) {
            entry.networks |= 1u << network;
            entry.from[network] = *from;
            return false;
        }
    }
    conmon_duplicate& entry = filter->entries[filter->oldest];
    filter->oldest = (filter->oldest + 1) % CONMON_DUPLICATES;
    entry = {};
    entry.seqnum = header->seqnum;
    std::memcpy(entry.deviceId, header->deviceId, sizeof entry.deviceId);
    entry.processId = header->processId;
    entry.networks = 1u << network;
    entry.from[network] = *from;
    entry.first = now;
    return true;
}

aud_error_t conmon_channels_new(aud_env* env, std::uint32_t mask, bool loopback, conmon_channels** out)
{
    QM_ASSERT(out, "an out parameter");
    auto* channels = new (std::nothrow) conmon_channels {};
    if (!channels)
        return AUD_ERR_NOMEMORY;
    channels->env = env;
    channels->loopback = loopback;
    for (auto& socket : channels->tx)
        socket = AUD_SOCKET_INVALID;
    for (std::uint16_t type = 0; type < CONMON_CHANNEL_SLOTS; ++type) {
        if (!(mask & (1u << type)))
            continue;
        auto* channel = new (std::nothrow) conmon_channel {};
        if (!channel) {
            conmon_channels_delete(channels);
            return AUD_ERR_NOMEMORY;
        }
        channel->owner = channels;
        channel->type = type;
        channel->normal = AUD_SOCKET_INVALID;
        channel->alternate = AUD_SOCKET_INVALID;
        channel->accept = true;
        channel->readBatch = CONMON_READ_BATCH_DEFAULT;
        channels->slots[type] = channel;
    }
    *out = channels;
    return AUD_SUCCESS;
}

void conmon_channels_delete(conmon_channels* channels)
{
    if (!channels)
        return;
    conmon_channels_close_tx(channels);
    for (conmon_channel* channel : channels->slots) {
        if (!channel)
            continue;
        conmon_channel_terminate_sockets(channel);
        delete channel;
    }
    delete channels;
}

conmon_channel* conmon_channels_get(conmon_channels* channels, std::uint16_t type)
{
    return type < CONMON_CHANNEL_SLOTS ? channels->slots[type] : nullptr;
}

aud_error_t conmon_channel_initialise_remote_unicast(conmon_channel* channel, std::uint16_t port)
{
    aud_env_log(envOf(channel), AUD_LOGLEVEL_DEBUG, "%s (%s): initialising channel as REMOTE_ANYCAST\n",
        "conmon_channel_initialise_remote_unicast", conmon_channel_type_name(channel->type));
    channel->mode = CONMON_CHANNEL_REMOTE_ANYCAST;
    channel->normalPort = port;
    aud_error_t result = initialiseChannelSockets(channel);
    if (result != AUD_SUCCESS)
        return result;
    aud_sockaddr_in bound;
    if (aud_socket_local_address(channel->normal, &bound) == AUD_SUCCESS)
        channel->normalPort = aud_sockaddr_port(&bound);
    conmon_channel_update_sockets(channel);
    char text[CONMON_NETWORKS * 24 + 3];
    aud_env_log(envOf(channel), AUD_LOGLEVEL_DEBUG, "%s(%s): unicast channel addresses are %s\n",
        "conmon_channel_initialise_remote_unicast", conmon_channel_type_name(channel->type),
        aud_address_list_text(channel->unicast, channel->unicastCount, text, sizeof text));
    return AUD_SUCCESS;
}

aud_error_t conmon_channel_initialise_remote_multicast(conmon_channel* channel, std::uint16_t port,
    std::uint32_t group)
{
    aud_env_log(envOf(channel), AUD_LOGLEVEL_DEBUG, "%s(%s): initialising channel as REMOTE_MULTICAST\n",
        "conmon_channel_initialise_remote_multicast", conmon_channel_type_name(channel->type));
    if (!aud_address_is_multicast(group))
        return AUD_ERR_INVALIDPARAMETER;
    channel->mode = CONMON_CHANNEL_REMOTE_MULTICAST;
    channel->multicastPort = port;
    channel->group = group;
    channel->owner->txNeeded = true;
    return initialiseChannelSockets(channel);
}

aud_error_t conmon_channels_initialise(conmon_channels* channels)
{
    if (!channels->txNeeded)
        return AUD_SUCCESS;
    for (std::size_t n = 0; n < channels->networks.count; ++n) {
        if (channels->tx[n] != AUD_SOCKET_INVALID)
            continue;
        aud_error_t result = aud_socket_create_udp(&channels->tx[n]);
        if (result != AUD_SUCCESS) {
            aud_env_log(channels->env, AUD_LOGLEVEL_ERROR, "%s: Error initialising tx multicast socket on interface %d: %s\n",
                "conmon_channels_initialise", static_cast<int>(n), channelErrorName(result));
            conmon_channels_close_tx(channels);
            return result;
        }
    }
    conmon_channels_update_tx_multicast_sockets(channels);
    return AUD_SUCCESS;
}

void conmon_channels_update_tx_multicast_sockets(conmon_channels* channels)
{
    static const char* const kName = "conmon_channels_update_tx_multicast_sockets";
    aud_env_log(channels->env, AUD_LOGLEVEL_INFO, "%s: starting\n", kName);
    for (std::size_t n = 0; n < channels->networks.count && channels->interfacesKnown; ++n) {
        if (channels->tx[n] == AUD_SOCKET_INVALID)
            continue;
        int network = static_cast<int>(n);
        if (channels->txSet[n]) {
            aud_env_log(channels->env, AUD_LOGLEVEL_INFO, "%s: Already set multicast interface for network %d\n", kName,
                network);
            continue;
        }
        const aud_interface& face = channels->interfaces[n];
        if (!face.address || !face.up) {
            aud_env_log(channels->env, AUD_LOGLEVEL_INFO,
                "%s: Not setting multicast interface for network %d: no address or link down\n", kName, network);
            continue;
        }
        aud_error_t result = aud_socket_set_multicast_interface(channels->tx[n], face.index);
        channels->txSet[n] = result == AUD_SUCCESS;
        if (result == AUD_SUCCESS)
            aud_env_log(channels->env, AUD_LOGLEVEL_INFO, "%s: Set multicast interface for tx multicast socket on network %d\n",
                kName, network);
        else
            aud_env_log(channels->env, AUD_LOGLEVEL_WARNING,
                "%s: Unable to set multicast interface for tx multicast socket on network %d: %s\n", kName, network,
                channelErrorName(result));
    }
}

void conmon_channels_set_networks(conmon_channels* channels, const ccl_networks* networks,
    const aud_interface* interfaces, std::size_t count)
{
    QM_ASSERT(networks->count <= CONMON_NETWORKS && count <= CONMON_NETWORKS, "at most two networks");
    channels->networks = *networks;
    for (std::size_t n = 0; n < CONMON_NETWORKS; ++n)
        channels->interfaces[n] = n < count ? interfaces[n] : aud_interface {};
    channels->interfacesKnown = count > 0;
    for (bool& set : channels->txSet)
        set = false;
}

void conmon_channels_update_sockets(conmon_channels* channels)
{
    conmon_channels_update_tx_multicast_sockets(channels);
    for (conmon_channel* channel : channels->slots) {
        if (channel && channel->mode != CONMON_CHANNEL_UNUSED)
            conmon_channel_update_sockets(channel);
    }
}

void conmon_channel_update_sockets(conmon_channel* channel)
{
    static const char* const kName = "conmon_channel_update_sockets";
    conmon_channels* owner = channel->owner;
    const char* name = conmon_channel_type_name(channel->type);
    channel->unicastCount = 0;
    channel->unicastMask = 0;
    for (std::size_t n = 0; n < owner->networks.count && owner->interfacesKnown; ++n) {
        channel->unicast[channel->unicastCount++] = { owner->interfaces[n].address, channel->normalPort };
        channel->unicastMask |= 1u << n;
    }
    if (channel->mode != CONMON_CHANNEL_REMOTE_MULTICAST)
        return;
    for (std::size_t n = 0; n < CONMON_NETWORKS; ++n) {
        int network = static_cast<int>(n);
        bool known = owner->interfacesKnown && n < owner->networks.count;
        const aud_interface face = known ? owner->interfaces[n] : aud_interface {};
        aud_env_log(owner->env, AUD_LOGLEVEL_INFO, "%s(%s/%d): link=%s iface=0x%08x join=0x%08x \n", kName, name, network,
            face.up ? "up" : "down", face.address, channel->joined[n]);
        if (channel->joined[n] && (!face.up || face.address != channel->joined[n])) {
            aud_error_t result = aud_socket_leave_group(channel->normal, channel->group, face.index);
            if (result == AUD_SUCCESS)
                aud_env_log(owner->env, AUD_LOGLEVEL_INFO, "%s(%s/%d): dropped multicast membership\n", kName, name,
                    network);
            else
                aud_env_log(owner->env, AUD_LOGLEVEL_ERROR, "%s(%s/%d): Error dropping membership: %s\n", kName, name,
                    network, channelErrorName(result));
            channel->joined[n] = 0;
        }
        if (face.up && face.address && !channel->joined[n]) {
            aud_error_t result = aud_socket_join_group(channel->normal, channel->group, face.index);
            if (result == AUD_SUCCESS) {
                channel->joined[n] = face.address;
                aud_env_log(owner->env, AUD_LOGLEVEL_INFO, "%s(%s/%d): Added multicast membership\n", kName, name,
                    network);
            } else {
                aud_env_log(owner->env, AUD_LOGLEVEL_ERROR, "%s(%s/%d): Error adding multicast membership: %s\n", kName,
                    name, network, channelErrorName(result));
            }
        }
    }
}

void conmon_channels_close_tx(conmon_channels* channels)
{
    for (std::size_t n = 0; n < CONMON_NETWORKS; ++n) {
        aud_socket_close(&channels->tx[n]);
        channels->txSet[n] = false;
    }
}

void conmon_channel_terminate_sockets(conmon_channel* channel)
{
    closeChannelSocket(channel, &channel->alternate, "alternate");
    closeChannelSocket(channel, &channel->normal, "normal");
    for (auto& joined : channel->joined)
        joined = 0;
}

void conmon_channels_set_identity(conmon_channels* channels, const std::uint8_t deviceId[8], std::uint16_t processId)
{
    std::memcpy(channels->deviceId, deviceId, sizeof channels->deviceId);
    channels->processId = processId;
    channels->identityKnown = true;
}

void conmon_channels_set_accept(conmon_channels* channels, std::uint16_t type, bool accept)
{
    if (conmon_channel* channel = conmon_channels_get(channels, type))
        channel->accept = accept;
}

void conmon_channel_set_read_batch(conmon_channel* channel, std::size_t batch)
{
    channel->readBatch = batch ? batch : CONMON_READ_BATCH_DEFAULT;
}

void conmon_channel_set_callback(conmon_channel* channel, conmon_channel_message_callback callback, void* context)
{
    channel->callback = callback;
    channel->context = context;
}

aud_error_t conmon_channel_process_socket(conmon_channel* channel, aud_socket_t socket)
{
    static const char* const kName = "conmon_channel_process_socket";
    std::uint8_t datagram[CONMON_DATAGRAM_SIZE];
    for (std::size_t i = 0; i < channel->readBatch; ++i) {
        aud_sockaddr_in from {};
        aud_sockaddr_in to {};
        int index = -1;
        std::size_t size = 0;
        aud_error_t result = aud_socket_recvmsg(socket, datagram, sizeof datagram, &from, &to, &index, &size);
        if (result == AUD_ERR_TRYAGAIN)
            return AUD_SUCCESS;
        if (result != AUD_SUCCESS) {
            aud_env_log(envOf(channel), AUD_LOGLEVEL_ERROR, "%s(%s): error recving: %s\n", kName,
                conmon_channel_type_name(channel->type), channelErrorName(result));
            return result;
        }
        aud_env_log(envOf(channel), AUD_LOGLEVEL_INFO, "%s(%s): got message\n", kName,
            conmon_channel_type_name(channel->type));
        conmon_channel_receive(channel, datagram, size, &from, &to, index);
    }
    return AUD_SUCCESS;
}

aud_error_t conmon_channels_process(conmon_channels* channels)
{
    for (conmon_channel* channel : channels->slots) {
        if (!channel)
            continue;
        for (aud_socket_t socket : { channel->normal, channel->alternate }) {
            if (socket == AUD_SOCKET_INVALID)
                continue;
            aud_error_t result = conmon_channel_process_socket(channel, socket);
            if (result != AUD_SUCCESS)
                return result;
        }
    }
    return AUD_SUCCESS;
}

void conmon_channel_receive(conmon_channel* channel, const std::uint8_t* datagram, std::size_t size,
    const aud_sockaddr_in* from, const aud_sockaddr_in* to, int interfaceIndex)
{
    static const char* const kName = "conmon_channel_process_message";
    aud_env* env = envOf(channel);
    const char* name = conmon_channel_type_name(channel->type);
    if (size < CONMON_HEADER_SIZE) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s) receved invalid message: size %u < conmon message head size %d\n",
            kName, name, static_cast<unsigned>(size), static_cast<int>(CONMON_HEADER_SIZE));
        return;
    }
    conmon_header header;
    if (!conmon_read_header(datagram, size, &header) || header.length != size) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s) receved invalid message: size %u != expected size %d\n", kName,
            name, static_cast<unsigned>(size), static_cast<int>(aud_read_be16(datagram + 2)));
        return;
    }
    conmon_channels* owner = channel->owner;
    if (owner->identityKnown && header.processId == owner->processId
        && std::memcmp(header.deviceId, owner->deviceId, sizeof owner->deviceId) == 0) {
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s) recv'ed message from self, ignoring\n", kName, name);
        return;
    }
    if (!from || !to || interfaceIndex < 0) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s(%s): no '%s' information\n", kName, name,
            !from ? "from" : (!to ? "to" : "index"));
        return;
    }
    int network = networkOf(channel, interfaceIndex);
    if (network < 0 || !channel->accept)
        return;
    char fromText[AUD_SOCKADDR_TEXT_SIZE];
    char toText[AUD_SOCKADDR_TEXT_SIZE];
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s): got a message (length=%lu from=%s to=%s network_id=%d)\n", kName,
        name, static_cast<unsigned long>(size), aud_sockaddr_to_text_with_port(from, fromText, sizeof fromText),
        aud_sockaddr_to_text_with_port(to, toText, sizeof toText), network);
    bool multicast = aud_address_is_multicast(to->sin_addr);
    if (channel->mode == CONMON_CHANNEL_REMOTE_MULTICAST && !multicast) {
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s): ignoring unexpected unicast message\n", kName, name);
        return;
    }
    if (channel->mode == CONMON_CHANNEL_REMOTE_ANYCAST && multicast) {
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s): ignoring unexpected multicast message\n", kName, name);
        return;
    }
    if (!conmon_duplicate_filter_check(&channel->duplicates, &header, static_cast<unsigned>(network), from,
            aud_time_now())) {
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s): finished (duplicate message)\n", kName, name);
        return;
    }
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s(%s): finished (new message)\n", kName, name);
    if (channel->callback)
        channel->callback(channel->context, channel, &header, datagram + CONMON_HEADER_SIZE,
            size - CONMON_HEADER_SIZE);
}

} // namespace dante
