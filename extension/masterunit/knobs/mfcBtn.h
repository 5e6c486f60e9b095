#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class MultiFunctionDisplayManager;

// A key of the multi-function knobs (area 3, elements 0 to 23: knob e / 3, its push for e % 3
// of 0, its two buttons for 1 and 2). Each press and release hands the modifier keys to the
// knobs' shared modifiers value and its state to the knob's own value (push, button 1 or
// 2). A push reaches the knob unless the knob's main target is there but not available
// (disabled): a page that binds an enabled value to the knob hears its pushes. No LED. The
// manager outlives the key. Main thread only.
class mfcBtn final : public Jmu_Btn {
    QM_CLASS(mfcBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 3;
    static constexpr Quillmark::int32 kKeysPerKnob = 3;

    mfcBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId,
        MultiFunctionDisplayManager* manager, IControlDevice* device);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The knobs' modifiers value of the unit's modifier bits: bit 0 gives 4, bit 1 gives 1,
    // bit 2 gives 2.
    static Quillmark::int32 knobModifiers(Quillmark::uint8 modifier);

private:
    Quillmark::int32 knobKey() const { return ledId() % kKeysPerKnob; }
    // False while the knob's main target is bound but disabled.
    bool isMainTargetAvailable() const;

    MultiFunctionDisplayManager* m_manager;
    Quillmark::IPtr<Quillmark::IValue> m_knobValue;
};

} // namespace JMU
