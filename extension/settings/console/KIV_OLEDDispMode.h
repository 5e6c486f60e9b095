#pragma once

#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "OLEDDispMode": the display mode of the fader unit's channel displays, 1 to 8.
class KIV_OLEDDispMode : public KIV_RangeSetupItem<kiv_setup::IKIV_OLEDDispMode> {
    QM_CLASS(KIV_OLEDDispMode, KIV_SetupItem)
public:
    explicit KIV_OLEDDispMode(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "OLEDDispMode", "DispMode", { 1, 8, 3 })
    {
    }
};
