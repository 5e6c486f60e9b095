/*
 * Reuses the range item for one console setting, naming two interface types for the base and
 * overriding nothing but the path.
 */
#pragma once

#include "extension/settings/console/IKIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/unit/SetupItemRange.h"

// The touch sensitivity of the faders, "FaderTouchSenseSensitivity".
class SetupItemFaderSense : public SetupItemRange<kiv_setup::IKIV_KnobTouchSenseSensitivity, kiv_setup::IKIV_FaderTouchSenseSensitivity> {
public:
    const Quillmark::char8* getXmlPath() override { return "FADER/TOUCH_SENSE"; }
};
