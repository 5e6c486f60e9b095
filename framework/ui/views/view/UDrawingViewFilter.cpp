/*
 * Passes leaf views and platform controls; the view given must not be null.
 */
#include "ui/views/view/UDrawingViewFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UDrawingViewFilter::testView(UView* view)
{
    return view->getSubviewCount() == 0 || view->isTypeOf("UPlatformControl", true);
}

} // namespace Quillmark
