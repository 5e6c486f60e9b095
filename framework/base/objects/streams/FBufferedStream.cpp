/*
 * Caches one block of an underlying stream for reading and, when writable, for writing. The
 * underlying stream is repositioned before each block transfer, so m_position alone says where the
 * next one happens. readRaw and writeRaw load the block on demand, copy, and advance through seek,
 * which flushes when the position enters another block. m_length is the logical end, kept here
 * because whole-block writes can make the underlying stream longer until the destructor trims it.
 */
#include "base/objects/streams/FBufferedStream.h"

#include "base/objects/streams/IStreamSize.h"
#include "base/objects/containers/CmBufferPool.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/streams/IStreamObserver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(FBufferedStream, &FStream::metaClassRecord);

FBufferedStream::FBufferedStream(FStream* stream, uint32 bufferSize, bool writable, bool usePool)
    : m_stream(stream)
    , m_writable(writable)
    , m_usePool(usePool)
{
    // A block is never empty: a size of 0 gets one growth step.
    bufferSize = std::max<uint32>(bufferSize, 1);
    if (usePool)
        CmBufferPool::acquire(m_buffer, bufferSize);
    else
        m_buffer.grow(bufferSize);
    // A pooled block keeps the fill of its last user; nothing of this stream is loaded yet.
    m_buffer.setFillSize(0);
    clearBlock();
    if (!m_stream)
        return;
    setByteOrder(m_stream->getByteOrder());
    m_position = std::max<int64>(m_stream->tell(), 0);
    // m_block has to match the position from the start, because seek compares with it to decide
    // whether to flush.
    m_block = getBlockSize() ? m_position / getBlockSize() : 0;
    // The length is learned by seeking to the end; a stream that answers a negative value counts
    // as empty.
    m_length = std::max<int64>(m_stream->seek(0, FStreamer::kSeekEnd), 0);
    if (m_length != m_position)
        m_stream->seek(m_position, FStreamer::kSeekSet);
}

FBufferedStream::FBufferedStream(const FBufferedStream& other)
    : FStream(other)
    , m_stream(other.m_stream)
    , m_buffer(other.m_buffer)
    , m_block(other.m_block)
    , m_position(other.m_position)
    , m_length(other.m_length)
    , m_observerThreshold(other.m_observerThreshold)
    , m_writable(other.m_writable)
    , m_modified(other.m_modified)
    , m_writeError(other.m_writeError)
    , m_observer(other.m_observer)
{
}

FBufferedStream::~FBufferedStream()
{
    if (m_stream && m_writable) {
        // The flush comes first: it may write a whole block past m_length, and trimming then cuts
        // off the excess. With blocks of 4096 and a length of 5000, the underlying stream grows to
        // 8192 and goes back to 5000.
        flush();
        trimUnderlying();
    }
    if (m_usePool)
        CmBufferPool::recycle(m_buffer);
}

FBufferedStream* FBufferedStream::create(FStream* stream, uint32 bufferSize)
{
    if (!stream)
        return nullptr;
    if (stream->isTypeOf("FFileStream", true)) {
        uint32 sector = static_cast<FFileStream*>(stream)->getSectorSize();
        // With a sector size of 4096, a request for 6000 becomes 4096, while 8192 is kept.
        if (sector != 0 && (bufferSize < sector || bufferSize % sector != 0))
            bufferSize = sector;
    }
    return new FBufferedStream(stream, bufferSize, true);
}

void FBufferedStream::trimUnderlying()
{
    auto* sized = queryInterfaceOf<IStreamSize>(static_cast<FObject*>(m_stream));
    if (!sized)
        return;
    if (sized->getStreamSize() != m_length)
        sized->setStreamSize(m_length);
    sized->release();
}

void FBufferedStream::setObserver(IStreamObserver* observer, int32 threshold)
{
    m_observer = observer;
    m_observerThreshold = threshold;
}

bool FBufferedStream::observerStops(const void* buffer, int64 count) const
{
    return m_observer && !m_observer->shouldTransfer(buffer, count);
}

void FBufferedStream::loadBlock()
{
    // A fill size of 0 means that no block is loaded; otherwise a reload would overwrite bytes not
    // yet written back.
    if (m_buffer.getFillSize() != 0 || !m_stream)
        return;
    // The last block may be short: a length of 5000 with blocks of 4096 leaves 904 bytes to read
    // for block 1.
    int64 wanted = std::min<int64>(getBlockSize(), m_length - blockStart());
    if (wanted <= 0)
        return;
    m_stream->seek(blockStart(), FStreamer::kSeekSet);
    int64 count = m_stream->readRaw(m_buffer.getData(), wanted);
    m_buffer.setFillSize(static_cast<uint32>(std::max<int64>(count, 0)));
}

