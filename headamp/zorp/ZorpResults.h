#pragma once

#include <cstdint>

// The 32-bit results of the discovery library: 0 success, 0x8000xxxx failures of the OS layer
// and the core, 0xface00xx failures of the socket layer, and 9 as a warning. A value keeps the
// meaning of the layer that reports it.
namespace ZORP {

using ZorpResult = std::uint32_t;

constexpr ZorpResult kZorpOk = 0;
// Warning: no task id could be given to a foreign thread.
constexpr ZorpResult kZorpNoTaskIdWarning = 9;

constexpr ZorpResult kZorpFailed = 0x80000000;
constexpr ZorpResult kZorpMissingArgument = 0x80000002;
constexpr ZorpResult kZorpMissingRange = 0x80000003;
// An id outside its range, missing parameters, or a name already registered.
constexpr ZorpResult kZorpBadArgument = 0x80000005;
constexpr ZorpResult kZorpBadDatagram = 0x80000006;
// A task slot not in use; a datagram too long to build; no room for a request.
constexpr ZorpResult kZorpNotInUse = 0x80000007;
constexpr ZorpResult kZorpTooLong = 0x80000007;
constexpr ZorpResult kZorpAlreadyDone = 0x80000008;
constexpr ZorpResult kZorpTimedOut = 0x8000000c;
constexpr ZorpResult kZorpNoFreeId = 0x80000010;
constexpr ZorpResult kZorpStopRequested = 0x80000011;
constexpr ZorpResult kZorpSystemFailure = 0x80000013;

// Results of the socket layer.

constexpr ZorpResult kVsockFailed = 0xface0000;
// No such slot, not a socket, a bad address or family, an option not available.
constexpr ZorpResult kVsockBadArgument = 0xface0001;
// The slot is not open or has no socket; also an operation cancelled by a close.
constexpr ZorpResult kVsockNotOpen = 0xface0002;
// The layer not running, a wrong slot kind, busy, the network down, refused.
constexpr ZorpResult kVsockBusy = 0xface0003;
constexpr ZorpResult kVsockNoResources = 0xface0004;
// Would block; for a datagram send the normal answer (send requested).
constexpr ZorpResult kVsockWouldBlock = 0xface0005;
constexpr ZorpResult kVsockTimedOut = 0xface0006;
// A queued datagram longer than 1480 bytes.
constexpr ZorpResult kVsockTooLong = 0xface0007;
constexpr ZorpResult kVsockNothing = 0xface0008;

} // namespace ZORP
