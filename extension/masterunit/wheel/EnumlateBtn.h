#pragma once

#include "extension/masterunit/keys/TimerBtn.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// A navigation key of the wheel area (area 13): up (18), down (19), left (20), right (21) and
// enter (22), and Ctrl (15), Shift (16), Alt (17) for the modifier keys built on it. With the
// setup's "PCKeyboardEmulation" on, the arrows type the PC's arrow keys; otherwise up and down
// select or zoom tracks by the held modifiers while a project is active, and left and right
// run "Navigate" "Left" / "Right", a press of the other of the two within kPairingMs
// (pairingValue, shared by both) toggling the selected track's folding instead. Enter types
// Return, also while modal. A held arrow repeats after kFirstRepeatMs, then every kRepeatMs;
// a release, a modal dialog that opens or the unit going away ends it. An arrow typed on the
// PC is pressed and let go (a key left down would repeat on the PC by itself). The LED is lit
// while pressed and dim after. Main thread only.
class EnumlateBtn : public TimerBtn {
    QM_CLASS(EnumlateBtn, TimerBtn)
public:
    static constexpr Quillmark::uint8 kCtrl = 15;
    static constexpr Quillmark::uint8 kShift = 16;
    static constexpr Quillmark::uint8 kAlt = 17;
    static constexpr Quillmark::uint8 kUp = 18;
    static constexpr Quillmark::uint8 kDown = 19;
    static constexpr Quillmark::uint8 kLeft = 20;
    static constexpr Quillmark::uint8 kRight = 21;
    static constexpr Quillmark::uint8 kEnter = 22;
    static constexpr Quillmark::int32 kRepeatTimerTag = 50;
    static constexpr Quillmark::int32 kPairingTimerTag = 300;
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;
    static constexpr Quillmark::int32 kPairingMs = 300;

    // pairingValue is given to the left and right keys only; unit outlives the key.
    EnumlateBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 elementId,
        Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue, Quillmark::IValue* pairingValue = nullptr);
    // Sends the LED dark.
    ~EnumlateBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The repeat and pairing timers' ticks.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void enterModalMode() override;
    // Enter shows itself dim; the others keep their LED.
    void refreshLed() override;

    Quillmark::UTimer* repeatTimer() const { return m_repeatTimer.get(); }
    Quillmark::UTimer* pairingTimer() const { return m_pairingTimer.get(); }

protected:
    JMU_SharedValues* sharedValues() const { return m_sharedValues; }

private:
    bool keyboardEmulation() const;
    // The virtual key of a modifier, enter or arrow key typed on the PC; 0 for none.
    Quillmark::uint8 pcKey() const;
    void typeArrow() const;
    void upDown();
    // False when the press went to the pairing of left and right.
    bool leftRight();
    void releaseLeftRight();
    void navigate();
    void perform(const Quillmark::char8* category, const Quillmark::char8* name) const;
    void startRepeat();
    void onRepeat();
    void onPairing();

    JMU_SharedValues* m_sharedValues;
    Quillmark::IPtr<Quillmark::IValue> m_pairingValue;
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_pairingTimer;
    bool m_pressed { false };
};

} // namespace JMU
