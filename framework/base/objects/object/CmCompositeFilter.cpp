#include "base/objects/object/CmCompositeFilter.h"

#include <algorithm>

namespace Quillmark {

bool CmCompositeFilter::remove(CmObjectFilter* filter)
{
    auto found = std::find(m_filters.rbegin(), m_filters.rend(), filter);
    if (found == m_filters.rend())
        return false;
    m_filters.erase(std::next(found).base());
    return true;
}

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
