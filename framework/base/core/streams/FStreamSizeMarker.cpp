/*
 * Patches a block's size in after its contents are written, and holds in one position either the
 * placeholder's place or the end of the block being read.
 */
#include "base/core/streams/FStreamSizeMarker.h"

#include "base/core/streams/FStreamer.h"

namespace Quillmark {

FStreamSizeMarker::~FStreamSizeMarker()
{
    if (m_position >= 0)
        m_streamer.seek(m_position, FStreamer::kSeekSet);
}

void FStreamSizeMarker::beginWrite()
{
    m_position = m_streamer.tell();
    m_streamer.writeInt32(0);
}

int32 FStreamSizeMarker::endWrite()
{
    if (m_position < 0)
        return 0;
    int64 end = m_streamer.tell();
    // The 4 is the placeholder itself: begun at 100 and ended at 120, the block counts 16 bytes,
    // from which beginRead gets 120 again.
    int32 size = int32(end - m_position - 4);
    m_streamer.seek(m_position, FStreamer::kSeekSet);
    m_streamer.writeInt32(size);
    m_streamer.seek(end, FStreamer::kSeekSet);
    // The block is done: going away must not move the streamer back to its start.
    m_position = -1;
    return size;
}

int32 FStreamSizeMarker::beginRead()
{
    int64 start = m_streamer.tell();
    int32 size = 0;
    if (!m_streamer.readInt32(size) || size < 0)
        size = 0;
    m_position = start + size + 4;
    return size;
}

} // namespace Quillmark
