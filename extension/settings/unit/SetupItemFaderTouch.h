#pragma once

#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/unit/SetupItemFaderFlag.h"

// Whether touching a fader selects its channel, "FaderTouch".
class SetupItemFaderTouch : public SetupItemFaderFlag<kiv_setup::IKIV_FaderTouchChSelect> {
public:
    const Quillmark::char8* getXmlPath() override { return "fader/ch_select"; }
};
