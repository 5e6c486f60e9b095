/*
 * Pushes bytes through an engine's coder on their way to or from another byte stream, and builds
 * the one-call helpers on top of that. A begin call makes the coder; after it writeRaw feeds the
 * compressor or readRaw pulls from the decompressor, and both advance one position counted in
 * uncompressed bytes. The compressed data is finished only when the stream object is destroyed, so
 * a target must not be measured or read back as complete before then.
 */
#include "base/archives/compression/FCompressionStream.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/FStreamCounter.h"
#include "base/core/runtime/UProgressContext.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace Quillmark {
namespace {

constexpr int32 kPieceSize = 65536;
constexpr int64 kMaxInt32 = std::numeric_limits<int32>::max();

// Copies source to target in pieces, reporting the bytes done to progress; false when a
// piece was not taken whole or progress was cancelled.
bool copyInPieces(IByteStream& source, IByteStream& target, int32 pieceSize,
    UProgressContext* progress)
{
    std::unique_ptr<uint8[]> piece(new uint8[static_cast<size_t>(pieceSize)]);
    int64 done = 0;
    for (;;) {
        int32 read = 0;
        // A read that fails ends the copy just as the end of the source does, so true speaks only
        // for the pieces written and for not being cancelled.
        if (source.read(piece.get(), pieceSize, &read) != kResultOk || read <= 0)
            return true;
        int32 written = 0;
        if (target.write(piece.get(), read, &written) != kResultOk || written != read)
            return false;
        done += read;
        if (progress) {
            // The position is in units of the scale: 65536 bytes done at a scale of 1024 reports
            // 64. A scale of 0 or less counts as 1, which avoids a division by zero.
            progress->setPosition(static_cast<int32>(done / std::max(progress->getScale(), 1)));
            // Cancelling is looked at after the piece was written, so target keeps everything
            // copied up to then.
            if (progress->isCanceled())
                return false;
        }
    }
}

} // namespace

FCompressionStream::FCompressionStream(IByteStream* stream, const FUID& engineId)
    : m_stream(stream)
{
    // createEngine hands over one reference, which is adopted and not counted again. An unknown id
    // leaves m_engine null, and both begin calls then answer false.
    m_engine = adoptRef<FCompressionEngine>(FCompressionEngine::createEngine(engineId, static_cast<FObject*>(this)));
}

FCompressionStream::FCompressionStream(IByteStream* stream, FCompressionEngine* engine)
    : m_stream(stream)
    , m_engine(engine)
{
    if (!engine)
        m_engine = adoptRef<FCompressionEngine>(FCompressionEngine::getDefaultEngine());
}

FCompressionStream::~FCompressionStream()
{
    // The end calls run in the destructor's body because the members still exist here: the
    // compressor writes its last bytes to m_stream and holds no reference of its own to it.
    if (m_compressor)
        m_compressor->endCompression();
    if (m_decompressor)
        m_decompressor->endDecompression();
}

CmObject* FCompressionStream::clone() const
{
    return new FCompressionStream(m_stream, m_engine.get());
}

bool FCompressionStream::beginCompression(float level)
{
    // One coder serves the whole life of the object. It stays set even when its own begin fails,
    // so a second begin on the same stream is refused.
    if (!m_engine || !m_stream || m_compressor || m_decompressor)
        return false;
    m_compressor = m_engine->createCompressor(level);
    return m_compressor && m_compressor->beginCompression(m_stream, level);
}

bool FCompressionStream::beginDecompression(int64 size)
{
    // The size is kept before the checks, so getDeclaredSize gives it even when the begin is
    // refused.
    m_declaredSize = size;
    if (!m_engine || !m_stream || m_compressor || m_decompressor)
        return false;
    m_decompressor = m_engine->createDecompressor(size);
    return m_decompressor && m_decompressor->beginDecompression(m_stream);
}

// With a declared size of 100 and a position of 90, a request for 64 bytes is cut to 10; at
// position 100 it is cut to 0 and nothing is read.
int64 FCompressionStream::readRaw(void* buffer, int64 size)
{
    // A declared size is all that is unpacked, whatever more the data would give.
    if (m_declaredSize >= 0)
        size = std::min(size, m_declaredSize - m_position);
    if (!m_decompressor || size <= 0)
        return 0;
    // The decompressor counts in int32, so a larger request gives a short read and the caller has
    // to ask again.
    int32 count = static_cast<int32>(std::min<int64>(size, std::numeric_limits<int32>::max()));
    int32 read = m_decompressor->decompress(buffer, count);
    m_position += read;
    return read;
}

int64 FCompressionStream::writeRaw(const void* buffer, int64 size)
{
    // Unlike a read, a write is not cut down: more than an int32 can count is refused whole. The
    // position moves only when the compressor took everything.
    if (!m_compressor || size <= 0 || size > std::numeric_limits<int32>::max())
        return 0;
    if (!m_compressor->compress(buffer, static_cast<int32>(size)))
        return 0;
    m_position += size;
    return size;
}

