#pragma once

#include "extension/panel/pages/setup/SetupTabView.h"

// Tab 0 of the panel setup page: eight console settings side by side (the touch sensitivity
// of the knobs, sliders, faders and LCD; the brightness of the LEDs low and high, the OLED
// displays and the LCD screen), each a number under its knob that takes a figure from the
// unit's keypad. The slider and fader rows need a linked fader unit; the LCD rows follow no
// messages and show a change made elsewhere only on the next activation.
//
// Rules of use: those of SetupTabView.
class SetupPage1View : public SetupTabView {
    QM_CLASS(SetupPage1View, SetupTabView)
public:
    static constexpr Quillmark::int32 kRowCount = 8;

    SetupPage1View(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);

protected:
    // Slot 6 shows no second row on this tab.
    void labelSecondRow(LabelPane& pane, Quillmark::uint8 slot) override;
};
