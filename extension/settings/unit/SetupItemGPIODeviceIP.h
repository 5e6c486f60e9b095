#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/gpio/IKIV_GPIOTextValue.h"
#include "extension/settings/unit/SetupItemTyped.h"

// The network address of an external GPIO device, "GPIODevice<d>IPAddress", carried as the
// setting's text unchanged under the path given for it ("gpi/gpi_device_<d>/addr"). It has
// no number.
class SetupItemGPIODeviceIP : public SetupItemTyped<kiv_setup::IKIV_GPIODeviceItem> {
public:
    using TextValue = kiv_setup::IKIV_GPIOTextValue<kiv_setup::IKIV_GPIODeviceItem>;

    explicit SetupItemGPIODeviceIP(const Quillmark::char8* path);

    void setValue(Quillmark::int32) override { }
    Quillmark::int32 getValue() override { return 0; }
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return 0; }
    Quillmark::int32 getDefaultValue() override { return 0; }
    const Quillmark::char8* getXmlPath() override { return m_path.narrowText(); }
    Quillmark::String& getValueText(Quillmark::String& out) override;
    void setValueText(const Quillmark::String& text) override;

protected:
    // The device settings that hold a number answer the same interface; the item keeps
    // nothing when attached to one of those.
    Quillmark::OPtr<kiv_setup::IKIV_GPIODeviceItem> findTyped(kiv_setup::IKIV_SetupItem* hostItem) override;

private:
    TextValue* textValue() const { return static_cast<TextValue*>(typed()); }

    Quillmark::String m_path;
};
