/*
 * Leaves the decision to the view, under the stored mode.
 */
#include "ui/views/input/UFocusCandidateFilter.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

bool UFocusCandidateFilter::testView(UView* view)
{
    return view->isFocusable(m_mode);
}

} // namespace Quillmark
