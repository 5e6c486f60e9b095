#pragma once

#include "ui/controls/popups/IPopupRows.h"
#include "ui/views/view/UScrollView.h"

namespace Quillmark {

class GTreeEntry;
class GTreeViewerBase;
class UColumnList;

// A scroll view whose content view is a tree viewer, with an optional column header (a
// column view over the viewer's column list) as its title view. Subclasses put the viewer
// in. The scroll view always gets kTransparent. As the content of a tree popup selector it
// answers for the viewer's rows. Main thread only.
class GTreeViewBase : public UScrollView, public IPopupRows {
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

    // IPopupRows: the viewer's row under point (this view's coordinates); on selects the
    // row's entry alone, off deselects it; the current entry's row; a click on an
    // expansion box is the viewer's.
    int32 popupRowAt(const UPoint& point) override;
    void selectPopupRow(int32 row, bool on) override;
    int32 getPopupCurrentRow() override;
    bool popupClick(UPoint& point) override;

private:
    // point from this view's coordinates into the viewer's; false outside the viewer.
    bool toViewer(const UPoint& point, UPoint& out);

protected:
    // The scroll flags with kMoveTitle when a header is shown from the start.
    static uint64 styleOf(uint64 scrollFlags, bool header);
};

} // namespace Quillmark
