#pragma once

#include "extension/rfb/ComparingTracker.h"
#include "extension/rfb/IServer.h"
#include "extension/rfb/ISourceViewHandler.h"
#include "extension/rfb/URegion.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Quillmark {
class NServer;
class NStream;
} // namespace Quillmark

namespace Quillmark::RFB {

class ISourceView;
class LoopThread;
class ServerConnection;

// A framebuffer server (RFC 6143, security None) of one source view on one TCP port of
// the loopback interface: an accept thread ("RFB Server Thread") makes a connection of
// each client, the first client that passes security makes the source view active and the
// last one to leave inactive, and the changes the source view reports go to every client
// on its request or in the source view's update. Of a rectangle the source view reports
// redrawn, only the blocks whose pixels differ from the picture the clients were told of
// go out (ComparingTracker, one for all the clients). At most getMaxConnections clients are
// served; the accept thread closes the next at once, and backs off when accept fails.
//
// Lock order: the connection-list lock, then a connection's locks, then the source
// view's framebuffer lock; the dirty-region lock is taken alone. The framebuffer lock
// guards the tracker: the source view reports a redrawn rectangle with it held.
class Server : public CmObject, public IServer, public ISourceViewHandler {
    QM_CLASS(RFB::Server, CmObject)
public:
    // How long stop waits for the accept and receive threads.
    static constexpr int32 kStopWaitMs = 10000;
    static constexpr int32 kBacklog = 20;
    // The clients served at once by default: the master unit's tunnel and a viewer or two.
    static constexpr int32 kDefaultMaxConnections = 4;
    // How long the accept thread waits after a failed accept (descriptors or buffers used
    // up) before it asks again.
    static constexpr int32 kAcceptBackOffMs = 100;
    // The system's receive buffer of a client's socket: what a client sends ahead of the
    // server's reading waits on its own side, so that a request after a flood of input is
    // read soon after it is sent.
    static constexpr int32 kReceiveBufferBytes = 32768;

    // Listens on port once started; source outlives the server.
    Server(int32 port, ISourceView* source);
    ~Server() override;

    // Listens and starts the accept thread; false when started already or listening fails.
    bool start();
    // Removes every connection, then ends the accept thread; false when it was not started.
    bool stop();
    // At least one; a client accepted while that many are served is closed at once.
    void setMaxConnections(int32 count);
    int32 getMaxConnections() const { return m_maxConnections.load(); }
    // Serves a socket stream that is connected already, whatever the limit.
    void addConnection(NStream* stream);
    int32 getConnectionCount();
    // The port listened on; 0 before start.
    uint16 getPort();
    int32 getActiveClientCount() const { return m_activeClients.load(); }

    // IServer
    bool getDesktopName(String& name) override;
    ISourceView* getSource() override { return m_source; }
    bool setClientActive(bool active) override;
    bool flushDirtyRegion() override;
    bool removeConnection(ServerConnection* connection) override;
    bool disconnectOthers(ServerConnection* connection) override;
    // Every client's: true.
    bool limitsInput(ServerConnection* connection) override;

    // ISourceViewHandler
    // Compares the rectangle with the tracker's picture; what differs joins the dirty region.
    void invalidate(const Rect& rect) override;
    void update() override;

private:
    void acceptLoop();
    void backOff();
    void removeAll();

    OPtr<NServer> m_listener;
    ISourceView* m_source;
    std::atomic<int32> m_activeClients { 0 };
    std::atomic<int32> m_receivers { 0 };
    std::atomic<bool> m_stopping { false };
    std::atomic<int32> m_maxConnections { kDefaultMaxConnections };
    URegion m_dirty;
    ComparingTracker m_tracker;
    std::vector<IPtr<ServerConnection>> m_connections;
    std::unique_ptr<LoopThread> m_acceptThread;
    FLock m_connectionsLock { "framebuffer connections" };
    FLock m_dirtyLock { "framebuffer dirty region" };
};

} // namespace Quillmark::RFB
