#pragma once

#include "base/core/object/Types.h"
#include "base/core/thread/FLock.h"

#include <memory>

namespace PRAM {

// The ring between the serial port's thread and the main thread: chunks of received bytes,
// each a 32-bit length in native order followed by the bytes, both indices wrapping at the
// end of the storage. The port thread stores whole chunks and the main thread reads whole
// chunks, each under accessLock; countLock guards the count.
class PRAM_CircularBuffer {
public:
    static constexpr Quillmark::int32 kCapacity = 4096;
    static constexpr Quillmark::int32 kLengthSize = 4;

    PRAM_CircularBuffer();

    // Stores one chunk when its length and bytes fit; false (the bytes dropped) otherwise.
    bool store(const Quillmark::uint8* bytes, Quillmark::int32 count);
    // Copies whole chunks, oldest first, as many as fit into size bytes; answers the bytes
    // copied (0 when empty).
    Quillmark::int32 read(Quillmark::uint8* buffer, Quillmark::int32 size);
    // Forgets every chunk.
    void clear();
    Quillmark::int32 count();

private:
    void put(const Quillmark::uint8* bytes, Quillmark::int32 count);
    Quillmark::int32 take(Quillmark::uint8* bytes, Quillmark::int32 count);

    std::unique_ptr<Quillmark::uint8[]> m_storage;
    Quillmark::int32 m_capacity { kCapacity };
    Quillmark::int32 m_count { 0 };
    Quillmark::int32 m_writeIndex { 0 };
    Quillmark::int32 m_readIndex { 0 };
    Quillmark::FLock m_countLock { "FLock" };
    Quillmark::FLock m_accessLock { "FLock" };
};

} // namespace PRAM
