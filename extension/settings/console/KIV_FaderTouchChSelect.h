/*
 * Supplies the constants for one on/off setting whose behaviour comes from the flag base.
 */
#pragma once

#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/console/KIV_FlagSetupItem.h"

// "FaderTouch": whether touching a fader selects its channel.
class KIV_FaderTouchChSelect : public KIV_FlagSetupItem<kiv_setup::IKIV_FaderTouchChSelect> {
    QM_CLASS(KIV_FaderTouchChSelect, KIV_SetupItem)
public:
    // The XML element is "FaderTouch", shorter than the class name; it starts at 0.
    explicit KIV_FaderTouchChSelect(Quillmark::INewXmlHandler* owner)
        : KIV_FlagSetupItem(owner, { "FaderTouch", "flag", 0, false, ChangeMessage::NameOnly })
    {
    }
};
