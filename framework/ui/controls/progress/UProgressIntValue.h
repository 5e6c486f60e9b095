#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// The integer value behind a progress bar. Each change lets the user interface breathe,
// so that a bar bound to it repaints while the operation keeps the main thread busy.
class UProgressIntValue : public UIntValue {
    QM_CMOBJECT_CLASS(UProgressIntValue, UIntValue)
public:
    // The range is 0..1 until the user sets its own.
    UProgressIntValue();
    UProgressIntValue(const UProgressIntValue& other) = default;
    UProgressIntValue& operator=(const UProgressIntValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UProgressIntValue(*this); }

    // The integer value's setter, then the controller's yield to events.
    void setValue(int32 value) override;
};

} // namespace Quillmark
