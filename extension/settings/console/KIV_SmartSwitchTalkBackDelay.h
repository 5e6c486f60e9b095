/*
 * Binds the range item template to the talk-back interface and key; the attribute "delay" and the
 * limits are fixed here, so a caller supplies only the owner.
 */
#pragma once

#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "SmartSwitchTalkBackDelay": the delay of the talk-back smart switch, 0 to 4.
class KIV_SmartSwitchTalkBackDelay : public KIV_RangeSetupItem<kiv_setup::IKIV_SmartSwitchTalkBackDelay> {
    QM_CLASS(KIV_SmartSwitchTalkBackDelay, KIV_SetupItem)
public:
    explicit KIV_SmartSwitchTalkBackDelay(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "SmartSwitchTalkBackDelay", "delay", { 0, 4, 2 })
    {
    }
};
