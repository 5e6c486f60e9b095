/*
 * Supplies name, attribute and limits for one touch setting, which the range base stores, checks
 * and saves.
 */
#pragma once

#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "KnobTouchSenseSensitivity": the sensitivity of the knobs' touch sensors, 1 to 8.
class KIV_KnobTouchSenseSensitivity : public KIV_RangeSetupItem<kiv_setup::IKIV_KnobTouchSenseSensitivity> {
    QM_CLASS(KIV_KnobTouchSenseSensitivity, KIV_SetupItem)
public:
    // Starts at 5; 1 and 8 are accepted, while 0 and 9 are refused.
    explicit KIV_KnobTouchSenseSensitivity(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "KnobTouchSenseSensitivity", "sensitivity", { 1, 8, 5 })
    {
    }
};
