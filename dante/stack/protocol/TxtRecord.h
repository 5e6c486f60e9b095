#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The TXT records of Dante service adverts: the keys each service type carries and how
// their values are read. Values are not terminated in a record; every reader works
// within the value's length.
namespace dante {

struct aud_env;

inline constexpr std::size_t DB_TXT_TEXT_SIZE = 255;
inline constexpr std::size_t DB_ID_SIZE = 8;

struct db_version {
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t patch;
};

// The value of key in the record, or null when absent (a key without "=" has an empty
// value).
const std::uint8_t* db_txt_get_value(const std::uint8_t* record, std::size_t size, const char* key,
    std::uint8_t* length);
bool db_txt_contains_key(const std::uint8_t* record, std::size_t size, const char* key);

// Value forms; each answers false when the value does not parse.
bool db_txt_parse_version(const char* text, db_version* out);
// An 8-byte identifier: "_" and hexadecimal digits, or literal text, zero-padded.
bool db_txt_parse_identifier(const char* text, std::uint8_t out[DB_ID_SIZE]);
// The text form of an identifier ("_00" when all zero); size of at least 18.
void db_identifier_to_text(const std::uint8_t id[DB_ID_SIZE], char* buffer, std::size_t size);
bool db_txt_parse_device_id(const char* text, std::uint8_t out[DB_ID_SIZE]);
// Pairs of hexadecimal digits (a last single digit gives a high nibble); the bytes after
// the value's end are zeroed. False when a character that is no digit ends the decoding.
bool db_txt_parse_raw_id(const char* text, std::size_t length, std::uint8_t out[DB_ID_SIZE]);
bool db_txt_parse_u16(const char* text, std::uint16_t* out);
bool db_txt_parse_ipv4(const char* text, std::uint32_t* out);

enum : unsigned {
    DB_ARCP_VERSION = 0x01,
    DB_ARCP_MIN = 0x02,
    DB_ARCP_ROUTER_VERSION = 0x04,
    DB_ARCP_ROUTER_INFO = 0x08,
    DB_ARCP_MANUFACTURER = 0x10,
    DB_ARCP_MODEL = 0x20,
    DB_ARCP_ROUTER_DEBUG = 0x40,
};

struct db_txt_arcp {
    unsigned present;
    db_version arcpVersion;
    db_version arcpMin;
    db_version routerVersion;
    char routerInfo[DB_TXT_TEXT_SIZE];
    std::uint8_t manufacturer[DB_ID_SIZE];
    std::uint8_t model[DB_ID_SIZE];
    char routerDebug[DB_TXT_TEXT_SIZE];
};

enum : unsigned {
    DB_CMCP_VERSION = 0x001,
    DB_CMCP_MIN = 0x002,
    DB_CMCP_ID = 0x004,
    DB_CMCP_PROCESS = 0x008,
    DB_CMCP_VENDOR = 0x010,
    DB_CMCP_VENDOR_ADDRESS = 0x020,
    DB_CMCP_MANUFACTURER = 0x040,
    DB_CMCP_MODEL = 0x080,
    DB_CMCP_SERVER_VERSION = 0x100,
    DB_CMCP_CHANNELS = 0x200,
};

struct db_txt_cmcp {
    unsigned present;
    db_version cmcpVersion;
    db_version cmcpMin;
    std::uint8_t id[DB_ID_SIZE];
    std::uint16_t process;
    std::uint8_t vendor[DB_ID_SIZE];
    std::uint32_t vendorAddress; // network order
    std::uint8_t manufacturer[DB_ID_SIZE];
    std::uint8_t model[DB_ID_SIZE];
    db_version serverVersion;
    std::uint32_t channels;
};

// Never reject a record: fields that do not parse stay unset. INVALIDPARAMETER only
// for missing arguments.
aud_error_t db_txt_parse_arcp(const std::uint8_t* record, std::size_t size, db_txt_arcp* out);
aud_error_t db_txt_parse_cmcp(const std::uint8_t* record, std::size_t size, db_txt_cmcp* out);

inline constexpr std::size_t DB_CHANNEL_MAX_ENCODINGS = 8;

struct db_txt_channel {
    std::uint16_t id;
    bool isDefault;
    std::uint32_t rate;
    std::size_t encodingCount;
    std::uint32_t encodings[DB_CHANNEL_MAX_ENCODINGS];
};

// INVALIDDATA without id, rate or encodings; TRUNCATED (the first ones kept) for more
// encodings than DB_CHANNEL_MAX_ENCODINGS.
aud_error_t db_txt_parse_channel(const std::uint8_t* record, std::size_t size, db_txt_channel* out);

struct db_txt_mode_device {
    std::uint32_t mode;
    std::uint8_t id[DB_ID_SIZE];
    std::uint16_t process;
};

// Safe-mode ("safe") and upgrade-mode ("upgr") adverts: errors are logged and leave the
// fields at zero.
void db_txt_parse_mode_device(aud_env* env, const std::uint8_t* record, std::size_t size, bool upgrade,
    const char* name, db_txt_mode_device* out);

struct db_txt_via {
    std::uint8_t id[DB_ID_SIZE];
    std::uint16_t process;
    db_version minimum;
    db_version current;
};

// INVALIDDATA (logged) on any missing or bad field.
aud_error_t parse_via_txt_record(aud_env* env, const std::uint8_t* record, std::size_t size, const char* name,
    db_txt_via* out);

} // namespace dante
