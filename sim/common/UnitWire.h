#pragma once

#include "sim/common/Bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// The frames of a console unit's TCP connection to a DAW host: VRSM session frames and
// VRCP packets of VRCM items.

// A VRSM frame's fields. Commands 0, 2, 5 and 7 carry the unit key and the port role
// (2 and 7 also the index) in 32 bytes; the others carry the code (a result code, or the
// resend request's item number) in 24 bytes.
// Item types of VRCM items.
constexpr std::uint8_t kKeepAliveItem = 0;
constexpr std::uint8_t kControlItem = 1;
// A hardware-setup document of the host, and the unit's own.
constexpr std::uint8_t kHostSetupItem = 5;
constexpr std::uint8_t kUnitSetupItem = 7;
// The port role of a unit's control connection, which carries its control items and the
// setup documents.
constexpr std::uint8_t kControlPortRole = 1;

struct VrsmFrame {
    std::uint8_t command { 0 };
    std::uint16_t code { 0 };
    std::uint64_t unitKey { 0 };
    std::uint8_t portRole { 0 };
    std::uint8_t index { 0 };
};

struct VrcmItem {
    std::uint8_t type { 0 };
    std::uint16_t sequence { 0 };
    Bytes payload;
};

struct VrcpPacket {
    std::uint16_t acknowledged { 0 };
    std::vector<VrcmItem> items;
};

Bytes vrsmFrame(const VrsmFrame& frame);
// Empty for anything but a VRSM frame long enough for its command's fields.
std::optional<VrsmFrame> parseVrsm(const Bytes& frame);

// Items padded to multiples of 4 with zeros.
Bytes vrcpPacket(const VrcpPacket& packet);
// Empty for anything but a VRCP packet whose items lie within it.
std::optional<VrcpPacket> parseVrcp(const Bytes& frame);

// The frames of a recorded byte stream, each of magic and big-endian total length, in order.
// Whole is false when the stream ends inside a frame or a length is below 8; the frames
// before that are kept.
struct FrameStream {
    std::vector<Bytes> frames;
    bool whole { true };
};
FrameStream splitFrames(const Bytes& stream);

} // namespace sim
