#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/sockets/NSocket.h"

#include <atomic>

namespace Quillmark {

class NStream;

// A listening TCP socket on one IPv4 address and port, which hands every accepted
// connection over as a stream. One thread blocks in accept while another may close the
// server to end it.
class NServer : public CmObject {
    QM_CMOBJECT_CLASS(NServer, CmObject)
public:
    static constexpr int32 kStateCreated = 0;
    static constexpr int32 kStateBinding = 1;
    static constexpr int32 kStateListening = 2;
    static constexpr int32 kStateClosed = 3;

    // Makes the blocking socket at once. bindAddress is the local address to listen on
    // (NSocket::kLoopbackAddress for this host only), by default every local address.
    explicit NServer(uint16 port = 0, int32 protocol = platform::kProtocolTcp,
        uint32 bindAddress = NSocket::kAnyAddress);
    // Copies names, port, protocol, address and state, with a socket of its own that has
    // no handle: the copy cannot listen.
    NServer(const NServer& other);
    ~NServer() override;

    [[nodiscard]] CmObject* clone() const override;

    // Binds the port and listens; true when both succeed. On failure the socket is closed.
    bool listen(int32 backlog);
    // As listen, on the first port that binds: the port given at construction up to
    // highestPort, then from lowestPort on, each port of the range once. getPort tells
    // the port taken.
    bool listenOnFreePort(int32 backlog, uint16 lowestPort, uint16 highestPort);
    // Waits for a connection; a new stream that owns it (the caller owns its reference),
    // or null when nothing was accepted or the server was closed meanwhile.
    NStream* accept();
    // Closes the socket once; a blocked accept returns null.
    void close();

    // The port the socket is bound to (stored as the server's port), or 0 when it cannot
    // be read.
    uint16 getPort();
    int32 getState() const { return m_state.load(); }
    // Looked up when still empty; empty without a name for the local address.
    String getAddressText();
    String getHostName();
    // With host-name look-ups allowed: the name of the local address and its dotted text.
    void lookUpHost();

private:
    // Binds the first free port from the server's port on, wrapping from highestPort to
    // lowestPort, then listens.
    bool bindAndListen(int32 backlog, uint16 lowestPort, uint16 highestPort);

    String m_hostName;
    String m_addressText;
    uint16 m_port;
    int32 m_protocol;
    uint32 m_bindAddress;
    NSocket m_socket;
    std::atomic<int32> m_state { kStateCreated };
};

} // namespace Quillmark
