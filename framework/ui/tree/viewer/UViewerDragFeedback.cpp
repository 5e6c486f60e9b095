/*
 * Draws and erases the outline, label and optional cross-hair that accompany a drag over a viewer.
 * The constructor measures how the drag's start point lies to the dragged rectangle; dropPosition
 * takes that offset off a new pointer position and snaps the result, and outline turns the stored
 * drop position back into a rectangle. show paints the first state, move erases the old and the
 * coming places together before painting again, and hide erases what is left. The painted region
 * is kept in m_drawnArea, which the next erase relies on, so whatever is painted must also be
 * joined to it.
 */
#include "ui/tree/viewer/UViewerDragFeedback.h"

#include "platform/system/Assert.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

// Both alphas are fractions of kFull: 0x4CCC is about 30 percent, 0xCCCC about 80 percent.
constexpr uint16 kOutlineFillAlpha = 0x4CCC;
constexpr uint16 kOutlineHaloAlpha = 0xCCCC;
constexpr int32 kOutlineHaloWidth = 3;
constexpr uint16 kFull = 0xFFFF;

void frameRect(UDrawPort& port, const URect& r)
{
    // Right and bottom lie just outside the rectangle, hence the -1: a 10 by 4 rectangle at the
    // origin has its far corner at (9, 3). The fifth point repeats the first to close the line.
    int32 points[] = { r.left, r.top, r.right - 1, r.top, r.right - 1, r.bottom - 1, r.left, r.bottom - 1, r.left, r.top };
    port.drawLines(points, 5);
}

}

UViewerDragFeedback::UViewerDragFeedback(GViewer* viewer, UDragPack* package)
    : m_viewer(viewer)
{
    QM_ASSERT(viewer && package, "drag feedback for a viewer and a package");
    m_drawing.setMode(UOverlayDrawing::kRedraw);
    if (!isOwnDrag(package)) {
        URect foreign;
        if (viewer->getObjectRect(package, foreign))
            m_grabOffset = UPoint(width(foreign), height(foreign));
        return;
    }
    URect rect;
    // Without a selection rectangle the package gets no drag rectangle and the offsets are not
    // measured.
    if (!viewer->getSelectionRect(viewer->getSelection(), rect))
        return;
    package->setDragRect(rect);
    UPoint corner(rect.left, rect.top);
    viewer->getDragAnchor(corner, package, m_grabOffset);
    const UPoint& start = package->getStartPoint();
    // The pointer offset is the start point minus the drop position. With rect.left 100, a grab
    // offset of 10 and a start at 130 it is 20 and the drop position 110; a pointer at 180 then
    // gives 160 before snapping, and an outline starting at 150, moved by the same 50 as the
    // pointer.
    m_pointerOffset.x = start.x - m_grabOffset.x - rect.left;
    m_dropPosition.x = m_grabOffset.x + rect.left;
    if (freeVertical()) {
        m_pointerOffset.y = start.y - m_grabOffset.y - rect.top;
        m_dropPosition.y = m_grabOffset.y + rect.top;
        return;
    }
    // Without free vertical movement the snapped start point is the vertical reference, so the
    // grab offset is measured again from it and replaces the y that getDragAnchor gave.
    UPoint snapped(start);
    viewer->snapPoint(snapped, nullptr);
    m_grabOffset.y = snapped.y - rect.top;
    m_pointerOffset.y = start.y - snapped.y;
    m_dropPosition.y = snapped.y;
}

bool UViewerDragFeedback::isOwnDrag(UDragPack* package) const
{
    // The answer also decides what m_grabOffset means: an offset inside the dragged rectangle for
    // an own drag, a width and height for a foreign one.
    return package->getSourceView() == m_viewer;
}

bool UViewerDragFeedback::freeVertical() const
{
    // The option is read afresh on each call, while the constructor measured the y offsets under
    // its value at that time, so it has to stay the same during a drag.
    return (m_viewer->getOptions() & GViewer::kVerticalDragOffset) != 0;
}

