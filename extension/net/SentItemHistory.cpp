#include "extension/net/SentItemHistory.h"

#include "base/core/thread/FLockGuard.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"

#include <cstring>

using namespace Quillmark;

bool SentItemHistory::add(uint16 sequence, const uint8* bytes, int32 paddedLength)
{
    FLockGuard guard(&m_lock);
    if (static_cast<int32>(m_records.size()) >= kMaxRecords || m_bytes + paddedLength > kMaxBytes)
        return false;
    std::vector<uint8> stored;
    if (!m_spare.empty()) {
        stored = std::move(m_spare.back());
        m_spare.pop_back();
    }
    stored.assign(bytes, bytes + paddedLength);
    m_records.push_back({ sequence, std::move(stored) });
    m_bytes += paddedLength;
    return true;
}

int32 SentItemHistory::indexOf(uint16 sequence) const
{
    if (m_records.empty())
        return -1;
    size_t index = static_cast<uint16>(sequence - m_records.front().sequence);
    if (index >= m_records.size() || m_records[index].sequence != sequence)
        return -1;
    return static_cast<int32>(index);
}

bool SentItemHistory::acknowledge(uint16 sequence)
{
    FLockGuard guard(&m_lock);
    int32 index = indexOf(sequence);
    if (index < 0)
        return false;
    for (int32 removed = 0; removed <= index; ++removed) {
        m_bytes -= static_cast<int64>(m_records.front().bytes.size());
        if (m_spare.size() < kMaxSpare)
            m_spare.push_back(std::move(m_records.front().bytes));
        m_records.pop_front();
    }
    return true;
}

void SentItemHistory::clear()
{
    FLockGuard guard(&m_lock);
    m_records.clear();
    m_bytes = 0;
}

bool SentItemHistory::resendFrom(TxQueue& queue, uint16 sequence, uint16 acknowledged)
{
    FLockGuard guard(&m_lock);
    if (m_records.empty())
        return true;
    int32 first = indexOf(sequence);
    int32 end = first < 0 ? first : static_cast<int32>(m_records.size());
    int64 itemBytes = 0;
    for (int32 index = first; index >= 0 && index < end; ++index)
        itemBytes += static_cast<int64>(m_records[static_cast<size_t>(index)].bytes.size());
    std::vector<uint8> packet(static_cast<size_t>(UnitFrames::kPacketHeaderLength + itemBytes), 0);
    std::memcpy(packet.data(), "VRCP", 4);
    UnitFrames::set32(packet.data() + UnitFrames::kLengthOffset, static_cast<uint32>(packet.size()));
    UnitFrames::set16(packet.data() + UnitFrames::kAcknowledgedOffset, acknowledged);
    UnitFrames::set16(packet.data() + UnitFrames::kItemCountOffset, static_cast<uint16>(first < 0 ? 0 : end - first));
    size_t offset = UnitFrames::kPacketHeaderLength;
    for (int32 index = first; index >= 0 && index < end; ++index) {
        const std::vector<uint8>& stored = m_records[static_cast<size_t>(index)].bytes;
        std::memcpy(packet.data() + offset, stored.data(), stored.size());
        offset += stored.size();
    }
    return queue.add(packet.data(), static_cast<int32>(packet.size()));
}

int32 SentItemHistory::count()
{
    FLockGuard guard(&m_lock);
    return static_cast<int32>(m_records.size());
}

int64 SentItemHistory::byteCount()
{
    FLockGuard guard(&m_lock);
    return m_bytes;
}
