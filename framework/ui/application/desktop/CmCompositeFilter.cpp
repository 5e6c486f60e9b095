/*
 * Combines filters, ending at the first answer that decides; with no filters, kAll matches and
 * other modes do not.
 */
#include "ui/application/desktop/CmCompositeFilter.h"

namespace Quillmark {

bool CmCompositeFilter::matches(CmObject* item)
{
    bool all = m_mode == kAll;
    for (CmObjectFilter* filter : m_filters) {
        if (filter->matches(item) != all)
            return !all;
    }
    return all;
}

} // namespace Quillmark
