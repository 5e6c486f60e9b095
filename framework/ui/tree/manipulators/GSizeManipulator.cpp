/*
 * Drags the edges of one object or of a selection and reports the result as an action. track
 * builds the bands, then at each step reads the mouse, scrolls, snaps and limits the point, and
 * moves the bands; the rectangle to report is kept apart in m_newRect. finish compares that with
 * the old rectangle and sends the action to the viewer. Modifier keys are polled afresh at each
 * step and again in finish, so they may change during the drag.
 */
#include "ui/tree/manipulators/GSizeManipulator.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/tree/manipulators/GCrossHairCursorManipHook.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/drawing/URubberBand.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr const char8* kSizeCategory = "Size Objects";

// The action's combination is set and is the whole modifier state.
bool isHeld(const char8* action)
{
    GEditModifiers* category = GEditModifierPool::global().find(kSizeCategory);
    int32 combination = category ? category->getModifiers(action) : 0;
    return combination != 0 && combination == EditInput::modifierState();
}

URubberBand* bandAt(CmArray& bands, int32 index)
{
    return static_cast<URubberBand*>(bands.at(index));
}

}

GSizeManipulator::GSizeManipulator(GViewer* viewer, const UPoint& start, int32 edges, const URect& objectRect,
    const URect& limit, CmObject* object)
    : GManipulator(viewer, start, nullptr)
    , m_edges(edges)
    , m_anchor(start)
    , m_oldRect(objectRect)
    , m_limit(limit)
    , m_commonLimit(limit)
    , m_object(object)
{
    if (viewer && viewer->showsCrossHair())
        addHook(new GCrossHairCursorManipHook(true, true));
}

bool GSizeManipulator::isCommonPosition()
{
    return isHeld("Common Position");
}

bool GSizeManipulator::isSnappingEnabled()
{
    return !(m_edges & kNoSnapping) && !isHeld("Disable Snapping");
}

// Only stored for the action that finish sends; the drag itself is not held back by it.
void GSizeManipulator::setSizingLimit(double seconds)
{
    m_limitPosition = seconds;
    m_sizingLimitEnabled = true;
}

// The left edge wins if both bits are set. A left edge dragged from 100 to 80 gives -20; without a
// horizontal edge the answer is 0.
int32 GSizeManipulator::getDeltaX()
{
    URect now;
    getNewRect(now);
    if (m_edges & kLeft)
        return now.left - m_oldRect.left;
    return (m_edges & kRight) ? now.right - m_oldRect.right : 0;
}

int32 GSizeManipulator::getDeltaY()
{
    URect now;
    getNewRect(now);
    if (m_edges & kTop)
        return now.top - m_oldRect.top;
    return (m_edges & kBottom) ? now.bottom - m_oldRect.bottom : 0;
}

// An axis that is not sized still gets an edge: kLeft alone gives left plus bottom. track holds y
// at the press point in that case.
uint16 GSizeManipulator::bandMode() const
{
    uint16 horizontal = (m_edges & kLeft) ? URubberBand::kLeftEdge : URubberBand::kRightEdge;
    uint16 vertical = (m_edges & kTop) ? URubberBand::kTopEdge : URubberBand::kBottomEdge;
    return horizontal | vertical;
}

URubberBand* GSizeManipulator::createBand(const URect& rect, uint16 mode)
{
    return new URubberBand(m_viewer, rect, m_anchor, mode);
}

void GSizeManipulator::makeBands(CmArray& bands, const URect& old)
{
    uint16 mode = bandMode();
    if (!(m_edges & kSizeSelection)) {
        bands.add(createBand(old, mode));
        return;
    }
    GSelection* selection = m_viewer->getSelection();
    if (!selection)
        return;
    // The dragged object's band must come first: track takes the starting rectangle from band 0,
    // and trackBands moves band 0 without an offset.
    if (m_object)
        bands.add(createBand(old, mode));
    for (auto it = selection->newIterator(); !it->done(); it->next()) {
        CmObject* item = it->current();
        URect r;
        // The dragged object already has its band, and an object without a rectangle in the viewer
        // gets none.
        if (item == m_object || !m_viewer->getObjectRect(item, r))
            continue;
        URubberBand* band = createBand(r, mode);
        // Keeps each object's distance from the dragged edge. With right edges at 200 and 260 the
        // offset is 60, so a point at 210 tracks this band at 270, or at 210 in common position.
        if (m_edges & kLeft)
            band->grabOffset().x = r.left - old.left;
        else if (m_edges & kRight)
            band->grabOffset().x = r.right - old.right;
        bands.add(band);
    }
}

void GSizeManipulator::moveEdges(const UPoint& point)
{
    if (m_edges & kLeft)
        m_newRect.left = point.x;
    else if (m_edges & kRight)
        m_newRect.right = point.x;
    if (m_edges & kTop)
        m_newRect.top = point.y;
    else if (m_edges & kBottom)
        m_newRect.bottom = point.y;
}

void GSizeManipulator::trackBands(CmArray& bands, const UPoint& point, bool common)
{
    for (int32 i = 0; i < bands.count(); ++i) {
        URubberBand* band = bandAt(bands, i);
        UPoint p(point);
        if (i > 0 && !common)
            p.x += band->grabOffset().x;
        band->track(p);
    }
}

