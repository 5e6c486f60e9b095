/*
 * Accepts a view when the filter's name has an index in its attributes.
 */
#include "ui/views/view/UViewHasAttributeFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UViewHasAttributeFilter::testView(UView* view)
{
    return view->attributes().indexOf(m_name.narrowText()) >= 0;
}

} // namespace Quillmark
