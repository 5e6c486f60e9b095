#pragma once

#include "extension/masterunit/wheel/EnumlateBtn.h"

namespace JMU {

// A modifier key of the wheel area: coarse (15, bit 1, Ctrl), fine (16, bit 2, Shift) and
// alternate (17, bit 4, Alt). It keeps its bit of the unit's kModifiers (set while held, with
// notification) and types its PC key as EnumlateBtn does. A release always clears the bit,
// also while a modal dialog is open, so that no modifier stays on after its key is up. It
// never repeats: its repeat thread is stopped at construction. Main thread only.
class ModifierBtn final : public EnumlateBtn {
    QM_CLASS(ModifierBtn, EnumlateBtn)
public:
    // elementId is kCtrl, kShift or kAlt, modifierBit its bit.
    ModifierBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 elementId,
        Quillmark::int32 modifierBit);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The area's refresh releases the key: a unit that returns holds no modifier it held
    // before it went.
    void refreshLed() override { input(0, 0); }

private:
    const Quillmark::int32 m_modifierBit;
};

} // namespace JMU
