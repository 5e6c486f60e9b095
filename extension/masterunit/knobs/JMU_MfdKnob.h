#pragma once

#include "extension/device/controls/KIV_REncoder.h"

namespace JMU {

class MFC_Values;
class MultiFunctionDisplayManager;

// The encoder of a multi-function knob (element 3k of area 3): a turn writes the modifier
// keys held and hands the steps to the knob's values, which step the bound target. Every
// turn is a change, also one of the same steps as the last. Main thread only.
class JMU_MfdKnob : public KIV_REncoder {
    QM_CLASS(JMU_MfdKnob, KIV_REncoder)
public:
    // The manager belongs to the unit, which outlives its knobs.
    JMU_MfdKnob(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* unit, Quillmark::uint8 elementId,
        MultiFunctionDisplayManager* manager);

    // value: the steps; modifier: bit 0 Alt, bit 1 Shift, bit 2 Control as the unit reports.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    MultiFunctionDisplayManager* m_manager;
    MFC_Values& m_knob;
};

} // namespace JMU
