#pragma once

#include "extension/settings/console/IKIV_NumericPad.h"
#include "extension/settings/unit/SetupItemTyped.h"

// The input mode of the numeric pad, "NumericPad", carried as "left" or "right".
class SetupItemNumericPadInputMode : public SetupItemTyped<kiv_setup::IKIV_NumericPad> {
public:
    void setValue(Quillmark::int32 value) override;
    Quillmark::int32 getValue() override { return read(&kiv_setup::IKIV_NumericPad::getInputMode); }
    Quillmark::int32 getMinValue() override { return read(&kiv_setup::IKIV_NumericPad::getMinInputMode); }
    Quillmark::int32 getMaxValue() override { return read(&kiv_setup::IKIV_NumericPad::getMaxInputMode); }
    Quillmark::int32 getDefaultValue() override { return read(&kiv_setup::IKIV_NumericPad::getDefaultInputMode); }
    const Quillmark::char8* getXmlPath() override { return "extension/num_pad_input_mode"; }
    Quillmark::String& getValueText(Quillmark::String& out) override;
    // A text other than "left" or "right" changes nothing.
    void setValueText(const Quillmark::String& text) override;

private:
    Quillmark::int32 read(Quillmark::uint8 (kiv_setup::IKIV_NumericPad::*getter)());
};
