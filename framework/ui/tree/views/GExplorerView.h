#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class GFolderTitleView;
class GFolderView;
class GTreeInformer;
class GTreeView;
class USeparatorView;

// A tree view of folders on the left and, right of a separator, a folder view showing the
// folder opened on the left, with an optional title bar above it. With a name the tree
// has a one-column header carrying the name. The subviews belong to
// the view tree. Main thread only.
class GExplorerView : public UView {
    QM_CLASS(GExplorerView, UView)
public:
    static constexpr int32 kTitleHeight = 20;

    // A leftWidth of 0 or less splits the client width in two integer halves.
    GExplorerView(const URect& frame, const char16* name, GTreeInformer* informer, int32 leftWidth, bool withTitle);
    // Refers to the same subviews.
    GExplorerView(const GExplorerView& other) = default;
    GExplorerView& operator=(const GExplorerView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GExplorerView(*this); }

    GTreeView* getTreeView() const { return m_treeView; }
    GFolderView* getFolderView() const { return m_folderView; }
    GFolderTitleView* getTitleView() const { return m_titleView; }
    USeparatorView* getSeparator() const { return m_separator; }

private:
    GTreeView* m_treeView = nullptr;
    GFolderView* m_folderView = nullptr;
    GFolderTitleView* m_titleView = nullptr;
    USeparatorView* m_separator = nullptr;
};

} // namespace Quillmark
