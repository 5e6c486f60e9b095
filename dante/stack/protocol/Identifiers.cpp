/*
 * Converts 8-byte ids to and from text, and checks or copies the stack's names. The display form
 * and its parser work as a pair: a leading "_" marks hex digits, and dropped trailing zero bytes
 * come back from the zeroed result. Both parsers fill a local id first, so a failure leaves the
 * caller's id untouched. The name functions differ in length limit, in whether they refuse ".",
 * "=" and "@", and in what dest holds after a failure.
 */
#include "dante/stack/protocol/Identifiers.h"

#include "dante/stack/support/Format.h"
#include "dante/stack/io/HostName.h"
#include "dante/stack/support/Number.h"
#include "dante/stack/support/Text.h"
#include "platform/network/Socket.h"

#include <cstring>

namespace dante {
namespace {

constexpr const char* kIdFormat = "%02x%02x%02x%02x%02x%02x%02x%02x";

bool isDisplayCharacter(std::uint8_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool hasForbiddenCharacter(const char* name, std::size_t limit)
{
    for (std::size_t i = 0; i < limit && name[i]; ++i) {
        if (name[i] == '.' || name[i] == '=' || name[i] == '@')
            return true;
    }
    return false;
}

} // namespace

char* aud_id_to_text(const aud_id* id, char* buffer)
{
    const std::uint8_t* d = id->data;
    aud_snprintf(buffer, AUD_ID_TEXT_SIZE, kIdFormat, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
    return buffer;
}

char* aud_id_port_to_text(const aud_id* id, int port, char* buffer)
{
    const std::uint8_t* d = id->data;
    // With a port up to 65535 this takes 16 digits, the colon, five digits and the terminator: 23
    // of the 24 bytes.
    aud_snprintf(buffer, AUD_ID_TEXT_SIZE, "%02x%02x%02x%02x%02x%02x%02x%02x:%d", d[0], d[1], d[2], d[3], d[4],
        d[5], d[6], d[7], port);
    return buffer;
}

aud_error_t aud_id_from_text(aud_id* id, const char* text)
{
    if (!id || !text)
        return AUD_ERR_INVALIDPARAMETER;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    aud_id parsed {};
    // Text after the 16 digits is ignored, so the form with a port, "0011223344556677:4440", reads
    // as its id.
    for (int i = 0; i < 8; ++i) {
        int byte = aud_hex_pair(text + 2 * i);
        if (byte < 0)
            return AUD_ERR_INVALIDDATA;
        parsed.data[i] = static_cast<std::uint8_t>(byte);
    }
    *id = parsed;
    return AUD_SUCCESS;
}

char* aud_id_to_display(const aud_id* id, char* buffer)
{
    // Only trailing zeros go: bytes 41 42 and six zeros give "AB", but 41 00 42 keeps its inner
    // zero, which is no display character, and gives "_410042".
    int length = 8;
    while (length > 0 && id->data[length - 1] == 0)
        --length;
    if (length == 0) {
        aud_strlcpy(buffer, "_00", AUD_ID_DISPLAY_SIZE);
        return buffer;
    }
    // A first "_" would read back as the hex mark, so bytes 5f 61 are written as "_5f61".
    bool plain = id->data[0] != '_';
    for (int i = 0; i < length; ++i)
        plain = plain && isDisplayCharacter(id->data[i]);
    if (plain) {
        std::memcpy(buffer, id->data, static_cast<std::size_t>(length));
        buffer[length] = '\0';
        return buffer;
    }
    // Each call's terminator is overwritten by the next call's digits; eight bytes fill all 18.
    buffer[0] = '_';
    for (int i = 0; i < length; ++i)
        aud_snprintf(buffer + 1 + 2 * i, 3, "%02x", id->data[i]);
    return buffer;
}

int aud_id_from_display(aud_id* id, const char* text)
{
    if (!id || !text || !*text)
        return 0;
    aud_id parsed {};
    if (text[0] != '_') {
        // Characters past the eighth are dropped without an error.
        std::size_t length = strnlen(text, 8);
        std::memcpy(parsed.data, text, length);
        *id = parsed;
        return 1;
    }
    int bytes = 0;
    // Stops at the first pair that is not hex and keeps what came before: "_41zz" gives 41 and
    // seven zeros, "_00" the all-zero id, and a lone "_" fails.
    for (const char* p = text + 1; bytes < 8; p += 2, ++bytes) {
        int byte = aud_hex_pair(p);
        if (byte < 0)
            break;
        parsed.data[bytes] = static_cast<std::uint8_t>(byte);
    }
    if (bytes == 0)
        return 0;
    *id = parsed;
    return 1;
}

aud_error_t aud_name40_copy(char* dest, const char* src)
{
    if (!dest)
        return AUD_ERR_INVALIDPARAMETER;
    if (!src)
        src = "";
    // The result is compared as the source's full length: 40 characters leave the first 39 in dest
    // and give TRUNCATED.
    return aud_strlcpy(dest, src, AUD_NAME40_SIZE) < AUD_NAME40_SIZE ? AUD_SUCCESS : AUD_ERR_TRUNCATED;
}

aud_error_t aud_label_check_copy(char* dest, const char* src)
{
    if (!dest)
        return AUD_ERR_INVALIDPARAMETER;
    dest[0] = '\0';
    if (!src)
        return AUD_SUCCESS;
    // The whole source is searched, so a forbidden character beyond the part that would be copied
    // also gives INVALIDDATA.
    if (hasForbiddenCharacter(src, SIZE_MAX))
        return AUD_ERR_INVALIDDATA;
    std::size_t length = aud_strlcpy(dest, src, AUD_NAME_SIZE + 1);
    return length < AUD_NAME_SIZE ? AUD_SUCCESS : AUD_ERR_TRUNCATED;
}

aud_error_t aud_name_copy(char* dest, const char* src, unsigned options)
{
    if (!dest)
        return AUD_ERR_INVALIDPARAMETER;
    if (!src)
        src = "";
    bool anyCharacter = options & (AUD_NAME_COPY_ANY_CHARACTER | AUD_NAME_COPY_LONG);
    std::size_t limit = (options & AUD_NAME_COPY_LONG) ? AUD_NAME40_SIZE : AUD_NAME_SIZE;
    // Characters are checked before the length, so an overlong name with a "." gives INVALIDDATA
    // and is not cut, even with AUD_NAME_COPY_CUT.
    if (!anyCharacter && hasForbiddenCharacter(src, SIZE_MAX)) {
        if (options & AUD_NAME_COPY_EMPTY_ON_ERROR)
            dest[0] = '\0';
        return AUD_ERR_INVALIDDATA;
    }
    // Without AUD_NAME_COPY_LONG, 32 characters pass and 33 do not. CUT wins over EMPTY_ON_ERROR;
    // with neither, dest keeps its old content.
    if (strnlen(src, limit + 1) > limit) {
        if (options & AUD_NAME_COPY_CUT)
            aud_strlcpy(dest, src, limit + 1);
        else if (options & AUD_NAME_COPY_EMPTY_ON_ERROR)
            dest[0] = '\0';
        return AUD_ERR_TRUNCATED;
    }
    aud_strlcpy(dest, src, limit + 1);
    return AUD_SUCCESS;
}

bool aud_name_is_valid(const char* name)
{
    if (!name)
        return false;
    std::size_t length = strnlen(name, AUD_NAME_SIZE + 1);
    return length >= 1 && length <= AUD_NAME_SIZE && !hasForbiddenCharacter(name, AUD_NAME_SIZE);
}

aud_error_t aud_dante_host_name(char* buffer, std::size_t* size)
{
    if (!buffer || !size || *size == 0)
        return AUD_ERR_INVALIDPARAMETER;
    auto computer = platform::hostName();
    aud_error_t result;
    // A computer named "studio.local" fails the check for its "." and the default host name is
    // used. A valid name too long for buffer does not fall back but gives TRUNCATED.
    if (computer && aud_name_is_valid(computer->c_str()))
        result = aud_strlcpy(buffer, computer->c_str(), *size) < *size ? AUD_SUCCESS : AUD_ERR_TRUNCATED;
    else
        result = aud_host_name(buffer, *size);
    *size = std::strlen(buffer);
    return result;
}

} // namespace dante
