#pragma once

#include "base/objects/object/CmObject.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/TestStreamContext.h"

#include <cstring>
#include <vector>

namespace Quillmark::Test {

// A stream context that reports a chosen class version, as an object stream does for the
// object it reads.
class VersionedStreamContext : public TestStreamContext {
public:
    VersionedStreamContext(FStream* stream, uint8 mode, int32 version)
        : TestStreamContext(stream, mode)
        , m_version(version)
    {
    }
    int32 version() const override { return m_version; }

private:
    int32 m_version;
};

// The stream form of object in the given byte order.
inline std::vector<uint8> streamBytes(CmObject& object, int16 byteOrder = FStreamer::kLittleEndian)
{
    FMemoryStream stream;
    stream.setByteOrder(byteOrder);
    TestStreamContext context(&stream, 1);
    object.writeToStream(context);
    return std::vector<uint8>(stream.getData(), stream.getData() + stream.getSize());
}

// Reads object from bytes; the answer of readFromStream.
inline bool readFromBytes(CmObject& object, const std::vector<uint8>& bytes, int32 version = 0,
    int16 byteOrder = FStreamer::kLittleEndian)
{
    std::vector<uint8> copy = bytes;
    FMemoryStream stream(copy.data(), static_cast<int64>(copy.size()));
    stream.setByteOrder(byteOrder);
    VersionedStreamContext context(&stream, 0, version);
    return object.readFromStream(context);
}

} // namespace Quillmark::Test
