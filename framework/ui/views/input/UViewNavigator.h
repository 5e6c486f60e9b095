#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmCompositeFilter.h"
#include "ui/views/input/UFocusableViewFilter.h"

namespace Quillmark {

class UView;

// Picks the view that gets the focus after a focused view, among the views of its window
// that take the focus and pass the navigator's filter: in tab order or in one of four
// directions. An ancestor that answers the focus navigation question uses one.
class UViewNavigator {
public:
    // The moves, in the order of the operations.
    enum Kind : int32 {
        kPrevious = 0,
        kNext = 1,
        kLeft = 2,
        kRight = 3,
        kUp = 4,
        kDown = 5,
        kNoMove = 6,
    };

    // filter, borrowed and may be null, joins the focusable-view filter.
    explicit UViewNavigator(CmObjectFilter* filter = nullptr);
    UViewNavigator(const UViewNavigator&) = delete;
    UViewNavigator& operator=(const UViewNavigator&) = delete;
    virtual ~UViewNavigator();

    // The move of that kind from view; extra, when given, joins the filter for the call.
    // Null for a null view or a kind that is no move.
    UView* move(UView* view, int32 kind, CmObjectFilter* extra);

    virtual UView* previous(UView* view) = 0;
    virtual UView* next(UView* view) = 0;
    virtual UView* left(UView* view) = 0;
    virtual UView* right(UView* view) = 0;
    virtual UView* up(UView* view) = 0;
    virtual UView* down(UView* view) = 0;

    // The move that answers a focus navigation question: with tab, kNext when flag is false
    // and kPrevious when it is true; else axis 0 or 1 gives kRight or kLeft and axis 2
    // kDown or kUp (flag true for right and down); any other axis kNoMove.
    static int32 navigationKind(int32 axis, bool flag, bool tab);
    // The middle of a span, rounded toward from.
    static int32 middle(int32 from, int32 to) { return (to - from) / 2 + from; }

protected:
    // A view passes when every filter of the list accepts it.
    CmCompositeFilter m_filter { CmCompositeFilter::kAll };

private:
    UFocusableViewFilter m_focusable;
};

} // namespace Quillmark
