#pragma once

#include "extension/settings/console/IKIV_OLEDOffTime.h"
#include "extension/settings/unit/SetupItemRange.h"

// The time after which the channel displays go dark, "OLEDOffTime". The setting holds an
// index into the minute counts; the document carries the count of minutes.
class SetupItemOLEDOffTime : public SetupItemRange<kiv_setup::IKIV_OLEDOffTime> {
public:
    const Quillmark::char8* getXmlPath() override { return "OLED/OFFTIME"; }
    Quillmark::String& getValueText(Quillmark::String& out) override;
    // A count that is none of the minute counts changes nothing.
    void setValueText(const Quillmark::String& text) override;
    const Quillmark::char8* getUnit() override { return "min"; }
    Quillmark::String getValueName(Quillmark::int32 value) override;
};
