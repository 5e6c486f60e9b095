/*
 * Builds a two-pane view in its constructor: a tree on the left, and on the right a plain
 * container with a folder view and, if asked for, a title bar. The folder view is created from the
 * tree view and follows its viewer, so the tree must exist first. The members are plain pointers
 * to subviews that are handed over with take(), and are therefore set before the hand-over.
 */
#include "ui/tree/views/GExplorerView.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/tree/viewer/GFolderTitleView.h"
#include "ui/tree/viewer/GFolderViewer.h"
#include "ui/tree/views/GFolderView.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"

namespace Quillmark {

namespace {

// The tree shows folders only (creation flag kShowLeaves hides the leaves); with a name it
// has the header of the name.
constexpr uint32 kNamedTreeFlags = GTreeViewerBase::kShowLeaves | GTreeView::kColumnHeader;
constexpr uint32 kPlainTreeFlags = GTreeViewerBase::kShowLeaves;
constexpr uint64 kTreeScrollFlags = UScrollView::kHScroll | UScrollView::kVScroll | UScrollView::kNoScreenCopy
    | UScrollView::kAutoHideHorizontal | UScrollView::kAutoHideVertical;
constexpr uint64 kTitledFolderScrollFlags = kTreeScrollFlags | UScrollView::kTitle;
constexpr uint64 kFolderScrollFlags = UScrollView::kHScroll | UScrollView::kBorder;
constexpr uint64 kNamedFolderScrollFlags = kFolderScrollFlags | UScrollView::kTitle;
constexpr int32 kNameColumnWidth = 50;
constexpr int32 kNameColumnNumber = -1;
constexpr uint32 kColumnAbilities = UColumn::kMovable | UColumn::kSortable | UColumn::kHideable;
// The folder view grows with its container in both directions; the title, attached to all sides
// but the bottom, follows the width and keeps its height.
constexpr uint16 kFollowAllSides = UView::kAttachLeft | UView::kAttachTop | UView::kAttachRight | UView::kAttachBottom;
constexpr uint16 kFollowTopSides = UView::kAttachLeft | UView::kAttachTop | UView::kAttachRight;

} // namespace

GExplorerView::GExplorerView(const URect& frame, const char16* name, GTreeInformer* informer, int32 leftWidth,
    bool withTitle)
    : UView(frame, name)
{
    int32 total = width(getClientRect());
    int32 tall = height(getClientRect());
    // A null name and an empty one count alike as no name.
    bool named = name && *name;
    // With a client width of 301 and no leftWidth both halves are 150, while the container runs
    // from 150 to 301. A given leftWidth has to be smaller than the client width, or nothing
    // remains for the right side.
    int32 left = leftWidth > 0 ? leftWidth : total / 2;
    int32 right = leftWidth > 0 ? total - left : total / 2;

    OPtr<GTreeView> tree = adoptRef(
        new GTreeView(URect(0, 0, left, tall), informer, named ? kNamedTreeFlags : kPlainTreeFlags, kTreeScrollFlags));
    if (named) {
        OPtr<UColumnList> columns = adoptRef(new UColumnList());
        UColumn* column = columns->addColumn(kNameColumnWidth, String(name));
        column->setNumber(kNameColumnNumber);
        // Clearing these flags fixes the single name column in place: it cannot be moved, sorted
        // or hidden.
        column->setFlags(kColumnAbilities, false);
        tree->setColumnList(columns);
    }
    m_treeView = tree;

    // The name decides about the folder's column header as well as the tree's. The title bar
    // decides the rest: with it the folder scrolls like the tree, without it the folder has a
    // border and only a horizontal scroll bar.
    uint64 folderFlags = withTitle ? (named ? kTitledFolderScrollFlags : kTreeScrollFlags)
                                   : (named ? kNamedFolderScrollFlags : kFolderScrollFlags);
    int32 folderTop = withTitle ? kTitleHeight : 0;
    // The frame is relative to the container, so the folder starts at x 0 and, under a title bar,
    // at y 20.
    OPtr<GFolderView> folder = adoptRef(new GFolderView(URect(0, folderTop, right, tall), tree.get(), folderFlags));
    folder->setAttach(kFollowAllSides);
    m_folderView = folder;

    OPtr<UView> side = adoptRef(new UView(URect(left, 0, total, tall), nullptr));
    side->addSubview(folder.take());
    if (withTitle) {
        // The cast holds because each GFolderView constructor installs a GFolderViewer as content.
        auto* viewer = static_cast<GFolderViewer*>(m_folderView->getViewer());
        OPtr<GFolderTitleView> title = adoptRef(new GFolderTitleView(URect(0, 0, right, kTitleHeight), viewer));
        title->setAttach(kFollowTopSides);
        m_titleView = title;
        side->addSubview(title.take());
    }
    // The container's address is saved here because take() empties side before the separator needs
    // it.
    UView* container = side;
    addSubview(tree.take());
    addSubview(side.take());
    // The separator works between the two panes, so it is made after both have been added.
    OPtr<USeparatorView> separator
        = adoptRef(new USeparatorView(m_treeView, container, USeparatorView::kSimple, nullptr, 0));
    m_separator = separator;
    addSubview(separator.take());
}

} // namespace Quillmark
