#include "extension/masterunit/framebuffer/JMU_PanelLink.h"

#include "base/core/thread/FLockGuard.h"
#include "base/objects/sockets/NStream.h"

using namespace Quillmark;

namespace JMU {

JMU_PanelLink::JMU_PanelLink(KIV_Device* device)
    : m_device(device)
{
}

tresult JMU_PanelLink::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IByteStream>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult JMU_PanelLink::read(void*, int32, int32* numBytesRead)
{
    if (numBytesRead)
        *numBytesRead = 0;
    return kResultFalse;
}

tresult JMU_PanelLink::write(const void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten)
        *numBytesWritten = 0;
    if (!buffer || numBytes <= 0)
        return kResultFalse;
    FLockGuard guard(&m_writerLock);
    if (!m_stream)
        return kResultFalse;
    const int64 written = m_stream->writeRaw(buffer, numBytes);
    if (numBytesWritten)
        *numBytesWritten = int32(written > 0 ? written : 0);
    return written == numBytes ? kResultOk : kResultFalse;
}

tresult JMU_PanelLink::seek(int64, int32, int64* result)
{
    if (result)
        *result = 0;
    return kNotImplemented;
}

tresult JMU_PanelLink::tell(int64* position)
{
    if (!position)
        return kInvalidArgument;
    *position = 0;
    return kNotImplemented;
}

void JMU_PanelLink::setStream(NStream* stream)
{
    FLockGuard guard(&m_writerLock);
    m_stream = stream;
}

bool JMU_PanelLink::hasStream()
{
    FLockGuard guard(&m_writerLock);
    return m_stream != nullptr;
}

uint16 JMU_PanelLink::streamLocalPort()
{
    FLockGuard guard(&m_writerLock);
    return m_stream ? m_stream->getLocalPort() : 0;
}

void JMU_PanelLink::closeStream()
{
    IPtr<NStream> stream;
    {
        FLockGuard guard(&m_writerLock);
        stream = m_stream;
    }
    // Outside the lock: a writer blocked in a full socket would hold it.
    if (stream)
        stream->abort();
}

} // namespace JMU
