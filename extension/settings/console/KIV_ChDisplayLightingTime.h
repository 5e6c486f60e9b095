#pragma once

#include "extension/settings/console/IKIV_OLEDOffTime.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "OLEDOffTime": the time after which the channel displays go dark, 0 to 7; older files hold "time".
class KIV_ChDisplayLightingTime : public KIV_RangeSetupItem<kiv_setup::IKIV_OLEDOffTime> {
    QM_CLASS(KIV_ChDisplayLightingTime, KIV_SetupItem)
public:
    explicit KIV_ChDisplayLightingTime(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "OLEDOffTime", "time2", { 0, 7, 5 }, "time")
    {
    }
};
