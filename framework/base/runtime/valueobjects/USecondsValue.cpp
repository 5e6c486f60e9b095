/*
 * Converts between the stored seconds and a time text through CmTime, after a formatter, if set,
 * has had the first chance.
 */
#include "base/runtime/valueobjects/USecondsValue.h"

#include "base/objects/time/CmTime.h"

#include <limits>

namespace Quillmark {

QM_REGISTER_CLASS(USecondsValue, &UIntValue::metaClassRecord);

USecondsValue::USecondsValue(int32 displayMode)
    : UIntValue(0, std::numeric_limits<int32>::max())
    , m_displayMode(displayMode)
{
}

void USecondsValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.assign(u"");
    CmTime(uint32(getValue())).toString(text, true);
}

void USecondsValue::setText(const char16* text)
{
    if (!text || formatParse(text))
        return;
    CmTime time;
    // applyValue also tells the target, even when the parsed time equals the current one.
    if (time.parse(ConstString(text)))
        applyValue(int32(time.getSeconds()));
}

} // namespace Quillmark
