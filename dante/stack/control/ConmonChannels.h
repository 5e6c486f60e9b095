#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Interfaces.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/io/Support.h"
#include "dante/stack/protocol/ConmonLocal.h"

#include <cstddef>
#include <cstdint>

// The conmon client's own channel sockets: conmon messages straight from the network, one
// channel per enabled type, joined to its multicast group on every network that is up.
// A message heard on both networks within 2 s is handed on once; the client's own
// messages are dropped. One transmit multicast socket per network. Single-threaded, on
// the client's thread.
namespace dante {

inline constexpr std::size_t CONMON_NETWORKS = 2;
inline constexpr std::size_t CONMON_CHANNEL_SLOTS = 9;
inline constexpr std::size_t CONMON_DATAGRAM_SIZE = 1472;
inline constexpr std::size_t CONMON_READ_BATCH_DEFAULT = 32;
inline constexpr std::size_t CONMON_DUPLICATES = 32;
inline constexpr std::int64_t CONMON_DUPLICATE_WINDOW = 2'000'000;
inline constexpr std::uint16_t CONMON_SERIAL_PORT = 8705;
inline constexpr std::uint16_t CONMON_VENDOR_BROADCAST_PORT = 8707;
// 224.0.0.232, network order.
inline constexpr std::uint32_t CONMON_SERIAL_GROUP = 0xE80000E0;

enum conmon_channel_mode : int {
    CONMON_CHANNEL_UNUSED = 0,
    CONMON_CHANNEL_REMOTE_ANYCAST = 3,
    CONMON_CHANNEL_REMOTE_MULTICAST = 4,
};

struct conmon_channel;
using conmon_channel_message_callback = void (*)(void* context, conmon_channel* channel,
    const conmon_header* header, const std::uint8_t* body, std::size_t bodySize);

// The messages first seen: a message is a duplicate while an entry of its sequence number
// and source was first seen less than 2 s ago.
struct conmon_duplicate {
    std::uint16_t seqnum;
    std::uint8_t deviceId[8];
    std::uint16_t processId;
    unsigned networks; // mask; 0 for an empty entry
    aud_sockaddr_in from[CONMON_NETWORKS];
    aud_utime_t first;
};

struct conmon_duplicate_filter {
    conmon_duplicate entries[CONMON_DUPLICATES];
    std::size_t oldest;
};

// True for a new message (which takes the oldest entry); a duplicate adds the network to
// its entry.
bool conmon_duplicate_filter_check(conmon_duplicate_filter* filter, const conmon_header* header,
    unsigned network, const aud_sockaddr_in* from, aud_utime_t now);

struct conmon_channels;

struct conmon_channel {
    conmon_channels* owner;
    std::uint16_t type;
    conmon_channel_mode mode;
    std::uint16_t normalPort;
    std::uint16_t multicastPort;
    std::uint32_t group; // network order
    std::size_t unicastCount;
    unsigned unicastMask;
    aud_address_port unicast[CONMON_NETWORKS];
    aud_socket_t normal;
    aud_socket_t alternate;
    std::uint32_t joined[CONMON_NETWORKS]; // interface address joined to the group; 0 none
    bool accept;
    std::size_t readBatch;
    conmon_channel_message_callback callback;
    void* context;
    conmon_duplicate_filter duplicates;
};

struct conmon_channels {
    aud_env* env;
    ccl_networks networks;
    aud_interface interfaces[CONMON_NETWORKS];
    bool interfacesKnown;
    std::uint8_t deviceId[8];
    std::uint16_t processId;
    bool identityKnown;
    bool loopback;
    bool txNeeded;
    conmon_channel* slots[CONMON_CHANNEL_SLOTS];
    aud_socket_t tx[CONMON_NETWORKS];
    bool txSet[CONMON_NETWORKS];
};

// One channel per set bit of types 0 to 8; NOMEMORY frees all.
aud_error_t conmon_channels_new(aud_env* env, std::uint32_t mask, bool loopback, conmon_channels** out);
// Closes every socket; nothing for null.
void conmon_channels_delete(conmon_channels* channels);
// Null for a type without a channel.
conmon_channel* conmon_channels_get(conmon_channels* channels, std::uint16_t type);

aud_error_t conmon_channel_initialise_remote_unicast(conmon_channel* channel, std::uint16_t port);
aud_error_t conmon_channel_initialise_remote_multicast(conmon_channel* channel, std::uint16_t port,
    std::uint32_t group);
// Opens the transmit multicast sockets when a channel needs them.
aud_error_t conmon_channels_initialise(conmon_channels* channels);
void conmon_channels_update_tx_multicast_sockets(conmon_channels* channels);
// After the Connect response and Networks Changed: the networks and their interfaces
// (the platform records of the networks' indices, count of them).
void conmon_channels_set_networks(conmon_channels* channels, const ccl_networks* networks,
    const aud_interface* interfaces, std::size_t count);
// Transmit sockets, then every channel's memberships and unicast addresses.
void conmon_channels_update_sockets(conmon_channels* channels);
void conmon_channel_update_sockets(conmon_channel* channel);
void conmon_channels_close_tx(conmon_channels* channels);
void conmon_channel_terminate_sockets(conmon_channel* channel);

void conmon_channels_set_identity(conmon_channels* channels, const std::uint8_t deviceId[8], std::uint16_t processId);
void conmon_channels_set_accept(conmon_channels* channels, std::uint16_t type, bool accept);
// 0 gives the default of 32 datagrams per pass.
void conmon_channel_set_read_batch(conmon_channel* channel, std::size_t batch);
void conmon_channel_set_callback(conmon_channel* channel, conmon_channel_message_callback callback, void* context);

// Reads up to the read batch of datagrams from a socket of the channel.
aud_error_t conmon_channel_process_socket(conmon_channel* channel, aud_socket_t socket);
// Every socket of every channel, once.
aud_error_t conmon_channels_process(conmon_channels* channels);
// One received datagram with where it came from, where it went and the receiving
// interface's index (either may be missing: null, negative).
void conmon_channel_receive(conmon_channel* channel, const std::uint8_t* datagram, std::size_t size,
    const aud_sockaddr_in* from, const aud_sockaddr_in* to, int interfaceIndex);

// "control" ... "monitoring"; "?" for another type.
const char* conmon_channel_type_name(std::uint16_t type);

} // namespace dante
