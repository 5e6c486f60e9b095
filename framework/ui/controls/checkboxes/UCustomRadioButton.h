#pragma once

#include "ui/controls/checkboxes/UCheckBoxBase.h"

namespace Quillmark {

// A radio button: a circle with a dot while on. The user can only switch it on.
class UCustomRadioButton : public UCheckBoxBase {
    QM_CLASS(UCustomRadioButton, UCheckBoxBase)
public:
    UCustomRadioButton(const URect& rect, UValue* value, const char16* title);
    UCustomRadioButton(const UCustomRadioButton& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UCustomRadioButton(*this); }

    void drawBox(UDrawPort& port) override;
    int32 getBoxSize() override { return 13; }
};

} // namespace Quillmark
