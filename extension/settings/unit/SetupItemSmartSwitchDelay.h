#pragma once

#include "extension/settings/unit/SetupItemRange.h"

// The delay of a smart switch, 0 to 4, as the words of the document. Its range and its
// default 1 are the unit's own, whatever the setting's default; a set value is not shown.
// It travels in the memory dump.
template<typename Kept>
class SetupItemSmartSwitchDelay : public SetupItemRange<Kept> {
public:
    void setValue(Quillmark::int32 value) override
    {
        Kept* typed = this->typed();
        if (typed && SetupItem::fits<typename Kept::Value>(value))
            typed->setValue(value);
    }
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return kDelayCount - 1; }
    Quillmark::int32 getDefaultValue() override { return 1; }
    Quillmark::String& getValueText(Quillmark::String& out) override
    {
        return this->wordText(out, this->getValue(), kDelayWords, kDelayCount);
    }
    // A word that is none of the delays changes nothing.
    void setValueText(const Quillmark::String& text) override
    {
        const Quillmark::int32 index = this->findWord(text, kDelayWords, kDelayCount);
        if (index >= 0)
            setValue(index);
    }

private:
    static constexpr Quillmark::int32 kDelayCount = 5;
    static constexpr const Quillmark::char8* kDelayWords[kDelayCount] = { "off", "short", "mid", "long", "momentary" };
};
