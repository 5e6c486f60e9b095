/*
 * Supplies the constants for one on/off setting and leaves all its behaviour to the flag base.
 */
#pragma once

#include "extension/settings/console/IKIV_CapSliderTouchSensor.h"
#include "extension/settings/console/KIV_FlagSetupItem.h"

// "SliderTouchSensor": whether the touch slider's sensor is on.
class KIV_CapSliderTouchSensor : public KIV_FlagSetupItem<kiv_setup::IKIV_CapSliderTouchSensor> {
    QM_CLASS(KIV_CapSliderTouchSensor, KIV_SetupItem)
public:
    // Starts at 0 under "flag"; listeners get the name and must fetch the value themselves.
    explicit KIV_CapSliderTouchSensor(Quillmark::INewXmlHandler* owner)
        : KIV_FlagSetupItem(owner, { "SliderTouchSensor", "flag", 0, false, ChangeMessage::NameOnly })
    {
    }
};
