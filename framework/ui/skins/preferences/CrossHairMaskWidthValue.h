#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// The cross-hair's mask width (1..3) as the page shows it: the width of the band,
// 2 * value - 1 pixels (1, 3, 5). A typed text n (0 when it holds no number) sets
// (n - 1) / 2 + 1, kept within 1..3. It answers the class name of UIntValue.
class CrossHairMaskWidthValue : public UIntValue {
public:
    CrossHairMaskWidthValue();
    CrossHairMaskWidthValue(const CrossHairMaskWidthValue& other) = default;
    CrossHairMaskWidthValue& operator=(const CrossHairMaskWidthValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new CrossHairMaskWidthValue(*this); }

    void toText(String& text) override;
    // Sets the width and tells the target, as a typed value does.
    void setText(const char16* text) override;
};

} // namespace Quillmark
