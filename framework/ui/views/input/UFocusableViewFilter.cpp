/*
 * Asks the view itself, which therefore must not be null.
 */
#include "ui/views/input/UFocusableViewFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UFocusableViewFilter::testView(UView* view) { return view->canTakeFocus(); }

} // namespace Quillmark
