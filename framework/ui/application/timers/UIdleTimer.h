#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmContainer;
class FMessage;

// A one-shot delayed delivery on the main thread: once its delay has passed, the
// controller's idle pass hands the message to the target, and the timer disappears. Its
// creator's reference stays with it until then; releasing that one reference before the
// delivery cancels it, and the next idle pass frees the timer without delivering.
//
// Deadlines are ticks of the idle pass's clock on the 31-bit circle of TimerTicks, so a
// delay keeps its meaning across the wrap of the tick count.
class UIdleTimer : public CmObject {
public:
    // Registers with the controller's idle pass (a controller must exist) and, when an
    // owner is given, adds itself to it. A delay of 0 delivers on the next pass, never here.
    UIdleTimer(CmObject* target, int32 milliseconds, OPtr<FMessage> message, CmContainer* owner = nullptr);
    UIdleTimer(const UIdleTimer&) = delete;
    UIdleTimer& operator=(const UIdleTimer&) = delete;
    ~UIdleTimer() override;

    // Handles "Idle": delivers once the deadline is reached, then lets go of itself.
    int32 handleMessage(FMessage& message) override;
    // Delivers now, whatever the deadline, and lets go of itself.
    void fireNow();
    // The last reference of a pending timer cancels it; the next idle pass frees it.
    uint32 release() override;

    bool isPending() const { return !m_done && !m_fired; }
    uint32 getDeadline() const { return m_deadline; }

private:
    void finish();

    OPtr<FMessage> m_message;
    uint32 m_deadline;
    CmObject* m_target;
    FLock m_lock { "UIdleTimer" };
    // Delivered or cancelled.
    bool m_fired = false;
    // Gone from the idle pass and the owner; only its last reference keeps it.
    bool m_done = false;
    CmContainer* m_owner;
};

} // namespace Quillmark