int64 FCompressionStream::seek(int64 position, int32 mode)
{
    if (m_decompressor && m_decompressor->canSeek()) {
        m_position = m_decompressor->seek(position, mode);
        return m_position;
    }
    // A negative step from the current position changes nothing, as skipTo only goes forward.
    if (mode == FStreamer::kSeekCur) {
        skipTo(m_position + position);
    } else if (mode == FStreamer::kSeekSet && position < m_position) {
        // The target itself is not approached here: at position 500, a seek to 200 answers 0, and
        // only a second seek to 200 then skips forward to it.
        rewind();
    } else if (mode == FStreamer::kSeekSet) {
        skipTo(position);
    }
    return m_position;
}

void FCompressionStream::skipTo(int64 target)
{
    uint8 byte = 0;
    // Going through readRaw keeps the position and the declared limit right. The cost is one
    // decompress call for each byte skipped.
    while (m_position < target && readRaw(&byte, 1) == 1) {
    }
}

void FCompressionStream::rewind()
{
    if (m_position == 0)
        return;
    if (m_decompressor && m_decompressor->canSeek())
        m_position = m_decompressor->seek(0, FStreamer::kSeekSet);
    // Still not at 0 means the decompressor cannot seek or its seek failed (-1), so decoding
    // restarts. This goes to position 0 of the underlying stream, so the compressed data has to
    // begin there.
    if (m_decompressor && m_position != 0) {
        m_decompressor->endDecompression();
        m_stream->seek(0, IByteStream::kSeekSet, nullptr);
        m_decompressor->beginDecompression(m_stream);
    }
    m_position = 0;
}

void FCompressionStream::flush()
{
    if (m_compressor)
        m_compressor->flush();
}

float estimateCompressionRatio(FStream& source, FCompressionEngine* engine, float level)
{
    constexpr int64 kSampleSize = 8192;
    OPtr<FStreamCounter> counter = adoptRef(new FStreamCounter);
    int64 taken = 0;
    {
        // The inner scope matters: leaving it destroys the stream, which writes out what the
        // compressor still holds. Without that the counter would be read too early.
        OPtr<FCompressionStream> compressing = adoptRef(new FCompressionStream(counter, engine));
        if (!compressing->beginCompression(level))
            return 1;
        uint8 sample[kSampleSize];
        // Short reads are added up until 8192 bytes are taken or the source gives nothing. The
        // source is left after the sample, not put back.
        while (taken < kSampleSize) {
            int64 read = source.readRaw(sample, kSampleSize - taken);
            if (read <= 0)
                break;
            if (compressing->writeRaw(sample, read) != read)
                return 1;
            taken += read;
        }
    }
    if (taken == 0)
        return 1;
    // 8192 bytes packed into 2048 give 0.25; data that grows gives more than 1.
    return static_cast<float>(counter->tell()) / static_cast<float>(taken);
}

bool compressStream(IByteStream& source, IByteStream* target, FCompressionEngine* engine,
    float level, UProgressContext* progress)
{
    OPtr<FCompressionStream> compressing = adoptRef(new FCompressionStream(target, engine));
    return compressing->beginCompression(level)
        && copyInPieces(source, *compressing, kPieceSize, progress);
}

bool decompressStream(IByteStream* source, IByteStream& target, FCompressionEngine* engine,
    UProgressContext* progress, int32 bufferSize)
{
    OPtr<FCompressionStream> decompressing = adoptRef(new FCompressionStream(source, engine));
    // With -1 no size limits the reads, so the copy runs until the decompressor gives nothing.
    return decompressing->beginDecompression(-1)
        && copyInPieces(*decompressing, target, bufferSize < 1 ? kPieceSize : bufferSize,
            progress);
}

IByteStream* makeSeekable(IByteStream* stream)
{
    if (!stream)
        return nullptr;
    FObject* object = nullptr;
    stream->queryInterface(FObject::iid, reinterpret_cast<void**>(&object));
    // The query's reference is held here so that it is dropped on every way out.
    OPtr<FObject> held = adoptRef(object);
    if (!object || !object->isTypeOf("FCompressionStream", true)) {
        stream->addRef();
        return stream;
    }
    auto* compressed = static_cast<FCompressionStream*>(object);
    auto* memory = new FMemoryStream;
    // An unknown size (-1) or 0 copies nothing and gives an empty memory stream. Otherwise the
    // copy uses up the given stream.
    int64 size = compressed->getDeclaredSize();
    // The memory grows with the bytes that arrive, whatever size was declared.
    if (size > 0)
        memory->copyFrom(*compressed, static_cast<int32>(std::min<int64>(size, kMaxInt32)));
    memory->rewind();
    return memory;
}

} // namespace Quillmark
