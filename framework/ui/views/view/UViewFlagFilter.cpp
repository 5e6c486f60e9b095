#include "ui/views/view/UViewFlagFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UViewFlagFilter::testView(UView* view)
{
    return view->hasFlags(m_flags);
}

} // namespace Quillmark
