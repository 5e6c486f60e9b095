#pragma once

#include "ui/controls/checkboxes/UCheckBoxBase.h"

namespace Quillmark {

// A check box: a bevelled square with a check mark while on.
class UCustomCheckBox : public UCheckBoxBase {
    QM_CLASS(UCustomCheckBox, UCheckBoxBase)
public:
    UCustomCheckBox(const URect& rect, UValue* value, const char16* title);
    UCustomCheckBox(const UCustomCheckBox& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UCustomCheckBox(*this); }

    void drawBox(UDrawPort& port) override;
    int32 getBoxSize() override { return 13; }
};

} // namespace Quillmark
