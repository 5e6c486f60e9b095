/*
 * Finds the first, last, next or previous view that can take the focus by running a fresh filter
 * through a view's subview search. The sibling searches run on the parent, so a view without a
 * parent gives null.
 */
#include "ui/views/input/FocusableSubviews.h"

#include "ui/views/input/UFocusableViewFilter.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

UView* firstFocusableSubview(UView* view)
{
    UFocusableViewFilter filter;
    return view ? view->findFirstSubview(filter) : nullptr;
}

UView* lastFocusableSubview(UView* view)
{
    UFocusableViewFilter filter;
    return view ? view->findLastSubview(filter) : nullptr;
}

UView* nextFocusableSibling(UView* view)
{
    UFocusableViewFilter filter;
    UView* parent = view ? view->getParent() : nullptr;
    return parent ? parent->findSubviewAfter(filter, view) : nullptr;
}

UView* previousFocusableSibling(UView* view)
{
    UFocusableViewFilter filter;
    UView* parent = view ? view->getParent() : nullptr;
    return parent ? parent->findSubviewBefore(filter, view) : nullptr;
}

} // namespace Quillmark
