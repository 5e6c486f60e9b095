#pragma once

#include "sim/common/Bytes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// The messages a workgroup program sends to a DAW host's workgroup session, laid out as
// the workgroup protocol has them: a 20-byte header, then the fields at fixed offsets.
namespace workgroup {

// A message without fields: keep-alive (0/1), session close (1/2, on an interrupt
// connection the take-over request), interrupt close (1/6), head-amp status request (17/1).
Bytes bare(std::uint8_t category, std::uint8_t command);
// 1/0: workgroup id, workgroup parameter and host role (34 bytes).
Bytes managementRequest(std::uint64_t workgroupId, std::uint16_t parameter, std::int16_t hostRole);
// 1/4: workgroup id (28 bytes).
Bytes interruptRequest(std::uint64_t workgroupId);
// 1/8, or 16/2 for the monitor session: workgroup id, unit key and device role (42 bytes).
Bytes announce(bool monitor, std::uint64_t workgroupId, std::uint64_t unitKey, std::uint16_t role);
// 1/13, or 16/7 for the monitor session: the device role at 28 (32 bytes).
Bytes withdraw(bool monitor, std::uint16_t role);
// 16/0: workgroup id, device role and isolation mode (32 bytes).
Bytes isolate(std::uint64_t workgroupId, std::uint16_t role, std::uint8_t mode);
// 1/15: the new workgroup id (28 bytes).
Bytes setWorkgroupId(std::uint64_t workgroupId);
// 1/18: workgroup id, then the nickname in UTF-16 little-endian up to the end.
Bytes setNickname(std::uint64_t workgroupId, const std::u16string& nickname);
// 2/0: the flag at 28 (32 bytes).
Bytes identify(std::uint16_t flag);
// 17/2: workgroup id, the count, entries of (head-amp id, channel) and an empty text.
Bytes headAmpList(std::uint64_t workgroupId, const std::vector<std::pair<std::uint8_t, std::uint8_t>>& entries);

// A message of the host as one line: "answer CATEGORY/COMMAND" and its fields by name where
// the message is known, else in hex; a refusal ends with its reason in words
// (" (refused: the unit key is zero)"). The request to open a unit's property page (17/0)
// gives "answer 17/0 open-property descriptor=" and the unit's descriptor.
std::string answerLine(const Bytes& frame);

} // namespace workgroup

} // namespace sim
