/*
 * Maps window positions onto a shared source. m_position holds an absolute source offset, which
 * seek and tell translate from and to window-relative values. Reads and writes both go through
 * transfer, which places the source, clips the count to the window and then stores where the
 * source stopped.
 */
#include "base/objects/streams/FStreamProxy.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(FStreamProxy, &FStream::metaClassRecord);

FStreamProxy::FStreamProxy(FStream* source, int64 start, int64 size, int32 mode)
    : m_source(source)
    , m_start(start)
    , m_position(start)
    , m_size(size)
    , m_mode(mode)
{
    if (!m_source)
        return;
    setFileType(m_source->getFileType());
    setByteOrder(m_source->getByteOrder());
}

int64 FStreamProxy::clip(int64 count) const
{
    if (m_size <= 0)
        return count;
    // Relies on transfer having moved the source first. With start 100, size 50 and the source at
    // 140, a count of 30 becomes 10.
    return std::min(count, m_start + m_size - m_source->tell());
}

template<class Transfer>
int64 FStreamProxy::transfer(int64 count, Transfer&& move)
{
    if (!m_source)
        return -1;
    m_source->seek(m_position, FStreamer::kSeekSet);
    int64 allowed = clip(count);
    if (allowed <= 0)
        return allowed == 0 ? 0 : -1;
    int64 result = move(allowed);
    // Asked of the source, since it may have moved fewer bytes than allowed.
    m_position = m_source->tell();
    return result;
}

int64 FStreamProxy::readRaw(void* buffer, int64 size)
{
    return transfer(size, [&](int64 count) { return m_source->readRaw(buffer, count); });
}

int64 FStreamProxy::writeRaw(const void* buffer, int64 size)
{
    return transfer(size, [&](int64 count) { return m_source->writeRaw(buffer, count); });
}

int64 FStreamProxy::seek(int64 position, int32 mode)
{
    if (!m_source)
        return -1;
    int64 target = m_start;
    if (mode == FStreamer::kSeekSet)
        target = m_start + position;
    else if (mode == FStreamer::kSeekCur)
        target = m_position + position;
    else if (mode == FStreamer::kSeekEnd)
        target = m_start + m_size + position;
    // An unsized window has no end of its own, so the source finds it. That moves the source,
    // which the next transfer places again.
    if (m_size <= 0 && mode == FStreamer::kSeekEnd) {
        target = m_source->seek(position, FStreamer::kSeekEnd);
        if (target < 0)
            return -1;
    }
    target = std::max(target, m_start);
    // With start 100 and size 50, a seek to 80 gives 180, is held at 150 and answers 50.
    if (m_size > 0)
        target = std::min(target, m_start + m_size);
    m_position = target;
    return tell();
}

int64 FStreamProxy::tell()
{
    if (!m_source)
        return -1;
    return m_position - m_start;
}

void FStreamProxy::flush()
{
    if (m_source)
        m_source->flush();
}

CmObject* FStreamProxy::clone() const
{
    return new FStreamProxy(*this);
}

} // namespace Quillmark
