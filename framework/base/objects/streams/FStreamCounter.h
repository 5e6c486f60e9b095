#pragma once

#include "base/objects/streams/FStream.h"

namespace Quillmark {

// A stream that stores nothing: it takes every write whole and keeps only the position and
// the largest position reached, so that a producer can be run against it to learn how many
// bytes it would write. Reads give nothing.
class FStreamCounter : public FStream {
    QM_CLASS(FStreamCounter, FStream)
public:
    FStreamCounter() = default;
    FStreamCounter(const FStreamCounter& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new FStreamCounter(*this); }

    int64 readRaw(void*, int64) override { return 0; }
    int64 writeRaw(const void* buffer, int64 size) override;
    // From the start (mode 0), the position (1) or backwards from the end (2); a result
    // below 0 becomes 0. -1, nothing changed, for another mode.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override { return m_position; }
    using FStream::seek;
    using FStream::tell;
    // Forgets everything counted.
    void rewind() override;

    // The largest position reached, in its low 32 bits.
    uint32 getSize() const { return static_cast<uint32>(m_size); }
    int64 size() const { return m_size; }

private:
    int64 m_size = 0;
    int64 m_position = 0;
};

} // namespace Quillmark
