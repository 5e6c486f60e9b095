#pragma once

#include "extension/settings/console/IKIV_MuteButton.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "MuteButton": the behaviour of the fader unit's mute buttons, 0 or 1.
class KIV_MuteButton : public KIV_RangeSetupItem<kiv_setup::IKIV_MuteButton> {
    QM_CLASS(KIV_MuteButton, KIV_SetupItem)
public:
    explicit KIV_MuteButton(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "MuteButton", "behavior", { 0, 1, 0 })
    {
    }
};
