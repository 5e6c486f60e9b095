#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class URangeSliderView;

// The transparent topmost subview of a range slider view: it takes no click, so clicks
// reach the sliders and the view, and turns the mouse wheel into moves of the nearer end.
//
// The owner is not counted: the owner holds the overlay as its subview.
class RangeSliderMouseWheelOverlay : public UView {
    QM_CLASS(RangeSliderMouseWheelOverlay, UView)
public:
    RangeSliderMouseWheelOverlay(const URect& frame, URangeSliderView* owner);
    RangeSliderMouseWheelOverlay(const RangeSliderMouseWheelOverlay& other) = default;
    RangeSliderMouseWheelOverlay& operator=(const RangeSliderMouseWheelOverlay&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new RangeSliderMouseWheelOverlay(*this); }

    // "Wheel" goes to the owner; other messages are the view's.
    int32 handleMessage(FMessage& message) override;

    URangeSliderView* getOwner() const { return m_owner; }

private:
    URangeSliderView* m_owner = nullptr;
};

} // namespace Quillmark
