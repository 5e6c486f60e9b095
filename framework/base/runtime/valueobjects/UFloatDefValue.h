#pragma once

#include "base/runtime/valueobjects/UFloatValue.h"

namespace Quillmark {

// A float value with a default, which resetToDefault applies.
class UFloatDefValue : public UFloatValue {
    QM_CMOBJECT_CLASS(UFloatDefValue, UFloatValue)
public:
    // Starts at the minimum, not at the default.
    UFloatDefValue(float minimum = 0, float maximum = 1, float defaultValue = 0)
        : UFloatValue(minimum, maximum)
        , m_default(defaultValue)
    {
    }
    UFloatDefValue(const UFloatDefValue& other) = default;
    UFloatDefValue& operator=(const UFloatDefValue&) = delete;

    bool getDefaultFloat(float& value) override;
    // Stored as given: no clamping, no message.
    bool setDefaultFloat(float value) override;
    [[nodiscard]] CmObject* clone() const override { return new UFloatDefValue(*this); }

private:
    float m_default;
};

} // namespace Quillmark
