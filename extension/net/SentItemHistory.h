#pragma once

#include "base/core/object/Types.h"
#include "base/core/thread/FLock.h"

#include <deque>
#include <memory>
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
    // Items are stored back to back in blocks of kBlockBytes (a larger item gets a block of
    // its own size); a block whose items are all acknowledged is kept for later ones, at most
    // kSpareBlocks of them: as many as the history may hold, since a peer that acknowledges
    // only with its keep-alive lets seconds of items wait, again and again. So storing an item
    // allocates nothing (and touches no new page) once the history has run a while, the
    // blocks kept are at most what the history held at its fullest, and a history that grows
    // to megabytes copies nothing to grow.
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr size_t kSpareBlocks = kMaxBytes / kBlockBytes;

    // A block's bytes are left as they come from the heap: only the items written into it
    // are read.
    struct Block {
        std::unique_ptr<Quillmark::uint8[]> bytes;
        size_t size { 0 };
        size_t used { 0 };
    };
    struct Record {
        Quillmark::uint16 sequence;
        Quillmark::int32 length;
        // The block's number (m_firstBlock is the front one's) and the item's offset in it.
        Quillmark::uint64 block;
        size_t offset;
    };

    // The index among the kept records of the one numbered sequence, or -1. Records are
    // numbered one after another, so the index follows from the first record's number.
    Quillmark::int32 indexOf(Quillmark::uint16 sequence) const;
    Quillmark::int32 recordCount() const { return static_cast<Quillmark::int32>(m_records.size() - m_firstRecord); }
    const Quillmark::uint8* bytesOf(const Record& record) const;
    // A block at the back with room for length bytes.
    Block& blockFor(size_t length);
    // Lets go of the front blocks that no kept record uses.
    void dropUnusedBlocks();
    void keepSpare(Block&& block);

    // The records from m_firstRecord on are kept; those before it were acknowledged and go
    // once they are at least as many as the kept ones.
    std::vector<Record> m_records;
    size_t m_firstRecord { 0 };
    std::deque<Block> m_blocks;
    Quillmark::uint64 m_firstBlock { 0 };
    // Blocks of kBlockBytes each.
    std::vector<std::unique_ptr<Quillmark::uint8[]>> m_spareBlocks;
    Quillmark::int64 m_bytes { 0 };
    Quillmark::FLock m_lock { "FLock" };
};
