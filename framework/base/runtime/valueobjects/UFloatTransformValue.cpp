#include "base/runtime/valueobjects/UFloatTransformValue.h"

namespace Quillmark {

UFloatTransformValue::UFloatTransformValue(IValueTransform* transform)
{
    setTransform(transform);
}

tresult UFloatTransformValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueTransformHost>(iid, this, obj))
        return kResultOk;
    return UFloatDefValue::queryInterface(iid, obj);
}

void UFloatTransformValue::setNormalized(float position)
{
    if (!m_transform) {
        UFloatDefValue::setNormalized(position);
        return;
    }
    setFloat(m_transform->fromNormalized(position));
}

float UFloatTransformValue::getNormalized()
{
    if (!m_transform)
        return UFloatDefValue::getNormalized();
    return m_transform->toNormalized(getFloat());
}

CmObject* UFloatTransformValue::clone() const
{
    return new UFloatTransformValue(m_transform);
}

void UFloatTransformValue::setTransform(IValueTransform* transform)
{
    m_transform = transform;
    if (!transform)
        return;
    setFloatMin(transform->fromNormalized(0));
    setFloatMax(transform->fromNormalized(1));
}

} // namespace Quillmark
