#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// The value of the preference "Maximum Undo Steps", 1 to kUnlimited: its maximum stands for
// no limit and shows as "oo"; a text that does not begin with a digit sets the maximum.
// Its type test skips "UIntValue".
class GMaxUndoValue : public UIntValue {
    QM_CLASS(GMaxUndoValue, UValue)
public:
    static constexpr int32 kMinimum = 1;
    static constexpr int32 kUnlimited = 100000;
    static constexpr const char16* kUnlimitedText = u"oo";

    GMaxUndoValue();
    GMaxUndoValue(const GMaxUndoValue& other) = default;
    GMaxUndoValue& operator=(const GMaxUndoValue&) = delete;

    const MetaClass* metaClass() const override { return &metaClassRecord; }
    static MetaClass metaClassRecord;

    [[nodiscard]] CmObject* clone() const override { return new GMaxUndoValue(*this); }
    void toText(String& text) override;
    void setText(const char16* text) override;
};

} // namespace Quillmark
