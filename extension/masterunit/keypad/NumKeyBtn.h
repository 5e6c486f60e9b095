#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_Device;

// A key of the numeric keypad (area 12, elements 6 to 19 and 21 to 26). In keyboard mode
// (mode value 3) a press types its key on the PC through platform::ISyntheticKeyboard; in
// the other modes press and release reach the touch panel as key symbols, handed to the
// panel frame as the framebuffer server hands the unit's key events, so that they never
// enter the unit's client stream of the tunnel; nothing reaches the panel while the tunnel
// has no connection. Element 26 switches the panel to mode 5 and alone has a LED. While the
// host is modal only digits, Enter and Escape type, on the PC. The unit outlives the key.
// Main thread only.
class NumKeyBtn final : public Jmu_Btn {
    QM_CLASS(NumKeyBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 12;
    static constexpr Quillmark::uint8 kFirstKey = 6;
    static constexpr Quillmark::uint8 kLastKey = 28;
    static constexpr Quillmark::uint8 kPanelModeKey = 26;
    static constexpr Quillmark::int32 kKeyboardMode = 3;
    static constexpr Quillmark::int32 kPanelMode = 5;

    // modeValue is the keypad's mode; the key watches it for element 26.
    NumKeyBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 elementId,
        Quillmark::IValue* modeValue);
    ~NumKeyBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Element 26 lights while the mode is 5 and dims otherwise.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

    // The X11 key symbol of the element (6 to 28), 0 for none.
    static Quillmark::uint32 panelKeySymbol(Quillmark::uint8 elementId);
    // The PC's virtual key of the element, 0 for none.
    static Quillmark::uint8 pcKey(Quillmark::uint8 elementId);
    // Hands the unit's panel the key symbol going down or up, as the framebuffer server
    // hands it the unit's keys; nothing while the tunnel has no connection.
    static void typeOnPanel(JMU_Device* unit, Quillmark::uint32 symbol, bool down);

private:
    bool isModeKey() const { return ledId() == kPanelModeKey; }
    Quillmark::int32 mode() const;
    // Press and release at once; a numeric-pad digit with Num Lock on for it.
    void typeOnPC() const;

    JMU_Device* m_unit;
    Quillmark::IPtr<Quillmark::IValue> m_mode;
};

} // namespace JMU
