#pragma once

#include "ui/controls/checkboxes/UCheckBoxBase.h"

namespace Quillmark {

// A check box: a bevelled square with a cross while on.
class UCrossBox : public UCheckBoxBase {
    QM_CLASS(UCrossBox, UCheckBoxBase)
public:
    UCrossBox(const URect& rect, UValue* value, const char16* title);
    UCrossBox(const UCrossBox& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UCrossBox(*this); }

    void drawBox(UDrawPort& port) override;
    int32 getBoxSize() override { return 13; }
};

} // namespace Quillmark
