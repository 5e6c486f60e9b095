#pragma once

#include "ui/views/view/UScrollView.h"

namespace Quillmark {

class GTreeEntry;
class GTreeViewerBase;
class UColumnList;

// A scroll view whose content view is a tree viewer, with an optional column header (a
// column view over the viewer's column list) as its title view. Subclasses put the viewer
// in. The scroll view always gets kTransparent. Main thread only.
class GTreeViewBase : public UScrollView {
    QM_CLASS(GTreeViewBase, UScrollView)
public:
    GTreeViewBase(const URect& frame, uint64 scrollFlags);
    GTreeViewBase(const GTreeViewBase& other) = default;
    GTreeViewBase& operator=(const GTreeViewBase&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeViewBase(*this); }

    GTreeViewerBase* getViewer() const;
    // With show: the viewer's column list (a new one when it has none) shown by a column
    // header across the width; the header moves with horizontal scrolling.
    void showColumnHeader(bool show);
    // Hands list to the header and to the viewer; a tree viewer's first column is then no
    // longer movable.
    void setColumnList(UColumnList* list);
    // Whether point (in this view's coordinates) lies on an expansion box the viewer toggled.
    bool clickExpanderAt(const UPoint& point);
    // The open entry of a GTreeViewer content, else null.
    GTreeEntry* getOpenEntry() const;
    // The viewer keeps filling the visible area.
    void onSize(const URect& oldClient) override;

protected:
    // The scroll flags with kMoveTitle when a header is shown from the start.
    static uint64 styleOf(uint64 scrollFlags, bool header);
};

} // namespace Quillmark
