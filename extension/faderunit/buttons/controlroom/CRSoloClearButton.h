#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace Quillmark {
class UTimer;
}

namespace JLU {

// The solo-clear button (LED 3): flashes one second on, one second off while any channel is
// soloed ("soloDisplay" of "PLX Mixer"), or listened while "SoloListen" is on
// ("listenDisplay"); a press clears them all and keeps the LED lit until the release.
class CRSoloClearButton : public CRButton {
    QM_CLASS(CRSoloClearButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 3;
    static constexpr Quillmark::int32 kBlinkTag = 0;
    static constexpr Quillmark::int32 kBlinkMs = 1000;

    CRSoloClearButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // Stops watching, leaves the "SoloListen" group, stops the blink; the LED goes dark.
    ~CRSoloClearButton() override;

    // Joins the "SoloListen" group, makes the blink timer (stopped), watches both display
    // values and shows the LED.
    void attach();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The blink timer's "Timer" turns the LED; "SoloListen" shows it again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* blinkTimer() const { return m_blinkTimer.get(); }

private:
    // "listenDisplay" while "SoloListen" is on, else "soloDisplay".
    Quillmark::IValue* displayValue() const;

    bool m_held { false };
    Quillmark::IPtr<Quillmark::IValue> m_soloDisplay;
    Quillmark::IPtr<Quillmark::IValue> m_listenDisplay;
    Quillmark::OPtr<Quillmark::UTimer> m_blinkTimer;
};

} // namespace JLU
