#include "ui/controls/container/ControllerValues.h"

#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

namespace {

int32 valueContainerIntOf(UValue* value)
{
    return value ? value->getValue() : 0;
}

void valueContainerSetIntOf(UValue* value, int32 number)
{
    if (value)
        value->setValue(number);
}

void valueContainerPerformIntOf(UValue* value, int32 number)
{
    if (value)
        value->applyValue(number);
}

void valueContainerToggleIntOf(UValue* value)
{
    if (value)
        value->applyValue(value->getValue() == 0 ? 1 : 0);
}

void valueContainerSetEnabledOf(UValue* value, bool enabled)
{
    if (value)
        value->setEnabled(enabled);
}

void valueContainerTextOf(UValue* value, String& text)
{
    if (value)
        value->toText(text);
}

void valueContainerSetTextOf(UValue* value, const char16* text)
{
    if (value)
        value->setText(text);
}

float valueContainerFloatOf(UValue* value, float missing)
{
    UFloatValue* number = UFloatValue::cast(value);
    return number ? number->getFloat() : missing;
}

void valueContainerSetFloatOf(UValue* value, float number)
{
    if (UFloatValue* floatValue = UFloatValue::cast(value))
        floatValue->setFloat(number);
}

void valueContainerSetStringOf(UValue* value, const char16* text)
{
    if (UStringValue* stringValue = UStringValue::cast(value))
        stringValue->setString(text);
}

} // namespace

int32 getControllerInt(UValueContainer& container, int32 tag)
{
    return valueContainerIntOf(container.getValueByTag(tag));
}

int32 getNamedInt(FController& controller, const char8* name)
{
    return valueContainerIntOf(controller.findValue(name));
}

void setControllerInt(UValueContainer& container, int32 tag, int32 value)
{
    valueContainerSetIntOf(container.getValueByTag(tag), value);
}

void setNamedInt(FController& controller, const char8* name, int32 value)
{
    valueContainerSetIntOf(controller.findValue(name), value);
}

void performControllerInt(UValueContainer& container, int32 tag, int32 value)
{
    valueContainerPerformIntOf(container.getValueByTag(tag), value);
}

void performNamedInt(FController& controller, const char8* name, int32 value)
{
    valueContainerPerformIntOf(controller.findValue(name), value);
}

void toggleControllerInt(UValueContainer& container, int32 tag)
{
    valueContainerToggleIntOf(container.getValueByTag(tag));
}

void toggleNamedInt(FController& controller, const char8* name)
{
    valueContainerToggleIntOf(controller.findValue(name));
}

float getControllerNormalized(UValueContainer& container, int32 tag)
{
    UValue* value = container.getValueByTag(tag);
    return value ? value->getNormalized() : 0.0f;
}

void setControllerNormalized(UValueContainer& container, int32 tag, float position)
{
    if (UValue* value = container.getValueByTag(tag))
        value->setNormalized(position);
}

void setControllerEnabled(UValueContainer& container, int32 tag, bool enabled)
{
    valueContainerSetEnabledOf(container.getValueByTag(tag), enabled);
}

void setNamedEnabled(FController& controller, const char8* name, bool enabled)
{
    valueContainerSetEnabledOf(controller.findValue(name), enabled);
}

bool isControllerEnabled(UValueContainer& container, int32 tag)
{
    UValue* value = container.getValueByTag(tag);
    return value && value->isEnabled();
}

bool isNamedEnabled(FController& controller, const char8* name)
{
    UValue* value = controller.findValue(name);
    return value && value->isEnabled();
}

void getControllerText(UValueContainer& container, int32 tag, String& text)
{
    valueContainerTextOf(container.getValueByTag(tag), text);
}

void getNamedText(FController& controller, const char8* name, String& text)
{
    valueContainerTextOf(controller.findValue(name), text);
}

void setControllerText(UValueContainer& container, int32 tag, const char16* text)
{
    valueContainerSetTextOf(container.getValueByTag(tag), text);
}

void setNamedText(FController& controller, const char8* name, const char16* text)
{
    valueContainerSetTextOf(controller.findValue(name), text);
}

void setControllerTextNotify(UValueContainer& container, int32 tag, const char16* text,
    bool notify)
{
    if (UValue* value = container.getValueByTag(tag))
        value->setTextNotify(text, notify);
}

float getControllerFloat(UValueContainer& container, int32 tag)
{
    return valueContainerFloatOf(container.getValueByTag(tag), -1.0f);
}

float getNamedFloat(FController& controller, const char8* name)
{
    return valueContainerFloatOf(controller.findValue(name), 0.0f);
}

void setControllerFloat(UValueContainer& container, int32 tag, float value)
{
    valueContainerSetFloatOf(container.getValueByTag(tag), value);
}

void setNamedFloat(FController& controller, const char8* name, float value)
{
    valueContainerSetFloatOf(controller.findValue(name), value);
}

void setControllerString(UValueContainer& container, int32 tag, const char16* text)
{
    valueContainerSetStringOf(container.getValueByTag(tag), text);
}

void setNamedString(FController& controller, const char8* name, const char16* text)
{
    valueContainerSetStringOf(controller.findValue(name), text);
}

UValueProxy* getControllerProxy(UValueContainer& container, int32 tag)
{
    UValue* value = container.getValueByTag(tag);
    return value && value->isTypeOf("UValueProxy", true) ? static_cast<UValueProxy*>(value)
                                                         : nullptr;
}

} // namespace Quillmark
