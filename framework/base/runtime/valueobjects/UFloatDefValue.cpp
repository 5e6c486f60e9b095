#include "base/runtime/valueobjects/UFloatDefValue.h"

namespace Quillmark {

QM_REGISTER_CLASS(UFloatDefValue, &UFloatValue::metaClassRecord);

bool UFloatDefValue::getDefaultFloat(float& value)
{
    value = m_default;
    return true;
}

bool UFloatDefValue::setDefaultFloat(float value)
{
    m_default = value;
    return true;
}

} // namespace Quillmark
