#pragma once

#include "extension/settings/unit/SetupItemTyped.h"

// An item of a setting that holds one number within the range its setting gives. A set
// value is shown by the display name of the value read back.
template<typename Kept, typename Queried = Kept>
class SetupItemRange : public SetupItemTyped<Kept, Queried> {
public:
    using Value = typename Kept::Value;

    void setValue(Quillmark::int32 value) override
    {
        Kept* typed = this->typed();
        if (!typed || !SetupItem::fits<Value>(value))
            return;
        typed->setValue(Value(value));
        this->showValueText(this->getValueName(getValue()));
    }
    Quillmark::int32 getValue() override { return read(&Kept::getValue); }
    Quillmark::int32 getMinValue() override { return read(&Kept::getMinValue); }
    Quillmark::int32 getMaxValue() override { return read(&Kept::getMaxValue); }
    Quillmark::int32 getDefaultValue() override { return read(&Kept::getDefaultValue); }

private:
    Quillmark::int32 read(Value (Kept::*getter)())
    {
        Kept* typed = this->typed();
        return typed ? Quillmark::int32((typed->*getter)()) : 0;
    }
};
