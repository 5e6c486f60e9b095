/*
 * Passes the address text between the setting and its document form through the kept device
 * interface, which findTyped accepts only if it is also a TextValue, as the static_cast in
 * textValue() requires.
 */
#include "extension/settings/unit/SetupItemGPIODeviceIP.h"

using namespace Quillmark;

SetupItemGPIODeviceIP::SetupItemGPIODeviceIP(const char8* path)
    : m_path(path)
{
}

String& SetupItemGPIODeviceIP::getValueText(String& out)
{
    // Cleared first, so that an unattached item gives an empty text.
    out.assign("");
    if (TextValue* address = textValue())
        address->getValue(out);
    return out;
}

void SetupItemGPIODeviceIP::setValueText(const String& text)
{
    if (TextValue* address = textValue())
        address->setValue(text);
}

OPtr<kiv_setup::IKIV_GPIODeviceItem> SetupItemGPIODeviceIP::findTyped(kiv_setup::IKIV_SetupItem* hostItem)
{
    OPtr<kiv_setup::IKIV_GPIODeviceItem> device = SetupItemTyped::findTyped(hostItem);
    if (!dynamic_cast<TextValue*>(device.get()))
        return {};
    return device;
}
