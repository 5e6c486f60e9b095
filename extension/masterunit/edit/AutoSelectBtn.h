#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// The auto-select key of the edit area (area 10, LED 3): switches "autoSelectEnabled" of the
// unit's jog-wheel container while the host offers the editing command "Editing - Auto
// Select Events under Cursor" (which it never runs), and shows the value; without the value
// the LED follows the press. Watches the value from construction to destruction. Main
// thread only.
class AutoSelectBtn final : public Jmu_Btn {
    QM_CLASS(AutoSelectBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 10;
    static constexpr Quillmark::uint8 kLedId = 3;

    AutoSelectBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues,
        IControlDevice* device);
    ~AutoSelectBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    Quillmark::IPtr<Quillmark::IValue> m_autoSelect;
    bool m_pressed { false };
};

} // namespace JMU
