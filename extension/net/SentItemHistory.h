#pragma once

#include "base/core/object/Types.h"
#include "base/core/thread/FLock.h"

#include <deque>
#include <vector>

class TxQueue;

// The items one connection sent in numbered packets, in sending order, kept until the
// peer acknowledges them so that they can be sent again on request. Every operation takes
// the history's lock, which the sender also holds around numbering and queueing.
class SentItemHistory {
public:
    // A peer that acknowledges nothing for longer than this has its connection closed.
    static constexpr Quillmark::int32 kMaxRecords = 8192;
    static constexpr Quillmark::int64 kMaxBytes = 8 * 1024 * 1024;
    // At most this many acknowledged records' storage is kept for reuse.
    static constexpr size_t kMaxSpare = 64;

    SentItemHistory() = default;
    SentItemHistory(const SentItemHistory&) = delete;
    SentItemHistory& operator=(const SentItemHistory&) = delete;

    // Keeps a copy of an item with its padding; false, keeping nothing, when the history
    // would exceed kMaxRecords or kMaxBytes.
    bool add(Quillmark::uint16 sequence, const Quillmark::uint8* bytes, Quillmark::int32 paddedLength);
    // Removes the records up to and including the one numbered sequence; false, removing
    // nothing, when no record has that number.
    bool acknowledge(Quillmark::uint16 sequence);
    void clear();
    // Queues one packet of the record numbered sequence and every later one, in their
    // stored form, with acknowledged in its acknowledged field; a packet without items
    // when no record has that number, nothing when the history is empty. False when the
    // queue refuses the packet.
    bool resendFrom(TxQueue& queue, Quillmark::uint16 sequence, Quillmark::uint16 acknowledged);

    Quillmark::int32 count();
    Quillmark::int64 byteCount();
    Quillmark::FLock& lock() { return m_lock; }

private:
    struct Record {
        Quillmark::uint16 sequence;
        std::vector<Quillmark::uint8> bytes;
    };

    // The index of the record numbered sequence, or -1. Records are numbered one after
    // another, so the index follows from the first record's number.
    Quillmark::int32 indexOf(Quillmark::uint16 sequence) const;

    std::deque<Record> m_records;
    Quillmark::int64 m_bytes { 0 };
    // The storage of acknowledged records, reused by the next ones: a connection whose
    // peer acknowledges as it goes keeps its items without allocating.
    std::vector<std::vector<Quillmark::uint8>> m_spare;
    Quillmark::FLock m_lock { "FLock" };
};
