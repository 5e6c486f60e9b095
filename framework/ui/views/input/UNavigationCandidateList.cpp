/*
 * Takes a snapshot of the views in a window that pass the filter, each measured as it is added.
 * Without a view or a window the list stays empty. Sorting is optional; otherwise the order in
 * which the views were found remains.
 */
#include "ui/views/input/UNavigationCandidateList.h"

#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

UNavigationCandidateList::UNavigationCandidateList(UView* view, CmObjectFilter& filter, bool sorted)
{
    UWindow* window = view ? view->getWindow() : nullptr;
    if (!window)
        return;
    CmLinkedList views;
    window->findSubviews(filter, views, true);
    for (auto it = views.newIterator(); !it->done();)
        m_candidates.emplace_back(static_cast<UView*>(it->next()));
    if (sorted) {
        // Stable, so views with equal keys keep the order in which they were found.
        std::stable_sort(m_candidates.begin(), m_candidates.end(),
            [](const UNavigationCandidate& a, const UNavigationCandidate& b) { return a.getKey() < b.getKey(); });
    }
}

int32 UNavigationCandidateList::indexOf(const UView* view) const
{
    for (size_t index = 0; index < m_candidates.size(); ++index) {
        if (m_candidates[index].view == view)
            return int32(index);
    }
    return -1;
}

} // namespace Quillmark
