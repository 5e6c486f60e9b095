#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/masterunit/keys/TimerThread.h"

#include <memory>

namespace JMU {

class JMU_Device;

// The base of the master unit's timed keys (area 13): a press runs the key's command once and
// wakes its repeat thread, whose ticks (posted to the main thread as "Timer") run the press
// again while the key is held; a release pauses the thread. A modal dialog that opens, or the
// unit that goes away, releases a held key. The thread lives from construction to
// destruction, which joins it. TimerBtn itself has no command; a subclass gives one. Main
// thread only, but for postTick.
class TimerBtn : public Jmu_Btn {
    QM_CLASS(TimerBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;

    // unit outlives the key; periodMs is the repeat thread's period.
    TimerBtn(JMU_Device* unit, Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 red, Quillmark::int32 periodMs = TimerThread::kPeriodMs);
    // Stops the repeat thread and waits for it.
    ~TimerBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // A "Timer" while held presses again; nothing else is handled.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void enterModalMode() override;
    // Called on the repeat thread: posts the tick to the main thread.
    void postTick();

    bool isPressed() const { return m_pressed; }

protected:
    // A timed key with the command name of category.
    TimerBtn(JMU_Device* unit, Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 red, const Quillmark::char8* category, const Quillmark::char8* name,
        Quillmark::int32 periodMs = TimerThread::kPeriodMs);

    TimerThread& repeatThread() { return *m_repeatThread; }

private:
    JMU_Device* m_unit;
    bool m_pressed { false };
    std::unique_ptr<TimerThread> m_repeatThread;
};

} // namespace JMU
