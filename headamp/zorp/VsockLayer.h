#pragma once

#include "headamp/zorp/VsockAddressEntry.h"
#include "headamp/zorp/VsockInterface.h"
#include "headamp/zorp/ZorpEndpoint.h"
#include "headamp/zorp/ZorpResults.h"

#include <cstdint>

// The discovery library's datagram sockets. One task, "VSOCK", owns every socket wait: it
// receives each arriving datagram into its slot's queue and reports it, and makes the sends
// that callers request. Callers never block on the network. The task sleeps in one wait over
// the open sockets and a wake-up descriptor, which a send request, an open, a close and the
// stop signal.
//
// Rules of use: the OS layer is initialised first. Starts and stops alternate; a stopped layer
// may be started again, and a fresh task then serves the same slots. Close, send and receive
// are called with the interface lock held (receive takes it itself); open and reserve without
// it. Only IPv4 datagram sockets are opened; stream kinds and IPv6 sockets are refused with
// kVsockBadArgument. A socket with port 0 is left unbound unless its options ask for
// kVsockBindAddressFlag.
namespace ZORP {

constexpr std::uint32_t kVsockStopped = 0;
constexpr std::uint32_t kVsockStarting = 1;
constexpr std::uint32_t kVsockRunning = 2;

// Starts the task and waits until it is ready (nothing when the layer is not stopped);
// kZorpFailed, the layer left stopped, when no task can be made.
ZorpResult startSocketLayer();
ZorpResult startSocketTask();
// Stops the task, waits for it and frees its slot (nothing when the layer is not running).
void stopSocketLayer();
std::uint32_t vsockState();
std::uint32_t vsockSetState(std::uint32_t state);

// The one slot table.
VsockInterface* vsockInterface();
// The first free slot, now reserved; kVsockBusy before the layer started, kVsockNoResources
// when none is free.
std::int32_t vsockReserveSlot(VsockInterface* interface);
ZorpResult vsockOpen(VsockInterface* interface, std::int32_t slotId,
    const VsockOpenRequest* request, const VsockOptions* options, std::uint32_t reserved);
// Closes the socket; a pending send reports {4, kVsockNotOpen}, the receive queue
// {5, kVsockNotOpen}.
ZorpResult vsockClose(VsockInterface* interface, std::int32_t slotId, std::uint32_t reserved);
// Requests a send (kVsockWouldBlock); the data stays valid until the {4, ...} event.
ZorpResult vsockSendTo(VsockInterface* interface, std::int32_t slotId, const std::uint8_t* data,
    std::uint32_t length, const ZorpEndpoint* destination, std::uint32_t reserved);
// The oldest queued datagram into the buffer (at least 1480 bytes): its length, kVsockNothing
// when none waits, kVsockTooLong for one longer than 1480 bytes, which is dropped.
std::int32_t vsockReceiveFrom(VsockInterface* interface, std::int32_t slotId, std::uint8_t* buffer,
    ZorpEndpoint* sender);
// Joins the IPv4 group on every open datagram slot, on the interface of the slot's local
// address; the result of the last slot. Called with the interface lock held, as is the next.
ZorpResult vsockJoinGroup(VsockInterface* interface, std::int32_t adapterIndex,
    const ZorpAddress* group);
// Multicast datagrams of the slot leave by the interface of its local address.
ZorpResult vsockSetMulticastInterface(VsockInterface* interface, std::int32_t slotId);
// The IPv4 addresses of an adapter: index 0 the first loopback interface that runs, index n the
// n-th Ethernet or wireless interface. The number of entries, or a code.
std::int32_t vsockListAddresses(std::int32_t adapterIndex, std::uint32_t family,
    VsockAddressEntry* entries, std::uint32_t maximum);
// Reads dotted IPv4 text: four decimal octets; the output is left alone on failure.
ZorpResult parseIPv4Address(const char* text, ZorpAddress* address);

} // namespace ZORP
