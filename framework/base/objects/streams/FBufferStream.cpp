/*
 * Gives a Buffer the stream interface, with the position kept in the buffer itself as its fill
 * size. Reads copy from the fill size up to the allocated size, writes append through Buffer::put,
 * and seeks set the fill size, growing the buffer first where needed. Other code that changes the
 * fill size moves the stream too.
 */
#include "base/objects/streams/FBufferStream.h"

#include "base/core/templates/Buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Quillmark {

int64 FBufferStream::readRaw(void* buffer, int64 size)
{
    // The end is tested before the arguments, so there even a read of 0 bytes moves the position
    // back.
    int64 available = int64(m_buffer->getSize()) - m_buffer->getFillSize();
    if (available <= 0) {
        m_buffer->setFillSize(0);
        return 0;
    }
    if (!buffer || size <= 0)
        return 0;
    int64 count = std::min(size, available);
    std::memcpy(buffer, m_buffer->getData() + m_buffer->getFillSize(), static_cast<size_t>(count));
    m_buffer->setFillSize(m_buffer->getFillSize() + static_cast<uint32>(count));
    return count;
}

int64 FBufferStream::writeRaw(const void* buffer, int64 size)
{
    if (!buffer || size <= 0 || size > std::numeric_limits<uint32>::max())
        return 0;
    return m_buffer->put(buffer, static_cast<uint32>(size)) ? size : 0;
}

int64 FBufferStream::seek(int64 position, int32 mode)
{
    int64 fill = m_buffer->getFillSize();
    switch (mode) {
    case FStreamer::kSeekSet:
        moveTo(position);
        break;
    case FStreamer::kSeekCur:
        moveTo(fill + position);
        break;
    case FStreamer::kSeekEnd: {
        // Counts back: with 10 bytes, position 3 gives 7, while -1 gives 11 and is ignored.
        int64 target = int64(m_buffer->getSize()) - position;
        if (target >= 0 && target <= int64(m_buffer->getSize()))
            m_buffer->setFillSize(static_cast<uint32>(target));
        break;
    }
    default:
        break;
    }
    return m_buffer->getFillSize();
}

void FBufferStream::moveTo(int64 target)
{
    if (target < 0 || target > std::numeric_limits<uint32>::max())
        return;
    if (m_buffer->grow(static_cast<uint32>(target)))
        m_buffer->setFillSize(static_cast<uint32>(target));
}

int64 FBufferStream::tell()
{
    return m_buffer->getFillSize();
}

void FBufferStream::rewind()
{
    m_buffer->setFillSize(0);
}

CmObject* FBufferStream::clone() const
{
    // Both streams share one position, since it lives in the buffer.
    return new FBufferStream(m_buffer);
}

} // namespace Quillmark