bool UViewerDragFeedback::dropPosition(UDragPack* package, const UPoint& pointer, UPoint& position)
{
    UPoint p(pointer);
    m_viewer->screenToClient(p);
    p.x -= m_pointerOffset.x;
    if (freeVertical())
        p.y -= m_pointerOffset.y;
    // Snapping comes after the offset is removed, so that the drop position is what snaps and not
    // the pointer. In y the raw pointer is snapped unless vertical movement is free.
    m_viewer->snapPoint(p, nullptr);
    const UPoint& start = package->getStartPoint();
    // A held axis overrides the snapped value: start minus pointer offset is the drop position the
    // constructor computed for an own drag.
    if (package->getFlags() & UDragPack::kHeldX)
        p.x = start.x - m_pointerOffset.x;
    if (package->getFlags() & UDragPack::kHeldY)
        p.y = start.y - m_pointerOffset.y;
    // The comparison has to precede the assignment, because show and move pass m_dropPosition
    // itself as position.
    bool moved = p.x != m_dropPosition.x || p.y != m_dropPosition.y;
    position = p;
    return moved;
}

void UViewerDragFeedback::outline(UDragPack* package, URect& rect, bool draw)
{
    if (isOwnDrag(package)) {
        const URect& dragged = package->getDragRect();
        int32 left = m_dropPosition.x - m_grabOffset.x;
        // The outline does not rise above the viewer's top: a drop y of 5 with a grab offset of 12
        // gives 0, not -7. The height is added to the clamped top, so the size is kept.
        int32 top = std::max(0, m_dropPosition.y - m_grabOffset.y);
        rect = URect(left, top, left + width(dragged), top + height(dragged));
    } else {
        rect = URect(m_dropPosition.x, m_dropPosition.y, m_dropPosition.x + m_grabOffset.x,
            m_dropPosition.y + m_grabOffset.y);
    }
    if (!draw)
        return;
    if (OPtr<UDrawPort> port = m_drawing.createDrawPort(m_viewer)) {
        // The translucent fill and the wide pale frame go first, so that the thin black frame
        // stays visible on top of them.
        port->setBrush(UBrush(UColor(kFull, kFull, kFull, kOutlineFillAlpha)));
        port->fillRect(rect);
        port->setPen(UPen(UColor(kFull, kFull, kFull, kOutlineHaloAlpha), kOutlineHaloWidth, false));
        frameRect(*port, rect);
        port->setPen(UPen(kBlack));
        frameRect(*port, rect);
    }
    // Only the recorded area is grown, to take in the wide pen around the edge; the caller's rect
    // stays the bare outline.
    URect grown(rect);
    grown.inset(-kOutlineMargin);
    if (m_drawnArea.isEmpty())
        m_drawnArea = grown;
    else
        m_drawnArea.join(grown);
}

void UViewerDragFeedback::updateLabel(UDragPack* package)
{
    // The old text is cleared first, so a viewer that supplies none leaves no stale label. The
    // viewer gets a copy of the anchor, which keeps the stored one unchanged.
    m_label = String();
    UPoint anchor(m_labelAnchor);
    m_viewer->acceptsDragEnter(anchor, package, m_label);
}

bool UViewerDragFeedback::labelRect(URect& rect)
{
    if (m_label.isEmpty())
        return false;
    OPtr<UDrawPort> port = m_drawing.createDrawPort(m_viewer);
    if (!port)
        return false;
    if (UScheme* scheme = UScheme::resolve(m_viewer->getScheme()))
        port->setFont(scheme->getFont(kLabelFont));
    Rect extent;
    port->getStringExtent(m_label.wideText(), extent);
    // A text of 40 by 12 at anchor (100, 50) gives a box of 50 by 16 from (105, 31) to (155, 47),
    // its bottom 3 above the anchor.
    int32 w = width(extent) + 2 * kLabelMarginX;
    int32 h = height(extent) + 2 * kLabelMarginY;
    int32 left = m_labelAnchor.x + kLabelOffsetX;
    int32 top = m_labelAnchor.y - kLabelOffsetY - h;
    rect = URect(left, top, left + w, top + h);
    return true;
}

