#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UScrollView;
class UView;

// Scrolls the nearest scroll view while something is dragged near its edge: check finds
// the steps that bring the area round the mouse into view, step applies them. It holds no
// reference to the scroll view and must not be used after it is gone.
class UScroller : public CmObject {
    QM_CLASS(UScroller, CmObject)
public:
    // margin: pixels round the mouse, and the pacing of step in milliseconds.
    explicit UScroller(int32 margin);
    UScroller(const UScroller& other) = default;
    UScroller& operator=(const UScroller&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UScroller(*this); }

    // True when the scroll view above view has to move; records the steps.
    bool check(UView* view);
    // Applies the recorded steps as user edits, delivers the deferred changes at once and
    // paces the next step.
    void step();
    void reset();

    int32 getDX() const { return m_dx; }
    int32 getDY() const { return m_dy; }

private:
    UScrollView* m_scrollView = nullptr;
    int32 m_margin;
    int32 m_dx = 0;
    int32 m_dy = 0;
};

} // namespace Quillmark
