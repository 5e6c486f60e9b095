/*
 * Forwards framework stream calls to a byte stream held by reference, narrowing 64-bit sizes to
 * its 32-bit counts. The transfer and position routines preset their result to -1 and answer
 * whatever the byte stream stored there, without looking at its result code.
 */
#include "base/objects/streams/IStreamProxy.h"

#include <algorithm>
#include <limits>

namespace Quillmark {

namespace {

// A negative size becomes 0 and one above 2147483647 becomes that limit, so a larger request moves
// only part and the caller must go by the count.
int32 clampCount(int64 size)
{
    return static_cast<int32>(std::clamp<int64>(size, 0, std::numeric_limits<int32>::max()));
}

} // namespace

IStreamProxy::IStreamProxy(IByteStream* stream)
    : m_stream(stream)
{
}

IStreamProxy::IStreamProxy(const IStreamProxy& other)
    : FStream(other)
    , m_stream(other.m_stream)
{
}

IStreamProxy::~IStreamProxy() = default;

tresult IStreamProxy::queryInterface(const FUID& iid, void** obj)
{
    if (FStream::queryInterface(iid, obj) == kResultOk)
        return kResultOk;
    if (!m_stream)
        return kNoInterface;
    return m_stream->queryInterface(iid, obj);
}

int64 IStreamProxy::readRaw(void* buffer, int64 size)
{
    int32 count = -1;
    if (m_stream)
        m_stream->read(buffer, clampCount(size), &count);
    return count;
}

int64 IStreamProxy::writeRaw(const void* buffer, int64 size)
{
    int32 count = -1;
    if (m_stream)
        m_stream->write(buffer, clampCount(size), &count);
    return count;
}

int64 IStreamProxy::seek(int64 position, int32 mode)
{
    if (mode != FStreamer::kSeekCur && mode != FStreamer::kSeekEnd)
        mode = FStreamer::kSeekSet;
    int64 result = -1;
    if (m_stream)
        m_stream->seek(position, mode, &result);
    return result;
}

int64 IStreamProxy::tell()
{
    int64 position = -1;
    if (m_stream)
        m_stream->tell(&position);
    return position;
}

CmObject* IStreamProxy::clone() const
{
    // The position lives in the shared byte stream, so seeking in the clone moves this proxy too.
    return new IStreamProxy(*this);
}

} // namespace Quillmark
