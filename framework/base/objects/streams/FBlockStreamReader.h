#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/templates/Buffer.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark {

// A forward reader in front of another stream: small reads are served from a buffer that
// is filled a block at a time, large ones go straight into the caller's memory. Seeks
// within the buffered bytes do not touch the source. It writes nothing.
class FBlockStreamReader : public FStream {
    QM_CMOBJECT_CLASS(FBlockStreamReader, FStream)
public:
    // No source.
    FBlockStreamReader() = default;
    // Reads source from its current position in blocks of blockSize bytes.
    FBlockStreamReader(FStream* source, int32 blockSize);
    // Shares the source, with a copy of the buffered bytes.
    FBlockStreamReader(const FBlockStreamReader& other);
    ~FBlockStreamReader() override;

    int64 readRaw(void* buffer, int64 size) override;
    // Transfers nothing.
    int64 writeRaw(const void*, int64) override { return 0; }
    // From the start or the current position; -1 from the end, which is not supported.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override { return m_position; }
    using FStream::seek;
    using FStream::tell;
    void rewind() override { seek(0, FStreamer::kSeekSet); }
    // Flushes the source and takes up its position again, dropping the buffered bytes:
    // for a source that someone else has moved.
    void flush() override;

    [[nodiscard]] CmObject* clone() const override;

private:
    int64 blockSize() const { return m_buffer.getSize(); }

    IPtr<FStream> m_source;
    Buffer m_buffer;
    int64 m_position = 0;
    int64 m_offset = 0;
    int64 m_buffered = 0;
};

} // namespace Quillmark
