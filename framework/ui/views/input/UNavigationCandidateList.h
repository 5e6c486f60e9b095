#pragma once

#include "ui/views/input/UNavigationCandidate.h"

#include <vector>

namespace Quillmark {

class CmObjectFilter;

// The views of a view's window that pass a filter, as navigation candidates: in the order
// the window's views are collected, or sorted by the candidates' keys (tab order).
class UNavigationCandidateList {
public:
    // Empty when view has no window.
    UNavigationCandidateList(UView* view, CmObjectFilter& filter, bool sorted);

    // The index of view's candidate, or -1.
    int32 indexOf(const UView* view) const;
    int32 count() const { return int32(m_candidates.size()); }
    const UNavigationCandidate& at(int32 index) const { return m_candidates[size_t(index)]; }

private:
    std::vector<UNavigationCandidate> m_candidates;
};

} // namespace Quillmark
