/*
 * Drives zlib's deflate with a single work buffer: compress feeds input and passes the buffer on
 * when it is full, while flush and endCompression drain what deflate still holds. m_active tells
 * whether a deflate state exists, and release is the one place that frees it.
 */
#include "base/archives/compression/ZLibCompressor.h"

#include "base/core/streams/IByteStream.h"
#include "base/archives/compression/ZLibEngine.h"

#include <zlib.h>

namespace Quillmark::ZLib {

ZLibCompressor::ZLibCompressor()
    : m_stream(std::make_unique<z_stream>())
{
}

ZLibCompressor::~ZLibCompressor()
{
    release();
}

void ZLibCompressor::release()
{
    if (m_active)
        deflateEnd(m_stream.get());
    m_active = false;
}

bool ZLibCompressor::beginCompression(IByteStream* output, float level)
{
    // A compression still running is dropped first; clearing the z_stream over a live state would
    // leak it.
    release();
    if (!output || m_buffer.getSize() < kBufferSize)
        return false;
    m_output = output;
    *m_stream = z_stream {};
    m_stream->next_out = m_buffer.getData();
    m_stream->avail_out = kBufferSize;
    m_active = deflateInit(m_stream.get(), ZLibEngine::zlibLevel(level)) == Z_OK;
    return m_active;
}

bool ZLibCompressor::writeOutput()
{
    // With 65000 bytes of the buffer still free, 536 were produced and are written.
    uint32 produced = kBufferSize - m_stream->avail_out;
    int32 written = 0;
    bool complete = produced == 0
        || (m_output->write(m_buffer.getData(), static_cast<int32>(produced), &written) == kResultOk
            && written == static_cast<int32>(produced));
    m_stream->next_out = m_buffer.getData();
    m_stream->avail_out = kBufferSize;
    return complete;
}

bool ZLibCompressor::compress(const void* data, int32 count)
{
    if (!m_active || count < 0)
        return false;
    m_stream->next_in = static_cast<Bytef*>(const_cast<void*>(data));
    m_stream->avail_in = static_cast<uInt>(count);
    while (m_stream->avail_in > 0) {
        // Deflate may keep the data to itself for now, so success does not mean that anything has
        // reached the output.
        if (deflate(m_stream.get(), Z_NO_FLUSH) == Z_STREAM_ERROR)
            return false;
        if (m_stream->avail_out == 0 && !writeOutput())
            return false;
    }
    return true;
}

bool ZLibCompressor::flush()
{
    if (!m_active)
        return false;
    // A full buffer may hold only part of what the flush produces.
    for (;;) {
        if (deflate(m_stream.get(), Z_SYNC_FLUSH) == Z_STREAM_ERROR)
            return false;
        // Noted before writeOutput, which makes the whole buffer free again.
        bool full = m_stream->avail_out == 0;
        if (!writeOutput())
            return false;
        if (!full)
            return true;
    }
}

bool ZLibCompressor::endCompression()
{
    if (!m_active)
        return false;
    int result = Z_OK;
    // Z_OK under Z_FINISH means deflate needs more room, so the buffer is emptied and the call
    // repeated until Z_STREAM_END.
    while ((result = deflate(m_stream.get(), Z_FINISH)) == Z_OK) {
        if (!writeOutput())
            break;
    }
    // The last, partly filled buffer is still waiting at this point.
    bool ended = result == Z_STREAM_END && writeOutput();
    release();
    return ended;
}

} // namespace Quillmark::ZLib
