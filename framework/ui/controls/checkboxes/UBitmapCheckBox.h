#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"

namespace Quillmark {

class UBitmap;

// A check box whose box is a frame of a bitmap of six equal frames stacked: off, off
// pressed, off disabled, on, on pressed, on disabled. The bitmap is referenced.
class UBitmapCheckBox : public UCheckBoxBase {
    QM_CLASS(UBitmapCheckBox, UCheckBoxBase)
public:
    static constexpr int32 kFrameCount = 6;

    UBitmapCheckBox(const URect& rect, UValue* value, const char16* title, UBitmap* bitmap);
    // The same control with radio behaviour.
    static OPtr<UBitmapCheckBox> makeRadio(const URect& rect, UValue* value, const char16* title, UBitmap* bitmap);
    UBitmapCheckBox(const UBitmapCheckBox& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapCheckBox(*this); }

    void drawBox(UDrawPort& port) override;
    // The bitmap's width; 0 without one.
    int32 getBoxSize() override;

    // The frame of the table for the state now.
    int32 getFrameIndex();

private:
    IPtr<UBitmap> m_bitmap;
};

} // namespace Quillmark
