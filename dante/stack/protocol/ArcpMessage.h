#pragma once

#include "dante/stack/support/Error.h"

#include <cstdint>

// The routing protocol's message layout: a 10-byte big-endian header (version, length,
// sequence number, opcode, result) and a body; offsets inside a message count from its
// first byte, 0 meaning absent.
namespace dante {

inline constexpr std::uint16_t DR_HEADER_SIZE = 10;
inline constexpr std::uint16_t DR_RECORDS_START = 12;
inline constexpr std::uint16_t DR_PACKET_MAX = 1400;

inline constexpr std::uint16_t DR_OFFSET_VERSION = 0;
inline constexpr std::uint16_t DR_OFFSET_LENGTH = 2;
inline constexpr std::uint16_t DR_OFFSET_SEQUENCE = 4;
inline constexpr std::uint16_t DR_OFFSET_OPCODE = 6;
inline constexpr std::uint16_t DR_OFFSET_RESULT = 8;
inline constexpr std::uint16_t DR_OFFSET_RECORD_CAPACITY = 10;
inline constexpr std::uint16_t DR_OFFSET_RECORD_COUNT = 11;

// The newest version word requests carry, and the one for a device of unknown version.
inline constexpr std::uint16_t DR_VERSION_MAX = 0x2729;

enum : std::uint16_t {
    DR_OP_DEVICE_INFO = 0x1000,
    DR_OP_DEVICE_NAMES = 0x1002,
    DR_OP_DEVICE_NAMES_EXTENDED = 0x1003,
    DR_OP_PROPERTIES = 0x1100,
    DR_OP_PROPERTY_AVAILABILITY = 0x1102,
    DR_OP_TX_CHANNELS = 0x2000,
    DR_OP_TX_LABELS = 0x2010,
    DR_OP_TX_CHANNEL_VALUES = 0x2032,
    DR_OP_TX_FLOWS = 0x2200,
    DR_OP_RX_CHANNELS = 0x3000,
    DR_OP_RX_CHANNEL_RENAME = 0x3001,
    DR_OP_RX_SUBSCRIBE = 0x3010,
    DR_OP_RX_UNSUBSCRIBE = 0x3014,
    DR_OP_RX_FLOWS = 0x3200,
    DR_OP_DEVICE_VALUES = 0x3300,
};

// Result words of responses.
inline constexpr std::uint16_t DR_RESULT_SUCCESS = 0x0001;
inline constexpr std::uint16_t DR_RESULT_MORE_FLAG = 0x8000;
inline constexpr std::uint16_t DR_RESULT_MORE_CODE = 0x0112;

// major << 12 | (minor << 8 cut to 12 bits) | patch cut to 8 bits: 2.7.41 is 0x2729.
std::uint16_t dr_version_word(unsigned major, unsigned minor, unsigned patch);
// The word of "major.minor.patch" text; 0 when the text is not of that form.
std::uint16_t dr_version_word_from_text(const char* text);
// The version a request to a device of that version carries.
std::uint16_t dr_request_version(std::uint16_t deviceVersion);

// Whether a response's result word reads as success (code 1, or the more-records flag).
bool dr_result_is_success(std::uint16_t result);
// Whether more records follow (the flag with code 0x112).
bool dr_result_has_more(std::uint16_t result);
// The stack's result code for a response's result word.
aud_error_t dr_result_to_error(std::uint16_t result);

} // namespace dante
