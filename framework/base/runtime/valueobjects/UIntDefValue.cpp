#include "base/runtime/valueobjects/UIntDefValue.h"

namespace Quillmark {

QM_REGISTER_CLASS(UIntDefValue, &UIntValue::metaClassRecord);

bool UIntDefValue::getDefault(int32& value)
{
    value = m_default;
    return true;
}

bool UIntDefValue::setDefault(int32 value)
{
    m_default = value;
    return true;
}

} // namespace Quillmark
