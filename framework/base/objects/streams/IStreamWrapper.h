#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/streams/IByteStream.h"

#include <cstddef>

namespace Quillmark {

// Presents a framework byte stream (every FStream is one) to the image decoders, which
// read their input through a plain read callback, so that pictures are decoded straight
// from memory streams and resource archive entries. The wrapper holds a reference to the
// stream for its lifetime.
//
// A wrapper belongs to the thread that made it: its count is not interlocked.
class IStreamWrapper {
public:
    // What stat tells of the stream.
    struct Stat {
        static constexpr int32 kTypeStream = 2;
        int32 type = 0;
        uint64 size = 0;
    };

    // The ids under which the wrapper answers itself: the base interface, the sequential
    // stream (read and write) and the full stream.
    static constexpr FUID kUnknownId = FUnknown::iid;
    static constexpr FUID kSequentialStreamId { 0x0C733A30, 0x2A1C11CE, 0xADE500AA, 0x0044773D };
    static constexpr FUID kStreamId { 0x0000000C, 0x00000000, 0xC0000000, 0x00000046 };
    // What clone answers: a wrapper cannot be duplicated.
    static constexpr tresult kInsufficientMemory = static_cast<tresult>(0x80030008);

    // The count starts at 1; stream may be null.
    explicit IStreamWrapper(IByteStream* stream);
    IStreamWrapper(const IStreamWrapper&) = delete;
    IStreamWrapper& operator=(const IStreamWrapper&) = delete;

    // The wrapper itself, with a reference added, for the three ids above; otherwise a
    // null *object and kNoInterface.
    tresult queryInterface(const FUID& iid, void** object);
    uint32 addRef() { return ++m_refCount; }
    // Deletes the wrapper after the last reference; answers the count left.
    uint32 release();

    // kResultFalse when the stream read nothing (its end) or failed; done may be null.
    tresult read(void* data, uint32 size, uint32* done);
    tresult write(const void* data, uint32 size, uint32* done);
    // origin is an IByteStream::SeekMode; position may be null.
    tresult seek(int64 distance, int32 origin, uint64* position);
    // kNotImplemented for a stream without a settable size.
    tresult setSize(uint64 size);
    // The size from the stream's own size when it has one, else by seeking to its end and
    // back. A null stat does nothing.
    tresult stat(Stat* stat);
    // Copying to another stream is not offered: kNotImplemented.
    tresult copyTo(IStreamWrapper* target, uint64 size, uint64* read, uint64* written);
    // The stream has no transactions and no locks: these do nothing and answer kResultOk.
    tresult commit(uint32 flags);
    tresult revert();
    tresult lockRegion(uint64 offset, uint64 size, uint32 lockType);
    tresult unlockRegion(uint64 offset, uint64 size, uint32 lockType);
    // kInsufficientMemory; *copy is set to null.
    tresult clone(IStreamWrapper** copy);

    // The callback of a C decoder, with the wrapper as context: up to size bytes into
    // data; the count read, 0 at the end of the stream.
    static size_t readCallback(void* wrapper, void* data, size_t size);

private:
    ~IStreamWrapper() = default;

    uint32 m_refCount = 1;
    IPtr<IByteStream> m_stream;
};

} // namespace Quillmark