int64 FBufferedStream::readRaw(void* buffer, int64 size)
{
    if (observerStops(buffer, size))
        return -1;
    if (!m_stream)
        return 0;
    auto* target = static_cast<uint8*>(buffer);
    int64 copied = 0;
    while (size > 0) {
        loadBlock();
        int64 offset = m_position - blockStart();
        int64 available = int64(m_buffer.getFillSize()) - offset;
        if (available <= 0)
            break;
        int64 n = std::min(available, size);
        std::memcpy(target + copied, m_buffer.getData() + offset, static_cast<size_t>(n));
        // On reaching the next block, seek flushes and so empties the buffer, which makes the next
        // round load again.
        seek(m_position + n, FStreamer::kSeekSet);
        size -= n;
        copied += n;
    }
    return copied;
}

int64 FBufferedStream::writeBlocks(const void* buffer, int64 size)
{
    // Writes out and drops the block in memory, so that it can neither overwrite the new data
    // later nor be read in its place.
    flush();
    m_stream->seek(m_position, FStreamer::kSeekSet);
    int64 written = std::max<int64>(m_stream->writeRaw(buffer, size), 0);
    if (written != size)
        m_writeError = true;
    seek(m_stream->tell(), FStreamer::kSeekSet);
    m_length = std::max(m_length, m_position);
    return written;
}

int64 FBufferedStream::writeRaw(const void* buffer, int64 size)
{
    if (observerStops(buffer, size))
        return -1;
    if (!m_stream || !m_writable || m_writeError)
        return -1;
    if (size <= 0)
        return 0;
    int64 blockSize = getBlockSize();
    if (size % blockSize == 0 && m_position % blockSize == 0)
        return writeBlocks(buffer, size);

    auto* source = static_cast<const uint8*>(buffer);
    int64 written = 0;
    while (size > 0) {
        int64 offset = m_position - blockStart();
        int64 n = std::min(blockSize - offset, size);
        // A block that already has data is loaded first, because flush writes it back whole and
        // would otherwise replace the bytes around the new ones with zeros.
        if (blockStart() < m_length)
            loadBlock();
        m_modified = true;
        std::memcpy(m_buffer.getData() + offset, source + written, static_cast<size_t>(n));
        // The written bytes count as data of the block also when they run past what was
        // loaded, so that they read back before the block goes out.
        m_buffer.setFillSize(static_cast<uint32>(std::max<int64>(m_buffer.getFillSize(), offset + n)));
        seek(m_position + n, FStreamer::kSeekSet);
        m_length = std::max(m_length, m_position);
        // An error at this point comes from the flush inside seek, when the filled block was left.
        if (m_writeError)
            return -1;
        size -= n;
        written += n;
    }
    return written;
}

int64 FBufferedStream::seek(int64 position, int32 mode)
{
    switch (mode) {
    case FStreamer::kSeekSet:
        m_position = position;
        break;
    case FStreamer::kSeekCur:
        m_position += position;
        break;
    case FStreamer::kSeekEnd:
        m_position = m_length + position;
        break;
    default:
        break;
    }
    m_position = std::max<int64>(m_position, 0);
    if (!m_writable)
        m_position = std::min(m_position, m_length);
    if (m_observer && std::abs(int64(m_observer->getPosition()) - m_position) > m_observerThreshold)
        m_observer->setPosition(static_cast<int32>(m_position));
    int64 blockSize = getBlockSize();
    // The flush must run while m_block still names the old block, since blockStart gives the place
    // it is written to.
    if (blockSize && m_position / blockSize != m_block) {
        flush();
        m_block = m_position / blockSize;
    }
    return m_position;
}

void FBufferedStream::flush()
{
    if (m_modified && m_stream) {
        m_stream->seek(blockStart(), FStreamer::kSeekSet);
        if (m_stream->writeRaw(m_buffer.getData(), getBlockSize()) != getBlockSize())
            m_writeError = true;
    }
    // Cleared after a failed write too, so the block is not tried again; m_writeError then makes
    // later writes answer -1.
    m_modified = false;
    m_buffer.setFillSize(0);
    clearBlock();
}

// A writable block goes out whole, so it starts as zeros; a read-only one is only ever read
// up to what was loaded into it.
void FBufferedStream::clearBlock()
{
    if (m_writable)
        m_buffer.fill(0);
}

CmObject* FBufferedStream::clone() const
{
    return new FBufferedStream(*this);
}

} // namespace Quillmark
