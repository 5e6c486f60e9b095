#pragma once

#include "extension/masterunit/keys/Jmu_Btn2.h"

namespace JMU {

class JMU_Device;

// The Stop key (area 11, element 15): the stop of the transport keys' base, and the half of
// the chord with start: stop held while start is pressed, or start held while stop is
// pressed, replays the recorded take in the ADR transport mode. Keeps the start state of the
// shared values; the unit outlives the key. Main thread only.
class StopBtn final : public Jmu_Btn2 {
    QM_CLASS(StopBtn, Jmu_Btn2)
public:
    StopBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    bool adrMode() const;

    JMU_Device* m_unit;
    Quillmark::IPtr<Quillmark::IValue> m_startState;
};

} // namespace JMU
