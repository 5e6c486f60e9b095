#include "base/runtime/valueobjects/UIntValue.h"

#include "base/runtime/valueobjects/NumberRange.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <cmath>

namespace Quillmark {

QM_REGISTER_CLASS(UIntValue, &UValue::metaClassRecord);

UIntValue::UIntValue(int32 minimum, int32 maximum)
    : m_value(minimum)
    , m_min(minimum)
    , m_max(maximum)
{
    setKind(kIntegerKind);
}

void UIntValue::setValue(int32 value)
{
    takeNumber(*this, m_value, constrain(value));
}

void UIntValue::setMin(int32 minimum)
{
    takeLowerBound(*this, m_min, m_max, m_value, minimum, [this](int32 bound) { setValue(bound); });
}

void UIntValue::setMax(int32 maximum)
{
    takeUpperBound(*this, m_max, m_value, maximum, [this](int32 bound) { setValue(bound); });
}

void UIntValue::setNormalized(float position)
{
    float span = static_cast<float>(static_cast<int64>(m_max) - m_min);
    setValue(saturatedInt32(m_min + std::trunc(static_cast<double>(span * position + 0.5f))));
}

void UIntValue::decrement()
{
    step(-1);
}

void UIntValue::increment()
{
    step(1);
}

void UIntValue::step(int32 step)
{
    applyValue(saturatedInt32(static_cast<double>(m_value) + step));
}

void UIntValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.printf("%d", m_value);
}

void UIntValue::setText(const char16* text)
{
    if (formatParse(text))
        return;
    applyValue(saturatedInt32(arithmeticText(text, static_cast<double>(m_value))));
}

} // namespace Quillmark
