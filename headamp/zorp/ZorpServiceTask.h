#pragma once

#include "headamp/zorp/VsockEvent.h"
#include "headamp/zorp/ZorpComm.h"
#include "headamp/zorp/ZorpHostInfo.h"
#include "headamp/zorp/ZorpLocalHost.h"
#include "headamp/zorp/ZorpNetwork.h"
#include "headamp/zorp/ZorpResults.h"

#include <cstdint>

// The discovery service task "ZORPSVC": a 100 ms tick, due by the clock whatever else wakes
// the task, opens the sockets, sends each query when its socket opens and every interval
// after, and ages the hosts; socket events bring the
// received datagrams in, which answer queries and enter hosts; the observers hear of every
// host that changed. Each pass holds the main lock.
namespace ZORP {

// Event bits of the task.
constexpr std::uint32_t kZorpTransmitEvent = 0x02000000;
constexpr std::uint32_t kZorpReceiveEvent = 0x04000000;
constexpr std::uint32_t kZorpSocketEvent = 0x08000000;
constexpr std::uint32_t kZorpWakeEvent = 0x10000000;
constexpr std::uint32_t kZorpDeliverEvent = 0x20000000;
constexpr std::uint32_t kZorpRequestEvent = 0x40000000;
constexpr std::uint32_t kZorpTickEvent = 0x80000000;
constexpr std::uint32_t kZorpServiceMask = 0xfe010000;
constexpr std::uint32_t kZorpTickMs = 100;

// Notify types.
constexpr std::uint32_t kZorpNotifyDeliver = 0;
constexpr std::uint32_t kZorpNotifyRequest = 1;
constexpr std::uint32_t kZorpNotifySocket = 2;

std::uint32_t serviceTask();
ZorpResult notifyService(std::uint32_t type);
// The socket layer's callback for every socket of the core; on the socket task.
void onSocketEvent(std::int32_t slotId, const VsockEvent& event);
// Opens the network's socket record; kZorpTaskFailed (state failed) when it cannot.
ZorpResult openComm(ZorpComm* comm, const ZorpNetwork* network);
void closeComm(ZorpComm* comm);
// Enters a host; the host record (null when none is free) and whether it changed.
ZorpLocalHost* updateHost(const ZorpHostInfo& info, bool* changed);

} // namespace ZORP
