#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/core/thread/FEvent.h"
#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"
#include "base/objects/sockets/NStream.h"

#include <atomic>
#include <deque>
#include <string>

namespace Quillmark {

class NMessenger;

// The LAN messenger's one sender ("Important Message"): takes the queued messages in
// order and writes each on a connection of its own to its peer; a peer that cannot be
// connected is removed from the messenger. The queue holds at most
// NMessenger::kMaxQueuedMessages; stop drops what is queued and aborts the connection
// being written.
class NMessageSenderThread : public FThread {
public:
    explicit NMessageSenderThread(NMessenger& messenger);
    uint32 run() override;
    void stop() override;

    // False when the queue is full or the thread stops.
    bool enqueue(const String& host, uint16 port, std::string bytes);

private:
    struct Job {
        String host;
        uint16 port = 0;
        std::string bytes;
    };

    void deliver(const Job& job);

    NMessenger& m_messenger;
    std::atomic<bool> m_stopping { false };
    FEvent m_queued { "NMessageSenderThread" };
    FLock m_lock { "FLock" };
    std::deque<Job> m_jobs;
    IPtr<NStream> m_connection;
};

} // namespace Quillmark
