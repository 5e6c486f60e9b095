#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// An enable setting of the GPIO devices, carried as "off" or "on" under the path given for
// it: any value other than 0 sets it on.
class SetupItemGPIOSwitch : public SetupItemGPIOByte<kiv_setup::IKIV_GPIODeviceItem, 1, 1> {
public:
    explicit SetupItemGPIOSwitch(const Quillmark::char8* path)
        : m_path(path)
    {
    }

    void setValue(Quillmark::int32 value) override { SetupItemGPIOByte::setValue(value != 0 ? 1 : 0); }
    const Quillmark::char8* getXmlPath() override { return m_path.narrowText(); }
    Quillmark::String& getValueText(Quillmark::String& out) override
    {
        return wordText(out, getValue(), kOffOnWords, kOffOnCount);
    }
    // A text other than "off" or "on" changes nothing.
    void setValueText(const Quillmark::String& text) override
    {
        const Quillmark::int32 index = findWord(text, kOffOnWords, kOffOnCount);
        if (index >= 0)
            setValue(index);
    }

private:
    Quillmark::String m_path;
};
