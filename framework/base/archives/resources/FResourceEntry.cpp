/*
 * Writes and reads one directory record of a resource archive and keeps the compressed flag and
 * the unpacked size of the entry in step. A record runs flags, offset, stored size, unpacked size
 * for a compressed entry alone, then the name, and read takes the fields in the order in which
 * write puts them. Both sides must be given the same version, since it sets the width of each
 * number.
 */
#include "base/archives/resources/FResourceEntry.h"

#include "base/core/streams/FStreamer.h"

namespace Quillmark {

namespace {

bool writeNumber(FStreamer& stream, int64 value, int32 version)
{
    if (version >= 3)
        return stream.writeInt64(value);
    // An offset of 0x100000010 goes out as 0x10.
    return stream.writeInt32(static_cast<int32>(value));
}

bool readNumber(FStreamer& stream, int64& value, int32 version)
{
    if (version >= 3)
        return stream.readInt64(value);
    int32 narrow = 0;
    bool read = stream.readInt32(narrow);
    // The assignment extends the sign: stored bits 0xFFFFFFFF come back as -1.
    value = narrow;
    return read;
}

} // namespace

FResourceEntry::FResourceEntry(int32 entryFlags)
    : m_entryFlags(entryFlags)
{
}

CmObject* FResourceEntry::clone() const
{
    auto* copy = new FResourceEntry(m_entryFlags);
    // The flags copied above already hold kCompressed; passing isCompressed() keeps setData from
    // clearing it and dropping the unpacked size.
    copy->setData(m_offset, m_storedSize, m_unpackedSize, isCompressed());
    copy->m_name.assign(m_name);
    return copy;
}

void FResourceEntry::setData(int64 offset, int64 storedSize, int64 unpackedSize, bool compressed)
{
    m_offset = offset;
    m_storedSize = storedSize;
    // The unpackedSize argument is ignored for plain data.
    m_unpackedSize = compressed ? unpackedSize : storedSize;
    if (compressed)
        m_entryFlags |= kCompressed;
    else
        m_entryFlags &= ~kCompressed;
}

bool FResourceEntry::write(FStreamer& stream, int32 version, bool utf8Names) const
{
    // The name bit changes in a local copy, so writing leaves the entry's own flags as they were.
    int32 flags = utf8Names ? m_entryFlags | kUtf8Name : m_entryFlags & ~kUtf8Name;
    bool written = stream.writeInt32(flags) && writeNumber(stream, m_offset, version)
        && writeNumber(stream, m_storedSize, version);
    if (written && (flags & kCompressed))
        written = writeNumber(stream, m_unpackedSize, version);
    if (!written)
        return false;
    if (utf8Names)
        return stream.writeStringUtf8(m_name.wideText());
    // The conversion works in place, hence on a copy of m_name.
    String ansi(m_name);
    if (!ansi.toMultiByte(kCodePageAnsi))
        return false;
    // The count includes the terminating zero: a name of 5 bytes must give 6.
    return stream.writeString8(ansi.narrowText(), true) == ansi.length() + 1;
}

bool FResourceEntry::read(FStreamer& stream, int32 version)
{
    if (!stream.readInt32(m_entryFlags) || !readNumber(stream, m_offset, version)
        || !readNumber(stream, m_storedSize, version))
        return false;
    // A plain record has no third number, so the stored size stands in for it.
    m_unpackedSize = m_storedSize;
    if ((m_entryFlags & kCompressed) && !readNumber(stream, m_unpackedSize, version))
        return false;
    char16 name[kMaxNameLength + 1];
    stream.readStringUtf8(name, kMaxNameLength + 1);
    m_name.assign(name);
    return true;
}

} // namespace Quillmark
