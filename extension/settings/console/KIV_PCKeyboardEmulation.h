/*
 * Supplies the constants for one on/off setting whose behaviour comes from the flag base.
 */
#pragma once

#include "extension/settings/console/IKIV_PCKeyboardEmulation.h"
#include "extension/settings/console/KIV_FlagSetupItem.h"

// "PCKeyboardEmulation": the master unit's PC keyboard emulation mode.
class KIV_PCKeyboardEmulation : public KIV_FlagSetupItem<kiv_setup::IKIV_PCKeyboardEmulation> {
    QM_CLASS(KIV_PCKeyboardEmulation, KIV_SetupItem)
public:
    // Stored under "mode" rather than "flag" and starts at 0; the change message carries the new
    // value.
    explicit KIV_PCKeyboardEmulation(Quillmark::INewXmlHandler* owner)
        : KIV_FlagSetupItem(owner, { "PCKeyboardEmulation", "mode", 0, false, ChangeMessage::WithValue })
    {
    }
};
