#include "base/core/templates/Buffer.h"
#include "base/objects/streams/FBufferStream.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/IStreamWrapper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

// A memory stream holding 0, 1, 2 ... of count bytes, positioned at its start.
FMemoryStream* countingStream(int32 count)
{
    auto* stream = new FMemoryStream;
    for (int32 i = 0; i < count; ++i) {
        uint8 byte = static_cast<uint8>(i);
        stream->write(&byte, 1, nullptr);
    }
    stream->seek(0, IByteStream::kSeekSet, nullptr);
    return stream;
}

int64 positionOf(IByteStream& stream)
{
    int64 position = -1;
    stream.tell(&position);
    return position;
}

} // namespace

TEST(IStreamWrapperTest, StatKeepsThePosition)
{
    FMemoryStream* memory = countingStream(1000);
    memory->seek(10, IByteStream::kSeekSet, nullptr);
    Buffer block(700);
    FBufferStream buffered(&block);
    buffered.seek(10, IByteStream::kSeekSet, nullptr);

    struct Case {
        IByteStream* stream;
        uint64 size;
    } cases[] = { { memory, 1000 }, { &buffered, 700 } };
    for (const Case& c : cases) {
        auto* wrapper = new IStreamWrapper(c.stream);
        IStreamWrapper::Stat stat;
        EXPECT_EQ(wrapper->stat(&stat), kResultOk);
        EXPECT_EQ(stat.type, IStreamWrapper::Stat::kTypeStream);
        EXPECT_EQ(stat.size, c.size);
        EXPECT_EQ(positionOf(*c.stream), 10);
        EXPECT_EQ(wrapper->stat(nullptr), kResultOk);
        wrapper->release();
    }
    memory->release();
}

TEST(IStreamWrapperTest, ReadsSeeksAndSizes)
{
    FMemoryStream* memory = countingStream(100);
    auto* wrapper = new IStreamWrapper(memory);
    uint8 bytes[64] = {};
    uint32 done = 0;
    uint64 position = 0;
    EXPECT_EQ(wrapper->seek(-10, IByteStream::kSeekEnd, &position), kResultOk);
    EXPECT_EQ(position, 90u);
    EXPECT_EQ(wrapper->read(bytes, 64, &done), kResultOk) << "a short read is fine";
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(bytes[0], 90);
    EXPECT_EQ(wrapper->read(bytes, 64, &done), kResultFalse) << "nothing is left";

    EXPECT_EQ(wrapper->setSize(40), kResultOk);
    IStreamWrapper::Stat stat;
    wrapper->stat(&stat);
    EXPECT_EQ(stat.size, 40u);

    Buffer block(16);
    FBufferStream buffered(&block);
    auto* plain = new IStreamWrapper(&buffered);
    EXPECT_EQ(plain->setSize(8), kNotImplemented);
    plain->release();
    wrapper->release();
    memory->release();
}

TEST(IStreamWrapperTest, CallbackReadsToTheEnd)
{
    FMemoryStream* memory = countingStream(300);
    auto* wrapper = new IStreamWrapper(memory);
    memory->release();
    std::vector<uint8> data(512, 0xEE);
    EXPECT_EQ(IStreamWrapper::readCallback(wrapper, data.data(), 200), 200u);
    EXPECT_EQ(data[199], 199);
    EXPECT_EQ(IStreamWrapper::readCallback(wrapper, data.data(), 200), 100u);
    EXPECT_EQ(data[0], 200);
    EXPECT_EQ(IStreamWrapper::readCallback(wrapper, data.data(), 200), 0u);

    auto* empty = new IStreamWrapper(nullptr);
    EXPECT_EQ(IStreamWrapper::readCallback(empty, data.data(), 1), 0u);
    empty->release();
    EXPECT_EQ(wrapper->release(), 0u);
}

TEST(IStreamWrapperTest, HoldsOneReferenceOfTheStream)
{
    FMemoryStream* memory = countingStream(1);
    auto* wrapper = new IStreamWrapper(memory);
    EXPECT_EQ(wrapper->addRef(), 2u);
    EXPECT_EQ(wrapper->release(), 1u);
    EXPECT_EQ(memory->addRef(), 3u) << "the wrapper holds one reference";
    memory->release();
    EXPECT_EQ(wrapper->release(), 0u);
    EXPECT_EQ(memory->release(), 0u) << "and gives it back exactly once";
}

TEST(IStreamWrapperTest, AnswersItsThreeIdsAndTheFixedOperations)
{
    FMemoryStream* memory = countingStream(4);
    auto* wrapper = new IStreamWrapper(memory);
    memory->release();

    for (const FUID& id : { IStreamWrapper::kUnknownId, IStreamWrapper::kSequentialStreamId,
             IStreamWrapper::kStreamId }) {
        void* object = nullptr;
        EXPECT_EQ(wrapper->queryInterface(id, &object), kResultOk);
        EXPECT_EQ(object, wrapper);
        EXPECT_EQ(wrapper->release(), 1u);
    }
    void* object = wrapper;
    EXPECT_EQ(wrapper->queryInterface(IByteStream::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);

    uint64 read = 7;
    EXPECT_EQ(wrapper->copyTo(wrapper, 4, &read, nullptr), kNotImplemented);
    EXPECT_EQ(wrapper->commit(0), kResultOk);
    EXPECT_EQ(wrapper->revert(), kResultOk);
    EXPECT_EQ(wrapper->lockRegion(0, 4, 1), kResultOk);
    EXPECT_EQ(wrapper->unlockRegion(0, 4, 1), kResultOk);
    IStreamWrapper* copy = wrapper;
    EXPECT_EQ(wrapper->clone(&copy), IStreamWrapper::kInsufficientMemory);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(positionOf(*memory), 0);
    EXPECT_EQ(wrapper->release(), 0u);
}
