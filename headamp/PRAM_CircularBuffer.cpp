/*
 * Queues byte chunks in a fixed ring, each behind its own length, so that a reader gets them back
 * whole and in order. store checks the room, then put writes at one index; read uses take at the
 * other, and the count ties them together. That count alone tells a full ring from an empty one,
 * since the two indices are equal in both cases.
 */
#include "headamp/PRAM_CircularBuffer.h"

#include "base/core/thread/FLockGuard.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;

namespace PRAM {

PRAM_CircularBuffer::PRAM_CircularBuffer()
    : m_storage(std::make_unique<uint8[]>(kCapacity))
{
}

void PRAM_CircularBuffer::put(const uint8* bytes, int32 count)
{
    for (int32 i = 0; i < count; ++i) {
        m_storage[m_writeIndex] = bytes[i];
        m_writeIndex = (m_writeIndex + 1) % m_capacity;
    }
}

int32 PRAM_CircularBuffer::take(uint8* bytes, int32 count)
{
    int32 taken = std::min(count, this->count());
    for (int32 i = 0; i < taken; ++i) {
        bytes[i] = m_storage[m_readIndex];
        m_readIndex = (m_readIndex + 1) % m_capacity;
    }
    FLockGuard guard(&m_countLock);
    m_count -= taken;
    return taken;
}

bool PRAM_CircularBuffer::store(const uint8* bytes, int32 count)
{
    FLockGuard access(&m_accessLock);
    // The ring may fill to the last byte. Of 4096 bytes, three chunks of 1024 take 3084; a fourth
    // needs 1028 more, 4112 in all, and is refused.
    if (count <= 0 || this->count() + kLengthSize + count > m_capacity)
        return false;
    uint8 length[kLengthSize];
    std::memcpy(length, &count, kLengthSize);
    put(length, kLengthSize);
    put(bytes, count);
    FLockGuard guard(&m_countLock);
    m_count += kLengthSize + count;
    return true;
}

int32 PRAM_CircularBuffer::read(uint8* buffer, int32 size)
{
    FLockGuard access(&m_accessLock);
    int32 copied = 0;
    while (count() > 0) {
        uint8 length[kLengthSize] {};
        int32 got = take(length, kLengthSize);
        int32 chunk = 0;
        std::memcpy(&chunk, length, kLengthSize);
        // A chunk too large for the remaining room stays queued. If its length was taken across
        // the end, from 4094 to index 2, the index goes back as (2 - 4 + 4096) % 4096 = 4094.
        if (got < kLengthSize || chunk > size - copied) {
            // Put the length back for the next read.
            m_readIndex = (m_readIndex - got + m_capacity) % m_capacity;
            FLockGuard guard(&m_countLock);
            m_count += got;
            break;
        }
        copied += take(buffer + copied, chunk);
    }
    return copied;
}

void PRAM_CircularBuffer::clear()
{
    FLockGuard guard(&m_countLock);
    m_count = 0;
    m_readIndex = 0;
    m_writeIndex = 0;
}

int32 PRAM_CircularBuffer::count()
{
    FLockGuard guard(&m_countLock);
    return m_count;
}

} // namespace PRAM
