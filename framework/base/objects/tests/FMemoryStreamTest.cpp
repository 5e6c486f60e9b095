/*
 * Checks the growable memory stream through its raw reads and writes, its sizing calls, its copies
 * and its interfaces. Two kinds of stream run through the tests: one that owns a heap block and
 * grows it, and one laid over a caller's array, which is not grown and instead goes into a failed
 * state. Size, position and capacity are separate values, so many tests set the position first and
 * then check which of the three a call has moved. The content checks leave the position where it
 * was, which lets a later tell() still judge the call under test.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "TestStreamContext.h"
#include "MemoryStreamContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <cstring>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

TEST(FMemoryStreamTest, GrowsWithWrites)
{
    FMemoryStream stream;
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_TRUE(stream.isValid());

    std::string first(10, 'a');
    std::string second(5000, 'b');
    EXPECT_EQ(stream.writeRaw(first.data(), 10), 10);
    EXPECT_EQ(stream.getSize(), 10);
    EXPECT_EQ(stream.writeRaw(second.data(), 5000), 5000);
    EXPECT_EQ(stream.getSize(), 5010);
    EXPECT_EQ(stream.tell(), 5010);
    EXPECT_EQ(contentOf(stream), first + second);

    // A null source and a zero count both report 0 bytes written. Neither adds to the 5010 bytes
    // already there.
    EXPECT_EQ(stream.writeRaw(nullptr, 4), 0);
    EXPECT_EQ(stream.writeRaw("x", 0), 0);
    EXPECT_EQ(stream.getSize(), 5010) << "refused writes do not change the size";
}

TEST(FMemoryStreamTest, SeekAndRead)
{
    FMemoryStream stream;
    stream.writeRaw("0123456789", 10);
    // The cases share one stream and run in order, since kSeekCur starts from the position the
    // previous case left. After kSeekSet to 4, +2 gives 6; the unknown mode 9 leaves it at 6; then
    // -8 gives -2. Seeking clamps at neither end, so -2 and 20 are both kept on a stream of 10
    // bytes.
    struct Case {
        int64 offset;
        int32 mode;
        int64 position;
    };
    const Case cases[] = {
        { 5, FStreamer::kSeekEnd, 10 },
        { -3, FStreamer::kSeekEnd, 7 },
        { 4, FStreamer::kSeekSet, 4 },
        { 2, FStreamer::kSeekCur, 6 },
        { 3, 9, 6 },
        { -8, FStreamer::kSeekCur, -2 },
        { 20, FStreamer::kSeekSet, 20 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stream.seek(c.offset, c.mode), c.position) << c.offset << " mode " << c.mode;

    char bytes[10] = {};
    // Three bytes before the end of 10 is position 7, so a request for 10 bytes delivers 3. The
    // next read finds nothing and returns 0, with the position still at 10.
    stream.seek(-3, FStreamer::kSeekEnd);
    EXPECT_EQ(stream.readRaw(bytes, 10), 3);
    EXPECT_EQ(std::string(bytes, 3), "789");
    EXPECT_EQ(stream.readRaw(bytes, 10), 0);
    EXPECT_EQ(stream.tell(), 10);

    stream.seek(25, FStreamer::kSeekSet);
    EXPECT_EQ(stream.readRaw(bytes, 1), 0);
    EXPECT_EQ(stream.tell(), 10) << "a read beyond the end moves back to the end";

    // seek takes a negative position, so it is the read and the write that have to refuse it. Both
    // return 0.
    stream.seek(-1, FStreamer::kSeekSet);
    EXPECT_EQ(stream.readRaw(bytes, 1), 0);
    EXPECT_EQ(stream.writeRaw("z", 1), 0);
    EXPECT_EQ(stream.getSize(), 10) << "nothing happens before the start";
}

TEST(FMemoryStreamTest, WritingBeyondTheEndZeroesTheGap)
{
    FMemoryStream stream;
    stream.writeRaw("ab", 2);
    stream.seek(5, FStreamer::kSeekSet);
    stream.writeRaw("c", 1);
    // Data ends at 2 and the write lands at 5, so bytes 2, 3 and 4 must read as zero. The expected
    // string needs its explicit length of 6, because the first zero would otherwise end it after
    // "ab".
    EXPECT_EQ(contentOf(stream), std::string("ab\0\0\0c", 6));
}

TEST(FMemoryStreamTest, CallerMemoryIsNeverGrown)
{
    char memory[16] = {};
    // The whole array counts as data from the start, so the size is 16 before any write, while
    // writing begins at position 0. The two writes of 10 and 6 bytes fill it exactly, which is
    // still no failure.
    FMemoryStream stream(memory, sizeof(memory));
    EXPECT_EQ(stream.getSize(), 16);
    EXPECT_EQ(stream.writeRaw("0123456789", 10), 10);
    EXPECT_EQ(stream.writeRaw("abcdef", 6), 6);
    EXPECT_EQ(std::string(memory, 16), "0123456789abcdef");
    EXPECT_TRUE(stream.isValid());

    // From position 10 a write of 7 bytes would need 17 of 16. The result is 0, not the 6 that
    // would have fitted, and the stream turns invalid.
    stream.seek(10, FStreamer::kSeekSet);
    EXPECT_EQ(stream.writeRaw("ghijklm", 7), 0);
    EXPECT_FALSE(stream.isValid());
    EXPECT_EQ(stream.getData(), reinterpret_cast<uint8*>(memory));
    // One byte at position 0 would fit, so this refusal comes from the failed state and not from a
    // lack of room.
    stream.seek(0, FStreamer::kSeekSet);
    EXPECT_EQ(stream.writeRaw("x", 1), 0) << "a failed stream takes no more writes";
    EXPECT_FALSE(stream.compact());

    // detach hands back the caller's own pointer and the stream forgets it. This block is an array
    // on the stack and must not be freed, unlike one detached from a stream that grew its own. The
    // next write therefore goes to a new block.
    void* block = stream.detach();
    EXPECT_EQ(block, memory);
    EXPECT_TRUE(stream.isValid()) << "detach clears the failure";
    EXPECT_EQ(stream.writeRaw("x", 1), 1);
    EXPECT_NE(stream.getData(), reinterpret_cast<uint8*>(memory));
}

TEST(FMemoryStreamTest, SetSizeZeroDropsTheBlock)
{
    FMemoryStream owning;
    owning.writeRaw("abc", 3);
    EXPECT_TRUE(owning.setSize(0));
    EXPECT_EQ(owning.getData(), nullptr);
    EXPECT_EQ(owning.getSize(), 0);
    EXPECT_EQ(owning.tell(), 0);

    // Seven letters and the closing zero fill the 8 bytes, so the string comparison below stops
    // inside the array.
    char memory[8] = "abcdefg";
    FMemoryStream borrowing(memory, sizeof(memory));
    EXPECT_TRUE(borrowing.setSize(0));
    EXPECT_EQ(borrowing.getData(), nullptr);
    EXPECT_EQ(std::string(memory), "abcdefg") << "caller memory is left alone";
    EXPECT_EQ(borrowing.writeRaw("x", 1), 1) << "the stream now grows a block of its own";
}

TEST(FMemoryStreamTest, ReserveGrowsToTheAskedSizeKeepingTheData)
{
    FMemoryStream empty;
    ASSERT_TRUE(empty.reserve(100));
    // malloc_usable_size is valid only for a pointer from the malloc family, so this line depends
    // on how the stream allocates. A result below kBlockSize shows that reserve takes about what
    // was asked and does not round up to a whole block.
    EXPECT_LT(malloc_usable_size(empty.getData()), size_t(FMemoryStream::kBlockSize))
        << "no block of spare room";
    EXPECT_EQ(empty.getSize(), 0);
    std::string hundred(100, 'h');
    EXPECT_EQ(empty.writeRaw(hundred.data(), 100), 100);
    EXPECT_EQ(contentOf(empty), hundred);

    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    // A position in the middle of the data shows that reserve changes only the capacity: size
    // stays 3 and position stays 1, even when the block has to grow.
    stream.seek(1, FStreamer::kSeekSet);
    EXPECT_TRUE(stream.reserve(10000));
    EXPECT_EQ(contentOf(stream), "abc");
    EXPECT_EQ(stream.tell(), 1);
    EXPECT_TRUE(stream.reserve(5)) << "the block holds that much already";
    EXPECT_EQ(stream.getSize(), 3);

    char memory[4] = "abc";
    // Reserving exactly the 4 bytes of the array succeeds because nothing has to grow. The fifth
    // byte is what makes it fail.
    FMemoryStream borrowing(memory, sizeof(memory));
    EXPECT_TRUE(borrowing.reserve(4));
    EXPECT_FALSE(borrowing.reserve(5)) << "caller memory is never grown";
    EXPECT_EQ(borrowing.getData(), reinterpret_cast<uint8*>(memory));
}

TEST(FMemoryStreamTest, AppendGivesRoomAtTheEndAndPositionsAfterIt)
{
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    stream.seek(1, FStreamer::kSeekSet);
    // With 8 bytes reserved, 3 + 2 fits the block and the first append needs no growth. The later
    // append of 5000 covers the growing case.
    ASSERT_TRUE(stream.reserve(8));
    // append counts the new bytes in the size at once and returns where they begin, so the caller
    // has to fill them. The position moves from 1 to 5, the new end.
    uint8* room = stream.append(2);
    ASSERT_EQ(room, stream.getData() + 3) << "the room follows the data, wherever the position was";
    std::memcpy(room, "de", 2);
    EXPECT_EQ(contentOf(stream), "abcde");
    EXPECT_EQ(stream.tell(), 5);

    // Beyond the block it grows, keeping the data; nothing for no bytes.
    room = stream.append(5000);
    ASSERT_NE(room, nullptr);
    // The pointer is compared with getData() read after the call, because growing may move the
    // block. A pointer from an earlier append must not be used past this point.
    EXPECT_EQ(room, stream.getData() + 5);
    EXPECT_EQ(stream.getSize(), 5005);
    EXPECT_EQ(stream.tell(), 5005);
    // Only the first five bytes are compared, as the 5000 appended ones were not filled in.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(stream.getData()), 5), "abcde");
    EXPECT_EQ(stream.append(0), nullptr);
    EXPECT_EQ(stream.getSize(), 5005);

    // Caller memory is never grown, and the stream has failed from then on.
    char memory[4] = "abc";
    // The stream gets 3 of the 4 bytes, so the closing zero lies outside it and the array can
    // still be read as a string. One more byte is already beyond its capacity.
    FMemoryStream borrowing(memory, 3);
    EXPECT_EQ(borrowing.append(1), nullptr);
    EXPECT_FALSE(borrowing.isValid());
    EXPECT_EQ(borrowing.append(1), nullptr);
    EXPECT_EQ(std::string(memory), "abc");
}

TEST(FMemoryStreamTest, TruncateCompactClearAndDetach)
{
    FMemoryStream stream;
    stream.writeRaw("abcdef", 6);
    // truncate cuts at the current position: with 6 bytes and position 4, "ef" is dropped.
    stream.seek(4, FStreamer::kSeekSet);
    EXPECT_TRUE(stream.truncate());
    EXPECT_EQ(contentOf(stream), "abcd");

    stream.clear();
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_NE(stream.getData(), nullptr) << "clear keeps the block";

    stream.writeRaw("xy", 2);
    // Once detached, the block belongs to the caller, who must release it with std::free. The
    // stream is left without a block and with size 0.
    void* block = stream.detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "xy", 2), 0);
    std::free(block);
    EXPECT_EQ(stream.getData(), nullptr);
    EXPECT_EQ(stream.getSize(), 0);
}

// A size within the block, one of any capacity, keeps the block: caller memory shrinks, a
// reserved block is not grown to whole steps.
TEST(FMemoryStreamTest, SizesWithinTheBlockKeepIt)
{
    char memory[100] = {};
    FMemoryStream borrowing(memory, sizeof(memory));
    EXPECT_TRUE(borrowing.setSize(50));
    EXPECT_TRUE(borrowing.isValid());
    EXPECT_EQ(borrowing.getData(), reinterpret_cast<uint8*>(memory));

    FMemoryStream reserved;
    // The capacity is deliberately no whole multiple of kBlockSize. If setSize rounded up to whole
    // steps, asking for kBlockSize + 10 would give 2 * kBlockSize and a new block.
    ASSERT_TRUE(reserved.reserve(FMemoryStream::kBlockSize + 20));
    const uint8* block = reserved.getData();
    EXPECT_TRUE(reserved.setSize(FMemoryStream::kBlockSize + 10));
    EXPECT_EQ(reserved.getCapacity(), FMemoryStream::kBlockSize + 20);
    EXPECT_EQ(reserved.getData(), block) << "no new block for what fits";
}

TEST(FMemoryStreamTest, CopiesAssignmentsAndClone)
{
    FMemoryStream source;
    source.setByteOrder(FStreamer::kBigEndian);
    source.setFileType(FFileType(u"Text File", u"TEXT", u"txt", u"txt", u"text/plain", nullptr));
    source.writeRaw("hello", 5);
    // The source goes back to 0 so that the copy's position of 5 can be told apart: a copy stands
    // at the end of its data, whatever the source's position. Byte order and file type travel
    // along.
    source.rewind();

    FMemoryStream copy(source);
    EXPECT_EQ(contentOf(copy), "hello");
    EXPECT_EQ(copy.tell(), 5);
    EXPECT_EQ(copy.getByteOrder(), FStreamer::kBigEndian);
    EXPECT_TRUE(copy.getFileType().matches(source.getFileType()));
    // A fresh stream has no valid file type, so the match above cannot come from two defaults.
    EXPECT_FALSE(FMemoryStream().getFileType().isValid());

    FMemoryStream assigned;
    // The old content is longer than "hello", so an assignment that kept the old size would leave
    // a tail behind.
    assigned.writeRaw("old text", 8);
    assigned = source;
    EXPECT_EQ(contentOf(assigned), "hello");
    EXPECT_EQ(assigned.getByteOrder(), FStreamer::kBigEndian);
    // In a self assignment the block must not be dropped before it is read.
    FMemoryStream& same = assigned;
    assigned = same;
    EXPECT_EQ(contentOf(assigned), "hello");

    FMemoryStream moved;
    // A move passes on the block itself, hence the same address, together with the position. The
    // stream moved from is promised to be empty, which is why it may still be inspected here.
    const uint8* block = copy.getData();
    moved = std::move(copy);
    EXPECT_EQ(moved.getData(), block);
    EXPECT_EQ(moved.tell(), 5);
    EXPECT_EQ(copy.getData(), nullptr);
    EXPECT_EQ(copy.getSize(), 0);

    // clone returns a reference the caller owns, and adoptRef takes it over without adding
    // another. The type check has to pass before the static_cast. Different addresses prove that
    // the data was duplicated and not shared.
    OPtr<CmObject> clone = adoptRef(source.clone());
    ASSERT_TRUE(clone->isTypeOf("FMemoryStream", false));
    auto* cloned = static_cast<FMemoryStream*>(clone.get());
    EXPECT_EQ(contentOf(*cloned), "hello");
    EXPECT_NE(cloned->getData(), source.getData());
}

TEST(FMemoryStreamTest, CopyFromAnotherMemoryStream)
{
    FMemoryStream source;
    source.writeRaw("0123456789", 10);
    source.seek(2, FStreamer::kSeekSet);

    FMemoryStream target;
    target.writeRaw("abcdefgh", 8);
    target.seek(1, FStreamer::kSeekSet);
    // Copying runs from the source's position to the target's: "2345" replaces the bytes at 1 to
    // 4, and both positions advance by 4.
    EXPECT_TRUE(target.copyFrom(source, 4));
    EXPECT_EQ(contentOf(target), "a2345fgh") << "bytes after the copied range stay";
    EXPECT_EQ(target.tell(), 5);
    EXPECT_EQ(source.tell(), 6);

    // A short copy still keeps what it got. The remaining "6789" goes in at position 5 and
    // stretches the target from 8 to 9 bytes, although the result is false.
    EXPECT_FALSE(target.copyFrom(source, 10)) << "only four bytes were left";
    EXPECT_EQ(contentOf(target), "a23456789");
    EXPECT_EQ(source.tell(), 10);
}

TEST(FMemoryStreamTest, CopyToWritesTheWholeData)
{
    FMemoryStream source;
    source.writeRaw("abc", 3);
    FMemoryStream target;
    // After its write the source stands at its end, so copyTo must start from the beginning of the
    // data and not from the position.
    EXPECT_TRUE(source.copyTo(target));
    EXPECT_EQ(contentOf(target), "abc");

    char memory[2] = {};
    FMemoryStream small(memory, sizeof(memory));
    EXPECT_FALSE(source.copyTo(small));
}

TEST(FMemoryStreamTest, ObjectStreamForm)
{
    FMemoryStream buffer;
    TestStreamContext writer(&buffer, 1);
    FMemoryStream three;
    three.writeRaw("xyz", 3);
    FMemoryStream empty;
    EXPECT_TRUE(three.writeToStream(writer));
    EXPECT_TRUE(empty.writeToStream(writer));
    // The form is a 32-bit count, lowest byte first, followed by that many bytes. An empty stream
    // writes the count alone, giving 4 + 3 + 4 = 11 bytes in all.
    EXPECT_EQ(bytesOf(buffer), (std::vector<uint8> { 3, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0 }));

    buffer.rewind();
    TestStreamContext reader(&buffer, 0);
    FMemoryStream read;
    // Reading replaces the old, longer content and leaves the position at 0, ready to read. The
    // first call uses 7 of the 11 bytes, the second the last 4, and the third finds no count.
    read.writeRaw("previous", 8);
    EXPECT_TRUE(read.readFromStream(reader));
    EXPECT_EQ(contentOf(read), "xyz");
    EXPECT_EQ(read.tell(), 0);
    EXPECT_TRUE(read.readFromStream(reader)) << "a count of 0";
    EXPECT_FALSE(read.readFromStream(reader)) << "no count left";
}

TEST(FMemoryStreamTest, ReadingACountTheSourceDoesNotBackFails)
{
    FMemoryStream source;
    // The count claims 2147483632 bytes while only 4 follow. A count from a stream must not be
    // trusted for an allocation up front; the read fails but keeps the bytes that came.
    source.writeInt32(0x7FFFFFF0);
    source.writeRaw("abcd", 4);
    source.rewind();
    TestStreamContext reader(&source, 0);
    FMemoryStream read;
    EXPECT_FALSE(read.readFromStream(reader));
    EXPECT_EQ(contentOf(read), "abcd") << "memory grew only by what arrived";
}

TEST(FMemoryStreamTest, StreamSizeAndCreationById)
{
    OPtr<FUnknown> unknown = adoptRef(ClassFactory::instance()->createObject(FMemoryStream::cid));
    ASSERT_TRUE(unknown);
    void* obj = nullptr;
    // queryInterface adds a reference for the caller, so each result is adopted to balance it. The
    // void pointer may only be cast to the interface that was asked for.
    ASSERT_EQ(unknown->queryInterface(IStreamSize::iid, &obj), kResultOk);
    OPtr<IStreamSize> sizeFace = adoptRef(static_cast<IStreamSize*>(obj));
    ASSERT_EQ(unknown->queryInterface(IByteStream::iid, &obj), kResultOk);
    OPtr<IByteStream> byteFace = adoptRef(static_cast<IByteStream*>(obj));

    EXPECT_EQ(byteFace->write("abcd", 4, nullptr), kResultOk);
    EXPECT_EQ(sizeFace->getStreamSize(), 4);
    EXPECT_EQ(sizeFace->setStreamSize(9000), kResultOk);
    EXPECT_EQ(sizeFace->getStreamSize(), 9000);

    char memory[4] = {};
    FMemoryStream borrowing(memory, sizeof(memory));
    // The failure to grow caller memory, from 4 to 100 bytes here, reaches interface callers as a
    // result code.
    EXPECT_EQ(static_cast<IStreamSize&>(borrowing).setStreamSize(100), kResultFailed);

    OPtr<FUnknown> byName = adoptRef(ClassFactory::instance()->createObject("FMemoryStream"));
    ASSERT_TRUE(byName);
    // Asking for the class id yields the object itself, at the same address as its FUnknown, which
    // makes the cast below valid. This reference is not adopted, so it is released by hand.
    ASSERT_EQ(byName->queryInterface(FMemoryStream::cid, &obj), kResultOk);
    EXPECT_EQ(obj, byName.get());
    static_cast<FUnknown*>(obj)->release();
}

} // namespace
