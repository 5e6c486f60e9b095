/*
 * Connects a scroll view to the tree viewer it contains: it sets up the column header, keeps
 * header and viewer on one column list, and translates popup requests into viewer rows. The viewer
 * is not stored but looked up in the content view on each call, so the methods cope with having
 * none. Points arrive in this view's coordinates and pass through toViewer before the viewer sees
 * them.
 */
#include "ui/tree/views/GTreeViewBase.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/application/lists/UColumnView.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"

namespace Quillmark {

GTreeViewBase::GTreeViewBase(const URect& frame, uint64 scrollFlags)
    : UScrollView(frame, scrollFlags | kTransparent, nullptr, -1)
{
}

uint64 GTreeViewBase::styleOf(uint64 scrollFlags, bool header)
{
    return scrollFlags | (header ? kMoveTitle : 0);
}

// The type is checked before the cast, so foreign content gives null just as missing content does.
GTreeViewerBase* GTreeViewBase::getViewer() const
{
    UView* content = getContentView();
    return content && content->isTypeOf("GTreeViewerBase", true) ? static_cast<GTreeViewerBase*>(content) : nullptr;
}

void GTreeViewBase::showColumnHeader(bool show)
{
    // The client rectangle is brought up to date even when no header is to be shown.
    updateClientRect();
    GTreeViewerBase* viewer = getViewer();
    if (!show || !viewer || !(getStyle() & kTitle))
        return;
    UColumnList* list = viewer->getColumns();
    if (!list) {
        OPtr<UColumnList> made = adoptRef(new UColumnList());
        // The viewer must hold on to the list: made lets go of it at the end of this block, while
        // list is still used for the header.
        viewer->setColumnList(made);
        list = made;
    }
    OPtr<UColumnView> header = adoptRef(new UColumnView(URect(0, 0, getWidth(), getTitleHeight()), list, viewer));
    setTitleView(header.take());
}

void GTreeViewBase::setColumnList(UColumnList* list)
{
    // The header is served before the early return below, so it gets the list even when the viewer
    // already has it.
    if (auto* header = dynamic_cast<UColumnView*>(getTitleView()))
        header->setColumnList(list);
    GTreeViewerBase* viewer = getViewer();
    if (!viewer || list == viewer->getColumns())
        return;
    if (list && list->getColumnCount() > 0 && viewer->isTypeOf("GTreeViewer", true))
        list->getColumn(0)->setFlags(UColumn::kMovable, false);
    viewer->setColumnList(list);
}

bool GTreeViewBase::toViewer(const UPoint& point, UPoint& out)
{
    GTreeViewerBase* viewer = getViewer();
    if (!viewer)
        return false;
    URect client;
    getClientFrame(client);
    const URect& frame = viewer->getFrame();
    // With the client area at (2, 22) and the viewer scrolled to a frame at (0, -100), the point
    // (50, 40) becomes (48, 118).
    out = UPoint(point.x - client.left - frame.left, point.y - client.top - frame.top);
    // The right and bottom edges are outside. A true result also guarantees a viewer, which the
    // callers use without a further check.
    return out.x >= 0 && out.y >= 0 && out.x < viewer->getWidth() && out.y < viewer->getHeight();
}

bool GTreeViewBase::clickExpanderAt(const UPoint& point)
{
    UPoint inViewer;
    return toViewer(point, inViewer) && getViewer()->clickExpanderAt(inViewer);
}

int32 GTreeViewBase::popupRowAt(const UPoint& point)
{
    UPoint inViewer;
    if (!toViewer(point, inViewer))
        return -1;
    GTreeRowLocation location;
    location.row = getViewer()->getRowAt(inViewer.y);
    // A row number alone is not enough: the viewer must also be able to locate the row, otherwise
    // the answer is -1.
    return location.row >= 0 && getViewer()->locateRow(location) ? location.row : -1;
}

void GTreeViewBase::selectPopupRow(int32 row, bool on)
{
    GTreeViewerBase* viewer = getViewer();
    GTreeRowLocation location;
    location.row = row;
    URect label;
    // A row that cannot be located is ignored. The lookup also supplies the label rectangle needed
    // for deselecting.
    if (!viewer || !viewer->locateLabel(location, label))
        return;
    if (on)
        viewer->selectRow(location, true, true);
    else
        viewer->deselectRowEntry(location, label);
}

int32 GTreeViewBase::getPopupCurrentRow()
{
    GTreeViewerBase* viewer = getViewer();
    GTreeEntry* current = viewer ? viewer->getCurrentEntry() : nullptr;
    return current ? viewer->getRowOf(current) : -1;
}

bool GTreeViewBase::popupClick(UPoint& point)
{
    return clickExpanderAt(point);
}

GTreeEntry* GTreeViewBase::getOpenEntry() const
{
    GTreeViewerBase* viewer = getViewer();
    return viewer && viewer->isTypeOf("GTreeViewer", true) ? static_cast<GTreeViewer*>(viewer)->getOpenEntry() : nullptr;
}

void GTreeViewBase::onSize(const URect& oldClient)
{
    // The base class goes first, so that getClientRect below gives the new size to compare with
    // the old one. A change in width alone passes false.
    UScrollView::onSize(oldClient);
    GTreeViewerBase* viewer = getViewer();
    if (viewer && isWindowOpen())
        viewer->updateSize(false, height(oldClient) != height(getClientRect()));
}

} // namespace Quillmark
