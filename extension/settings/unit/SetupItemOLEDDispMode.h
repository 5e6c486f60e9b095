#pragma once

#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/unit/SetupItemRange.h"

// The display mode of the channel names, "OLEDDispMode".
class SetupItemOLEDDispMode : public SetupItemRange<kiv_setup::IKIV_OLEDDispMode> {
public:
    const Quillmark::char8* getXmlPath() override { return "extension/ch_name_disp_mode"; }
};
