/*
 * Packs version words and interprets the result words of responses. A result word carries a flag
 * in its top bit and a code below it, and the functions here mask different parts of it, so they
 * can answer differently for the same word.
 */
#include "dante/stack/protocol/ArcpMessage.h"

#include "dante/stack/support/Number.h"

namespace dante {

std::uint16_t dr_version_word(unsigned major, unsigned minor, unsigned patch)
{
    // The mask keeps a minor above 15 from spilling into the major digit: minor 16 becomes 0.
    return static_cast<std::uint16_t>(major << 12 | ((minor << 8) & 0x0FFF) | (patch & 0xFF));
}

std::uint16_t dr_version_word_from_text(const char* text)
{
    std::uint64_t parts[3] = {};
    const char* p = text;
    for (int i = 0; i < 3; ++i) {
        // The limit on each part keeps the shifts within 32 bits.
        if (!p || aud_parse_u64(p, 10, &parts[i], &p) != AUD_SUCCESS || parts[i] > 0xFFFF)
            return 0;
        if (i < 2 && *p++ != '.')
            return 0;
    }
    if (*p != '\0')
        return 0;
    return dr_version_word(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]),
        static_cast<unsigned>(parts[2]));
}

std::uint16_t dr_request_version(std::uint16_t deviceVersion)
{
    return deviceVersion == 0 || deviceVersion > DR_VERSION_MAX ? DR_VERSION_MAX : deviceVersion;
}

bool dr_result_is_success(std::uint16_t result)
{
    return (result & 0x0FFF) == DR_RESULT_SUCCESS || (result & DR_RESULT_MORE_FLAG);
}

bool dr_result_has_more(std::uint16_t result)
{
    return (result & DR_RESULT_MORE_FLAG) && (result & 0x0FFF) == DR_RESULT_MORE_CODE;
}

// Drops the low four bits and the top flag. 0x8112 gives 17 and so MSGSIZE, although
// dr_result_is_success accepts it; ask that first.
aud_error_t dr_result_to_error(std::uint16_t result)
{
    switch ((result >> 4) & 0x07FF) {
    case 0:
        return AUD_SUCCESS;
    case 1:
        return AUD_ERR_VERSION;
    case 2:
    case 17:
        return AUD_ERR_MSGSIZE;
    case 3:
        return AUD_ERR_NOTSUPPORTED;
    case 15:
        return AUD_ERR_INVALIDSTATE;
    case 16:
        return AUD_ERR_INVALIDDATA;
    case 96:
        return AUD_ERR_POLICY;
    default:
        return AUD_ERR_FAULT;
    }
}

} // namespace dante
