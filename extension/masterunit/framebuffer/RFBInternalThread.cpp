#include "extension/masterunit/framebuffer/RFBInternalThread.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/encode/KIV_EncodeRFBProtocolData.h"
#include "extension/masterunit/framebuffer/JMU_PanelLink.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "platform/network/Socket.h"
#include "platform/system/DebugOutput.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Quillmark;

namespace JMU {

namespace {

// The server listens on the loopback interface only; the name resolves to its IPv4 address.
constexpr const char8* kServerHost = "localhost";

} // namespace

RFBInternalThread::RFBInternalThread(JMU_PanelLink* link, uint16 port)
    : FThread("RFB Internal")
    , m_link(link)
    , m_port(port)
{
}

RFBInternalThread::~RFBInternalThread()
{
    if (m_link)
        m_link->setStream(nullptr);
    FLockGuard guard(&m_streamLock);
    if (m_stream)
        m_stream->close();
    m_stream = nullptr;
}

int32 RFBInternalThread::chunkSize(int32 receiveBufferSize)
{
    return std::clamp(receiveBufferSize, kMinChunk, kMaxChunk);
}

void RFBInternalThread::stop()
{
    m_stopping = true;
    FLockGuard guard(&m_streamLock);
    if (m_stream)
        m_stream->abort();
}

uint32 RFBInternalThread::run()
{
    if (!m_link)
        return 0;
    IPtr<NStream> stream = adoptRef(new NStream);
    {
        // Opened under the lock, so that stop closes a socket that is made: the connection
        // to the loopback interface is made or refused at once.
        FLockGuard guard(&m_streamLock);
        if (m_stopping)
            return 0;
        m_stream = stream;
        // A stream that did not connect fails its first read below.
        stream->open(kServerHost, m_port, platform::kProtocolTcp);
    }
    NSocket* socket = stream->getSocket();
    if (!socket || m_stopping)
        return 0;
    socket->setSendBufferSize(kSendBufferBytes);
    m_link->setStream(stream.get());
    std::vector<uint8> buffer(size_t(chunkSize(socket->getReceiveBufferSize())));
    for (;;) {
        const int32 received = socket->receive(buffer.data(), int32(buffer.size()));
        // A failure, or the server closed its side: nothing more comes.
        if (received <= 0) {
            sayEnded(received == 0 ? "the framebuffer server closed the connection" : "a read failed");
            break;
        }
        sendToUnit(buffer.data(), received);
    }
    return 0;
}

void RFBInternalThread::sayEnded(const char* why) const
{
    // A tunnel stopped with its device ends as it should.
    if (m_stopping)
        return;
    char line[200];
    std::snprintf(line, sizeof line,
        "deskbridge: link ended: the master unit's panel tunnel from port %u: %s; the unit's panel gets nothing more\n",
        unsigned(m_port), why);
    platform::debugOutput(line);
}

void RFBInternalThread::sendToUnit(const uint8* bytes, int32 count)
{
    KIV_Device* device = m_link->device();
    if (!device)
        return;
    KIV_EncodeRFBProtocolData item(bytes, uint32(count));
    item.send(device->communication(), device->deviceId(), m_link->viaMonitorSession() ? 1 : 0);
}

} // namespace JMU
