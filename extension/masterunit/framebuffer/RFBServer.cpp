/*
 * Serves a panel's framebuffer on a loopback port and ties it to the tunnel thread that connects
 * there as a client. Construction runs in a fixed order: probe for a port, start the server on it,
 * then start the tunnel towards it; destruction goes the other way. The policy overrides tell the
 * tunnel from other clients by port number and give it precedence.
 */
#include "extension/masterunit/framebuffer/RFBServer.h"

#include "extension/masterunit/framebuffer/JMU_PanelLink.h"
#include "extension/masterunit/framebuffer/RFBInternalThread.h"
#include "extension/rfb/ServerConnection.h"

#include "base/objects/sockets/NSocket.h"
#include "platform/network/Socket.h"

#include <atomic>

using namespace Quillmark;

namespace JMU {

namespace {

// Read and written on the main thread (device initialization); atomic for the tests.
std::atomic<uint16> g_portCounter { RFBServer::kLowestPort };

constexpr int32 kPortRangeSize = RFBServer::kHighestPort - RFBServer::kLowestPort + 1;

uint16 nextPortOf(uint16 port)
{
    return port >= RFBServer::kHighestPort ? RFBServer::kLowestPort : uint16(port + 1);
}

bool bindsOnLoopback(uint16 port)
{
    NSocket socket;
    if (socket.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp) != 0)
        return false;
    const bool bound = socket.bind(port, NSocket::kLoopbackAddress) == 0;
    // The probe lets go of the port before answering, because the server has to bind the same one
    // itself.
    socket.close();
    return bound;
}

} // namespace

uint16 RFBServer::portCounter()
{
    return g_portCounter.load();
}

void RFBServer::setPortCounter(uint16 port)
{
    g_portCounter = port;
}

uint16 RFBServer::findFreePort()
{
    uint16 port = g_portCounter.load();
    // The search begins one above the counter, wrapping at the top: from 59000 or from 61000 the
    // first port tried is 59001, and 59000 comes last.
    if (port >= kHighestPort)
        port = kLowestPort;
    g_portCounter = port;
    port = uint16(port + 1);
    // One round over the whole range, then give up.
    for (int32 tried = 0; tried < kPortRangeSize; ++tried, port = nextPortOf(port)) {
        if (bindsOnLoopback(port)) {
            g_portCounter = port;
            return port;
        }
    }
    return 0;
}

RFBServer::RFBServer(JMU_PanelLink* link, RFB::ISourceView* source)
    : RFBServer(link, source, findFreePort())
{
}

RFBServer::RFBServer(JMU_PanelLink* link, RFB::ISourceView* source, uint16 port)
    : RFB::Server(port, source)
    , m_link(link)
{
    // Port 0 is findFreePort's failure and must not reach start().
    if (port == 0 || !start())
        return;
    m_bridgeThread = std::make_unique<RFBInternalThread>(link, getPort());
    m_bridgeThread->start();
}

RFBServer::~RFBServer()
{
    // The tunnel is a client of this server, so it ends while the server is still up.
    stopTunnel();
    stop();
}

void RFBServer::stopTunnel()
{
    if (!m_bridgeThread)
        return;
    m_bridgeThread->stop();
    m_bridgeThread->waitDone(kTunnelStopWaitMs);
    m_bridgeThread.reset();
}

bool RFBServer::isTunnel(RFB::ServerConnection* connection) const
{
    const uint16 tunnelPort = m_link ? m_link->streamLocalPort() : 0;
    // The peer port the server sees is the local port of the tunnel's socket; 0 means no stream
    // and matches no connection.
    return tunnelPort != 0 && connection && connection->getPeerPort() == tunnelPort;
}

bool RFBServer::disconnectOthers(RFB::ServerConnection* connection)
{
    const uint16 tunnelPort = m_link ? m_link->streamLocalPort() : 0;
    // Answers true without dropping anyone; the base class decides when the tunnel itself asks or
    // there is no stream.
    if (tunnelPort != 0 && !isTunnel(connection))
        return true;
    return RFB::Server::disconnectOthers(connection);
}

bool RFBServer::limitsInput(RFB::ServerConnection* connection)
{
    return !isTunnel(connection);
}

} // namespace JMU
