#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// The view that a cross-fade lays over an area of a window: the old picture with opacity
// 1 - value over the new one with opacity value, both stretched to the view. A click takes
// it out of its window at once and goes on to the views below.
class UFadeOverlayView : public UView {
public:
    // Either picture may be null; the value starts at 0.
    UFadeOverlayView(const URect& frame, UBitmap* oldPicture, UBitmap* newPicture);

    double getValue() const { return m_value; }
    // Invalidates the view when the value changes.
    void setValue(double value);

    bool draw(const URect& update) override;
    // Leaves the parent, which releases its reference after the next idle pass; false.
    bool onMouseDown(UPoint& p) override;

private:
    double m_value = 0;
    IPtr<UBitmap> m_oldPicture;
    IPtr<UBitmap> m_newPicture;
};

} // namespace Quillmark
