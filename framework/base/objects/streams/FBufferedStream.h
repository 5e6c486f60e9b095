#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/templates/Buffer.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark {

class IStreamObserver;

// Puts one block of memory in front of another stream: the underlying stream is divided
// into blocks of the buffer's size, and reads and writes go through the one block in memory,
// so that many small transfers become whole-block transfers. A modified block is written
// back whole when the stream moves to another block, on flush and on destruction.
//
// Destroying a writable stream cuts the underlying stream to the logical length, which
// removes what whole-block writes put beyond the end. A read-only stream never writes.
class FBufferedStream : public FStream {
    QM_CMOBJECT_CLASS(FBufferedStream, FStream)
public:
    // No underlying stream.
    FBufferedStream() = default;
    // Over stream, from its current position, with blocks of at least bufferSize bytes.
    // With usePool the block memory comes from, and goes back to, the module's buffer pool.
    FBufferedStream(FStream* stream, uint32 bufferSize, bool writable, bool usePool = false);
    // Shares the underlying stream, with a copy of the block.
    FBufferedStream(const FBufferedStream& other);
    ~FBufferedStream() override;

    // A writable stream without pool. When stream is a file stream with a block size that
    // bufferSize is smaller than or no multiple of, that block size is used instead. Null
    // for a null stream.
    [[nodiscard]] static FBufferedStream* create(FStream* stream, uint32 bufferSize);

    int64 readRaw(void* buffer, int64 size) override;
    // -1 for a read-only stream and after a failed block write.
    int64 writeRaw(const void* buffer, int64 size) override;
    // Positions below 0 become 0; a read-only stream does not go beyond its length.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override { return m_position; }
    using FStream::seek;
    using FStream::tell;
    void rewind() override { seek(0, FStreamer::kSeekSet); }
    // Writes a modified block back and empties the block in memory.
    void flush() override;

    // Not owned; the observer's position follows this stream's whenever the two differ by
    // more than threshold.
    void setObserver(IStreamObserver* observer, int32 threshold);

    uint32 getBlockSize() const { return m_buffer.getSize(); }
    int64 getLength() const { return m_length; }
    bool hasWriteError() const { return m_writeError; }

    [[nodiscard]] CmObject* clone() const override;

private:
    int64 blockStart() const { return m_block * getBlockSize(); }
    // Reads the current block from the underlying stream when none is in memory.
    void loadBlock();
    // Zeroes the block of a writable stream.
    void clearBlock();
    bool observerStops(const void* buffer, int64 count) const;
    // Passes a write of whole blocks at a block boundary straight on.
    int64 writeBlocks(const void* buffer, int64 size);
    // Cuts or extends the underlying stream to the logical length.
    void trimUnderlying();

    IPtr<FStream> m_stream;
    Buffer m_buffer;
    int64 m_block = 0;
    int64 m_position = 0;
    int64 m_length = 0;
    int32 m_observerThreshold = 0;
    bool m_writable = false;
    bool m_modified = false;
    bool m_writeError = false;
    bool m_usePool = false;
    IStreamObserver* m_observer = nullptr;
};

} // namespace Quillmark
