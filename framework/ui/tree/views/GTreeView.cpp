/*
 * Creates a scroll view around a new tree viewer, deriving the scroll style from the viewer's
 * flags.
 */
#include "ui/tree/views/GTreeView.h"

#include "base/core/object/OPtr.h"
#include "ui/tree/viewer/GTreeViewer.h"

namespace Quillmark {

namespace {

uint64 treeViewStyle(uint32 viewerFlags, uint64 scrollFlags)
{
    // The header bit 0x4 is copied unshifted, so it must mean the title area in the scroll style
    // too.
    uint64 style = scrollFlags | (viewerFlags & GTreeView::kColumnHeader);
    if (viewerFlags & GTreeViewerBase::kTransparent)
        style |= UScrollView::kNoScreenCopy;
    return style;
}

} // namespace

GTreeView::GTreeView(const URect& frame, GTreeInformer* informer, uint32 viewerFlags, uint64 scrollFlags)
    : GTreeViewBase(frame, styleOf(treeViewStyle(viewerFlags, scrollFlags), (viewerFlags & kColumnHeader) != 0))
{
    OPtr<GTreeViewer> viewer = adoptRef(new GTreeViewer(URect(0, 0, width(frame), height(frame)), informer, viewerFlags));
    setContentView(viewer.take());
    // Needs the viewer already installed, because its column list feeds the header.
    showColumnHeader((viewerFlags & kColumnHeader) != 0);
}

} // namespace Quillmark
