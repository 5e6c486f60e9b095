#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"

#include <atomic>
#include <string>

namespace platform {
class Socket;
}

namespace PRAM {

// The sender of one SCP connection: it hands everything queued to one send call on the
// socket, so that lines queued close together travel together, and waits at most
// kIdleMilliseconds for more (a queued line wakes it at once). A send that takes fewer
// bytes than it was given ends the thread with failed() true. queue is called from any
// thread; the socket outlives the thread, whose owner stops it and waits for it.
class PRAM_SCPSenderThread final : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kIdleMilliseconds = 10;

    PRAM_SCPSenderThread(const Quillmark::char8* name, platform::Socket& socket);

    Quillmark::uint32 run() override;
    void stop() override;
    void queue(const std::string& bytes);
    bool failed() const { return m_failed.load(); }

private:
    platform::Socket& m_socket;
    std::atomic<bool> m_stopRequested { false };
    std::atomic<bool> m_failed { false };
    Quillmark::FLock m_lock { "FLock" };
    std::string m_sendQueue;
    Quillmark::FEvent m_wake;
};

} // namespace PRAM
