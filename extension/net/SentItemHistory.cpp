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
    if (m_storeBegin > 0 && m_storeBegin >= m_store.size() / 2) {
        m_store.erase(m_store.begin(), m_store.begin() + std::ptrdiff_t(m_storeBegin));
        m_storeOffset += int64(m_storeBegin);
        m_storeBegin = 0;
    }
    m_records.push_back({ sequence, paddedLength, m_storeOffset + int64(m_store.size()) });
    m_store.insert(m_store.end(), bytes, bytes + paddedLength);
    m_bytes += paddedLength;
    return true;
}

const uint8* SentItemHistory::bytesOf(const Record& record) const
{
    return m_store.data() + (record.offset - m_storeOffset);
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
        m_bytes -= m_records.front().length;
        m_records.pop_front();
    }
    m_storeBegin = m_records.empty() ? m_store.size() : size_t(m_records.front().offset - m_storeOffset);
    return true;
}

void SentItemHistory::clear()
{
    FLockGuard guard(&m_lock);
    m_records.clear();
    m_bytes = 0;
    m_storeOffset += int64(m_store.size());
    m_store.clear();
    m_storeBegin = 0;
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
        itemBytes += m_records[static_cast<size_t>(index)].length;
    std::vector<uint8> packet(static_cast<size_t>(UnitFrames::kPacketHeaderLength + itemBytes), 0);
    std::memcpy(packet.data(), "VRCP", 4);
    UnitFrames::set32(packet.data() + UnitFrames::kLengthOffset, static_cast<uint32>(packet.size()));
    UnitFrames::set16(packet.data() + UnitFrames::kAcknowledgedOffset, acknowledged);
    UnitFrames::set16(packet.data() + UnitFrames::kItemCountOffset, static_cast<uint16>(first < 0 ? 0 : end - first));
    size_t offset = UnitFrames::kPacketHeaderLength;
    for (int32 index = first; index >= 0 && index < end; ++index) {
        const Record& stored = m_records[static_cast<size_t>(index)];
        std::memcpy(packet.data() + offset, bytesOf(stored), size_t(stored.length));
        offset += size_t(stored.length);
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
