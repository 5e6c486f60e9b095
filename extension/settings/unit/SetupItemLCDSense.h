/*
 * Reads and writes through the knob interface, but attaches only to a setting that answers the
 * screen's interface first.
 */
#pragma once

#include "extension/settings/console/IKIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/unit/SetupItemRange.h"

// The touch sensitivity of the screen, "LCDTouchSenseSensitivity".
class SetupItemLCDSense : public SetupItemRange<kiv_setup::IKIV_KnobTouchSenseSensitivity, kiv_setup::IKIV_LcdTouchSenseSensitivity> {
public:
    const Quillmark::char8* getXmlPath() override { return "MF_DISP/TOUCH_SENSE"; }
};
