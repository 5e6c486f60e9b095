/*
 * Supplies the constants for one on/off setting; storage, XML and change messages come from the
 * flag base.
 */
#pragma once

#include "extension/settings/console/IKIV_CapSliderFaderScroll.h"
#include "extension/settings/console/KIV_FlagSetupItem.h"

// "SliderFaderScroll": whether the touch slider scrolls the faders.
class KIV_CapSliderFaderScroll : public KIV_FlagSetupItem<kiv_setup::IKIV_CapSliderFaderScroll> {
    QM_CLASS(KIV_CapSliderFaderScroll, KIV_SetupItem)
public:
    // Starts at 0 under "flag"; a change is announced by name alone.
    explicit KIV_CapSliderFaderScroll(Quillmark::INewXmlHandler* owner)
        : KIV_FlagSetupItem(owner, { "SliderFaderScroll", "flag", 0, false, ChangeMessage::NameOnly })
    {
    }
};
