/*
 * Sets up the shared switch template as a checked switch that starts on.
 */
#pragma once

#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/settings/console/KIV_SwitchSetupItem.h"

// "SoloListen": whether solo listens, 0 or 1.
class KIV_SoloListen : public KIV_SwitchSetupItem<kiv_setup::IKIV_SoloListen> {
    QM_CLASS(KIV_SoloListen, KIV_SetupItem)
public:
    // An element without "val" reads as 0, which is accepted and replaces the default 1.
    explicit KIV_SoloListen(Quillmark::INewXmlHandler* owner)
        : KIV_SwitchSetupItem(owner, { "SoloListen", "val", 1, true, ChangeMessage::WithValue })
    {
    }
};
