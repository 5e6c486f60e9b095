/*
 * Checks a byte buffer's equality, stream form and creation, and the pool that keeps buffer memory
 * for reuse. The stream tests go through write and read, which put a context over a memory stream
 * so that the bytes can be compared or damaged by hand. The pool is reached through static calls
 * and its blocks outlast a single test, so the pool tests share a fixture that empties it before
 * and after. They recognise a block by its address.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "MemoryStreamContent.h"
#include "TestStreamContext.h"
#include "base/objects/containers/CmBuffer.h"
#include "base/objects/containers/CmBufferPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Quillmark;

namespace {

std::vector<uint8> write(CmBuffer& buffer)
{
    FMemoryStream stream;
    TestStreamContext context(&stream, 1);
    EXPECT_TRUE(buffer.writeToStream(context));
    return bytesOf(stream);
}

// The bytes come by value so that the stream gets a writable pointer to memory that lasts until
// the reading is over.
bool read(CmBuffer& buffer, std::vector<uint8> bytes)
{
    FMemoryStream stream(bytes.data(), static_cast<int64>(bytes.size()));
    TestStreamContext context(&stream, 0);
    return buffer.readFromStream(context);
}

TEST(CmBufferTest, EqualByAllocationAndBytesNotFill)
{
    CmBuffer small("abc", 3);
    CmBuffer same("abc", 3);
    same.setFillSize(1);
    EXPECT_TRUE(small.isEqual(&same));

    CmBuffer larger(4, 0);
    std::memcpy(larger.getData(), "abc", 3);
    EXPECT_FALSE(small.isEqual(&larger));

    CmObject plain;
    EXPECT_FALSE(small.isEqual(&plain));
    EXPECT_FALSE(small.isEqual(nullptr));
}

TEST(CmBufferTest, StreamFormRoundTrip)
{
    // The form is size, fill size, then the whole allocation, with the lowest byte of each number
    // first: 5 and 3 are followed by all five letters, including the two past the fill.
    CmBuffer buffer("hello", 5);
    buffer.setFillSize(3);
    std::vector<uint8> bytes = write(buffer);
    std::vector<uint8> expected { 5, 0, 0, 0, 3, 0, 0, 0, 'h', 'e', 'l', 'l', 'o' };
    EXPECT_EQ(bytes, expected);

    CmBuffer copy(100, 'x');
    ASSERT_TRUE(read(copy, bytes));
    EXPECT_TRUE(copy.isEqual(&buffer));
    EXPECT_EQ(copy.getSize(), 5u);
    EXPECT_EQ(copy.getFillSize(), 3u);

    CmBuffer empty;
    std::vector<uint8> emptyForm = write(empty);
    EXPECT_EQ(emptyForm, std::vector<uint8>(8, 0));
    ASSERT_TRUE(read(copy, emptyForm));
    EXPECT_EQ(copy.getData(), nullptr);
    EXPECT_EQ(copy.getSize(), 0u);
}

TEST(CmBufferTest, LargeStreamFormReadsWhole)
{
    // The pattern i * 7 passes through all 256 byte values before it repeats, so a part shifted by
    // less than 256 places shows up in the comparison.
    CmBuffer buffer(300 * 1024, 0);
    for (uint32 i = 0; i < buffer.getSize(); ++i)
        buffer.getData()[i] = static_cast<uint8>(i * 7);
    buffer.setFillSize(1000);
    CmBuffer copy;
    ASSERT_TRUE(read(copy, write(buffer)));
    EXPECT_TRUE(copy.isEqual(&buffer));
    EXPECT_EQ(copy.getFillSize(), 1000u);
}

TEST(CmBufferTest, DamagedStreamFormFailsAndKeepsBuffer)
{
    struct Case {
        const char* what;
        std::vector<uint8> bytes;
    };
    const Case cases[] = {
        { "size far beyond the data", { 0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 2, 3 } },
        { "data cut short", { 4, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3 } },
        { "fill above size", { 2, 0, 0, 0, 3, 0, 0, 0, 1, 2 } },
        { "header cut short", { 2, 0, 0, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        // A new buffer for each case keeps one failure from affecting the next; isEqual ignores
        // the fill size, so that is checked on its own.
        CmBuffer buffer("kept", 4);
        EXPECT_FALSE(read(buffer, c.bytes)) << c.what;
        CmBuffer original("kept", 4);
        EXPECT_TRUE(buffer.isEqual(&original)) << c.what;
        EXPECT_EQ(buffer.getFillSize(), 4u) << c.what;
    }
}

TEST(CmBufferTest, CloneAndCreationByName)
{
    CmBuffer buffer("abcd", 4);
    buffer.setFillSize(2);
    buffer.setGrowthStep(16);
    OPtr<CmObject> clone = adoptRef(buffer.clone());
    ASSERT_TRUE(clone->isA("CmBuffer"));
    auto* copy = static_cast<CmBuffer*>(clone.get());
    EXPECT_TRUE(copy->isEqual(&buffer));
    EXPECT_EQ(copy->getFillSize(), 2u);
    EXPECT_EQ(copy->getGrowthStep(), 16u);
    EXPECT_NE(copy->getData(), buffer.getData());

    // The factory hands over a reference as FUnknown, so the test casts down by way of FObject and
    // releases the object itself.
    FUnknown* created = ClassFactory::instance()->createObject("CmBuffer");
    ASSERT_NE(created, nullptr);
    auto* made = static_cast<CmBuffer*>(static_cast<FObject*>(created));
    EXPECT_TRUE(made->isTypeOf("CmObject", true));
    EXPECT_EQ(made->getSize(), 0u);
    EXPECT_EQ(made->getGrowthStep(), 4096u);
    made->release();
}

// Each pool test starts and ends with an empty pool.
class CmBufferPoolTest : public testing::Test {
protected:
    void SetUp() override { CmBufferPool::trim(0); }
    void TearDown() override { CmBufferPool::trim(0); }

    // Pools a block of n bytes and answers its address.
    static uint8* pool(uint32 n)
    {
        // Recycling moves the memory out of the local buffer; the returned address serves only to
        // identify the block later.
        Buffer buffer(n);
        uint8* data = buffer.getData();
        CmBufferPool::recycle(buffer);
        EXPECT_EQ(buffer.getSize(), 0u);
        return data;
    }
};

TEST_F(CmBufferPoolTest, AcquireTakesFirstFittingBlockWhole)
{
    uint8* small = pool(512);
    uint8* large = pool(4096);

    // The 512 byte block is too small for 1024 and is passed over; the next one comes whole, not
    // cut to the request.
    Buffer target;
    CmBufferPool::acquire(target, 1024);
    EXPECT_EQ(target.getData(), large);
    EXPECT_EQ(target.getSize(), 4096u);

    CmBuffer* left = CmBufferPool::acquireObject(1);
    EXPECT_EQ(left->getData(), small);
    EXPECT_EQ(left->getSize(), 512u);
    left->release();
}

TEST_F(CmBufferPoolTest, AcquireResizesTargetWithMemory)
{
    uint8* pooled = pool(4096);
    // A target that has memory is resized, here from 2048 to 100, and a request for 0 takes
    // nothing, so the pooled block must still be there at the end.
    Buffer target(2048);
    CmBufferPool::acquire(target, 100);
    EXPECT_EQ(target.getSize(), 100u);

    Buffer untouched;
    CmBufferPool::acquire(untouched, 0);
    EXPECT_EQ(untouched.getSize(), 0u);

    CmBuffer* still = CmBufferPool::acquireObject(4096);
    EXPECT_EQ(still->getData(), pooled);
    still->release();
}

TEST_F(CmBufferPoolTest, BlockKeepsItsFillSize)
{
    Buffer buffer(64);
    buffer.put("abc", 3);
    CmBufferPool::recycle(buffer);
    // A taker cannot count on a fill size of 0: the block returns with the 3 left by its last
    // user.
    Buffer target;
    CmBufferPool::acquire(target, 10);
    EXPECT_EQ(target.getSize(), 64u);
    EXPECT_EQ(target.getFillSize(), 3u);
}

TEST_F(CmBufferPoolTest, AcquireWithoutFitAllocatesExactly)
{
    uint8* pooled = pool(100);
    Buffer target;
    CmBufferPool::acquire(target, 200);
    EXPECT_NE(target.getData(), pooled);
    EXPECT_EQ(target.getSize(), 200u);

    CmBuffer* fresh = CmBufferPool::acquireObject(300);
    EXPECT_NE(fresh->getData(), pooled);
    EXPECT_EQ(fresh->getSize(), 300u);
    fresh->release();

    CmBuffer* none = CmBufferPool::acquireObject(0);
    EXPECT_EQ(none->getSize(), 0u);
    none->release();
}

TEST_F(CmBufferPoolTest, RecycleObjectPoolsOnlyBuffersWithMemory)
{
    CmBufferPool::recycleObject(nullptr);
    CmBufferPool::recycleObject(new CmBuffer);
    Buffer empty;
    CmBufferPool::recycle(empty);
    CmBuffer* fresh = CmBufferPool::acquireObject(1);
    EXPECT_EQ(fresh->getSize(), 1u);

    // recycleObject takes over the caller's reference, so the test does not release the buffer,
    // and the same object comes back for a smaller request.
    auto* buffer = new CmBuffer(256);
    uint8* data = buffer->getData();
    CmBufferPool::recycleObject(buffer);
    CmBuffer* again = CmBufferPool::acquireObject(200);
    EXPECT_EQ(again, buffer);
    EXPECT_EQ(again->getData(), data);
    again->release();
    fresh->release();
}

TEST_F(CmBufferPoolTest, TrimDropsNewestBlocks)
{
    uint8* first = pool(10);
    pool(20);
    pool(30);
    CmBufferPool::trim(-1);
    CmBufferPool::trim(1);
    CmBuffer* kept = CmBufferPool::acquireObject(1);
    EXPECT_EQ(kept->getData(), first);
    kept->release();
    // The pool is now empty, so one byte is allocated exactly; a leftover block would show as size
    // 20 or 30, and a released one that went back to the pool as 10.
    CmBuffer* fresh = CmBufferPool::acquireObject(1);
    EXPECT_EQ(fresh->getSize(), 1u);
    fresh->release();
}

} // namespace
