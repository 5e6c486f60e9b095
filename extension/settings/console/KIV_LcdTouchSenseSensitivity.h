/*
 * Supplies name, attribute and limits for one touch setting, which the range base stores, checks
 * and saves.
 */
#pragma once

#include "extension/settings/console/IKIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "LCDTouchSenseSensitivity": the sensitivity of the master unit's touch screen, 1 to 8.
class KIV_LcdTouchSenseSensitivity : public KIV_RangeSetupItem<kiv_setup::IKIV_LcdTouchSenseSensitivity> {
    QM_CLASS(KIV_LcdTouchSenseSensitivity, KIV_SetupItem)
public:
    // The element name spells "LCD" in capitals, and the XML comparison is case-sensitive.
    explicit KIV_LcdTouchSenseSensitivity(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "LCDTouchSenseSensitivity", "sensitivity", { 1, 8, 5 })
    {
    }
};
