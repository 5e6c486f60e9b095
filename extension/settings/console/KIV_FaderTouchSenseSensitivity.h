/*
 * Supplies name, attribute and limits for one touch setting, which the range base stores, checks
 * and saves.
 */
#pragma once

#include "extension/settings/console/IKIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "FaderTouchSenseSensitivity": the sensitivity of the faders' touch sensors, 1 to 8.
class KIV_FaderTouchSenseSensitivity : public KIV_RangeSetupItem<kiv_setup::IKIV_FaderTouchSenseSensitivity> {
    QM_CLASS(KIV_FaderTouchSenseSensitivity, KIV_SetupItem)
public:
    // Starts at 5; a 0 read from a file is below the range and is refused.
    explicit KIV_FaderTouchSenseSensitivity(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "FaderTouchSenseSensitivity", "sensitivity", { 1, 8, 5 })
    {
    }
};
