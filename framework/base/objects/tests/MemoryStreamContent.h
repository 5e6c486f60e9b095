#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"

#include <string>
#include <vector>

namespace Quillmark {

// The bytes a memory stream holds.
inline std::string contentOf(const FMemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.getData()), size_t(stream.getSize()));
}

// The bytes a memory stream holds, one element each.
inline std::vector<uint8> bytesOf(const FMemoryStream& stream)
{
    return std::vector<uint8>(stream.getData(), stream.getData() + stream.getSize());
}

// A new owning memory stream holding bytes, positioned at its start.
inline OPtr<FMemoryStream> streamOf(const std::string& bytes)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    return stream;
}

} // namespace Quillmark
