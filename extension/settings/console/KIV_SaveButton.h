#pragma once

#include "extension/settings/console/IKIV_SaveButton.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// "SaveButton": the operation of the master unit's save button, 0 or 1.
class KIV_SaveButton : public KIV_RangeSetupItem<kiv_setup::IKIV_SaveButton> {
    QM_CLASS(KIV_SaveButton, KIV_SetupItem)
public:
    explicit KIV_SaveButton(Quillmark::INewXmlHandler* owner)
        : KIV_RangeSetupItem(owner, "SaveButton", "operation", { 0, 1, 0 })
    {
    }
};
