#include "base/runtime/valueobjects/UFloatValue.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/runtime/valueobjects/NumberRange.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <cmath>

namespace Quillmark {

QM_REGISTER_CLASS(UFloatValue, &UValue::metaClassRecord);

UFloatValue::UFloatValue(float minimum, float maximum)
    : m_value(minimum)
    , m_min(minimum)
    , m_max(maximum)
{
    setKind(kIntegerKind);
}

UFloatValue::UFloatValue(const UFloatValue& other)
    : UValue(other)
    , IValuePrecision()
    , m_value(other.m_value)
    , m_min(other.m_min)
    , m_max(other.m_max)
    , m_step(other.m_step)
    , m_precision(other.m_precision)
{
}

tresult UFloatValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValuePrecision>(iid, this, obj))
        return kResultOk;
    return UValue::queryInterface(iid, obj);
}

UFloatValue* UFloatValue::cast(CmObject* value)
{
    return value && value->isTypeOf("UFloatValue", true) ? static_cast<UFloatValue*>(value)
                                                         : nullptr;
}

void UFloatValue::setFloat(float value)
{
    takeNumber(*this, m_value, constrainFloat(value));
}

float UFloatValue::constrainFloat(float value)
{
    if (std::isnan(value))
        return m_min;
    if (isWrap() && m_min < m_max && std::isfinite(value)) {
        if (value >= m_min && value <= m_max)
            return value;
        double span = static_cast<double>(m_max) - m_min;
        double offset = std::fmod(static_cast<double>(value) - m_min, span);
        if (offset < 0)
            offset += span;
        return static_cast<float>(m_min + offset);
    }
    if (value < m_min)
        value = m_min;
    if (value > m_max)
        value = m_max;
    return value;
}

void UFloatValue::setFloatNotify(float value)
{
    setFloat(value);
    notifyTarget();
}

bool UFloatValue::getDefaultFloat(float&)
{
    return false;
}

bool UFloatValue::setDefaultFloat(float)
{
    return false;
}

float UFloatValue::getStep()
{
    if (m_step > 0)
        return m_step;
    float step = 1;
    for (int32 i = 0; i < m_precision; ++i)
        step /= 10;
    return step;
}

int32 UFloatValue::getValue()
{
    return saturatedInt32(m_value);
}

int32 UFloatValue::getMin()
{
    return saturatedInt32(m_min);
}

int32 UFloatValue::getMax()
{
    return saturatedInt32(m_max);
}

void UFloatValue::setNormalized(float position)
{
    setFloat(m_min + (m_max - m_min) * position);
}

void UFloatValue::decrement()
{
    setFloatNotify(m_value - getStep());
}

void UFloatValue::increment()
{
    setFloatNotify(m_value + getStep());
}

void UFloatValue::assign(UValue* other)
{
    if (!other)
        return;
    if (other->isTypeOf("UFloatValue", true)) {
        setFloatNotify(static_cast<UFloatValue*>(other)->getFloat());
        return;
    }
    applyValue(other->getValue());
}

bool UFloatValue::getDefault(int32& value)
{
    float defaultValue = 0;
    if (!getDefaultFloat(defaultValue))
        return false;
    value = saturatedInt32(defaultValue);
    return true;
}

void UFloatValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.assign("");
    text.appendFloat(m_value, m_precision);
}

bool UFloatValue::readFromStream(CmStreamContext& context)
{
    float value = 0;
    if (!context.stream() || !context.stream()->readFloat(value))
        return false;
    setFloatNotify(value);
    return true;
}

bool UFloatValue::writeToStream(CmStreamContext& context)
{
    return context.stream() && context.stream()->writeFloat(m_value);
}

bool UFloatValue::storeAttributes(FAttributes& attributes)
{
    attributes.setFloat("Value", m_value);
    return true;
}

bool UFloatValue::restoreAttributes(FAttributes& attributes)
{
    float value = 0;
    if (attributes.getFloat("Value", value))
        setFloatNotify(value);
    return true;
}

void UFloatValue::setText(const char16* text)
{
    if (formatParse(text))
        return;
    setFloatNotify(arithmeticText(text, m_value));
}

void UFloatValue::setFloatValue(float value, bool notify)
{
    setFloat(value);
    if (notify)
        notifyTarget();
}

void UFloatValue::setFloatMin(float minimum)
{
    takeLowerBound(*this, m_min, m_max, m_value, minimum, [this](float bound) { setFloat(bound); });
}

void UFloatValue::setFloatMax(float maximum)
{
    takeUpperBound(*this, m_max, m_value, maximum, [this](float bound) { setFloat(bound); });
}

float UFloatValue::getNormalized()
{
    float span = m_max - m_min;
    return span == 0 ? 0 : (m_value - m_min) / span;
}

bool UFloatValue::resetToDefault()
{
    float defaultValue = 0;
    if (!getDefaultFloat(defaultValue))
        return false;
    if (defaultValue == m_value)
        return true;
    bool bracket = isEditNotify();
    if (bracket)
        beginEdit();
    setFloatNotify(defaultValue);
    if (bracket)
        endEdit(true);
    return true;
}

bool UFloatValue::getFloatDefault(float* value)
{
    float defaultValue = 0;
    if (!getDefaultFloat(defaultValue))
        return false;
    if (value)
        *value = defaultValue;
    return true;
}

} // namespace Quillmark
