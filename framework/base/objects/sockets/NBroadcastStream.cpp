/*
 * Moves IPv4 UDP datagrams between one port and the local network, on the socket handling
 * inherited from NStream. openBroadcast has to come first, as it creates the socket and sets the
 * port that writeRaw sends to. The mode given at construction decides which of readRaw and
 * writeRaw transfers data.
 */
#include "base/objects/sockets/NBroadcastStream.h"

#include "base/core/object/OPtr.h"

#include <algorithm>
#include <climits>

namespace Quillmark {

QM_REGISTER_CLASS(NBroadcastStream, &NStream::metaClassRecord);

NBroadcastStream::NBroadcastStream(uint16 mode)
    : m_mode(mode)
{
}

CmObject* NBroadcastStream::clone() const
{
    return new NBroadcastStream(*this);
}

bool NBroadcastStream::openBroadcast(uint16 port)
{
    m_port = port;
    OPtr<NSocket> socket = adoptRef(new NSocket);
    setSocket(socket);
    if (socket->create(platform::kAddressFamilyInet, platform::kSocketDatagram, 0) != 0)
        return false;
    if (m_mode == kSender)
        return socket->setBroadcast(true) == 0;
    if (socket->bind(port) != 0)
        return false;
    fillLocalAddress();
    return true;
}

int64 NBroadcastStream::readRaw(void* buffer, int64 size)
{
    IPtr<NSocket> socket = currentSocket();
    if (m_mode != kReceiver || !socket || !buffer || size <= 0)
        return 0;
    // Abort closes the socket, which can end this unlimited wait, so the flag is read after the
    // wait and before receiving.
    if (!socket->wait(NSocket::kWaitReadable, 0) || isAborted())
        return 0;
    uint32 address = 0;
    uint16 port = 0;
    int32 received = socket->receiveFrom(buffer, static_cast<int32>(std::min<int64>(size, INT32_MAX)), address, port);
    if (received < 0)
        return 0;
    // Successive datagrams may come from different hosts, so the peer always describes the latest
    // one.
    setPeer(address, port);
    return received;
}

int64 NBroadcastStream::writeRaw(const void* buffer, int64 size)
{
    IPtr<NSocket> socket = currentSocket();
    if (m_mode != kSender || !socket || !buffer || size < 0)
        return 0;
    return socket->sendTo(buffer, static_cast<int32>(std::min<int64>(size, INT32_MAX)), NSocket::kBroadcastAddress, m_port);
}

bool NBroadcastStream::close()
{
    return true;
}

int32 NBroadcastStream::readLine(String&)
{
    return 0;
}

} // namespace Quillmark
