#pragma once

#include "dante/stack/support/Error.h"
#include "dante/stack/support/Text.h"

#include <cstddef>
#include <cstdint>

// The system configuration of the computer's CMM service as its messages carry it: a tree
// of nodes, each a big-endian 16-bit count followed by that many big-endian 16-bit words.
// The root is at offset 0 of the body; a word is a value or the byte offset (from the
// body's start, never 0) of a child node. A text or byte block is a node of its own whose
// count is its length in bytes, followed by the bytes (UTF-8 for text), padded to an even
// length. A 32-bit value is a child node of two words, high word first. Every read stays
// inside the body, clears its output first and answers NODATA for a missing node or one
// with fewer words than its shape needs.
//
// Shapes: system configuration [value, device name, current interface configuration,
// pending one (0: none), process list]; interface configuration [interface list, value];
// interface list [interface...]; interface [name, 6-byte address, key value (32-bit),
// key number]; process list [process...]; process [name, number (32-bit), flag];
// configuration request [value, interface configuration or 0, lock or 0].
namespace dante {

inline constexpr std::size_t CMM_NAME_UNITS = 64;
inline constexpr std::size_t CMM_DEVICE_NAME_SIZE = 32;
inline constexpr std::size_t CMM_OPTIONS_MAX = 16;
inline constexpr std::size_t CMM_CONFIG_INTERFACES = 2;
inline constexpr std::size_t CMM_PROCESSES_MAX = 16;
inline constexpr std::size_t CMM_BODY_MAX = 1452;
// Request flags of the configuration request.
inline constexpr unsigned CMM_REQUEST_CONFIG = 0x01;
inline constexpr unsigned CMM_REQUEST_LOCK = 0x02;

struct cmm_interface {
    aud_utf16_t name[CMM_NAME_UNITS + 1];
    std::uint8_t mac[6];
    std::uint32_t keyValue;
    std::uint16_t keyNumber;
};

struct cmm_interface_list {
    // As the node gives it, even when more than were kept.
    std::size_t count;
    cmm_interface interfaces[CMM_OPTIONS_MAX];
};

struct cmm_interface_config {
    std::uint16_t value;
    std::size_t count; // at most CMM_CONFIG_INTERFACES kept
    cmm_interface interfaces[CMM_CONFIG_INTERFACES];
};

struct cmm_process {
    char name[CMM_NAME_UNITS + 1];
    std::uint32_t number;
    bool flag;
};

struct cmm_process_list {
    std::size_t count; // at most CMM_PROCESSES_MAX
    cmm_process processes[CMM_PROCESSES_MAX];
};

struct cmm_system_config {
    std::uint16_t value;
    char deviceName[CMM_DEVICE_NAME_SIZE + 1];
    cmm_interface_config current;
    bool hasPending;
    cmm_interface_config pending;
    cmm_process_list processes;
};

struct cmm_config_request {
    unsigned flags;
    std::uint16_t value;
    cmm_interface_config config;
    bool lock;
};

// Readers of a body, each from the node at offset (0 for the root).
aud_error_t cmm_read_system_config(const std::uint8_t* body, std::size_t size, cmm_system_config* out);
aud_error_t cmm_read_interface_config(const std::uint8_t* body, std::size_t size, std::size_t offset,
    cmm_interface_config* out);
aud_error_t cmm_read_interface_list(const std::uint8_t* body, std::size_t size, std::size_t offset,
    cmm_interface_list* out);
aud_error_t cmm_read_process_list(const std::uint8_t* body, std::size_t size, std::size_t offset,
    cmm_process_list* out);
aud_error_t cmm_read_four_values(const std::uint8_t* body, std::size_t size, std::size_t offset,
    std::uint16_t out[4]);

// A tree being written into a buffer: nodes are appended; a word that names a child is
// patched when the child is written.
struct cmm_writer {
    std::uint8_t* buffer;
    std::size_t capacity;
    std::size_t size;
    bool overflow;
};
void cmm_writer_init(cmm_writer* writer, std::uint8_t* buffer, std::size_t capacity);
// The offset of a new node of count words (all 0), or 0 when it does not fit.
std::size_t cmm_write_node(cmm_writer* writer, std::size_t count);
void cmm_write_word(cmm_writer* writer, std::size_t node, std::size_t index, std::uint16_t value);
// Child nodes written into word index of node.
void cmm_write_text(cmm_writer* writer, std::size_t node, std::size_t index, const char* text);
void cmm_write_bytes(cmm_writer* writer, std::size_t node, std::size_t index, const std::uint8_t* bytes,
    std::size_t count);
void cmm_write_u32(cmm_writer* writer, std::size_t node, std::size_t index, std::uint32_t value);

void cmm_write_interface_list(cmm_writer* writer, std::size_t node, std::size_t index, const cmm_interface* interfaces,
    std::size_t count);
void cmm_write_interface_config(cmm_writer* writer, std::size_t node, std::size_t index,
    const cmm_interface_config* config, std::uint16_t protocolVersion);
void cmm_write_process(cmm_writer* writer, std::size_t node, std::size_t index, const cmm_process* process);
// The request as the root of the writer's tree; answers the body's size, 0 when it did
// not fit.
std::size_t cmm_write_config_request(cmm_writer* writer, const cmm_config_request* request,
    std::uint16_t protocolVersion);

} // namespace dante
