#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"

#include <atomic>

namespace Quillmark {

class NMessenger;

// The LAN messenger's TCP receiver ("Network Message Receiver"): listens on the message
// port (reusing its address, so that a restart need not wait for the connections of the
// last run to close) and reads one message per connection, one connection at a time, each within the
// messenger's connection time limit. The receiver's name is read first and must accept
// messages from the network before the rest is read. stop closes the listening socket and
// the connection being read, which ends the thread soon after.
class NMessageReceiverThread : public FThread {
public:
    // The thread's result after listening, and when listening failed.
    static constexpr uint32 kListened = 4321;
    static constexpr uint32 kListenFailed = uint32(-1);
    static constexpr int32 kReceiveChunk = 4096;

    NMessageReceiverThread(NMessenger& messenger, uint16 port);
    uint32 run() override;
    void stop() override;

private:
    void handleConnection(NStream& connection);

    NMessenger& m_messenger;
    uint16 m_port;
    std::atomic<bool> m_stopping { false };
    FLock m_lock { "FLock" };
    IPtr<NSocket> m_listener;
    IPtr<NStream> m_connection;
};

} // namespace Quillmark
