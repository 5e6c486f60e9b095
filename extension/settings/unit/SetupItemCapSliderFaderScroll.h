#pragma once

#include "extension/settings/console/IKIV_CapSliderFaderScroll.h"
#include "extension/settings/unit/SetupItemFaderFlag.h"

// Whether the faders follow the touch slider's scrolling, "SliderFaderScroll".
class SetupItemCapSliderFaderScroll : public SetupItemFaderFlag<kiv_setup::IKIV_CapSliderFaderScroll> {
public:
    const Quillmark::char8* getXmlPath() override { return "fader/follow_slider_scroll"; }
};
