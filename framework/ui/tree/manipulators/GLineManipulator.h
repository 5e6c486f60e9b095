#pragma once

#include "ui/tree/manipulators/GManipulator.h"

namespace Quillmark {

class URubberBand;

// Draws a line rubber band from the press point to the mouse, kept in the visible area and
// in the bounds when they are set; finishing sends the viewer the "Edit" action
// "LineManipulation" with "Start" and "End", always left to right. Escape is not tested.
// It captures the mouse for the drag.
class GLineManipulator : public GManipulator {
    QM_CLASS(GLineManipulator, GManipulator)
public:
    GLineManipulator() = default;
    GLineManipulator(GViewer* viewer, const UPoint& start);
    GLineManipulator(const GLineManipulator& other) = default;
    GLineManipulator& operator=(const GLineManipulator&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GLineManipulator(*this); }

    bool track() override;
    // A line of zero length sends nothing and still answers true.
    bool finish() override;
    // True keeps the end point on the start point's x.
    virtual bool isVertical() { return false; }

    // The end with the smaller x, the start point on a tie; and the other end.
    const UPoint& getLeftPoint() const;
    const UPoint& getRightPoint() const;
    const UPoint& getEndPoint() const { return m_end; }
    void setBounds(const URect& bounds) { m_bounds = bounds; }

private:
    // The end point from the mouse, kept inside visible and the bounds.
    void followMouse(URect& visible, URubberBand& band);

    UPoint m_end;
    UPoint m_offset;
    URect m_bounds;
};

} // namespace Quillmark
