#include "base/runtime/valueobjects/UDateValue.h"

#include "base/objects/time/CmDate.h"

#include <limits>

namespace Quillmark {

QM_REGISTER_CLASS(UDateValue, &UIntValue::metaClassRecord);

UDateValue::UDateValue(int32 formatMode)
    : UIntValue(int32(CmDate::julianDay(1, 1, 1601)), int32(CmDate::julianDay(31, 12, 32767)))
    , m_formatMode(formatMode)
{
    CmDate today;
    today.setToday();
    storeValue(int32(today.julianDay()));
    setMark15(true);
}

void UDateValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.assign(u"");
    CmDate(uint32(getValue())).toString(text, m_formatMode);
}

void UDateValue::setText(const char16* text)
{
    if (!text || formatParse(text))
        return;
    CmDate date;
    if (!date.fromText(text))
        return;
    uint32 day = date.julianDay();
    // A day number beyond the int32 range goes to the maximum through constrain.
    applyValue(day > uint32(std::numeric_limits<int32>::max()) ? std::numeric_limits<int32>::max() : int32(day));
}

} // namespace Quillmark
