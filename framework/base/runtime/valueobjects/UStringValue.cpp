/*
 * Holds a text and reports its changes on two paths: changed for dependents and notifyTarget for
 * the target. setString skips both when the text is the same, and setText, setStringNotify and
 * assign build on it but tell the target regardless.
 */
#include "base/runtime/valueobjects/UStringValue.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/valueobjects/ValueText.h"

namespace Quillmark {

QM_REGISTER_CLASS(UStringValue, &UValue::metaClassRecord);

UStringValue::UStringValue(const char16* text)
    : m_text(text ? text : u"")
{
}

UStringValue* UStringValue::cast(CmObject* value)
{
    return value && value->isTypeOf("UStringValue", true) ? static_cast<UStringValue*>(value)
                                                          : nullptr;
}

void UStringValue::setString(const char16* text)
{
    if (textEquals(text, m_text.wideText()))
        return;
    m_text.assign(text ? text : u"");
    changed(kChanged);
}

void UStringValue::setStringNotify(const char16* text)
{
    setString(text);
    notifyTarget();
}

void UStringValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.assign(m_text);
}

void UStringValue::assign(UValue* other)
{
    UStringValue* string = cast(other);
    if (!string)
        return;
    setString(string->getString().wideText());
    notifyTarget();
}

bool UStringValue::readFromStream(CmStreamContext& context)
{
    // Reads into a local text first, so a failed read leaves the current one untouched. Since
    // setString is bypassed, a text equal to the old one is reported too.
    String text;
    if (!readStringFromStreamer(text, context))
        return false;
    m_text.take(text);
    notifyTarget();
    changed(kChanged);
    return true;
}

bool UStringValue::writeToStream(CmStreamContext& context)
{
    return CmString::writeStringToStream(m_text, context);
}

bool UStringValue::storeAttributes(FAttributes& attributes)
{
    // The base class is not called, so "Value", "Min" and "Max" are not written for a text.
    return attributes.setWideString("String", m_text.wideText());
}

bool UStringValue::restoreAttributes(FAttributes& attributes)
{
    bool found = attributes.getString("String", m_text);
    // Reported even when the attribute was not found; the target is not told.
    changed(kChanged);
    return found;
}

void UStringValue::setText(const char16* text)
{
    if (formatParse(text))
        return;
    setString(text);
    notifyTarget();
}

} // namespace Quillmark
