#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace JLU {

// The level button (LED 2, never sent): while it is held, the control-room level knob of
// every fader unit steps finely (the shared levelFine flag).
class CRLevelButton : public CRButton {
    QM_CLASS(CRLevelButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 2;

    CRLevelButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);

    // A press sets the flag, a release clears it.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
};

} // namespace JLU
