/*
 * Supplies the constants for one on/off setting whose behaviour comes from the flag base.
 */
#pragma once

#include "extension/settings/console/IKIV_JogOperation.h"
#include "extension/settings/console/KIV_FlagSetupItem.h"

// "JogOperation": whether the jog wheel works during playback.
class KIV_JogOperation : public KIV_FlagSetupItem<kiv_setup::IKIV_JogOperation> {
    QM_CLASS(KIV_JogOperation, KIV_SetupItem)
public:
    // Starts at 1, stored under "duringPlayback"; the change message carries the new value.
    explicit KIV_JogOperation(Quillmark::INewXmlHandler* owner)
        : KIV_FlagSetupItem(owner, { "JogOperation", "duringPlayback", 1, false, ChangeMessage::WithValue })
    {
    }
};
