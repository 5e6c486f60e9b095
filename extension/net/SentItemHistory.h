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
    // A record's bytes lie in m_store from its offset on, which counts from the first byte
    // ever kept.
    struct Record {
        Quillmark::uint16 sequence;
        Quillmark::int32 length;
        Quillmark::int64 offset;
    };

    // The index of the record numbered sequence, or -1. Records are numbered one after
    // another, so the index follows from the first record's number.
    Quillmark::int32 indexOf(Quillmark::uint16 sequence) const;
    const Quillmark::uint8* bytesOf(const Record& record) const;

    std::deque<Record> m_records;
    Quillmark::int64 m_bytes { 0 };
    // The records' bytes one after another, so that keeping one allocates nothing once the
    // store has grown to what the peer leaves unacknowledged. m_storeOffset counts the bytes
    // dropped from its front; the bytes before m_storeBegin are acknowledged ones, dropped
    // once they are half of it.
    std::vector<Quillmark::uint8> m_store;
    size_t m_storeBegin { 0 };
    Quillmark::int64 m_storeOffset { 0 };
    Quillmark::FLock m_lock { "FLock" };
};
