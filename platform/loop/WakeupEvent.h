#pragma once

namespace platform {

// A descriptor that becomes readable when signalled from any thread, so that a wait over
// descriptors can be ended; cleared by the thread that waits.
class WakeupEvent {
public:
    WakeupEvent();
    ~WakeupEvent();

    WakeupEvent(const WakeupEvent&) = delete;
    WakeupEvent& operator=(const WakeupEvent&) = delete;

    // -1 when the system refused the descriptor.
    int descriptor() const { return m_descriptor; }
    void signal();
    void clear();

private:
    int m_descriptor { -1 };
};

} // namespace platform
