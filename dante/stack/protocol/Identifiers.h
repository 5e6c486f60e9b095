#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// Ids of devices and processes, their text forms, and names of the stack.
namespace dante {

struct aud_id {
    std::uint8_t data[8];
};

// Room for "%02x" x 8, ":" and a port, with the terminator.
inline constexpr std::size_t AUD_ID_TEXT_SIZE = 24;
// Room for the display form of any id: "_" and 16 hex digits, with the terminator.
inline constexpr std::size_t AUD_ID_DISPLAY_SIZE = 18;

// 16 lower-case hex digits.
char* aud_id_to_text(const aud_id* id, char* buffer);
// The id and ":port".
char* aud_id_port_to_text(const aud_id* id, int port, char* buffer);
// Skips leading white space and "0x"/"0X"; INVALIDDATA when fewer than 8 bytes follow.
aud_error_t aud_id_from_text(aud_id* id, const char* text);

// Trailing zero bytes are dropped; all zero is "_00"; letters, digits, "-" and "_" (not
// first) stand as they are, anything else as "_" and two hex digits per byte.
char* aud_id_to_display(const aud_id* id, char* buffer);
// The reverse: 1 on success, 0 on failure.
int aud_id_from_display(aud_id* id, const char* text);

inline constexpr std::size_t AUD_NAME_SIZE = 32;
inline constexpr std::size_t AUD_NAME40_SIZE = 40;

// Copies a name of fewer than 40 characters into dest (40 bytes); TRUNCATED otherwise.
aud_error_t aud_name40_copy(char* dest, const char* src);
// Copies a label of at most 31 characters into dest (33 bytes); TRUNCATED beyond (dest
// holds the first 32), INVALIDDATA for ".", "=" or "@" (dest emptied).
aud_error_t aud_label_check_copy(char* dest, const char* src);

enum : unsigned {
    AUD_NAME_COPY_ANY_CHARACTER = 0x01,
    AUD_NAME_COPY_EMPTY_ON_ERROR = 0x02,
    AUD_NAME_COPY_CUT = 0x04,
    AUD_NAME_COPY_LONG = 0x08,
};
// A name of at most 32 characters (40 with AUD_NAME_COPY_LONG, which also allows any
// character) into dest (limit + 1 bytes).
aud_error_t aud_name_copy(char* dest, const char* src, unsigned options);

// 1 to 32 characters, none of them ".", "=" or "@".
bool aud_name_is_valid(const char* name);

// The computer's name when it is a valid Dante name, else the platform's default host
// name. INVALIDPARAMETER for no buffer or a size of 0; size is set to the length.
aud_error_t aud_dante_host_name(char* buffer, std::size_t* size);

} // namespace dante
