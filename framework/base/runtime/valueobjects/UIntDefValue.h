#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// An integer value with a default, which resetToDefault applies.
class UIntDefValue : public UIntValue {
    QM_CMOBJECT_CLASS(UIntDefValue, UIntValue)
public:
    // Starts at the minimum, not at the default.
    UIntDefValue(int32 minimum = 0, int32 maximum = 1, int32 defaultValue = 0)
        : UIntValue(minimum, maximum)
        , m_default(defaultValue)
    {
    }
    UIntDefValue(const UIntDefValue& other) = default;
    UIntDefValue& operator=(const UIntDefValue&) = delete;

    bool getDefault(int32& value) override;
    // Stored as given: no clamping, no message.
    bool setDefault(int32 value) override;
    [[nodiscard]] CmObject* clone() const override { return new UIntDefValue(*this); }

private:
    int32 m_default;
};

} // namespace Quillmark
