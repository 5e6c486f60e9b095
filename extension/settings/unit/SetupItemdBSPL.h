#pragma once

#include "extension/settings/console/IKIV_dBSPL.h"
#include "extension/settings/unit/SetupItemTyped.h"

// The offset of the sound-level meter, "dBSPL", carried as a decimal fraction. The unit
// sets it only through its text; as a number it reads the whole decibels, held within the
// int32 range.
class SetupItemdBSPL : public SetupItemTyped<kiv_setup::IKIV_dBSPL> {
public:
    void setValue(Quillmark::int32) override { }
    Quillmark::int32 getValue() override;
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return 1; }
    Quillmark::int32 getDefaultValue() override { return 0; }
    const Quillmark::char8* getXmlPath() override { return "ctrl_room/spl_offset"; }
    // The offset with its trailing zeros dropped, keeping one digit after the point.
    Quillmark::String& getValueText(Quillmark::String& out) override;
    // The first number of the text, a decimal comma read as a point; a text without one
    // changes nothing.
    void setValueText(const Quillmark::String& text) override;
};
