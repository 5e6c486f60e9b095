/*
 * Brings the adding of a subview, the resizing of one and a change of the view's own size together
 * in align(), which takes one of two paths by style. The adjust modes resize the second subview
 * around the first; otherwise the first subview is positioned, after the view has grown if asked.
 * alignedStart() computes one axis at a time from a table of style bits, so both axes follow the
 * same rule.
 */
#include "ui/views/layout/UAlignView.h"

#include "base/core/string/TextHash.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The bits of one axis, in the order in which the first present decides: centred,
// centred sticking to the start, centred sticking to the end, at the end.
constexpr uint32 kAlignHorizontalBits[4] = { UAlignView::kHCenter, UAlignView::kHCenterLimitLeft,
    UAlignView::kHCenterLimitRight, UAlignView::kRight };
// alignedStart() picks the rule by index, so the order must match the horizontal table.
constexpr uint32 kAlignVerticalBits[4] = { UAlignView::kVCenter, UAlignView::kVCenterLimitTop,
    UAlignView::kVCenterLimitBottom, UAlignView::kBottom };

} // namespace

UAlignView::UAlignView(const URect& frame, uint32 style, const char8* groupName)
    : UView(frame, nullptr)
    , m_style(style)
    , m_groupKey(groupKeyOf(groupName))
{
    setFlags(kNoGrow, true);
}

uint32 UAlignView::groupKeyOf(const char8* name)
{
    // Only the hash is kept, and no name gives 0. Two names with the same hash count as the same
    // group.
    return name ? hashString8(name, 0xFFFFFFFF) : 0;
}

bool UAlignView::addSubview(UView* view)
{
    UView::addSubview(view);
    align();
    return true;
}

bool UAlignView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    view->setSize(frame, redraw);
    align();
    return true;
}

void UAlignView::onSize(const URect& oldClient)
{
    if (m_style & (kHAdjust | kVAdjust))
        UView::onSize(oldClient);
    align();
}

bool UAlignView::autoSize(int32 extraWidth, int32 extraHeight)
{
    bool adjusting = m_style & (kHAdjust | kVAdjust);
    if (adjusting || (!isAttached() && getFrame().isEmpty()))
        return UView::autoSize(extraWidth, extraHeight);
    return true;
}

void UAlignView::align()
{
    if (getSubviewCount() == 0)
        return;
    if (m_style & (kHAdjust | kVAdjust)) {
        adjustSecond();
        return;
    }
    placeFirst();
}

void UAlignView::adjustSecond()
{
    // With any other number of subviews nothing is resized. In a view 200 wide, a first subview 50
    // wide leaves the second the span from 50 to 200 under kHAdjust.
    if (getSubviewCount() != 2)
        return;
    const Rect& first = getFirstSubview()->getFrame();
    Rect r(0, 0, getWidth(), getHeight());
    if (m_style & kHAdjust)
        r.left = first.right - first.left;
    if (m_style & kVAdjust)
        r.top = first.bottom - first.top;
    getLastSubview()->setSize(URect(r), true);
}

void UAlignView::placeFirst()
{
    UView* child = getFirstSubview();
    Rect r = child->getFrame();
    int32 w = r.right - r.left;
    int32 h = r.bottom - r.top;
    // The view only grows here: a child smaller than the view leaves its size as it is. This comes
    // before the positions are computed, because they use the view's width and height.
    if (m_style & kResizeToChild) {
        Rect grown = getFrame();
        grown.right = grown.left + std::max(grown.right - grown.left, w);
        grown.bottom = grown.top + std::max(grown.bottom - grown.top, h);
        if (grown != Rect(getFrame()))
            applyFrame(URect(grown));
    }
    int32 x = alignedStart(m_style, r.left, w, getWidth(), kAlignHorizontalBits);
    int32 y = alignedStart(m_style, r.top, h, getHeight(), kAlignVerticalBits);
    r.moveTo(Point(x, y));
    child->setSize(URect(r), true);
    if (!(m_style & kHideClipped))
        return;
    // A child that is partly outside is hidden as a whole, and shown again once it fits.
    if (Rect(0, 0, getWidth(), getHeight()).rectInside(r))
        child->show();
    else
        child->hide();
}

int32 UAlignView::alignedStart(uint32 style, int32 start, int32 size, int32 room, const uint32 (&bits)[4])
{
    // The modes differ when the child is larger than the room. For size 120 in room 100, the four
    // bits give -10, 0, -20 and -20; for size 60 they give 20, 20, 20 and 40. Without a bit the
    // child stays where it is.
    if (style & bits[0])
        return (room - size) / 2;
    if (style & bits[1])
        return size < room ? (room - size) / 2 : 0;
    if (style & bits[2])
        return size < room ? (room - size) / 2 : room - size;
    if (style & bits[3])
        return room - size;
    return start;
}

} // namespace Quillmark
