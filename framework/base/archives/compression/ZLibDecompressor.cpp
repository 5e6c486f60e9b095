/*
 * Fills the caller's buffer with inflated bytes, fetching another piece of input whenever the last
 * one is used up. The z_stream carries unused input and the inflate state from one decompress call
 * to the next.
 */
#include "base/archives/compression/ZLibDecompressor.h"

#include "base/core/streams/IByteStream.h"

#include <zlib.h>

namespace Quillmark::ZLib {

ZLibDecompressor::ZLibDecompressor()
    : m_stream(std::make_unique<z_stream>())
{
}

ZLibDecompressor::~ZLibDecompressor()
{
    endDecompression();
}

bool ZLibDecompressor::beginDecompression(IByteStream* input)
{
    endDecompression();
    if (!input || m_buffer.getSize() < kBufferSize)
        return false;
    m_input = input;
    m_ended = false;
    *m_stream = z_stream {};
    // Input is fetched before inflate is set up. If there is none, m_active stays false, so
    // decompress gives 0 and there is no state to free.
    if (!readInput())
        return false;
    m_active = inflateInit(m_stream.get()) == Z_OK;
    return m_active;
}

bool ZLibDecompressor::readInput()
{
    int32 read = 0;
    if (m_input->read(m_buffer.getData(), static_cast<int32>(kBufferSize), &read) != kResultOk
        || read <= 0)
        return false;
    m_stream->next_in = m_buffer.getData();
    m_stream->avail_in = static_cast<uInt>(read);
    return true;
}

int32 ZLibDecompressor::decompress(void* buffer, int32 count)
{
    if (!m_active || m_ended || count <= 0)
        return 0;
    m_stream->next_out = static_cast<Bytef*>(buffer);
    m_stream->avail_out = static_cast<uInt>(count);
    while (m_stream->avail_out > 0) {
        if (m_stream->avail_in == 0 && !readInput())
            break;
        int result = inflate(m_stream.get(), Z_NO_FLUSH);
        // Bytes produced up to the end mark are still returned by this call; later calls give 0.
        if (result == Z_STREAM_END) {
            m_ended = true;
            break;
        }
        if (result != Z_OK && result != Z_BUF_ERROR)
            return 0;
        // Without input left, Z_BUF_ERROR only asks for the next piece. With input left, no
        // progress is possible and looping would not end.
        if (result == Z_BUF_ERROR && m_stream->avail_in > 0)
            break;
    }
    // A request for 100 bytes that leaves 30 unfilled returns 70.
    return count - static_cast<int32>(m_stream->avail_out);
}

bool ZLibDecompressor::endDecompression()
{
    if (!m_active)
        return false;
    m_active = false;
    return inflateEnd(m_stream.get()) == Z_OK;
}

} // namespace Quillmark::ZLib
