#pragma once

namespace Quillmark {

class UView;

// Direct subviews, and siblings, that can take the focus (UFocusableViewFilter); null
// for a null view and when there is none.
UView* firstFocusableSubview(UView* view);
UView* lastFocusableSubview(UView* view);
// Among the subviews of view's parent, the first after view, or before it.
UView* nextFocusableSibling(UView* view);
UView* previousFocusableSibling(UView* view);

} // namespace Quillmark
