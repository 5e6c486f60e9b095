#pragma once

#include "base/runtime/valueobjects/IValueTransform.h"
#include "base/runtime/valueobjects/IValueTransformHost.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"

namespace Quillmark {

// A float value whose normalised position goes through a transform; without one it is
// linear. It is made by class id only and shares the class record of UFloatDefValue.
class UFloatTransformValue : public UFloatDefValue, public IValueTransformHost {
    QM_CLASS(UFloatTransformValue, UFloatDefValue)
    QM_REFCOUNT_METHODS(UFloatDefValue)
public:
    // Range 0 to 1, default 0; a transform sets the range.
    explicit UFloatTransformValue(IValueTransform* transform = nullptr);
    UFloatTransformValue(const UFloatTransformValue&) = delete;
    UFloatTransformValue& operator=(const UFloatTransformValue&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    void setNormalized(float position) override;
    using UFloatDefValue::setNormalized;
    float getNormalized() override;
    // A new value on the same transform, in its fresh state.
    [[nodiscard]] CmObject* clone() const override;

    // IValueTransformHost.
    IValueTransform* getTransform() override { return m_transform; }
    void setTransform(IValueTransform* transform) override;

private:
    IPtr<IValueTransform> m_transform;
};

} // namespace Quillmark
