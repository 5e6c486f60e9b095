#pragma once

#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/unit/SetupItemFlag.h"

// An on/off setting of the fader unit, carried as "off" or "on". A set value is shown as
// requested, without reading it back.
template<typename Queried>
class SetupItemFaderFlag : public SetupItemFlag<kiv_setup::IKIV_FaderTouchChSelect, Queried> {
public:
    Quillmark::String& getValueText(Quillmark::String& out) override
    {
        return this->wordText(out, this->getValue(), SetupItem::kOffOnWords, SetupItem::kOffOnCount);
    }
    // A text other than "off" or "on" changes nothing.
    void setValueText(const Quillmark::String& text) override
    {
        const Quillmark::int32 index = this->findWord(text, SetupItem::kOffOnWords, SetupItem::kOffOnCount);
        if (index >= 0)
            this->setValue(index);
    }

protected:
    void showSetValue(Quillmark::int32 value) override { this->showValueText(this->getValueName(value >= 1 ? 1 : 0)); }
};
