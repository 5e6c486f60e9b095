#pragma once

#include "extension/device/controls/KIV_Button.h"
#include "extension/masterunit/core/JMU_WheeMode.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IIdleClock;
class IValue;
template<typename Owner>
class IdleLink;
} // namespace Quillmark

namespace JMU {

// The increment (element 13) and decrement (14) keys of the wheel area: a press lets the
// host's "alternateMode", "coarseMode" and "fineMode" follow the modifier keys and steps the
// host's jog wheel ("wheel") by one in the key's direction; held, it steps again at the first
// idle call more than kFirstRepeatMs after, then more than kRepeatMs apart, until the release,
// a modal dialog or the unit going away. The key has no LED. Main thread only.
class IncDecBtn final : public KIV_Button, public JMU_WheeMode {
    QM_CLASS(IncDecBtn, KIV_Button)
public:
    static constexpr Quillmark::uint8 kIncrement = 13;
    static constexpr Quillmark::uint8 kDecrement = 14;
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;

    // Times are of clock (the system's when null).
    IncDecBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
        Quillmark::uint8 elementId, Quillmark::IIdleClock* clock = nullptr);
    ~IncDecBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void onIdle();

private:
    void step();
    Quillmark::int32 now() const;

    JMU_SharedValues* m_sharedValues;
    const Quillmark::int32 m_direction;
    Quillmark::IPtr<Quillmark::IValue> m_wheel;
    Quillmark::IIdleClock* m_clock;
    Quillmark::OPtr<Quillmark::IdleLink<IncDecBtn>> m_idleLink;
    Quillmark::int32 m_lastStep { 0 };
    Quillmark::int32 m_repeatDelay { kFirstRepeatMs };
    bool m_pressed { false };
};

} // namespace JMU
