/*
 * Lays out the whole state of the core in one object: fixed arrays of records, the lists that hand
 * them out, and the callbacks, lock ids and counters around them. The lists hold pointers into the
 * arrays, so the object must stay in place while they are used.
 */
#pragma once

#include "headamp/zorp/ZorpComm.h"
#include "headamp/zorp/ZorpCore.h"
#include "headamp/zorp/ZorpList.h"
#include "headamp/zorp/ZorpLocalHost.h"
#include "headamp/zorp/ZorpNetwork.h"
#include "headamp/zorp/ZorpObserver.h"
#include "headamp/zorp/ZorpService.h"
#include "headamp/zorp/ZorpSocketEvents.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace ZORP {

constexpr std::uint32_t kZorpNetworks = 2;
constexpr std::uint32_t kZorpServices = 4;
constexpr std::uint32_t kZorpHosts = 32;
constexpr std::uint32_t kZorpObservers = 5;

// The core's one context, shared by the interface operations and the service task.
struct ZorpCoreContext {
    std::atomic<std::uint8_t> state { kZorpCoreNone };
    ZorpResult (*notify)(std::uint32_t type) { nullptr };
    ZorpResult (*lock)(std::uint16_t id) { nullptr };
    ZorpResult (*unlock)(std::uint16_t id) { nullptr };
    std::uint16_t mainLock { 0 };
    std::uint16_t socketLock { 0 };
    std::uint8_t started { 0 };
    // Every entry is spelled out, since an element without an initialiser would start at 0;
    // raising kZorpMaximumRequests means adding a -1 here.
    std::int32_t ids[kZorpMaximumRequests] { -1, -1, -1, -1 };
    std::uint32_t startCount { 0 };
    std::uint16_t taskId { 0 };
    ZorpSocketLockTable lockTable;

    ZorpService services[kZorpServices];
    ZorpNetwork networks[kZorpNetworks];
    ZorpLocalHost hosts[kZorpHosts];
    ZorpObserver observers[kZorpObservers];
    ZorpComm comms[kZorpNetworks];
    ZorpSocketEvents events[kZorpNetworks];

    // Optional because a ZorpList allocates its elements in its constructor and has no default
    // constructor or copy; until built in place, the list does not exist.
    std::optional<ZorpList<ZorpService>> freeServices;
    std::optional<ZorpList<ZorpNetwork>> freeNetworks;
    std::optional<ZorpList<ZorpNetwork>> networksInUse;
    std::optional<ZorpList<ZorpLocalHost>> freeHosts;
    std::optional<ZorpList<ZorpLocalHost>> hostTable;
    std::optional<ZorpList<ZorpObserver>> freeObservers;
    std::optional<ZorpList<ZorpObserver>> activeObservers;
    std::optional<ZorpList<ZorpComm>> freeComms;
    std::optional<ZorpList<ZorpComm>> commsInUse;
};

ZorpCoreContext& zorpCore();

} // namespace ZORP
