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

// Whether a result is a failure (a warning is not).
constexpr bool zorpFailed(ZorpResult result) { return (result & 0x80000000u) != 0; }

} // namespace ZORP
