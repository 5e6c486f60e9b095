#pragma once

#include "platform/system/SystemError.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class WakeupEvent;

// Follows the system's changes of network interfaces and of their IPv6 addresses on a
// thread of its own, reading the kernel's route notices, and calls the callback on that
// thread once for every batch of notices (and once at the start when asked). Destroying
// the watch ends the thread and waits for a callback that runs.
class InterfaceChangeWatch {
public:
    using Callback = std::function<void()>;

    // The error when the route socket or the thread cannot be made.
    static ErrorOr<std::unique_ptr<InterfaceChangeWatch>> start(Callback callback, bool initialNotification);
    ~InterfaceChangeWatch();

    InterfaceChangeWatch(const InterfaceChangeWatch&) = delete;
    InterfaceChangeWatch& operator=(const InterfaceChangeWatch&) = delete;

private:
    InterfaceChangeWatch(int socket, Callback callback);
    void run(bool initialNotification);
    // Reads every pending notice; false when the socket failed.
    bool drainNotices();

    int m_socket;
    Callback m_callback;
    std::unique_ptr<WakeupEvent> m_stop;
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
};

} // namespace platform
