#pragma once

#include "extension/settings/console/IKIV_ChAlign.h"
#include "extension/settings/console/KIV_SwitchSetupItem.h"

// "ChAlign": whether the fader units align their channels, 0 or 1.
class KIV_ChAlign : public KIV_SwitchSetupItem<kiv_setup::IKIV_ChAlign> {
    QM_CLASS(KIV_ChAlign, KIV_SetupItem)
public:
    explicit KIV_ChAlign(Quillmark::INewXmlHandler* owner)
        : KIV_SwitchSetupItem(owner, { "ChAlign", "align", 0, true, ChangeMessage::WithValue })
    {
    }
};
