#pragma once

#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/unit/SetupItemRange.h"

// The touch sensitivity of the knobs, "KnobTouchSenseSensitivity".
class SetupItemKnobSense : public SetupItemRange<kiv_setup::IKIV_KnobTouchSenseSensitivity> {
public:
    const Quillmark::char8* getXmlPath() override { return "MF_KNOB/TOUCH_SENSE"; }
};
