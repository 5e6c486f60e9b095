#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"
#include "base/objects/sockets/NBroadcastStream.h"

#include <atomic>

namespace Quillmark {

class NMessenger;

// The LAN messenger's announcement receiver ("Network Broadcast Receiver"): binds the
// announcement port, then says hello, hands every datagram of at most NLanCodec::kDatagramSize
// bytes to the messenger (longer ones are dropped) and says bye when it is stopped. Neither
// is said when the message port did not listen.
class NBroadcastReceiverThread : public FThread {
public:
    static constexpr uint32 kDone = 4321;
    static constexpr uint32 kOpenFailed = uint32(-1);

    NBroadcastReceiverThread(NMessenger& messenger, uint16 port);
    uint32 run() override;
    void stop() override;
    // True once the announcement port is bound.
    bool isReceiving() const { return m_receiving.load(); }

private:
    // Broadcasts this host's hello or bye when the message port listens.
    void announce(bool hello);

    NMessenger& m_messenger;
    uint16 m_port;
    std::atomic<bool> m_stopping { false };
    std::atomic<bool> m_receiving { false };
    FLock m_lock { "FLock" };
    IPtr<NBroadcastStream> m_stream;
};

} // namespace Quillmark
