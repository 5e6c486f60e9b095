/*
 * Serves small reads from one block of read-ahead and passes the block-sized part of large reads
 * straight to the source. readRaw drains what is buffered, then reads whole blocks into the
 * caller's memory, then refills the buffer for the rest. The source therefore stands m_buffered
 * bytes ahead of m_position, a gap that seek and flush have to settle when they turn to the
 * source.
 */
#include "base/objects/streams/FBlockStreamReader.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(FBlockStreamReader, &FStream::metaClassRecord);

FBlockStreamReader::FBlockStreamReader(FStream* source, int32 blockSize)
    : m_source(source)
{
    // A block holds at least one byte, since readRaw measures requests by it and refills through
    // it.
    m_buffer.setSize(static_cast<uint32>(std::max(blockSize, 1)));
    if (!m_source)
        return;
    m_position = std::max<int64>(m_source->tell(), 0);
}

FBlockStreamReader::FBlockStreamReader(const FBlockStreamReader& other)
    : FStream(other)
    , m_source(other.m_source)
    , m_buffer(other.m_buffer)
    , m_position(other.m_position)
    , m_offset(other.m_offset)
    , m_buffered(other.m_buffered)
{
}

FBlockStreamReader::~FBlockStreamReader() = default;

int64 FBlockStreamReader::readRaw(void* buffer, int64 size)
{
    if (!m_source || size <= 0)
        return 0;
    auto* target = static_cast<uint8*>(buffer);
    int64 copied = std::min(size, m_buffered);
    if (copied > 0) {
        std::memcpy(target, m_buffer.getData() + m_offset, static_cast<size_t>(copied));
        m_offset += copied;
        m_buffered -= copied;
        size -= copied;
    }

    bool atEnd = false;
    // The buffer is drained if bytes are still wanted here. With blocks of 4096, 100 bytes
    // buffered and 10000 wanted, 100 are copied, 8192 come directly in two full reads, and the
    // last 1708 come from a refill that leaves 2388 buffered.
    while (size >= blockSize()) {
        int64 count = m_source->readRaw(target + copied, blockSize());
        if (count <= 0) {
            atEnd = true;
            break;
        }
        copied += count;
        size -= count;
    }
    // atEnd keeps the source from being asked again after it has delivered nothing.
    while (!atEnd && size > 0) {
        int64 count = m_source->readRaw(m_buffer.getData(), blockSize());
        if (count < 1)
            break;
        int64 taken = std::min(size, count);
        std::memcpy(target + copied, m_buffer.getData(), static_cast<size_t>(taken));
        m_offset = taken;
        m_buffered = count - taken;
        copied += taken;
        size -= taken;
    }
    m_position += copied;
    return copied;
}

int64 FBlockStreamReader::seek(int64 position, int32 mode)
{
    if (mode != FStreamer::kSeekSet && mode != FStreamer::kSeekCur)
        return -1;
    int64 distance = mode == FStreamer::kSeekSet ? position - m_position : position;
    if ((distance >= 0 && distance <= m_buffered) || (distance < 0 && -distance <= m_offset)) {
        m_offset += distance;
        m_buffered -= distance;
        m_position += distance;
        return m_position;
    }
    m_buffered = 0;
    if (!m_source)
        return -1;
    // The target is absolute because the source is ahead by the read-ahead: at position 100 with
    // 50 bytes buffered, a move by 60 sends it to 160, not 210.
    int64 reached = m_source->seek(m_position + distance, FStreamer::kSeekSet);
    if (reached < 0) {
        m_position = std::max<int64>(m_source->tell(), 0);
        return -1;
    }
    m_position = reached;
    return m_position;
}

void FBlockStreamReader::flush()
{
    m_buffered = 0;
    if (!m_source)
        return;
    m_source->flush();
    m_position = std::max<int64>(m_source->tell(), 0);
}

CmObject* FBlockStreamReader::clone() const
{
    return new FBlockStreamReader(*this);
}

} // namespace Quillmark
