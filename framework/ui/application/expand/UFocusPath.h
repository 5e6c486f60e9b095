#pragma once

#include "base/core/object/FObject.h"

#include <vector>

namespace Quillmark {

class UView;

// The way from a root view down to the keyboard focus, as subview indices, recorded while
// the focus lies inside the root. Destroying the path walks the indices down again and
// gives the focus to the view reached, so that the focus survives a relayout that replaces
// or moves views. A missing index takes the first subview; where there is none the walk
// stops at the last view found. The root must outlive the path.
class UFocusPath : public FObject {
    QM_CLASS(UFocusPath, FObject)
public:
    explicit UFocusPath(UView* root);
    ~UFocusPath() override;

    UFocusPath(const UFocusPath&) = delete;
    UFocusPath& operator=(const UFocusPath&) = delete;

    // False when the focus did not lie inside the root; such a path gives no focus back.
    bool isRecorded() const { return m_recorded; }
    const std::vector<int32>& getIndices() const { return m_indices; }
    // The view the indices lead to now.
    UView* findTarget() const;

private:
    UView* m_root;
    std::vector<int32> m_indices;
    bool m_recorded = false;
};

} // namespace Quillmark
