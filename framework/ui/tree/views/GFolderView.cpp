/*
 * Creates scroll views around a folder viewer that either follows a tree viewer or works directly
 * on an informer. The tree view form only looks up the viewer and delegates to the companion form.
 */
#include "ui/tree/views/GFolderView.h"

#include "base/core/object/OPtr.h"
#include "platform/system/Assert.h"
#include "ui/tree/viewer/GFolderViewer.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/views/GTreeView.h"

namespace Quillmark {

namespace {

// Runs before the base class is constructed, so it must not touch the folder view being built. The
// tree view must already hold its viewer.
GTreeViewer* treeViewerOf(GTreeView* treeView)
{
    QM_ASSERT(treeView && treeView->getViewer(), "a folder view follows a tree view with a viewer");
    return static_cast<GTreeViewer*>(treeView->getViewer());
}

} // namespace

GFolderView::GFolderView(const URect& frame, GTreeView* treeView, uint64 scrollFlags)
    : GFolderView(frame, treeViewerOf(treeView), scrollFlags)
{
}

GFolderView::GFolderView(const URect& frame, GTreeViewer* companion, uint64 scrollFlags)
    : GTreeViewBase(frame, styleOf(scrollFlags, (scrollFlags & kTitle) != 0))
{
    setContentView(adoptRef(new GFolderViewer(URect(0, 0, width(frame), height(frame)), companion)).take());
    // The content view has to be in place first, since showColumnHeader finds the viewer through
    // it.
    showColumnHeader((scrollFlags & kTitle) != 0);
}

GFolderView::GFolderView(const URect& frame, GTreeInformer* informer, uint64 scrollFlags)
    : GTreeViewBase(frame, styleOf(scrollFlags, (scrollFlags & kTitle) != 0))
{
    setContentView(adoptRef(new GFolderViewer(URect(0, 0, width(frame), height(frame)), informer)).take());
    showColumnHeader((scrollFlags & kTitle) != 0);
}

} // namespace Quillmark
