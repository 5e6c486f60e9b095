/*
 * Adapts a framework byte stream to a reference-counted stream interface with unsigned 32-bit
 * sizes, and offers a C read callback on top of it. Reading, writing and seeking reduce the
 * stream's answer to kResultOk or kResultFalse and fill the caller's outputs only on success. Size
 * requests go through IStreamSize where the stream has it. As release deletes the wrapper, it must
 * be created with new.
 */
#include "base/objects/streams/IStreamWrapper.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/IStreamSize.h"

#include <algorithm>
#include <limits>

namespace Quillmark {

namespace {

// The byte stream counts in int32, so a size of 0x80000000 would turn negative in the cast without
// this cap.
constexpr uint32 kMaxChunk = std::numeric_limits<int32>::max();

} // namespace

IStreamWrapper::IStreamWrapper(IByteStream* stream)
    : m_stream(stream)
{
}

uint32 IStreamWrapper::release()
{
    // The count is kept in a local because the member is gone once the wrapper is deleted.
    uint32 left = --m_refCount;
    if (left == 0)
        delete this;
    return left;
}

tresult IStreamWrapper::queryInterface(const FUID& iid, void** object)
{
    if (iid == kUnknownId || iid == kSequentialStreamId || iid == kStreamId) {
        addRef();
        *object = this;
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

tresult IStreamWrapper::read(void* data, uint32 size, uint32* done)
{
    int32 count = 0;
    if (!m_stream || m_stream->read(data, static_cast<int32>(std::min(size, kMaxChunk)), &count) != kResultOk)
        return kResultFalse;
    if (done)
        *done = static_cast<uint32>(count);
    return kResultOk;
}

tresult IStreamWrapper::write(const void* data, uint32 size, uint32* done)
{
    int32 count = 0;
    if (!m_stream || m_stream->write(data, static_cast<int32>(std::min(size, kMaxChunk)), &count) != kResultOk)
        return kResultFalse;
    if (done)
        *done = static_cast<uint32>(count);
    return kResultOk;
}

tresult IStreamWrapper::seek(int64 distance, int32 origin, uint64* position)
{
    int64 reached = 0;
    if (!m_stream || m_stream->seek(distance, origin, &reached) != kResultOk)
        return kResultFalse;
    if (position)
        *position = static_cast<uint64>(reached);
    return kResultOk;
}

tresult IStreamWrapper::setSize(uint64 size)
{
    OPtr<IStreamSize> sized = m_stream ? adoptRef(queryInterfaceOf<IStreamSize>(m_stream)) : nullptr;
    if (!sized)
        return kNotImplemented;
    return sized->setStreamSize(static_cast<int64>(size)) == kResultOk ? kResultOk : kResultFalse;
}

tresult IStreamWrapper::stat(Stat* stat)
{
    if (!stat)
        return kResultOk;
    *stat = Stat {};
    stat->type = Stat::kTypeStream;
    if (!m_stream)
        return kResultOk;
    if (OPtr<IStreamSize> sized = adoptRef(queryInterfaceOf<IStreamSize>(m_stream))) {
        stat->size = static_cast<uint64>(sized->getStreamSize());
        return kResultOk;
    }
    // Without IStreamSize the end position serves as the size. The old position is saved first and
    // set again afterwards, so a reader in mid-stream goes on where it was. If the end cannot be
    // reached, size stays 0 and the answer is still kResultOk.
    int64 saved = 0;
    int64 end = 0;
    m_stream->tell(&saved);
    if (m_stream->seek(0, IByteStream::kSeekEnd, &end) == kResultOk)
        stat->size = static_cast<uint64>(end);
    m_stream->seek(saved, IByteStream::kSeekSet, nullptr);
    return kResultOk;
}

tresult IStreamWrapper::copyTo(IStreamWrapper*, uint64, uint64*, uint64*)
{
    return kNotImplemented;
}

tresult IStreamWrapper::commit(uint32)
{
    return kResultOk;
}

tresult IStreamWrapper::revert()
{
    return kResultOk;
}

tresult IStreamWrapper::lockRegion(uint64, uint64, uint32)
{
    return kResultOk;
}

tresult IStreamWrapper::unlockRegion(uint64, uint64, uint32)
{
    return kResultOk;
}

tresult IStreamWrapper::clone(IStreamWrapper** copy)
{
    if (copy)
        *copy = nullptr;
    return kInsufficientMemory;
}

size_t IStreamWrapper::readCallback(void* wrapper, void* data, size_t size)
{
    auto* self = static_cast<IStreamWrapper*>(wrapper);
    auto* target = static_cast<uint8*>(data);
    size_t total = 0;
    // Short reads are joined: for a size of 10, reads of 4, 4 and 0 bytes give 8. A total below
    // size thus means the end or a failure, which the caller cannot tell apart.
    while (total < size) {
        uint32 count = 0;
        uint32 wanted = static_cast<uint32>(std::min<size_t>(size - total, kMaxChunk));
        // A successful read of 0 bytes must end the loop too, or it would never finish.
        if (self->read(target + total, wanted, &count) != kResultOk || count == 0)
            break;
        total += count;
    }
    return total;
}

} // namespace Quillmark
