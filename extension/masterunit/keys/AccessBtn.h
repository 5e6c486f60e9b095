#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// An access key: element 0 of each area of the master unit, the DSP access keys 0 to 5 and
// the keypad's mode keys (kind 12). A press asks the unit for the display mode of its page,
// or, when the page is shown already, takes the page value through kRetriggerPage and back
// so that the page is shown again. The DSP sub-page keys (kind 0, pages 3 to 5) choose the
// sub-page of the channel page. A keypad mode key acts 50 ms after its press unless another
// mode key was pressed meanwhile. The LED shows whether the page is shown; the navigation
// access key pulses in the ADR transport mode, keypad mode key 1 while "NumericPad" is 1.
// The values are watched from construction to destruction; the unit outlives the key. Main
// thread only.
class AccessBtn : public Jmu_Btn {
    QM_CLASS(AccessBtn, Jmu_Btn)
public:
    // Area ids (kinds) with a meaning of their own.
    static constexpr Quillmark::uint8 kDspAccess = 0;
    static constexpr Quillmark::uint8 kNumericKeypad = 12;
    static constexpr Quillmark::int32 kChannelPage = 2;
    static constexpr Quillmark::int32 kTransportPage = 11;
    // The page value's stop on the way back to the page shown.
    static constexpr Quillmark::int32 kRetriggerPage = 14;
    static constexpr Quillmark::int32 kKeyTimerMs = 50;
    static constexpr Quillmark::int32 kPulseStepMs = 50;
    static constexpr Quillmark::int32 kPulsePhases = 50;

    // The values the key reads: the page value (the keypad's mode on kind 12), the DSP
    // sub-page value and, on the keypad, its key value; any may be null.
    struct Values {
        Quillmark::IValue* page;
        Quillmark::IValue* subPage;
        Quillmark::IValue* key;
    };

    AccessBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 kind,
        Quillmark::uint8 elementId, Quillmark::int32 page, const Values& values);
    // Lets the values go and puts the LED out.
    ~AccessBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // Brightness, "Transport" and "NumericPad" refresh the LED; the key timer runs the press.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void refreshLed() override;
    // The pulse's step, registered for the pulsing keys.
    void onIdle() override;

    // The display mode the unit is asked for to show the page.
    static Quillmark::int32 displayModeOfPage(Quillmark::int32 page);
    // The pulse's LED level at phase (0 to 49).
    static Quillmark::int32 pulseLevel(Quillmark::int32 phase);
    // The blue of the half-lit DSP access key between dark level index dark and bright level
    // index bright (1 to 8); 25 outside.
    static Quillmark::int32 halfLevelBlue(Quillmark::int32 dark, Quillmark::int32 bright);

    Quillmark::int32 page() const { return m_page; }
    Quillmark::uint8 kind() const { return m_kind; }
    Quillmark::int32 pulsePhase() const { return m_phase; }
    Quillmark::UTimer* keyTimer() const { return m_keyTimer.get(); }

protected:
    Quillmark::IValue* pageValue() const { return m_pageValue.get(); }
    // The display-mode request, or the re-trigger of the page shown; nothing on the keypad.
    virtual void pressAction();
    // Through kRetriggerPage to the page, so that the value's dependents see the page set
    // again; they never see kRetriggerPage.
    void retrigger(Quillmark::IValue* value) const;
    void restartPulse() { m_phase = 0; }

private:
    bool pulsesForTransport() const;
    bool pulsesForKeypad() const;
    bool managesUnits() const;
    bool hostHasADR() const;
    // The kinds whose LED goes through the monitor session.
    bool ledOnMonitor() const;
    // On or dim by whether the page is shown, on the key's session.
    void showPageState();
    void showPulse();
    void showHalfLevel();
    bool registersIdle() const;
    void registerAll();
    void unregisterAll();

    JMU_Device* m_unit;
    Quillmark::uint8 m_kind;
    Quillmark::int32 m_page;
    Quillmark::IPtr<Quillmark::IValue> m_pageValue;
    Quillmark::IPtr<Quillmark::IValue> m_subPageValue;
    Quillmark::IPtr<Quillmark::IValue> m_keyValue;
    Quillmark::uint8 m_red;
    Quillmark::uint8 m_green;
    Quillmark::uint8 m_blue;
    Quillmark::int32 m_lastTick { 0 };
    Quillmark::int32 m_phase { 0 };
    Quillmark::OPtr<Quillmark::UTimer> m_keyTimer;
};

} // namespace JMU
