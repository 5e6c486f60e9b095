#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The encodings a channel advert lists with its sample rate. Values up to 64 are PCM
// sample widths in bits, kept as a mask of byte widths; larger values are other encodings,
// kept sorted.
namespace dante {

inline constexpr std::size_t DB_ENCODINGS_MAX = 8;
inline constexpr std::uint16_t DB_ENCODING_PCM = 24;

struct db_encodings {
    std::uint32_t rate;
    std::uint16_t first;
    std::uint16_t count;
    std::uint16_t capacity;
    std::uint16_t firstPcm;
    // Bit n: a PCM width of n + 1 bytes (16 bits: 0x02, 24: 0x04, 32: 0x08).
    std::uint16_t pcmMask;
    std::uint16_t values[DB_ENCODINGS_MAX];
};

// 24 first when any PCM width is present, then the other encodings in order.
struct db_encoding_list {
    std::size_t count;
    std::uint16_t values[DB_ENCODINGS_MAX];
};

void db_encodings_init(db_encodings* encodings, std::uint32_t rate);
// INVALIDPARAMETER for 0, which names no width; TRUNCATED for a ninth non-PCM encoding.
aud_error_t db_encodings_add(db_encodings* encodings, std::uint32_t value);
bool db_encodings_equal(const db_encodings* a, const db_encodings* b);
void db_encodings_to_list(const db_encodings* encodings, db_encoding_list* out);

} // namespace dante
