#pragma once

#include "extension/settings/unit/SetupItemTyped.h"

// An item of a setting of several fields that the unit receives only inside the memory
// dump: alone it has no number and no display name, and its text is "0".
template<typename Kept>
class SetupItemFields : public SetupItemTyped<Kept> {
public:
    void setValue(Quillmark::int32) override { }
    Quillmark::int32 getValue() override { return 0; }
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return 0; }
    Quillmark::int32 getDefaultValue() override { return 0; }
    Quillmark::String getValueName(Quillmark::int32) override { return {}; }
};
