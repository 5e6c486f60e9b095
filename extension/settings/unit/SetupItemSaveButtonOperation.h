#pragma once

#include "extension/settings/console/IKIV_SaveButton.h"
#include "extension/settings/unit/SetupItemRange.h"

// What the save button does, "SaveButton": save a version or save. It travels in the
// memory dump.
class SetupItemSaveButtonOperation : public SetupItemRange<kiv_setup::IKIV_SaveButton> {
public:
    Quillmark::String getValueName(Quillmark::int32 value) override;
};
