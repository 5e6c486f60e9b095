#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace JLU {

// The listen button (LED 4): switches the setup's "SoloListen", under which the solo buttons
// of every fader unit switch "listen"; lit while on, dim while off, green while "PLX Mixer"'s
// "listenPos" is 0 and amber otherwise.
class CRListenButton : public CRButton {
    QM_CLASS(CRListenButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 4;

    CRListenButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // Stops watching and leaves the "SoloListen" group; the LED goes dark.
    ~CRListenButton() override;

    // Joins the "SoloListen" group, watches "listenPos" and shows the LED.
    void attach();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "SoloListen" shows the LED again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    Quillmark::IPtr<Quillmark::IValue> m_listenPos;
};

} // namespace JLU