void UViewerDragFeedback::drawLabel(UDragPack*, UView* view, bool draw)
{
    URect box;
    if (!labelRect(box))
        return;
    if (!draw) {
        view->redraw(box);
        return;
    }
    OPtr<UDrawPort> port = m_drawing.createDrawPort(m_viewer);
    if (!port)
        return;
    if (UScheme* scheme = UScheme::resolve(view->getScheme()))
        port->setFont(scheme->getFont(kLabelFont));
    port->setBrushColor(kWhite);
    port->setPenColor(kBlack50);
    port->fillRect(box);
    port->drawRect(box);
    port->setPenColor(kBlack);
    URect inner(box);
    // Taking the margins off again leaves the extent that labelRect measured for the text.
    inner.inset(kLabelMarginX, kLabelMarginY);
    port->drawString(m_label.wideText(), inner, 0, 0);
}

void UViewerDragFeedback::joinLabel()
{
    URect box;
    if (!labelRect(box))
        return;
    if (m_drawnArea.isEmpty())
        m_drawnArea = box;
    else
        m_drawnArea.join(box);
}

void UViewerDragFeedback::clipToVisible(URect& rect) const
{
    URect visible;
    if (!m_viewer->getVisibleRect(visible))
        return;
    rect.left = std::max(rect.left, visible.left);
    rect.top = std::max(rect.top, visible.top);
    // Right and bottom never fall below left and top: a span of 120 to 150 against a visible 0 to
    // 100 becomes 120 to 120, which is empty and not negative.
    rect.right = std::max(rect.left, std::min(rect.right, visible.right));
    rect.bottom = std::max(rect.top, std::min(rect.bottom, visible.bottom));
}

void UViewerDragFeedback::show(UDragPack* package, UView* view)
{
    UPoint pointer;
    package->getPosition(pointer);
    dropPosition(package, pointer, m_dropPosition);
    if (m_flags & kShowsCrossHair)
        m_viewer->showCrossHair(m_dropPosition, nullptr, false, false, false);
    m_drawnArea = URect();
    URect rect;
    outline(package, rect, true);
    // The anchor has to be in viewer coordinates before updateLabel asks for the text and
    // labelRect places the box.
    m_labelAnchor = pointer;
    m_viewer->screenToClient(m_labelAnchor);
    updateLabel(package);
    drawLabel(package, view, true);
    joinLabel();
    clipToVisible(m_drawnArea);
    m_viewerFrame = view->getFrame();
}

void UViewerDragFeedback::move(UDragPack* package, UView* view, const UPoint& point)
{
    const URect& frame = view->getFrame();
    // When drawing straight into the viewer, the recorded area is shifted by the change of the
    // frame since the last call: a frame top going from 0 to -30 takes an area top of 100 to 70.
    if (!m_drawing.getOverlayWindow() && !(static_cast<const Rect&>(frame) == m_viewerFrame))
        m_drawnArea.moveTo(Point(m_drawnArea.left + frame.left - m_viewerFrame.left,
            m_drawnArea.top + frame.top - m_viewerFrame.top));
    dropPosition(package, point, m_dropPosition);
    URect old(m_drawnArea);
    URect next;
    // This pass only computes the coming outline; m_drawnArea still describes the old painting,
    // which old has copied.
    outline(package, next, false);
    old.join(next);
    UPoint mouse;
    // If the mouse position cannot be had, the label stays at its former anchor.
    if (view->getMousePos(mouse))
        m_labelAnchor = mouse;
    updateLabel(package);
    URect box;
    if (labelRect(box))
        old.join(box);
    if (m_flags & kShowsCrossHair)
        m_viewer->moveCrossHair(m_dropPosition, nullptr, false);
    clipToVisible(old);
    m_drawing.eraseRect(old, m_viewer, true);
    // The record starts empty again, so that it covers only what the following calls paint.
    m_drawnArea = URect();
    outline(package, next, true);
    drawLabel(package, view, true);
    joinLabel();
    clipToVisible(m_drawnArea);
    m_viewerFrame = frame;
}

void UViewerDragFeedback::hide(UDragPack*, UView* view)
{
    m_drawing.eraseRect(m_drawnArea, m_viewer, view->getMouseButtons() != 0);
    if (m_flags & kShowsCrossHair)
        m_viewer->hideCrossHair(false);
}

} // namespace Quillmark
