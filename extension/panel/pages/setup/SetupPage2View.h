#pragma once

#include "extension/panel/pages/setup/SetupTabView.h"

// Tab 1 of the panel setup page: the fader units' switches (slider scroll, fader motors,
// channel selection by fader touch) and channel-display mode, which need a linked fader unit,
// and the master unit's two smart-switch delays. The switches and delays are lists whose
// entry the page writes under the knob; the display mode is a number that takes a figure
// from the unit's keypad. The delays follow no messages and show a change made elsewhere
// only on the next activation.
//
// Rules of use: those of SetupTabView.
class SetupPage2View : public SetupTabView {
    QM_CLASS(SetupPage2View, SetupTabView)
public:
    static constexpr Quillmark::int32 kRowCount = 6;

    SetupPage2View(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
};
