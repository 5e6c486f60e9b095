#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostRunLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hostsim {

// The host's run loop: one wait over the descriptors that modules register, and periodic
// timers by the host's clock, all served on the thread that runs it, the host's main
// thread. A callback may register and unregister (its own entry too) and run a nested pass.
class HostRunLoop final : public Quillmark::FObject, public Quillmark::IHostRunLoop {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Milliseconds since an arbitrary start; never goes back.
    using Clock = std::function<std::int64_t()>;

    // Without a clock the system's monotonic clock serves.
    explicit HostRunLoop(Clock clock = nullptr);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::tresult registerDescriptor(
        Quillmark::int32 descriptor, Quillmark::int32 events, Callback callback, void* context) override;
    Quillmark::tresult unregisterDescriptor(Quillmark::int32 descriptor, void* context) override;
    Quillmark::tresult addTimer(Quillmark::int32 milliseconds, Callback callback, void* context) override;
    Quillmark::tresult removeTimer(Callback callback, void* context) override;

    // Waits up to the time (negative: without limit) until a descriptor is ready or a timer
    // is due, then serves every ready descriptor and every due timer once. Returns at once
    // when it would wait without limit for nothing.
    void runOnce(Quillmark::int32 milliseconds);

    Quillmark::int32 countDescriptors() const { return static_cast<Quillmark::int32>(m_descriptors.size()); }
    Quillmark::int32 countTimers() const { return static_cast<Quillmark::int32>(m_timers.size()); }

private:
    struct Entry {
        Callback callback;
        void* context;
        bool active = true;
    };
    struct Descriptor : Entry {
        Quillmark::int32 descriptor;
        Quillmark::int32 events;
    };
    struct Timer : Entry {
        Quillmark::int32 period;
        std::int64_t due;
    };

    // How long a pass may wait for the next due timer, within the time asked.
    Quillmark::int32 waitTime(Quillmark::int32 milliseconds) const;
    void serveDescriptors(Quillmark::int32 milliseconds);
    void serveTimers();

    Clock m_clock;
    // Held by a running pass as well, which skips an entry removed meanwhile.
    std::vector<std::shared_ptr<Descriptor>> m_descriptors;
    std::vector<std::shared_ptr<Timer>> m_timers;
};

} // namespace hostsim
