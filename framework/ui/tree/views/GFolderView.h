#pragma once

#include "ui/tree/views/GTreeViewBase.h"

namespace Quillmark {

class GTreeInformer;
class GTreeView;
class GTreeViewer;

// A scroll view holding a GFolderViewer of its frame's size: following a tree view's
// viewer, a tree viewer, or alone over an informer. Scroll flag kTitle shows the column
// header. Main thread only.
class GFolderView : public GTreeViewBase {
    QM_CLASS(GFolderView, GTreeViewBase)
public:
    GFolderView(const URect& frame, GTreeView* treeView, uint64 scrollFlags);
    GFolderView(const URect& frame, GTreeViewer* companion, uint64 scrollFlags);
    GFolderView(const URect& frame, GTreeInformer* informer, uint64 scrollFlags);
    GFolderView(const GFolderView& other) = default;
    GFolderView& operator=(const GFolderView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GFolderView(*this); }
};

} // namespace Quillmark
