/*
 * Holds sent items in sending order and rebuilds packets from them when some must go out again.
 * Item bytes are copied back to back into blocks, and a record finds its bytes through a block
 * number and an offset. An acknowledgement only moves the start of the kept records forward and
 * then releases the blocks before it, while later additions clear out the old records.
 */
#include "extension/net/SentItemHistory.h"

#include "base/core/thread/FLockGuard.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

using namespace Quillmark;

bool SentItemHistory::add(uint16 sequence, const uint8* bytes, int32 paddedLength)
{
    FLockGuard guard(&m_lock);
    if (recordCount() >= kMaxRecords || paddedLength < 0 || m_bytes + paddedLength > kMaxBytes)
        return false;
    // The erase moves no more records than it removes, so its cost stays small per item: with 100
    // acknowledged records in front, it waits until 100 or fewer are kept.
    if (m_firstRecord > 0 && m_firstRecord >= m_records.size() - m_firstRecord) {
        m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(m_firstRecord));
        m_firstRecord = 0;
    }
    const size_t length = static_cast<size_t>(paddedLength);
    Block& block = blockFor(length);
    if (length > 0)
        std::memcpy(block.bytes.get() + block.used, bytes, length);
    // The block is stored as a running number, not a deque index, so it stays right when front
    // blocks go: with m_firstBlock 5 and three blocks the last is 7, found at index 7 - 5 = 2.
    m_records.push_back({ sequence, paddedLength, m_firstBlock + m_blocks.size() - 1, block.used });
    block.used += length;
    m_bytes += paddedLength;
    return true;
}

SentItemHistory::Block& SentItemHistory::blockFor(size_t length)
{
    if (!m_blocks.empty() && m_blocks.back().size - m_blocks.back().used >= length)
        return m_blocks.back();
    Block block;
    block.size = std::max(length, kBlockBytes);
    if (length <= kBlockBytes && !m_spareBlocks.empty()) {
        block.bytes = std::move(m_spareBlocks.back());
        m_spareBlocks.pop_back();
    } else {
        block.bytes = std::make_unique_for_overwrite<uint8[]>(block.size);
    }
    m_blocks.push_back(std::move(block));
    return m_blocks.back();
}

void SentItemHistory::keepSpare(Block&& block)
{
    if (block.size == kBlockBytes && m_spareBlocks.size() < kSpareBlocks)
        m_spareBlocks.push_back(std::move(block.bytes));
}

void SentItemHistory::dropUnusedBlocks()
{
    // With no record kept the limit lies one past the last block, so even a partly filled back
    // block is released.
    const uint64 firstUsed = recordCount() > 0 ? m_records[m_firstRecord].block : m_firstBlock + m_blocks.size();
    for (; m_firstBlock < firstUsed; ++m_firstBlock) {
        keepSpare(std::move(m_blocks.front()));
        m_blocks.pop_front();
    }
}

const uint8* SentItemHistory::bytesOf(const Record& record) const
{
    return m_blocks[static_cast<size_t>(record.block - m_firstBlock)].bytes.get() + record.offset;
}

int32 SentItemHistory::indexOf(uint16 sequence) const
{
    if (recordCount() == 0)
        return -1;
    // The 16-bit cast carries the distance across the wrap: from first number 65534, number 1
    // gives index 3. A number before the first wraps to a large index, which the range check
    // refuses.
    const size_t index = static_cast<uint16>(sequence - m_records[m_firstRecord].sequence);
    if (index >= static_cast<size_t>(recordCount()) || m_records[m_firstRecord + index].sequence != sequence)
        return -1;
    return static_cast<int32>(index);
}

bool SentItemHistory::acknowledge(uint16 sequence)
{
    FLockGuard guard(&m_lock);
    const int32 index = indexOf(sequence);
    // A repeated acknowledgement ends here, since its record is no longer among the kept ones.
    if (index < 0)
        return false;
    for (int32 removed = 0; removed <= index; ++removed)
        m_bytes -= m_records[m_firstRecord++].length;
    dropUnusedBlocks();
    return true;
}

void SentItemHistory::clear()
{
    FLockGuard guard(&m_lock);
    // The records must be emptied before dropUnusedBlocks, which judges by them which blocks are
    // still in use.
    m_records.clear();
    m_firstRecord = 0;
    dropUnusedBlocks();
    m_bytes = 0;
}

bool SentItemHistory::resendFrom(TxQueue& queue, uint16 sequence, uint16 acknowledged)
{
    FLockGuard guard(&m_lock);
    if (recordCount() == 0)
        return true;
    const int32 first = indexOf(sequence);
    // For an unknown number begin is the end of the records, so both loops do nothing and the item
    // count is 0.
    const size_t begin = first < 0 ? m_records.size() : m_firstRecord + static_cast<size_t>(first);
    size_t itemBytes = 0;
    for (size_t index = begin; index < m_records.size(); ++index)
        itemBytes += static_cast<size_t>(m_records[index].length);
    std::vector<uint8> packet(static_cast<size_t>(UnitFrames::kPacketHeaderLength) + itemBytes, 0);
    std::memcpy(packet.data(), "VRCP", 4);
    UnitFrames::set32(packet.data() + UnitFrames::kLengthOffset, static_cast<uint32>(packet.size()));
    UnitFrames::set16(packet.data() + UnitFrames::kAcknowledgedOffset, acknowledged);
    UnitFrames::set16(packet.data() + UnitFrames::kItemCountOffset, static_cast<uint16>(m_records.size() - begin));
    size_t offset = UnitFrames::kPacketHeaderLength;
    for (size_t index = begin; index < m_records.size(); ++index) {
        const Record& record = m_records[index];
        std::memcpy(packet.data() + offset, bytesOf(record), static_cast<size_t>(record.length));
        offset += static_cast<size_t>(record.length);
    }
    return queue.add(packet.data(), static_cast<int32>(packet.size()));
}

int32 SentItemHistory::count()
{
    FLockGuard guard(&m_lock);
    return recordCount();
}

int64 SentItemHistory::byteCount()
{
    FLockGuard guard(&m_lock);
    return m_bytes;
}
