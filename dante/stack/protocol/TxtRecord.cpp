/*
 * Reads DNS-SD TXT records, which are strings with a length byte in front, into the db_txt
 * structures. The ARCP and CMCP readers walk a record with nextEntry and note in present what they
 * found; the channel, mode device and via readers fetch single keys with lookup, which rests on
 * db_txt_get_value. The two ways differ: nextEntry stops at an empty string and its callers match
 * keys by case, while db_txt_get_value skips empty strings and ignores case. Small parsers shared
 * by the readers turn the value text into versions, identifiers, numbers and addresses.
 */
#include "dante/stack/protocol/TxtRecord.h"

#include "dante/stack/io/Logging.h"
#include "dante/stack/support/Number.h"
#include "dante/stack/support/Text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dante {

namespace {

// A length byte allows at most 255 characters; one more holds the terminator.
constexpr std::size_t kEntrySize = 256;

// One string of a record at a time, terminated, split at its first "=".
struct Entry {
    char text[kEntrySize];
    // Points into text, as value does, so a copied Entry would still refer to the first one. The
    // next call of nextEntry replaces both.
    const char* key;
    const char* value; // null when the string has no "="
};

// Reads the string at offset; false at a zero-length string or one that passes the end.
bool nextEntry(const std::uint8_t* record, std::size_t size, std::size_t* offset, Entry* out)
{
    if (*offset >= size)
        return false;
    std::size_t length = record[*offset];
    // The whole string must lie within the record. When this fails, the offset is not moved.
    if (length == 0 || *offset + 1 + length > size)
        return false;
    std::memcpy(out->text, record + *offset + 1, length);
    out->text[length] = '\0';
    *offset += 1 + length;
    out->key = out->text;
    // Splitting at the first "=" leaves later ones in the value: "a=b=c" has the value "b=c".
    char* equals = std::strchr(out->text, '=');
    out->value = nullptr;
    if (equals) {
        *equals = '\0';
        out->value = equals + 1;
    }
    return true;
}

// The value of key as terminated text in buffer; null when absent.
const char* lookup(const std::uint8_t* record, std::size_t size, const char* key, char* buffer, std::size_t* length)
{
    // buffer must hold kEntrySize bytes. Callers use one buffer for several keys, so a value has
    // to be parsed before the next lookup overwrites it.
    std::uint8_t valueLength = 0;
    const std::uint8_t* value = db_txt_get_value(record, size, key, &valueLength);
    if (!value)
        return nullptr;
    std::memcpy(buffer, value, valueLength);
    buffer[valueLength] = '\0';
    // This is the stored count, which exceeds strlen when the value contains a NUL byte.
    if (length)
        *length = valueLength;
    return buffer;
}

// Keys of DNS-SD TXT records compare without regard to ASCII case.
bool keyMatches(const std::uint8_t* text, const char* key, std::size_t length)
{
    // Reads length bytes of both sides, so the caller must know that the string is at least as
    // long as the key.
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(text[i]) != std::tolower(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

// Takes the whole text as one number. Null or empty text, a sign, white space, trailing characters
// or a value above limit give false and leave *out unchanged.
bool parseUnsigned(const char* text, int base, unsigned long limit, unsigned long* out)
{
    if (!text || !*text || !std::isxdigit(static_cast<unsigned char>(text[0])))
        return false;
    const char* begin = text;
    // A hexadecimal number may carry the prefix "0x".
    bool prefixed = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // from_chars does not accept the prefix, so "0x1F" is read from "1F" on and gives 31. A bare
    // "0x" is read from its start and fails, because the number stops at the "x".
    if (base == 16 && prefixed && std::isxdigit(static_cast<unsigned char>(text[2])))
        begin += 2;
    const char* end = text + std::strlen(text);
    unsigned long value = 0;
    auto [stop, error] = std::from_chars(begin, end, value, base);
    if (error != std::errc() || stop != end || value > limit)
        return false;
    *out = value;
    return true;
}

// A key without a value sets the bit too, since db_txt_parse_version takes null and empty text as
// version zero. When parsing fails the field is zero and the bit is left as it was.
void takeVersion(const char* value, unsigned bit, db_version* field, unsigned* present)
{
    if (db_txt_parse_version(value, field))
        *present |= bit;
}

// As with versions, a key without a value counts as present, with a zero identifier.
void takeIdentifier(const char* value, unsigned bit, std::uint8_t* field, unsigned* present)
{
    if (db_txt_parse_identifier(value, field))
        *present |= bit;
}

// field must have DB_TXT_TEXT_SIZE bytes; longer text is cut. The bit is set in any case, also for
// a key without a value, which gives an empty string.
void takeText(const char* value, unsigned bit, char* field, unsigned* present)
{
    aud_strlcpy(field, value ? value : "", DB_TXT_TEXT_SIZE);
    *present |= bit;
}

} // namespace

// Answers a pointer into the record, so the value is not terminated and lasts no longer than the
// record. The first matching string wins. *length is written when the key is found and otherwise
// left alone.
const std::uint8_t* db_txt_get_value(const std::uint8_t* record, std::size_t size, const char* key,
    std::uint8_t* length)
{
    std::size_t keyLength = std::strlen(key);
    for (std::size_t offset = 0; offset < size;) {
        std::size_t entry = record[offset];
        // After a string that runs past the end no further boundary can be found, so the search
        // stops.
        if (offset + 1 + entry > size)
            return nullptr;
        const std::uint8_t* text = record + offset + 1;
        offset += 1 + entry;
        // The size is tested first because keyMatches reads keyLength bytes. The offset has
        // already moved on to the next string.
        if (entry < keyLength || !keyMatches(text, key, keyLength))
            continue;
        // A key without "=" has a value of length 0 rather than null. The pointer may then lie
        // just past the record and must not be read.
        if (entry == keyLength) {
            *length = 0;
            return text + entry;
        }
        // Rules out longer keys that begin alike: a search for "id" passes over "idx=1".
        if (text[keyLength] != '=')
            continue;
        *length = static_cast<std::uint8_t>(entry - keyLength - 1);
        // "rate=48000" has 10 bytes and a key of 4, which leaves 10 - 4 - 1 = 5 for the value.
        return text + keyLength + 1;
    }
    return nullptr;
}

bool db_txt_contains_key(const std::uint8_t* record, std::size_t size, const char* key)
{
    std::uint8_t length = 0;
    return db_txt_get_value(record, size, key, &length) != nullptr;
}

// Missing parts stay zero, so "4.2" reads as 4.2.0, and null or empty text succeeds as 0.0.0. The
// parts are narrowed to 8, 8 and 16 bits.
bool db_txt_parse_version(const char* text, db_version* out)
{
    *out = {};
    if (!text || !*text)
        return true;
    unsigned parts[3] {};
    if (std::sscanf(text, "%u.%u.%u", &parts[0], &parts[1], &parts[2]) < 1)
        return false;
    *out = { static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
        static_cast<std::uint16_t>(parts[2]) };
    return true;
}

// Reads both forms that db_identifier_to_text writes: plain text, or "_" followed by hex pairs.
// Null or empty text succeeds as all zeros.
bool db_txt_parse_identifier(const char* text, std::uint8_t out[DB_ID_SIZE])
{
    std::memset(out, 0, DB_ID_SIZE);
    if (!text || !*text)
        return true;
    if (text[0] != '_') {
        // strncpy fills the rest of the field with zeros and adds no terminator when the text
        // takes up all of it, so out must not be used as a C string.
        std::strncpy(reinterpret_cast<char*>(out), text, DB_ID_SIZE);
        return true;
    }
    std::size_t count = 0;
    // Decoding stops at the first bad pair and keeps what came before; a single last digit is
    // dropped, so "_41425" gives 41 42.
    for (const char* p = text + 1; count < DB_ID_SIZE && p[0] && p[1]; p += 2) {
        int byte = aud_hex_pair(p);
        if (byte < 0)
            break;
        out[count++] = static_cast<std::uint8_t>(byte);
    }
    if (count == 0)
        std::memset(out, 0, DB_ID_SIZE);
    // The one way to fail is a "_" without a valid pair behind it.
    return count > 0;
}

void db_identifier_to_text(const std::uint8_t id[DB_ID_SIZE], char* buffer, std::size_t size)
{
    // Trailing zeros are the padding of the fixed size and are not written.
    std::size_t length = DB_ID_SIZE;
    while (length && id[length - 1] == 0)
        --length;
    if (length == 0) {
        aud_strlcpy(buffer, "_00", size);
        return;
    }
    // A leading "_" forces the hex form, because db_txt_parse_identifier would take such text for
    // hex digits. Any byte outside the plain set does the same: 41 42 becomes "AB", 41 20 42
    // becomes "_412042".
    bool plain = id[0] != '_';
    for (std::size_t i = 0; i < length; ++i)
        plain = plain && (std::isalnum(id[i]) || id[i] == '-' || id[i] == '_');
    if (plain) {
        char text[DB_ID_SIZE + 1] {};
        std::memcpy(text, id, length);
        aud_strlcpy(buffer, text, size);
        return;
    }
    // Room for the "_", two digits for each byte and the terminator.
    char text[2 * DB_ID_SIZE + 2] = "_";
    for (std::size_t i = 0; i < length; ++i)
        std::snprintf(text + 1 + 2 * i, 3, "%02x", id[i]);
    aud_strlcpy(buffer, text, size);
}

// Needs DB_ID_SIZE complete pairs, with "0x" allowed in front. A short or faulty text leaves zeros
// rather than the part already decoded. Characters after the last pair are not looked at.
bool db_txt_parse_device_id(const char* text, std::uint8_t out[DB_ID_SIZE])
{
    std::memset(out, 0, DB_ID_SIZE);
    if (!text)
        return false;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    for (std::size_t i = 0; i < DB_ID_SIZE; ++i) {
        int byte = aud_hex_pair(text + 2 * i);
        if (byte < 0) {
            std::memset(out, 0, DB_ID_SIZE);
            return false;
        }
        out[i] = static_cast<std::uint8_t>(byte);
    }
    return true;
}

// Goes by length and needs no terminator. Too few digits leave the rest zero and surplus ones are
// ignored. On false, the pairs decoded before the bad digit remain in out.
bool db_txt_parse_raw_id(const char* text, std::size_t length, std::uint8_t out[DB_ID_SIZE])
{
    std::memset(out, 0, DB_ID_SIZE);
    std::size_t count = 0;
    for (std::size_t i = 0; i < length && count < DB_ID_SIZE; i += 2) {
        int high = aud_hex_digit(text[i]);
        if (high < 0)
            return false;
        // With an odd number of digits the last one is the high half of its byte: "abc" gives AB
        // C0.
        if (i + 1 == length) {
            out[count] = static_cast<std::uint8_t>(high << 4);
            return true;
        }
        int low = aud_hex_digit(text[i + 1]);
        if (low < 0)
            return false;
        out[count++] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

// Accepts 0 to 65535 in decimal with nothing after it. Null gives false, and on failure *out stays
// as it was.
bool db_txt_parse_u16(const char* text, std::uint16_t* out)
{
    unsigned long value = 0;
    if (!text || !std::isdigit(static_cast<unsigned char>(text[0])) || !parseUnsigned(text, 10, 65535, &value))
        return false;
    *out = static_cast<std::uint16_t>(value);
    return true;
}

bool db_txt_parse_ipv4(const char* text, std::uint32_t* out)
{
    unsigned parts[4] {};
    char tail = 0;
    if (!text || std::sscanf(text, "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    std::uint32_t host = 0;
    for (unsigned part : parts) {
        if (part > 255)
            return false;
        host = host << 8 | part;
    }
    std::uint8_t bytes[4] = { static_cast<std::uint8_t>(host >> 24), static_cast<std::uint8_t>(host >> 16),
        static_cast<std::uint8_t>(host >> 8), static_cast<std::uint8_t>(host) };
    std::memcpy(out, bytes, 4);
    return true;
}

// Unknown keys are skipped and a damaged string ends the walk without an error. Success therefore
// says nothing about what was read; callers have to look at present.
aud_error_t db_txt_parse_arcp(const std::uint8_t* record, std::size_t size, db_txt_arcp* out)
{
    if (!record || !out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = {};
    Entry entry;
    for (std::size_t offset = 0; nextEntry(record, size, &offset, &entry);) {
        // Null when the string has no "=". A repeated key is taken again, so the later string
        // replaces the earlier value.
        const char* v = entry.value;
        if (!std::strcmp(entry.key, "arcp_vers"))
            takeVersion(v, DB_ARCP_VERSION, &out->arcpVersion, &out->present);
        else if (!std::strcmp(entry.key, "arcp_min"))
            takeVersion(v, DB_ARCP_MIN, &out->arcpMin, &out->present);
        else if (!std::strcmp(entry.key, "router_vers"))
            takeVersion(v, DB_ARCP_ROUTER_VERSION, &out->routerVersion, &out->present);
        else if (!std::strcmp(entry.key, "router_info"))
            takeText(v, DB_ARCP_ROUTER_INFO, out->routerInfo, &out->present);
        else if (!std::strcmp(entry.key, "mf"))
            takeIdentifier(v, DB_ARCP_MANUFACTURER, out->manufacturer, &out->present);
        else if (!std::strcmp(entry.key, "model"))
            takeIdentifier(v, DB_ARCP_MODEL, out->model, &out->present);
        else if (!std::strcmp(entry.key, "router_debug"))
            takeText(v, DB_ARCP_ROUTER_DEBUG, out->routerDebug, &out->present);
    }
    return AUD_SUCCESS;
}

// Works like db_txt_parse_arcp: a value that cannot be read does not fail the call.
aud_error_t db_txt_parse_cmcp(const std::uint8_t* record, std::size_t size, db_txt_cmcp* out)
{
    if (!record || !out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = {};
    Entry entry;
    for (std::size_t offset = 0; nextEntry(record, size, &offset, &entry);) {
        const char* v = entry.value;
        unsigned long number = 0;
        if (!std::strcmp(entry.key, "cmcp_vers"))
            takeVersion(v, DB_CMCP_VERSION, &out->cmcpVersion, &out->present);
        else if (!std::strcmp(entry.key, "cmcp_min"))
            takeVersion(v, DB_CMCP_MIN, &out->cmcpMin, &out->present);
        else if (!std::strcmp(entry.key, "id")) {
            // The id, process and address parsers refuse null, so these keys need a real value for
            // their bit, unlike versions and identifiers.
            if (db_txt_parse_device_id(v, out->id))
                out->present |= DB_CMCP_ID;
        } else if (!std::strcmp(entry.key, "process")) {
            if (db_txt_parse_u16(v, &out->process))
                out->present |= DB_CMCP_PROCESS;
        } else if (!std::strcmp(entry.key, "vid"))
            takeIdentifier(v, DB_CMCP_VENDOR, out->vendor, &out->present);
        else if (!std::strcmp(entry.key, "vba")) {
            if (db_txt_parse_ipv4(v, &out->vendorAddress))
                out->present |= DB_CMCP_VENDOR_ADDRESS;
        } else if (!std::strcmp(entry.key, "mf"))
            takeIdentifier(v, DB_CMCP_MANUFACTURER, out->manufacturer, &out->present);
        else if (!std::strcmp(entry.key, "model"))
            takeIdentifier(v, DB_CMCP_MODEL, out->model, &out->present);
        else if (!std::strcmp(entry.key, "server_vers"))
            takeVersion(v, DB_CMCP_SERVER_VERSION, &out->serverVersion, &out->present);
        else if (!std::strcmp(entry.key, "channels") && parseUnsigned(v, 16, 0xFFFFFFFFul, &number)) {
            // Read as hex with or without "0x", so "channels=10" stores 16. The number is parsed
            // in the branch condition, so a bad one falls out of the chain like an unknown key; a
            // branch added after this one would be tried for it too.
            out->channels = static_cast<std::uint32_t>(number);
            out->present |= DB_CMCP_CHANNELS;
        }
    }
    return AUD_SUCCESS;
}

// The keys id, rate and enc are required. The first fault ends the reading, with the fields before
// it already stored.
aud_error_t db_txt_parse_channel(const std::uint8_t* record, std::size_t size, db_txt_channel* out)
{
    if (!record || !out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = {};
    char buffer[kEntrySize];
    unsigned long number = 0;
    const char* id = lookup(record, size, "id", buffer, nullptr);
    if (!id || !parseUnsigned(id, 10, 0xFFFF, &number))
        return AUD_ERR_INVALIDDATA;
    out->id = static_cast<std::uint16_t>(number);
    // Presence alone counts, so "default=0" sets it as well.
    out->isDefault = db_txt_contains_key(record, size, "default");
    const char* rate = lookup(record, size, "rate", buffer, nullptr);
    if (!rate || !parseUnsigned(rate, 10, 0xFFFFFFFFul, &number))
        return AUD_ERR_INVALIDDATA;
    out->rate = static_cast<std::uint32_t>(number);
    const char* encodings = lookup(record, size, "enc", buffer, nullptr);
    if (!encodings || !*encodings)
        return AUD_ERR_INVALIDDATA;
    // The list is decimal numbers with one space between them: "24 16" stores 24 and 16. A second
    // space fails the digit test on the next round, while a single trailing one is accepted.
    for (const char* p = encodings; *p && out->encodingCount < DB_CHANNEL_MAX_ENCODINGS;) {
        char* end = nullptr;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return AUD_ERR_INVALIDDATA;
        out->encodings[out->encodingCount++] = static_cast<std::uint32_t>(std::strtoul(p, &end, 10));
        p = *end == ' ' ? end + 1 : end;
        if (*end && *end != ' ')
            return AUD_ERR_INVALIDDATA;
        // The array is full but text is left. The encodings stored so far stay in *out.
        if (*p && out->encodingCount == DB_CHANNEL_MAX_ENCODINGS)
            return AUD_ERR_TRUNCATED;
    }
    return AUD_SUCCESS;
}

// Reports trouble through the log alone and carries on, so one bad field does not cost the others;
// a field that could not be read is zero. record and out are not checked for null.
void db_txt_parse_mode_device(aud_env* env, const std::uint8_t* record, std::size_t size, bool upgrade,
    const char* name, db_txt_mode_device* out)
{
    *out = {};
    char buffer[kEntrySize];
    unsigned long number = 0;
    // A missing or unreadable mode stays 0 and is not logged.
    if (const char* mode = lookup(record, size, upgrade ? "upgr" : "safe", buffer, nullptr);
        mode && parseUnsigned(mode, 10, 0xFFFFFFFFul, &number))
        out->mode = static_cast<std::uint32_t>(number);
    std::size_t length = 0;
    const char* id = lookup(record, size, "id", buffer, &length);
    // Sixteen hex digits stand for eight bytes. The count is tested here because
    // db_txt_parse_raw_id accepts fewer.
    if (!id || length != 16) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve Error: txt record 'id' field missing or empty for %s conmon device \"%s\"\n", __func__,
            upgrade ? "upgrade mode" : "safe mode", name);
    } else if (!db_txt_parse_raw_id(id, length, out->id)) {
        // Removes the pairs decoded before the bad digit, so that no partial identifier is left.
        std::memset(out->id, 0, DB_ID_SIZE);
        aud_env_log(env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve Error: txt record 'id' field has insufficient data for conmon device \"%s\"\n", __func__,
            name);
    }
    const char* process = lookup(record, size, "process", buffer, nullptr);
    if (!process || !db_txt_parse_u16(process, &out->process)) {
        out->process = 0;
        aud_env_log(env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve Error: txt record 'process' field missing or empty for conmon device \"%s\"\n", __func__,
            name);
    }
}

// Unlike db_txt_parse_mode_device, this stops at the first fault, logs it and returns INVALIDDATA.
// Fields read before it stay in *out.
aud_error_t parse_via_txt_record(aud_env* env, const std::uint8_t* record, std::size_t size, const char* name,
    db_txt_via* out)
{
    static constexpr const char* kFunction = "parse_via_txt_record";
    if (!record || !out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = {};
    char buffer[kEntrySize];
    std::size_t length = 0;
    const char* id = lookup(record, size, "id", buffer, &length);
    // Here the identifier has eight hex digits, half as many as for a mode device.
    if (!id || length != 8) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve Error: txt record 'id' field missing or empty for via device \"%s\"\n", kFunction, name);
        return AUD_ERR_INVALIDDATA;
    }
    if (!db_txt_parse_raw_id(id, length, out->id)) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve Error: txt record 'id' field has insufficient data for via device \"%s\"\n", kFunction, name);
        return AUD_ERR_INVALIDDATA;
    }
    const char* process = lookup(record, size, "process", buffer, nullptr);
    if (!process || !db_txt_parse_u16(process, &out->process)) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR,
            "%s: Resolve Error: txt record 'process' field missing or empty for via device \"%s\"\n", kFunction, name);
        return AUD_ERR_INVALIDDATA;
    }
    struct VersionKey {
        const char* key;
        // The name used in the log, which for "vers_curr" differs from the key.
        const char* logName;
        db_version* field;
    };
    const VersionKey versions[] = { { "vers_min", "vers_min", &out->minimum }, { "vers_curr", "vcp_curr", &out->current } };
    for (const VersionKey& version : versions) {
        const char* value = lookup(record, size, version.key, buffer, nullptr);
        if (!value || !*value) {
            aud_env_log(env, AUD_LOGLEVEL_ERROR,
                "%s: Resolve Error: txt record '%s' field missing or empty for via device \"%s\"\n", kFunction,
                version.logName, name);
            return AUD_ERR_INVALIDDATA;
        }
        // value points to the start of buffer, so this cuts it to 63 characters before it is
        // scanned.
        buffer[63] = '\0';
        unsigned parts[3] {};
        // All three numbers are required, while db_txt_parse_version is content with one. Text
        // after the third is not looked at.
        if (std::sscanf(value, "%u.%u.%u", &parts[0], &parts[1], &parts[2]) != 3) {
            aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: Resolve Error: txt record '%s' has invalid data for via device \"%s\"\n",
                kFunction, version.logName, name);
            return AUD_ERR_INVALIDDATA;
        }
        *version.field = { static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
            static_cast<std::uint16_t>(parts[2]) };
    }
    return AUD_SUCCESS;
}

} // namespace dante
