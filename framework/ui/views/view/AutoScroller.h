#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UScrollView;
class UView;

// Scrolls the nearest scroll view above a view while the pointer is within a margin of
// its visible edge (a drag resting near the edge). check finds the scroll view and the
// amounts, scrollStep applies them; the scroller holds no reference to the scroll view, so
// a caller resets it before the view may go.
class AutoScroller {
public:
    explicit AutoScroller(int32 margin)
        : m_margin(margin)
    {
    }

    int32 getMargin() const { return m_margin; }
    void setMargin(int32 margin) { m_margin = margin; }

    // Finds the nearest UScrollView above view and the amounts (in steps of its scroll
    // values) that bring the margin around view's pointer position into the scroll view's
    // visible area, as far as its scroll ranges go; true when either amount is not 0.
    // False without a scroll view or a pointer position (the platform's, else the last one
    // the view's window was told).
    bool check(UView* view);
    // Adds the amounts to the scroll values, delivers the deferred changes and redraws
    // the scroll view.
    void scrollStep();
    // Forgets the scroll view and the amounts.
    void reset();

    UScrollView* getScrollView() const { return m_scrollView; }
    int32 getAmountX() const { return m_amountX; }
    int32 getAmountY() const { return m_amountY; }

private:
    int32 m_margin;
    UScrollView* m_scrollView = nullptr;
    int32 m_amountX = 0;
    int32 m_amountY = 0;
};

} // namespace Quillmark
