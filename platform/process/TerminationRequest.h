#pragma once

#include "platform/loop/EventLoop.h"

#include <functional>
#include <memory>

namespace platform {

// The request to end the process that the session sends when the user logs out (SIGTERM),
// turned into a call on the event loop of the thread that made the watch. While a watch
// exists the signal does not end the process by itself; the receiver decides. One watch
// exists at a time.
class TerminationRequestWatch {
public:
    using Receiver = std::function<void()>;

    // Null when another watch exists or the signal cannot be caught.
    static std::unique_ptr<TerminationRequestWatch> start(Receiver receiver);
    TerminationRequestWatch(const TerminationRequestWatch&) = delete;
    TerminationRequestWatch& operator=(const TerminationRequestWatch&) = delete;
    // The signal ends the process again.
    ~TerminationRequestWatch();

private:
    TerminationRequestWatch(int readEnd, Receiver receiver);
    void drain();

    int m_readEnd;
    EventLoop& m_loop;
    EventLoop::SourceId m_source = 0;
    Receiver m_receiver;
};

} // namespace platform
