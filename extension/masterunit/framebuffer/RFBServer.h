#pragma once

#include "extension/rfb/Server.h"

#include <memory>

namespace Quillmark::RFB {
class ISourceView;
}

namespace JMU {

class JMU_PanelLink;
class RFBInternalThread;

// The framebuffer server of one master unit's panel with its tunnel: the framework's server
// on the next free port of 59001 to 61000 (then 59000 on) of 127.0.0.1, and the tunnel
// thread that is its one local client and carries its bytes to the unit. Made and destroyed
// by the device on the main thread; the port counter is the process's and moves on with
// every server, so a restarted panel takes the next port.
//
// While the tunnel holds its connection, another local client that asks for the server to
// itself is served as a shared one: it cannot take the panel from the unit.
class RFBServer final : public Quillmark::RFB::Server {
public:
    static constexpr Quillmark::uint16 kLowestPort = 59000;
    static constexpr Quillmark::uint16 kHighestPort = 61000;
    // How long stopping waits for the tunnel thread.
    static constexpr Quillmark::int32 kTunnelStopWaitMs = 10000;

    // Finds a port, starts the server on it for source and then the tunnel for link; when
    // no port binds or the server does not start there is no tunnel (hasTunnel false).
    RFBServer(JMU_PanelLink* link, Quillmark::RFB::ISourceView* source);
    // Stops the tunnel, then the server.
    ~RFBServer() override;

    bool hasTunnel() const { return m_bridgeThread != nullptr; }
    RFBInternalThread* tunnel() const { return m_bridgeThread.get(); }
    // Closes the tunnel's connection, waits up to kTunnelStopWaitMs for it to end and
    // deletes it; nothing without one.
    void stopTunnel();

    // Refuses to drop the tunnel's connection for a newcomer; see the class comment.
    bool disconnectOthers(Quillmark::RFB::ServerConnection* connection) override;
    // The tunnel's connection carries the unit's own input and that of every viewer of its
    // relay, each a client of the unit's: it keeps to no one client's pace, and is never
    // dropped for its input's rate.
    bool limitsInput(Quillmark::RFB::ServerConnection* connection) override;

    // The port counter: the last port handed out (kLowestPort before the first server).
    static Quillmark::uint16 portCounter();
    static void setPortCounter(Quillmark::uint16 port);
    // The next free port after the counter on 127.0.0.1, stored in the counter; 0, with the
    // counter unchanged, when none of the range binds.
    static Quillmark::uint16 findFreePort();

private:
    RFBServer(JMU_PanelLink* link, Quillmark::RFB::ISourceView* source, Quillmark::uint16 port);
    // Whether the connection is the tunnel's, the link's connection from its local port.
    bool isTunnel(Quillmark::RFB::ServerConnection* connection) const;

    JMU_PanelLink* m_link;
    std::unique_ptr<RFBInternalThread> m_bridgeThread;
};

} // namespace JMU
