/*
 * Turns the undo limit into text and back, with the maximum for no limit.
 */
#include "ui/editing/application/GMaxUndoValue.h"

#include "base/core/string/String.h"

namespace Quillmark {

QM_REGISTER_CLASS(GMaxUndoValue, &UIntValue::metaClassRecord);

GMaxUndoValue::GMaxUndoValue()
    : UIntValue(kMinimum, kUnlimited)
{
}

void GMaxUndoValue::toText(String& text)
{
    if (getValue() == getMax()) {
        text.assign(kUnlimitedText);
        return;
    }
    UIntValue::toText(text);
}

void GMaxUndoValue::setText(const char16* text)
{
    // The shown text "oo" and a null have no leading digit and set 100000.
    if (text && *text >= u'0' && *text <= u'9') {
        UIntValue::setText(text);
        return;
    }
    setValue(getMax());
}

} // namespace Quillmark
