#pragma once

#include "base/objects/streams/FStream.h"

namespace Quillmark {

class Buffer;

// A stream over a growable Buffer that it neither owns nor references: the buffer's fill
// size is the stream position and its allocated size the end of the data.
class FBufferStream : public FStream {
    QM_CLASS(FBufferStream, FStream)
public:
    explicit FBufferStream(Buffer* buffer)
        : m_buffer(buffer)
    {
    }

    // At the end of the data a read takes nothing and moves the position back to 0.
    int64 readRaw(void* buffer, int64 size) override;
    // Appends at the position, growing the buffer by its growth step; the count written,
    // 0 when the buffer could not grow.
    int64 writeRaw(const void* buffer, int64 size) override;
    // From the start or the current position the buffer grows to the new position; from
    // the end, position counts back from the end. A position outside the buffer, or one
    // it cannot grow to, leaves the position as it was.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;
    void rewind() override;

    // A new stream over the same buffer.
    [[nodiscard]] CmObject* clone() const override;

private:
    // Moves the position to target, growing the buffer to it.
    void moveTo(int64 target);

    Buffer* m_buffer;
};

} // namespace Quillmark
