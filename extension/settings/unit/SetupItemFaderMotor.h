/*
 * Adds only the path; the "off"/"on" text and the display after a set come from the base.
 */
#pragma once

#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/unit/SetupItemFaderFlag.h"

// Whether the fader motors run, "FaderMotor".
class SetupItemFaderMotor : public SetupItemFaderFlag<kiv_setup::IKIV_FaderMotor> {
public:
    const Quillmark::char8* getXmlPath() override { return "fader/motor"; }
};
