#pragma once

#include "extension/settings/unit/SetupItemTyped.h"

// An item of an on/off setting: any value other than 0 sets it on. A set value is shown
// by the display name of the value read back.
template<typename Kept, typename Queried = Kept>
class SetupItemFlag : public SetupItemTyped<Kept, Queried> {
public:
    void setValue(Quillmark::int32 value) override
    {
        Kept* typed = this->typed();
        if (!typed)
            return;
        typed->setValue(value != 0 ? 1 : 0);
        showSetValue(value);
    }
    Quillmark::int32 getValue() override
    {
        Kept* typed = this->typed();
        return typed ? typed->getValue() : 0;
    }
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return 1; }
    Quillmark::int32 getDefaultValue() override
    {
        Kept* typed = this->typed();
        return typed ? typed->getDefaultValue() : 0;
    }
    Quillmark::String getValueName(Quillmark::int32 value) override
    {
        static constexpr const Quillmark::char8* kFlagNames[] = { "Off", "On" };
        Quillmark::String name;
        return this->wordText(name, value, kFlagNames, 2);
    }

protected:
    // Shows the value after a set; value is the one requested.
    virtual void showSetValue(Quillmark::int32 /*value*/) { this->showValueText(getValueName(getValue())); }
};
