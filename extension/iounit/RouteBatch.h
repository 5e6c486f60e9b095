#pragma once

#include "base/core/object/Types.h"

#include <array>
#include <functional>

namespace RUX {

// Gathers direct-monitoring route records for one I/O unit and hands them to the unit's
// sender in batches: a big-endian record count, then that many 8-byte records (source and
// destination as uint16, the gain's single-precision bits), at most kMaxRecords a batch. A
// full batch goes at once; finish sends the rest. Records for different units need
// different batches.
class RouteBatch {
public:
    static constexpr Quillmark::int32 kMaxRecords = 256;
    static constexpr Quillmark::int32 kRecordLength = 8;
    static constexpr Quillmark::int32 kCountLength = 4;
    static constexpr Quillmark::int32 kMaxLength = kCountLength + kMaxRecords * kRecordLength;

    // The unit's send: the batch's bytes and length; false when it did not go.
    using Sender = std::function<bool(const Quillmark::uint8*, Quillmark::uint32)>;

    explicit RouteBatch(Sender send);
    RouteBatch(const RouteBatch&) = delete;
    RouteBatch& operator=(const RouteBatch&) = delete;

    void add(Quillmark::int32 source, Quillmark::int32 destination, double gain);
    // Sends the records not sent yet. Whether every batch of this unit went.
    bool finish();

private:
    void sendBatch();

    Sender m_send;
    std::array<Quillmark::uint8, kMaxLength> m_bytes {};
    Quillmark::int32 m_count { 0 };
    bool m_allSent { true };
};

} // namespace RUX
