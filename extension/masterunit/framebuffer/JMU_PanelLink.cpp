/*
 * Puts a single lock in front of a replaceable stream, so that writers on different threads take
 * turns and a change of stream waits for the write in progress. A write either goes through whole
 * or ends the connection. Reading and positioning are refused, since only the writing side of the
 * stream interface is used.
 */
#include "extension/masterunit/framebuffer/JMU_PanelLink.h"

#include "base/core/thread/FLockGuard.h"
#include "base/objects/sockets/NStream.h"
#include "platform/system/DebugOutput.h"

#include <algorithm>
#include <cstdio>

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
    // Cleared first, so that each early return reports 0 bytes.
    if (numBytesWritten)
        *numBytesWritten = 0;
    if (!buffer || numBytes <= 0)
        return kResultFalse;
    FLockGuard guard(&m_writerLock);
    // An aborted stream stays in m_stream until setStream replaces it, so its state is checked as
    // well as the pointer.
    if (!m_stream || m_stream->getState() == NStream::kStateAborted)
        return kResultFalse;
    // A negative result counts as 0 bytes. For an item of 100 bytes, results of -1 and 60 both
    // differ from 100 and end the connection, and the caller is told 0 or 60 along with
    // kResultFalse.
    const int64 written = std::max<int64>(m_stream->writeRaw(buffer, numBytes), 0);
    if (numBytesWritten)
        *numBytesWritten = int32(written);
    if (written == numBytes)
        return kResultOk;
    endCutConnection(written, numBytes);
    return kResultFalse;
}

void JMU_PanelLink::endCutConnection(int64 written, int32 numBytes)
{
    // The server would read the next item from the middle of this one: the connection ends,
    // which ends the tunnel, and nothing more goes into it.
    char line[160];
    std::snprintf(line, sizeof line,
        "deskbridge: link ended: the framebuffer server took %lld of the %d bytes of the unit's item; the panel's "
        "tunnel ends\n",
        static_cast<long long>(written), static_cast<int>(numBytes));
    platform::debugOutput(line);
    // The lock is already held by write, so no other writer gets in between the short write and
    // the abort.
    m_stream->abort();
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
    // The answer holds only for the moment of the call, as another thread may set or clear the
    // stream right after the lock is released.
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
    // This reference keeps the stream alive after the lock is released, even if setStream clears
    // the link's own before the abort.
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
