/*
 * Supplies name, attribute and limits for one touch setting; the range base stores, checks, reads
 * and writes it.
 */
#pragma once

#include "extension/settings/console/IKIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "SliderTouchSenseSensitivity": the sensitivity of the touch slider, 1 to 8.
class KIV_CapSliderTouchSenseSensitivity : public KIV_RangeSetupItem<kiv_setup::IKIV_CapSliderTouchSenseSensitivity> {
    QM_CLASS(KIV_CapSliderTouchSenseSensitivity, KIV_SetupItem)
public:
    // Starts at 5; 0 and 9 are refused and leave the value as it was.
    explicit KIV_CapSliderTouchSenseSensitivity(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "SliderTouchSenseSensitivity", "sensitivity", { 1, 8, 5 })
    {
    }
};