bool GSizeManipulator::track()
{
    if (!m_viewer)
        return false;
    bool corner = sizesHorizontal() && sizesVertical();
    URect old(m_oldRect);
    m_anchor.x += m_offset.x;
    m_anchor.y += m_offset.y;
    CmArray bands(5, 5);
    bands.setOwnership(CmContainer::kOwned);
    makeBands(bands, old);
    // moveEdges writes only the dragged edges, so the other sides of the result must be filled in
    // here first.
    if (bands.count() > 0)
        bandAt(bands, 0)->getRect(m_newRect);
    UPoint point(m_start.x + m_offset.x, m_start.y + m_offset.y);
    URect visible = visibleRect();
    for (int32 i = 0; i < bands.count(); ++i)
        bandAt(bands, i)->show();
    UPoint last = point;
    setStateAndNotify(point, kStart, true);
    bool mayScroll = true;
    bool common = false;
    UPoint snap;
    while (isMouseButtonDown()) {
        EditInput::pollInput();
        mousePosition(point);
        point.x += m_offset.x;
        point.y += m_offset.y;
        bool now = isCommonPosition();
        // Pressing or releasing the common position keys has to move the bands even while the
        // mouse rests, so it bypasses the check for an unmoved point below.
        bool changed = now != common;
        common = now;
        if ((m_edges & kEscapeCancels) && EditInput::isEscapeDown()) {
            m_cancelled = true;
            break;
        }
        // Sizing on one axis ignores mouse movement on the other; a corner follows both.
        if (!corner && sizesHorizontal())
            point.y = m_start.y;
        else if (!corner && sizesVertical())
            point.x = m_start.x;
        URect box(point.x - kScrollBox, point.y - kScrollBox, point.x + kScrollBox, point.y + kScrollBox);
        // The box reaches kScrollBox to each side, so scrolling starts before the point leaves the
        // view: a point at 50 needs 40 to 60 visible. After a failed scroll there is no new try
        // until the point moves.
        if (mayScroll && !visible.rectInside(box)) {
            if (m_viewer->makeRectVisible(box, 0))
                visible = visibleRect();
            else
                mayScroll = false;
            for (int32 i = 0; i < bands.count(); ++i)
                bandAt(bands, i)->show();
        }
        // Without kSnappedRect the reported rectangle takes the mouse point before snapping and
        // limiting, which then affect only the bands and the notifications. With it, the edges
        // move below, from the final point.
        if (!(m_edges & kSnappedRect))
            moveEdges(point);
        snap.x = point.x;
        if (sizesVertical())
            snap.y = point.y;
        if (isSnappingEnabled())
            m_viewer->snapPoint(snap, this);
        point.x = snap.x;
        if (sizesVertical())
            point.y = snap.y;
        const URect& limit = common ? m_commonLimit : m_limit;
        // Applied after snapping, so a snap cannot carry x past the limit. With a limit from 0 to
        // 300, 340 becomes 300 and -5 becomes 0; y is not limited.
        point.x = std::max(std::min(point.x, limit.right), limit.left);
        if (m_edges & kSnappedRect)
            moveEdges(point);
        if (point.x == last.x && point.y == last.y && !changed)
            continue;
        mayScroll = true;
        setStateAndNotify(point, kMove, true);
        trackBands(bands, point, common);
        last = point;
    }
    for (int32 i = 0; i < bands.count(); ++i)
        bandAt(bands, i)->hide();
    setStateAndNotify(point, kEnd, true);
    return !m_cancelled;
}

bool GSizeManipulator::finish()
{
    if (m_finishHandler && m_finishHandler->perform(this))
        return true;
    auto* now = new URect;
    auto* before = new URect;
    getNewRect(*now);
    getOldRect(*before);
    // No action has received the two rectangles yet, so they are released here. A missing viewer
    // also counts as finished.
    if (static_cast<const Rect&>(*now) == static_cast<const Rect&>(*before) || !m_viewer) {
        now->release();
        before->release();
        return true;
    }
    bool common = isCommonPosition();
    OPtr<GAction> action = adoptRef(new GAction("Edit", "Size"));
    action->setObject("NewSize", now, true);
    action->setObject("OldSize", before, true);
    if (m_edges & kAlternative)
        action->setInt("Alternative", 1);
    if (!isSnappingEnabled())
        action->setInt("No Snapping", 1);
    if (common)
        action->setInt("Common Position", 1);
    if (m_object)
        action->setObject("Object", m_object, false);
    if (!m_additional.isEmpty())
        action->setObject("Additional Objects", &m_additional, false);
    if (m_edges & kSizeSelection)
        action->setInt("SizeSelection", 1);
    // The same choice of limit as in track, but made with the keys held now; an empty limit is not
    // sent.
    const URect& limit = common ? m_commonLimit : m_limit;
    if (!limit.isEmpty())
        action->setObject("MaxSize", new URect(limit), true);
    action->setInt("sizingLimitEnabled", m_sizingLimitEnabled ? 1 : 0);
    if (m_sizingLimitEnabled)
        action->setFloat("gLimitPositionSeconds", m_limitPosition);
    FMessage message("Interpret");
    message.setObject("Action", action.get(), false);
    m_viewer->handleMessage(message);
    // The attribute points to a member of this manipulator, so an action that outlives the call
    // must not keep it.
    action->removeAttribute("Additional Objects");
    return true;
}

} // namespace Quillmark
