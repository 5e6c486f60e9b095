#pragma once

#include "dante/stack/protocol/ConmonLocal.h"
#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The remote devices whose conmon channels the client follows: a table of a fixed number
// of entries, filled from the subscription records of the conmon server's answers. Every
// update answers 1 when it changed the entry and 0 otherwise.
namespace dante {

inline constexpr std::uint32_t CONMON_REMOTE_IN_USE = 0x27;
inline constexpr std::uint32_t CONMON_REMOTE_ADDRESS = 0x08;
inline constexpr std::uint32_t CONMON_REMOTE_MULTICAST = 0x10;
inline constexpr std::size_t CONMON_REMOTE_NETWORKS = 2;

struct conmon_remote_multicast {
    std::uint8_t addresses[16];
    std::uint32_t value;
    std::uint16_t interfaceCount;
    std::uint16_t presentMask;
    // Per present interface, in the order of the mask's bits.
    std::uint32_t interfaceAddress[CONMON_REMOTE_NETWORKS];
    std::uint16_t interfacePort[CONMON_REMOTE_NETWORKS];
};

struct conmon_remote_device {
    std::uint32_t flags;
    std::uint32_t deviceId;
    char name[CCL_NAME_SIZE + 1];
    std::uint16_t channelType;
    std::uint8_t address[8];
    std::uint16_t port;
    conmon_remote_multicast multicast;
    std::uint16_t value;
    std::uint16_t status[2];
};

struct conmon_remote_devices {
    std::size_t count;
    conmon_remote_device* entries;
};

// Null without memory; a table of 0 entries refuses every add.
conmon_remote_devices* conmon_remote_devices_new(std::size_t count);
void conmon_remote_devices_delete(conmon_remote_devices* table);
void conmon_remote_devices_clear(conmon_remote_devices* table);
// Into the first free entry (NOBUFS when none is); name may be null.
aud_error_t conmon_remote_devices_add(conmon_remote_devices* table, std::uint32_t deviceId, const char* name,
    std::uint16_t channelType, std::uint16_t value, conmon_remote_device** out);
// Names compare without regard to case; null when there is none.
conmon_remote_device* conmon_remote_devices_find(conmon_remote_devices* table, std::uint32_t deviceId,
    const char* name, std::uint16_t channelType);
conmon_remote_device* conmon_remote_devices_find_device(conmon_remote_devices* table, std::uint32_t deviceId,
    const char* name);
// Null beyond the table.
conmon_remote_device* conmon_remote_devices_entry(conmon_remote_devices* table, std::size_t index);
std::size_t conmon_remote_devices_count(const conmon_remote_devices* table);

int conmon_remote_device_set_address(conmon_remote_device* entry, const std::uint8_t address[8], std::uint16_t port);
int conmon_remote_device_clear_address(conmon_remote_device* entry);
// The interface addresses are taken in order of the present mask's bits.
int conmon_remote_device_set_multicast(conmon_remote_device* entry, const conmon_remote_multicast* multicast);
int conmon_remote_device_clear_multicast(conmon_remote_device* entry);
// Also masks the second status word with the first.
int conmon_remote_device_set_status1(conmon_remote_device* entry, std::uint16_t status);
int conmon_remote_device_set_status2(conmon_remote_device* entry, std::uint16_t status);

// The subscription records of a conmon answer (Subscribe response, Subscriptions
// Changed): records before version 0x1100 are 48 bytes and count as one entry per answer,
// later ones 72. INVALIDDATA for a message too short for its count.
aud_error_t conmon_remote_devices_record_count(const std::uint8_t* message, std::size_t size,
    std::uint16_t* records, std::uint16_t* entries);
// Record index into entry: INVALIDPARAMETER beyond the record count.
aud_error_t conmon_remote_devices_read_record(const std::uint8_t* message, std::size_t size, std::size_t index,
    conmon_remote_device* entry);

} // namespace dante
