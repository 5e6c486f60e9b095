#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace JLU {

// The reset-meters button (LED 5): a press runs the host command "Mixer" / "Meters: Reset"
// and lights the LED, a release (or a press while the host is modal) dims it.
class CRResetMetersButton : public CRButton {
    QM_CLASS(CRResetMetersButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 5;

    CRResetMetersButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // The LED goes dark.
    ~CRResetMetersButton() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Dim, as after building and at each refresh of the unit's LEDs.
    void refreshLed() override { showLed(kLedDim); }
};

} // namespace JLU
