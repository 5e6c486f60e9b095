#include "ui/views/view/UViewClassFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UViewClassFilter::testView(UView* view)
{
    return view->isTypeOf(m_className, true);
}

} // namespace Quillmark
