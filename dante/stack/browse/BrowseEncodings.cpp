/*
 * Builds and compares the record of a channel's encodings and flattens it to a list. Init has to
 * come first, then one add per advertised value. PCM widths collapse into a bit mask while other
 * values go into a sorted array, so only the latter can run out of room.
 */
#include "dante/stack/browse/BrowseEncodings.h"

#include <cstring>

namespace dante {

namespace {

constexpr std::uint32_t kLargestPcmWidth = 64;

} // namespace

void db_encodings_init(db_encodings* encodings, std::uint32_t rate)
{
    *encodings = {};
    encodings->rate = rate;
    encodings->capacity = DB_ENCODINGS_MAX;
}

aud_error_t db_encodings_add(db_encodings* encodings, std::uint32_t value)
{
    if (value == 0 || value > 0xFFFF)
        return AUD_ERR_INVALIDPARAMETER;
    auto encoding = static_cast<std::uint16_t>(value);
    if (value <= kLargestPcmWidth) {
        if (!encodings->first)
            encodings->first = encoding;
        // Widths round up to whole bytes: 20 gives 27 / 8 - 1 = 2, so bit 2, the same as for 24.
        encodings->pcmMask = static_cast<std::uint16_t>(encodings->pcmMask | 1u << ((value + 7) / 8 - 1));
        if (!encodings->firstPcm)
            encodings->firstPcm = encoding;
        return AUD_SUCCESS;
    }
    // Checked before first is set, so a refused value changes nothing.
    if (encodings->count >= DB_ENCODINGS_MAX)
        return AUD_ERR_TRUNCATED;
    if (!encodings->first)
        encodings->first = encoding;
    std::size_t at = 0;
    // Equal values are kept, each taking a slot.
    while (at < encodings->count && encodings->values[at] <= encoding)
        ++at;
    std::memmove(encodings->values + at + 1, encodings->values + at, (encodings->count - at) * sizeof(std::uint16_t));
    encodings->values[at] = encoding;
    ++encodings->count;
    return AUD_SUCCESS;
}

bool db_encodings_equal(const db_encodings* a, const db_encodings* b)
{
    // Only the used part of values is compared.
    return a->count == b->count && a->rate == b->rate && a->first == b->first && a->firstPcm == b->firstPcm
        && a->pcmMask == b->pcmMask && std::memcmp(a->values, b->values, a->count * sizeof(std::uint16_t)) == 0;
}

void db_encodings_to_list(const db_encodings* encodings, db_encoding_list* out)
{
    *out = {};
    if (encodings->pcmMask)
        out->values[out->count++] = DB_ENCODING_PCM;
    // With PCM present and eight other encodings, the largest one no longer fits and is left out.
    for (std::size_t i = 0; i < encodings->count && out->count < DB_ENCODINGS_MAX; ++i)
        out->values[out->count++] = encodings->values[i];
}

} // namespace dante
