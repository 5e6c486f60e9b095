/*
 * Builds the interface calls, copies, comparison and text lines on the raw operations of the
 * concrete stream. The interface calls turn raw byte counts and positions into result codes. The
 * copy methods all end in copyBytes, for a given count, or copyAll, for everything from the start;
 * both pass the data through a stack buffer of kChunkSize bytes.
 */
#include "base/objects/streams/FStream.h"

#include "base/core/templates/Buffer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Quillmark {

// Known by name as the base of the stream classes; streams are made by their own classes.
MetaClass FStream::metaClassRecord { "FStream", nullptr, nullptr, &CmObject::metaClassRecord };

namespace {

constexpr int32 kChunkSize = 1024;

bool isLineBreak(uint8 c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(uint8 c)
{
    return c == ' ' || c == '\t';
}

// Keeps the bytes of line from the first to the last one that is not blank.
void trimBlanks(Buffer& line)
{
    uint8* bytes = line.getData();
    uint32 end = line.getFillSize();
    // The end is cut first, so a line of blanks alone stops both loops at 0. For two spaces, ab
    // and one space, end falls from 5 to 4, begin rises to 2 and two bytes move to the front.
    while (end > 0 && isBlank(bytes[end - 1]))
        --end;
    uint32 begin = 0;
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    if (begin > 0)
        std::memmove(bytes, bytes + begin, end - begin);
    line.setFillSize(end - begin);
}

} // namespace

FStream::FStream(const FStream& other)
    : IByteStream()
    , CmObject(other)
    , FStreamer(other.getByteOrder())
    , m_fileType(other.m_fileType)
{
}

tresult FStream::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IByteStream>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult FStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    int64 count = readRaw(buffer, numBytes);
    // A short read is still a success, with the smaller count stored; when nothing is read,
    // numBytesRead keeps its old value.
    if (count <= 0)
        return kResultFalse;
    if (numBytesRead)
        *numBytesRead = static_cast<int32>(count);
    return kResultOk;
}

tresult FStream::write(const void* buffer, int32 numBytes, int32* numBytesWritten)
{
    int64 count = writeRaw(buffer, numBytes);
    // Unlike in read, a partial transfer is a failure, and numBytesWritten is then left untouched.
    if (count < 0 || count < numBytes)
        return kResultFalse;
    if (numBytesWritten)
        *numBytesWritten = static_cast<int32>(count);
    return kResultOk;
}

tresult FStream::seek(int64 position, int32 mode, int64* result)
{
    if (mode != FStreamer::kSeekCur && mode != FStreamer::kSeekEnd)
        mode = FStreamer::kSeekSet;
    int64 reached = seek(position, mode);
    if (result)
        *result = reached;
    return reached < 0 ? kResultFalse : kResultOk;
}

tresult FStream::tell(int64* position)
{
    if (!position)
        return kInvalidArgument;
    *position = tell();
    return kResultOk;
}

void FStream::flush() { }

bool FStream::isValid()
{
    return true;
}

bool FStream::copyFrom(FStream& source, int32 count)
{
    return copyBytes(source, *this, count);
}

bool FStream::copyTo(FStream& target)
{
    return copyAll(*this, target);
}

void FStream::setAttachedObject(FObject*, int32) { }

bool FStream::copyRangeTo(FStream& target, int32 count)
{
    return copyBytes(*this, target, count);
}

bool FStream::copyAllFrom(FStream& source)
{
    return copyAll(source, *this);
}

bool FStream::copyBytes(FStream& from, FStream& to, int32 count)
{
    uint8 chunk[kChunkSize];
    while (count > 0) {
        int32 wanted = std::min(count, kChunkSize);
        int64 read = from.readRaw(chunk, wanted);
        if (read <= 0)
            return false;
        // The write stands first in the test, so the bytes of a short read still reach the target:
        // with 1500 wanted and 1200 there, 1024 and then 176 are written before the answer is
        // false.
        if (to.writeRaw(chunk, read) != read || read < wanted)
            return false;
        count -= wanted;
    }
    return true;
}

bool FStream::copyAll(FStream& from, FStream& to)
{
    if (from.tell() != 0)
        from.rewind();
    uint8 chunk[kChunkSize];
    for (;;) {
        int64 read = std::max<int64>(from.readRaw(chunk, kChunkSize), 0);
        if (read > 0 && to.writeRaw(chunk, read) < read)
            return false;
        // A chunk that is not full marks the end, so a source of exactly 2048 bytes takes a third
        // read, which gives 0.
        if (read < kChunkSize)
            return true;
    }
}

bool FStream::isEqualContent(FStream& other)
{
    if (tell() != 0)
        rewind();
    if (other.tell() != 0)
        other.rewind();
    uint8 mine[kChunkSize];
    uint8 theirs[kChunkSize];
    for (;;) {
        int64 count = std::max<int64>(readRaw(mine, kChunkSize), 0);
        if (count != std::max<int64>(other.readRaw(theirs, kChunkSize), 0))
            return false;
        if (std::memcmp(mine, theirs, count) != 0)
            return false;
        if (count < kChunkSize)
            return true;
    }
}

int64 FStream::writeString16(const char16* text, bool terminate)
{
    if (!text)
        return 0;
    // The length leaves out the terminator: "ab" is 2 units, or 3 with terminate, which makes 6
    // bytes.
    int64 units = int64(std::char_traits<char16>::length(text)) + (terminate ? 1 : 0);
    return writeRaw(text, units * int64(sizeof(char16)));
}

bool FStream::readTextLine(Buffer& line, int32 trimMode)
{
    line.setFillSize(0);
    uint8 c = 0;
    bool gotByte = readRaw(&c, 1) == 1;
    // Kept apart because gotByte changes below: a line that is just a break still answers true.
    bool readAny = gotByte;
    while (gotByte && !isLineBreak(c)) {
        line.put(c);
        gotByte = readRaw(&c, 1) == 1;
    }
    // Consume the rest of the line break run and step back over the byte after it.
    while (gotByte) {
        gotByte = readRaw(&c, 1) == 1;
        if (gotByte && !isLineBreak(c)) {
            // The byte opens the next line, so the stream must be able to seek backwards.
            seek(-1, FStreamer::kSeekCur);
            break;
        }
    }
    if (trimMode == 1)
        trimBlanks(line);
    else if (trimMode != 0)
        line.setFillSize(0);
    uint32 length = line.getFillSize();
    line.put(uint8(0));
    // Takes the zero out of the count again while it stays behind the text: for "abc" the fill
    // size goes from 3 to 4 and back.
    line.setFillSize(length);
    return readAny;
}

bool FStream::writeIndentedLine(const Buffer& line, int32 level)
{
    if (line.getFillSize() == 0)
        return true;
    bool whole = true;
    for (int32 i = 0; i < level; ++i)
        whole = writeRaw("   ", 3) == 3 && whole;
    // The write stands left of &&, so an earlier failure cannot skip it.
    whole = writeRaw(line.getData(), line.getFillSize()) == line.getFillSize() && whole;
    return writeString8("\r\n", false) == 2 && whole;
}

} // namespace Quillmark
