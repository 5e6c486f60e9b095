#pragma once

#include "base/core/templates/Buffer.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"

namespace Quillmark {

// Holds a stream in a form that can seek: a decompressing stream with a declared size is
// read into memory (at most that many bytes, the memory growing with the bytes that
// arrive); any other stream is offered as it is, without a reference.
class FExpandedStream {
public:
    explicit FExpandedStream(FStream* stream);
    FExpandedStream(const FExpandedStream&) = delete;
    FExpandedStream& operator=(const FExpandedStream&) = delete;

    // The memory stream over the bytes read, or the given stream.
    FStream* stream() const { return m_memory ? m_memory.get() : m_given; }

private:
    FStream* m_given;
    Buffer m_bytes;
    OPtr<FMemoryStream> m_memory;
};

} // namespace Quillmark
