/*
 * Configures the range item template for one setting: the class adds only its key, its attribute
 * name and its limits, and passes the owner on to the base.
 */
#pragma once

#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "SmartSwitchOthersDelay": the delay of the other smart switches, 0 to 4.
class KIV_SmartSwitchOthersDelay : public KIV_RangeSetupItem<kiv_setup::IKIV_SmartSwitchOthersDelay> {
    QM_CLASS(KIV_SmartSwitchOthersDelay, KIV_SetupItem)
public:
    explicit KIV_SmartSwitchOthersDelay(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "SmartSwitchOthersDelay", "delay", { 0, 4, 2 })
    {
    }
};
