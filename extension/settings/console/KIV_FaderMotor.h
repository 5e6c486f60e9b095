/*
 * Supplies the constants for one on/off setting whose behaviour comes from the flag base.
 */
#pragma once

#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/console/KIV_FlagSetupItem.h"

// "FaderMotor": whether the fader motors run.
class KIV_FaderMotor : public KIV_FlagSetupItem<kiv_setup::IKIV_FaderMotor> {
    QM_CLASS(KIV_FaderMotor, KIV_SetupItem)
public:
    // Starts at 1, unlike the touch flags; changes are announced by name alone.
    explicit KIV_FaderMotor(Quillmark::INewXmlHandler* owner)
        : KIV_FlagSetupItem(owner, { "FaderMotor", "flag", 1, false, ChangeMessage::NameOnly })
    {
    }
};
