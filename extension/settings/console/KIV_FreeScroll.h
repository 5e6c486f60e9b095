/*
 * Supplies the constants for one on/off setting whose behaviour comes from the switch base.
 */
#pragma once

#include "extension/settings/console/IKIV_FreeScroll.h"
#include "extension/settings/console/KIV_SwitchSetupItem.h"

// "FreeScroll": whether the fader units scroll freely, 0 or 1.
class KIV_FreeScroll : public KIV_SwitchSetupItem<kiv_setup::IKIV_FreeScroll> {
    QM_CLASS(KIV_FreeScroll, KIV_SetupItem)
public:
    // Starts at 0; the change message carries the new value as well as the name.
    explicit KIV_FreeScroll(Quillmark::INewXmlHandler* owner)
        : KIV_SwitchSetupItem(owner, { "FreeScroll", "flag", 0, true, ChangeMessage::WithValue })
    {
    }
};
