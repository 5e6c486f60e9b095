/*
 * Passes a streamer's raw byte access on to a byte stream and turns the results into plain counts
 * and positions. Without a stream, reads and writes give 0.
 */
#include "base/core/streams/IBStreamer.h"

#include <algorithm>
#include <limits>

namespace Quillmark {

namespace {

// The byte stream counts in int32.
int32 streamCount(int64 size)
{
    // A size beyond 2147483647 is cut to that, so one call may move fewer bytes than asked; a
    // negative size becomes 0.
    return int32(std::clamp<int64>(size, 0, std::numeric_limits<int32>::max()));
}

} // namespace

int64 IBStreamer::readRaw(void* buffer, int64 size)
{
    int32 read = 0;
    if (m_stream)
        m_stream->read(buffer, streamCount(size), &read);
    return read;
}

int64 IBStreamer::writeRaw(const void* buffer, int64 size)
{
    int32 written = 0;
    if (m_stream)
        m_stream->write(buffer, streamCount(size), &written);
    return written;
}

int64 IBStreamer::seek(int64 position, int32 mode)
{
    // Stays -1 when there is no stream to set it.
    int64 result = -1;
    if (m_stream)
        m_stream->seek(position, mode, &result);
    return result;
}

int64 IBStreamer::tell()
{
    int64 position = 0;
    if (m_stream)
        m_stream->tell(&position);
    return position;
}

} // namespace Quillmark
