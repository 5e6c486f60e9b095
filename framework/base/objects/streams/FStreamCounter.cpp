/*
 * Keeps two numbers in step: writes and seeks move the position, and the size follows as the
 * highest position reached. Seeking counts too: after 10 written bytes, a seek to 50 makes the
 * size 50.
 */
#include "base/objects/streams/FStreamCounter.h"

#include <algorithm>

namespace Quillmark {

int64 FStreamCounter::writeRaw(const void*, int64 size)
{
    if (size <= 0)
        return 0;
    m_position += size;
    m_size = std::max(m_size, m_position);
    return size;
}

int64 FStreamCounter::seek(int64 position, int32 mode)
{
    switch (mode) {
    case FStreamer::kSeekSet:
        m_position = position;
        break;
    case FStreamer::kSeekCur:
        m_position += position;
        break;
    case FStreamer::kSeekEnd:
        // The offset counts backwards: size 100 and position 30 give 70.
        m_position = m_size - position;
        break;
    default:
        return -1;
    }
    m_position = std::max<int64>(m_position, 0);
    m_size = std::max(m_size, m_position);
    return m_position;
}

void FStreamCounter::rewind()
{
    m_size = 0;
    m_position = 0;
}

} // namespace Quillmark
