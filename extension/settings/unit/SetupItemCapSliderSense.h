/*
 * Ties the shared range item to one console setting: the template base receives two interface
 * types, and the class adds only the path.
 */
#pragma once

#include "extension/settings/console/IKIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/unit/SetupItemRange.h"

// The touch sensitivity of the touch slider, "SliderTouchSenseSensitivity".
class SetupItemCapSliderSense : public SetupItemRange<kiv_setup::IKIV_KnobTouchSenseSensitivity, kiv_setup::IKIV_CapSliderTouchSenseSensitivity> {
public:
    const Quillmark::char8* getXmlPath() override { return "CAP_SLIDER/TOUCH_SENSE"; }
};
