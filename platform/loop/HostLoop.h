#pragma once

namespace platform {

// The run loop of a host that an EventLoop attaches to: it watches descriptors on the
// host's main thread and calls back when one is ready. The side of the host that owns the
// loop implements it; its calls are made on that thread only.
class HostLoop {
public:
    using Callback = void (*)(void* context);

    // Calls callback with context whenever fd is readable, at its end or on its error, or
    // with priority whenever it signals priority data (POLLPRI). One registration per fd
    // and context; false when the host refuses it.
    virtual bool addDescriptor(int fd, bool priority, Callback callback, void* context) = 0;
    // Ends the registration: its callback is not called again, not even later in the pass
    // that is running now.
    virtual void removeDescriptor(int fd, void* context) = 0;
    // The loop took back its last registration: it detached, or it ended.
    virtual void loopDetached() = 0;

protected:
    ~HostLoop() = default;
};

} // namespace platform
