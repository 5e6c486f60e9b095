#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class IValue;
}

namespace JLU {

class UnitValues;
struct UnitState;

// A modifier button (elements 3 to 5 of area 8: Shift, Control, Alt): holds its key on the
// computer's keyboard while pressed (platform::ISyntheticKeyboard) and its bit (1, 2, 4) in
// the unit's modifierKeys, the linked units' while linked; lit while held, dim after. A
// release is honoured while the host is modal, so that no key is left down; "LinkMessage"
// clears both the shared and the unit's modifierKeys.
class ModifierButton : public KIV_Button {
    QM_CLASS(ModifierButton, KIV_Button)
public:
    enum Modifier : Quillmark::int16 {
        kShift = 0,
        kControl = 1,
        kAlt = 2,
    };

    // The unit values and the unit state outlive the button.
    ModifierButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Modifier modifier,
        UnitValues* unitValues, UnitState* unitState);
    // Drops its queued messages, leaves the link group and sends the LED dark.
    ~ModifierButton() override;

    // Joins the unit's link group.
    void joinLinkGroup();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The modifierKeys in use: the shared one while the unit is linked, else the unit's;
    // null when it does not exist.
    Quillmark::IValue* knobModeValue() const;

private:
    Modifier m_modifier;
    UnitValues* m_unitValues;
    UnitState* m_unitState;
    bool m_joined { false };
};

} // namespace JLU
