/*
 * Gives a byte buffer the object interface: comparison, cloning and a stream form. That form is
 * two counts followed by the raw bytes, and reading takes them in the order in which writing puts
 * them. Reading fills a separate buffer first and hands it over only when everything has arrived.
 */
#include "base/objects/containers/CmBuffer.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(CmBuffer, &CmObject::metaClassRecord);

namespace {

// The first piece of a read; each further piece doubles what arrived so far.
constexpr uint32 kFirstReadPiece = 64 * 1024;

// Reads size bytes into bytes, growing it piece by piece; false on a short read or when
// memory runs out.
bool readBytes(FStream& stream, uint32 size, Buffer& bytes)
{
    uint32 got = 0;
    while (got < size) {
        // A size of 200 KiB arrives in pieces of 64, 64 and 72 KiB. A piece is at most what is
        // left, so got + piece cannot pass size or overflow.
        uint32 piece = std::min(size - got, std::max(got, kFirstReadPiece));
        if (!bytes.setSize(got + piece))
            return false;
        if (stream.readRaw(bytes.getData() + got, piece) != piece)
            return false;
        got += piece;
    }
    return true;
}

} // namespace

CmBuffer::CmBuffer(uint32 n)
    : Buffer(n)
{
}

CmBuffer::CmBuffer(uint32 n, int32 value)
    : Buffer(n, static_cast<uint8>(value))
{
}

CmBuffer::CmBuffer(const void* bytes, uint32 n)
    : Buffer(bytes, n)
{
}

CmBuffer::CmBuffer(const Buffer& other)
    : Buffer(other)
{
}

bool CmBuffer::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmBuffer", true))
        return false;
    return Buffer::operator==(*static_cast<const CmBuffer*>(other));
}

CmObject* CmBuffer::clone() const
{
    // The cast picks the constructor from Buffer, which default-constructs the CmObject part
    // instead of copying it.
    return new CmBuffer(static_cast<const Buffer&>(*this));
}

bool CmBuffer::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->writeInt32u(getSize()) || !stream->writeInt32u(getFillSize()))
        return false;
    // With size 0 the two counts are the whole record and no raw write is made.
    return getSize() == 0 || stream->writeRaw(getData(), getSize()) == getSize();
}

bool CmBuffer::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    uint32 size = 0;
    uint32 fill = 0;
    if (!stream || !stream->readInt32u(size) || !stream->readInt32u(fill) || fill > size)
        return false;
    Buffer bytes;
    if (!readBytes(*stream, size, bytes))
        return false;
    bytes.setFillSize(fill);
    take(bytes);
    return true;
}

} // namespace Quillmark
