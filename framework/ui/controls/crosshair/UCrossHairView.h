#pragma once

#include "ui/controls/crosshair/UCrossHairTracker.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// A view with a cross-hair cursor that follows the mouse over it: shown while the mouse is
// inside, drawn over the subviews.
class UCrossHairView : public UView {
public:
    explicit UCrossHairView(const URect& frame);
    UCrossHairView(const UCrossHairView&) = delete;
    UCrossHairView& operator=(const UCrossHairView&) = delete;

    bool draw(const URect& update) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;

    UCrossHairCursor* getCursor() const { return m_tracker.getCursor(); }

private:
    UCrossHairTracker m_tracker;
};

} // namespace Quillmark
