#pragma once

#include "base/core/object/IPtr.h"
#include "base/archives/compression/FCompressionEngine.h"
#include "base/objects/streams/FStream.h"
#include "base/archives/compression/ICompressor.h"
#include "base/archives/compression/IDecompressor.h"

namespace Quillmark {

class UProgressContext;

// A stream that compresses what is written to it into another stream, or decompresses
// what is read from it out of another stream, through a compression engine. It serves one
// direction: compression begins once and ends when the stream goes; decompression can be
// started again only through rewind.
class FCompressionStream : public FStream {
    QM_CLASS(FCompressionStream, FStream)
public:
    // The engine of the component with engineId; none when there is no such engine.
    FCompressionStream(IByteStream* stream, const FUID& engineId);
    // engine, or the default engine when it is null.
    FCompressionStream(IByteStream* stream, FCompressionEngine* engine);
    // Ends the compression, writing the rest of the compressed data.
    ~FCompressionStream() override;

    // A new stream over the same stream and engine, with nothing begun.
    [[nodiscard]] CmObject* clone() const override;

    // False without an engine or coder, else the coder's answer.
    bool beginCompression(float level);
    // size is the uncompressed size when known (-1 otherwise), kept for readers; no more
    // than that many bytes are then read.
    bool beginDecompression(int64 size);
    FCompressionEngine* getEngine() const { return m_engine; }
    int64 getDeclaredSize() const { return m_declaredSize; }

    // Nothing moves until the direction has begun.
    int64 readRaw(void* buffer, int64 size) override;
    int64 writeRaw(const void* buffer, int64 size) override;
    // Without a seeking decompressor only forward, by reading and dropping bytes; a target
    // behind the position rewinds and answers 0.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override { return m_position; }
    using FStream::seek;
    using FStream::tell;
    // Starts the decompression again from the start of the stream.
    void rewind() override;
    void flush() override;

private:
    // Reads and drops bytes until the position reaches target or a read gives nothing.
    void skipTo(int64 target);

    IPtr<IByteStream> m_stream;
    IPtr<FCompressionEngine> m_engine;
    std::unique_ptr<ICompressor> m_compressor;
    std::unique_ptr<IDecompressor> m_decompressor;
    int64 m_declaredSize = -1;
    int64 m_position = 0;
};

// The compressed size of up to the first 8192 bytes of source through engine at level,
// divided by the bytes taken; 1 when nothing could be compressed.
float estimateCompressionRatio(FStream& source, FCompressionEngine* engine, float level);
// Compresses the rest of source into target in pieces of 65536 bytes. progress (may be
// null) gets the bytes done after each piece and can cancel. True when every piece was
// taken and nothing cancelled.
bool compressStream(IByteStream& source, IByteStream* target, FCompressionEngine* engine,
    float level, UProgressContext* progress);
// Decompresses source into target in pieces of bufferSize bytes (65536 below 1), with
// progress as for compressStream.
bool decompressStream(IByteStream* source, IByteStream& target, FCompressionEngine* engine,
    UProgressContext* progress, int32 bufferSize);
// For a decompressing stream, a new memory stream holding its declared size of
// decompressed bytes, at its start; any other stream itself. Either with a reference for
// the caller.
[[nodiscard]] IByteStream* makeSeekable(IByteStream* stream);

} // namespace Quillmark
