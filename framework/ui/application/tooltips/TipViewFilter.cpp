/*
 * Tries to give a view an automatic key before testing it, so a search with this filter can change
 * the views it visits.
 */
#include "ui/application/tooltips/TipViewFilter.h"

#include "ui/application/tooltips/TipKeys.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

bool TipViewFilter::matches(CmObject* item)
{
    auto* view = static_cast<UView*>(item);
    if (!view)
        return false;
    if (autoAssignTipexId(view))
        return true;
    return m_anyTip ? view->hasTooltip() : view->getTipexId() != nullptr;
}

} // namespace Quillmark
