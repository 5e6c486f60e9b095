#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostRunLoop.h"
#include "platform/loop/HostLoop.h"

namespace platform {
class EventLoop;
}

namespace Quillmark {

// The module's main-thread event loop attached to the host's run loop: the framework's
// timers (the 10 ms idle tick among them), its descriptors and the work posted to that loop
// are then served by the host's main thread. A module attaches when the host starts its
// service and detaches before it is unloaded, so that no callback reaches a module that is
// gone; the module's unloading detaches what is still attached.
class HostRunLoopAttachment final : public platform::HostLoop {
public:
    // Attaches the calling thread's event loop to the run loop that the host context
    // answers (by itself or through its service directory). True when attached, also when
    // it was already; false, with the reason written to the debugging output, when the host
    // offers no run loop or refuses a registration.
    static bool attach(FUnknown* hostContext);
    // Takes every registration back and lets the host's run loop go; nothing when not
    // attached.
    static void detach();
    static bool isAttached();

    HostRunLoopAttachment() = default;
    ~HostRunLoopAttachment();
    HostRunLoopAttachment(const HostRunLoopAttachment&) = delete;
    HostRunLoopAttachment& operator=(const HostRunLoopAttachment&) = delete;

    bool addDescriptor(int fd, bool priority, Callback callback, void* context) override;
    void removeDescriptor(int fd, void* context) override;
    void loopDetached() override;

private:
    static HostRunLoopAttachment& module();
    bool attachTo(OPtr<IHostRunLoop> runLoop);

    OPtr<IHostRunLoop> m_runLoop;
    platform::EventLoop* m_loop { nullptr };
};

} // namespace Quillmark
