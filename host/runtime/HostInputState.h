#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostInputState.h"
#include "base/runtime/idle/IIdleClock.h"

namespace hostsim {

// The mouse buttons and the clock of the host's main thread as the modules read them: both
// set by a test or a script, the clock the system's unless one is given.
class HostInputState final : public Quillmark::FObject, public Quillmark::IHostInputState {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostInputState>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    // 1 left, 2 middle, 4 right.
    void setMouseButtons(Quillmark::int32 buttons) { m_buttons = buttons; }
    // clock must outlive its use here.
    void setClock(Quillmark::IIdleClock& clock) { m_clock = &clock; }

    Quillmark::int32 getMouseButtons() override { return m_buttons; }
    Quillmark::int32 getMilliseconds() override { return m_clock->ticks(); }

private:
    Quillmark::int32 m_buttons = 0;
    Quillmark::IIdleClock* m_clock = &Quillmark::IIdleClock::system();
};

} // namespace hostsim
