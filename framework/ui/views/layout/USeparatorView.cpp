/*
 * Draws a bar between two groups of views and moves it, so that one side grows by what the other
 * loses. Mouse drags, size corrections, the reset and restored state all end in moveBy, which
 * takes a distance along the axis and places the views and then the bar. Entry 0 of each side is
 * the reference for the limits. The kDragging bit marks a drag or a correction in progress and
 * keeps onSize from starting another. Separators stacked in one parent can move those above them
 * along.
 */
#include "ui/views/layout/USeparatorView.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/views/drawing/ISprite.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/layout/UMouseCapture.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// Guards the move of a stack of separators against re-entry; one for all separators.
bool separatorStackMoving = false;

// The ghost bar of a drag without live update.
constexpr int32 kSeparatorGhostColor = kGray70;

void stretchSeparatorBitmap(UDrawPort& port, UBitmap& bitmap, const Rect& client, const Rect&)
{
    port.drawBitmap(&bitmap, Rect(0, 0, bitmap.getWidth(), bitmap.getHeight()), client, 0);
}

// Repeats the bitmap along one axis from the client's leading edge; only the tiles that
// meet the update rectangle are drawn, the last one cut at the client's end.
void tileSeparatorBitmap(UDrawPort& port, UBitmap& bitmap, const Rect& client, const Rect& update, bool across)
{
    int32 step = across ? bitmap.getWidth() : bitmap.getHeight();
    // An empty bitmap would divide by zero below and never advance the loop.
    if (step <= 0)
        return;
    int32 start = across ? client.left : client.top;
    int32 end = across ? std::min(client.right, update.right) : std::min(client.bottom, update.bottom);
    int32 limit = across ? client.right : client.bottom;
    int32 first = across ? update.left : update.top;
    // Starts at the last tile boundary at or before the update rectangle, but not before the
    // client: with start 0, step 10 and first 25, at becomes 20.
    int32 at = start + std::max(0, (first - start) / step) * step;
    for (; at < end; at += step) {
        int32 size = std::min(step, limit - at);
        Rect source = across ? Rect(0, 0, size, bitmap.getHeight()) : Rect(0, 0, bitmap.getWidth(), size);
        Rect destination = across ? Rect(at, client.top, at + size, client.bottom) : Rect(client.left, at, client.right, at + size);
        port.drawBitmap(&bitmap, source, destination, 0);
    }
}

void tileSeparatorBitmapAcross(UDrawPort& port, UBitmap& bitmap, const Rect& client, const Rect& update)
{
    tileSeparatorBitmap(port, bitmap, client, update, true);
}

void tileSeparatorBitmapDown(UDrawPort& port, UBitmap& bitmap, const Rect& client, const Rect& update)
{
    tileSeparatorBitmap(port, bitmap, client, update, false);
}

void sendSeparatorMessage(CmObject* receiver, const char8* name)
{
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    receiver->handleMessage(*message);
}

} // namespace

USeparatorView::USeparatorView()
    : m_drawRoutine(stretchSeparatorBitmap)
{
    setFlags(kSavesState, true);
}

USeparatorView::USeparatorView(UView* first, UView* second, uint32 style, UBitmap* bitmap, int32 thickness)
    : UView(URect(), nullptr)
    , m_style(style)
    , m_bitmap(bitmap)
    , m_drawRoutine(stretchSeparatorBitmap)
{
    m_thickness = thickness > 0 ? thickness : defaultThickness();
    if (m_style & kSimple)
        m_thickness = 3;
    if (!(m_style & kNoStateSaving))
        setFlags(kSavesState, true);
    if (m_style & kResetDoubleClick)
        setTooltip(u"Reset Position with a Double-Click");
    setParentSizeNotify(true);
    // These become entry 0 of each list, which the limits and the alignment of added views are
    // measured from.
    m_firstViews.append(first);
    m_secondViews.append(second);
    if (m_style & kTiled)
        m_drawRoutine = isVertical() ? tileSeparatorBitmapAcross : tileSeparatorBitmapDown;
    // The stored width acts as a span in trackDrag: the bar may move this far from its lower
    // limit, or back from its upper one with kBottomRightMax. The setters leave the value alone
    // under these styles.
    if (m_style & kTopLeftMax)
        m_minSecond = first->getWidth();
    else if (m_style & kBottomRightMax)
        m_minFirst = second->getWidth();
    // The bar shares the attachment of one neighbour and leaves out the edge towards the other,
    // which gets all four edges. For a vertical split with kAttachTopLeft the second view and the
    // bar omit the top.
    uint16 stretching = 0;
    if (!isVertical())
        stretching = (m_style & kAttachTopLeft) ? (kAttachTop | kAttachRight | kAttachBottom) : (kAttachLeft | kAttachTop | kAttachBottom);
    else
        stretching = (m_style & kAttachTopLeft) ? (kAttachLeft | kAttachRight | kAttachBottom) : (kAttachLeft | kAttachTop | kAttachRight);
    ((m_style & kAttachTopLeft) ? second : first)->setAttach(stretching);
    setAttach(stretching);
    makeGap(first, second, (m_style & kBeneath) ? 0 : m_thickness);
    ((m_style & kAttachTopLeft) ? first : second)->setAttach(kAttachLeft | kAttachTop | kAttachRight | kAttachBottom);
}

USeparatorView::USeparatorView(const USeparatorView& other)
    : UView(other)
    , m_firstViews(other.m_firstViews)
    , m_secondViews(other.m_secondViews)
    , m_movedViews(other.m_movedViews)
    , m_style(other.m_style)
    , m_minFirst(other.m_minFirst)
    , m_minSecond(other.m_minSecond)
    , m_homePosition(other.m_homePosition)
    , m_bitmap(other.m_bitmap)
    , m_thickness(other.m_thickness)
    , m_drawRoutine(other.m_drawRoutine)
{
}

// Opens room for the bar between the two facing edges, then gives the bar that room as its frame.
// With kKeepTopLeft the second view gives way, with kKeepBottomRight the first; otherwise both
// share the change.
void USeparatorView::makeGap(UView* first, UView* second, int32 wanted)
{
    Rect f = first->getFrame();
    Rect s = second->getFrame();
    int32& firstEdge = isVertical() ? f.bottom : f.right;
    int32& secondEdge = isVertical() ? s.top : s.left;
    bool keepFirst = (m_style & kKeepTopLeft) != 0;
    bool keepSecond = (m_style & kKeepBottomRight) != 0;
    int32 gap = secondEdge - firstEdge;
    // The rounding goes to the second edge, so the gap grows by exactly d: for 5 the first edge
    // moves 2 and the second 3. A negative d narrows the gap.
    auto adjust = [&](int32 d) {
        if (keepFirst)
            secondEdge += d;
        else if (keepSecond)
            firstEdge -= d;
        else {
            firstEdge -= d / 2;
            secondEdge += d - d / 2;
        }
    };
    // A bitmap whose extent differs from the gap decides the gap, and wanted is ignored. Without a
    // bitmap the two values are equal, so the second branch runs.
    int32 bitmapExtent = m_bitmap ? (isVertical() ? m_bitmap->getHeight() : m_bitmap->getWidth()) : gap;
    if (bitmapExtent != gap) {
        adjust(bitmapExtent - gap);
    } else {
        if (gap < 0) {
            if (keepFirst)
                secondEdge -= gap;
            else if (keepSecond)
                firstEdge += gap;
            else {
                firstEdge += gap / 2;
                secondEdge -= gap / 2;
            }
            gap = 0;
        }
        if (gap < wanted) {
            if (keepFirst)
                secondEdge += wanted;
            else if (keepSecond)
                firstEdge -= wanted;
            else {
                int32 middle = secondEdge - gap / 2;
                firstEdge = middle - wanted / 2;
                secondEdge = middle + wanted / 2;
            }
        }
    }
    // Across the split the bar covers only what both views share: spans 0 to 100 and 20 to 120
    // give 20 to 100.
    Rect own = isVertical() ? Rect(std::max(f.left, s.left), f.bottom, std::min(f.right, s.right), s.top)
                            : Rect(f.right, std::max(f.top, s.top), s.left, std::min(f.bottom, s.bottom));
    if (!keepFirst)
        first->setSize(URect(f), true);
    if (!keepSecond)
        second->setSize(URect(s), true);
    if (m_style & kBeneath)
        (isVertical() ? own.bottom : own.right) = leading(own) + m_thickness;
    setSize(URect(own), false);
}

UView* USeparatorView::viewAt(const CmLinkedList& list, int32 index)
{
    // Indexes out of range give null, so callers can ask for entry 0 of an empty list.
    if (index < 0 || index >= list.count())
        return nullptr;
    return static_cast<UView*>(list.at(index));
}

bool USeparatorView::hasBothSides() const
{
    return m_firstViews.count() > 0 && m_secondViews.count() > 0;
}

int32 USeparatorView::getPosition() const
{
    return leading(getFrame());
}

void USeparatorView::addMovedView(UView* view)
{
    m_movedViews.append(view);
}

void USeparatorView::addFirstView(UView* view, bool align, bool redraw)
{
    // Alignment copies only the edge next to the bar from entry 0, and the new view keeps its
    // other edges. With an empty list there is nothing to align to.
    if (align && getFirstView(0)) {
        Rect frame = view->getFrame();
        (isVertical() ? frame.bottom : frame.right) = trailing(getFirstView(0)->getFrame());
        view->setSize(URect(frame), redraw);
    }
    m_firstViews.append(view);
}

void USeparatorView::addSecondView(UView* view, bool align, bool redraw)
{
    if (align && getSecondView(0)) {
        Rect frame = view->getFrame();
        (isVertical() ? frame.top : frame.left) = leading(getSecondView(0)->getFrame());
        view->setSize(URect(frame), redraw);
    }
    m_secondViews.append(view);
}

bool USeparatorView::removeView(UView* view)
{
    for (CmLinkedList* list : { &m_firstViews, &m_secondViews, &m_movedViews }) {
        int32 index = list->indexOfIdentical(view);
        if (index >= 0)
            return list->removeAt(index);
    }
    return false;
}

bool USeparatorView::separates(UView* view) const
{
    return m_firstViews.indexOfIdentical(view) >= 0 || m_secondViews.indexOfIdentical(view) >= 0
        || m_movedViews.indexOfIdentical(view) >= 0;
}

void USeparatorView::setMinFirst(int32 minimum)
{
    if (!(m_style & kBottomRightMax))
        m_minFirst = minimum;
}

void USeparatorView::setMinSecond(int32 minimum)
{
    if (!(m_style & kTopLeftMax))
        m_minSecond = minimum;
}

// Moving

void USeparatorView::place(UView* view, const URect& frame, bool redraw)
{
    // The parent does the resize so that a container such as URowColumn can lay out its other
    // children again.
    if (UView* parent = view->getParent())
        parent->resizeSubview(view, frame, redraw);
    else
        view->setSize(frame, redraw);
}

void USeparatorView::moveBy(int32 distance, bool redraw)
{
    UWindow* window = getWindow();
    // A nested call from the stack finds the window already collecting and leaves the flush to the
    // outermost call, so the whole move is redrawn together.
    bool wasCollecting = window && window->isCollectingUpdates();
    if (window)
        window->collectUpdates(1);
    bool stacked = (m_style & kMultiple) != 0;
    // Moving up, the separators above go first; moving down, they follow. Either way a view
    // between two bars grows before it shrinks: for -10, the upper bar gives it 10 and the lower
    // one then takes 10 away.
    if (stacked && distance < 0)
        moveStackAbove(distance, redraw);
    int32 dx = isVertical() ? 0 : distance;
    int32 dy = isVertical() ? distance : 0;
    // Computed before any view is placed, since placing goes through the parent, which could move
    // the bar in between.
    Rect own = offsetBy(getFrame(), dx, dy);
    for (int32 i = 0; i < m_firstViews.count(); ++i) {
        auto* view = static_cast<UView*>(m_firstViews.at(i));
        Rect frame = view->getFrame();
        frame.right += dx;
        frame.bottom += dy;
        place(view, URect(frame), redraw);
    }
    for (int32 i = 0; i < m_secondViews.count(); ++i) {
        auto* view = static_cast<UView*>(m_secondViews.at(i));
        Rect frame = view->getFrame();
        frame.left += dx;
        frame.top += dy;
        place(view, URect(frame), redraw);
    }
    for (int32 i = 0; i < m_movedViews.count(); ++i) {
        auto* view = static_cast<UView*>(m_movedViews.at(i));
        place(view, URect(offsetBy(view->getFrame(), dx, dy)), redraw);
    }
    if (stacked && distance > 0)
        moveStackAbove(distance, redraw);
    place(this, URect(own), redraw);
    if (window && !wasCollecting) {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        window->collectUpdates(0);
        window->redrawNow();
    }
}

void USeparatorView::resetPosition()
{
    moveBy(m_homePosition - getPosition(), true);
}

// Sorts the parent's vertical separators by top edge and cuts the list at this one: with tops 100,
// 200 and 300, the one at 200 gets only the first. Without a parent the list is empty.
std::vector<USeparatorView*> USeparatorView::collectStackAbove() const
{
    std::vector<USeparatorView*> ordered;
    UView* parent = getParent();
    if (!parent)
        return ordered;
    CmLinkedList found;
    parent->findSubviewsOfClass("USeparatorView", found, false);
    for (int32 i = 0; i < found.count(); ++i) {
        auto* separator = static_cast<USeparatorView*>(found.at(i));
        if (!separator->isVertical())
            continue;
        int32 top = separator->getFrame().top;
        auto at = std::find_if(ordered.begin(), ordered.end(), [top](USeparatorView* other) { return other->getFrame().top >= top; });
        ordered.insert(at, separator);
    }
    auto self = std::find(ordered.begin(), ordered.end(), this);
    ordered.erase(self, ordered.end());
    return ordered;
}

void USeparatorView::moveStackAbove(int32 distance, bool redraw)
{
    if (separatorStackMoving || !getParent() || !isVertical())
        return;
    // A moveBy below can start the stack again for the separators above it, which would move them
    // twice; the flag makes those inner calls return at once.
    separatorStackMoving = true;
    std::vector<USeparatorView*> above = collectStackAbove();
    if (distance >= 0)
        std::reverse(above.begin(), above.end());
    for (USeparatorView* separator : above)
        separator->moveBy(distance, redraw);
    separatorStackMoving = false;
}

int32 USeparatorView::limitByStack(int32 lower)
{
    std::vector<USeparatorView*> above = collectStackAbove();
    if (above.empty() || !above.front()->getFirstView(0))
        return lower;
    USeparatorView* topmost = above.front();
    // What the topmost first view can still lose: 120 high with a minimum of 50 leaves 70. This
    // bar may then go 70 above the bottom of its own first view, as the whole stack moves with it.
    int32 room = extent(topmost->getFirstView(0)->getFrame()) - topmost->m_minFirst;
    int32 stacked = trailing(inWindow(getFirstView(0))) - room;
    return stacked != lower ? stacked : lower;
}

// Mouse

Rect USeparatorView::inWindow(UView* view)
{
    const Rect& frame = view->getFrame();
    UPoint topLeft(frame.left, frame.top);
    if (UView* parent = view->getParent())
        parent->clientToWindow(topLeft);
    return Rect(topLeft.x, topLeft.y, topLeft.x + width(frame), topLeft.y + height(frame));
}

bool USeparatorView::onMouseDown(UPoint& p)
{
    if ((m_style & kNoTouch) || !hasBothSides())
        return false;
    IViewEventController* controller = viewEventController();
    // A double-click is offered to the parent first, and the bar resets itself unless
    // handleMessage answers 1. No drag starts in either case.
    if ((m_style & kResetDoubleClick) && controller && controller->isDoubleClick()) {
        OPtr<FMessage> message = adoptRef(new FMessage("Reset Position"));
        message->setObject("Separator", this, false);
        if (!getParent() || getParent()->handleMessage(*message) != 1)
            resetPosition();
        return true;
    }
    if (!getWindow())
        return false;
    trackDrag(p);
    return true;
}

void USeparatorView::trackDrag(UPoint& p)
{
    IPtr<UWindow> window = getWindow();
    UMouseCapture capture(this);
    sendSeparatorMessage(window, "Begin Manipulation");
    m_style |= kDragging;
    // The offset of the press inside the bar, subtracted from later mouse positions to get the
    // bar's leading edge: pressed 2 in, a mouse at 102 means position 100.
    int32 grab = along(p);
    Rect own = inWindow(this);
    int32 start = leading(own);
    Rect first = inWindow(getFirstView(0));
    Rect second = inWindow(getSecondView(0));
    // Limits for the bar's leading edge in window coordinates. With the first view starting at 0
    // and a minimum of 50, and the second ending at 300 with a minimum of 80, it runs from 50 to
    // 220.
    int32 lower = leading(first) + m_minFirst;
    if (m_style & kMultiple)
        lower = limitByStack(lower);
    int32 upper = trailing(second) - m_minSecond;
    if (m_style & kTopLeftMax)
        upper = lower + m_minSecond;
    else if (m_style & kBottomRightMax)
        lower = upper - m_minFirst;
    std::unique_ptr<ISprite> ghost;
    if (!(m_style & kUpdate)) {
        ghost = ISprite::make(*window, URect(own), kSeparatorGhostColor);
        if (ghost)
            ghost->createView();
    }
    int32 previous = start;
    int32 offset = 0;
    IViewEventController* controller = viewEventController();
    while (getMouseButtons() != 0 && controller && controller->flushDisplay() && !controller->isQuitting()) {
        UPoint mouse;
        if (!getMousePos(mouse))
            continue;
        // Live updates move the bar under the mouse, so positions are compared in window
        // coordinates, which do not shift with it.
        clientToWindow(mouse);
        int32 position = along(mouse) - grab;
        position = position < lower ? lower : (position > upper ? upper : position);
        if (position == previous)
            continue;
        int32 difference = position - previous;
        previous = position;
        offset += difference;
        if (m_style & kUpdate)
            moveBy(difference, true);
        else if (ghost)
            ghost->setRect(URect(offsetBy(own, isVertical() ? 0 : offset, isVertical() ? offset : 0)));
        controller = viewEventController();
    }
    // Without live update the views move just once, by the whole distance, after the ghost is
    // gone.
    if (!(m_style & kUpdate)) {
        if (ghost)
            ghost->removeView();
        if (offset != 0)
            moveBy(offset, true);
    }
    m_style &= ~kDragging;
    sendSeparatorMessage(window, "End Manipulation");
}

bool USeparatorView::onMouseEnter(UPoint&)
{
    if (m_style & kNoTouch)
        return false;
    setCursorByName(isVertical() ? "split-vertical" : "split-horizontal");
    return true;
}

bool USeparatorView::onMouseMove(UPoint&)
{
    return !(m_style & kDragging);
}

bool USeparatorView::onMouseLeave(UPoint&)
{
    return !(m_style & kDragging);
}

// Size, attachment, drawing and state

void USeparatorView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    if ((m_style & kDragging) || !hasBothSides())
        return;
    int32 first = extent(getFirstView(0)->getFrame());
    int32 second = extent(getSecondView(0)->getFrame());
    int32 amount = 0;
    bool ok = true;
    // A positive amount enlarges the first side at the second's expense, and ok tells whether the
    // second can afford it: 40 with a minimum of 50 gives 10, allowed when the second has 100 and
    // a minimum of 80.
    if (first < m_minFirst) {
        amount = m_minFirst - first;
        ok = second - amount >= m_minSecond;
    } else if (isVertical() && (m_style & kMultiple)) {
        std::vector<USeparatorView*> above = collectStackAbove();
        UView* topFirst = above.empty() ? nullptr : above.front()->getFirstView(0);
        if (topFirst && extent(topFirst->getFrame()) < above.front()->m_minFirst) {
            amount = above.front()->m_minFirst - extent(topFirst->getFrame());
            ok = second - amount >= m_minSecond;
        }
    }
    // A short second side gives a negative amount, which moves the bar back. If the first side is
    // short too, ok is already false and the bar stays.
    if (second < m_minSecond) {
        amount = second - m_minSecond;
        ok = ok && first - amount >= m_minFirst;
    }
    if (amount != 0 && ok) {
        // moveBy places this view too and can come back here; the bit stops a second correction.
        m_style |= kDragging;
        moveBy(amount, true);
        m_style &= ~kDragging;
    }
    if (static_cast<const Rect&>(getClientRect()) != static_cast<const Rect&>(oldClient) && !(m_style & (kSimple | kBeneath)))
        invalidate();
}

bool USeparatorView::attached(UView* parent)
{
    // Negative means not taken yet. Later attachments keep the first value, so a bar that was
    // moved and attached again still resets to its starting place.
    if (m_homePosition < 0)
        m_homePosition = getPosition();
    return UView::attached(parent);
}

bool USeparatorView::draw(const URect& update)
{
    // Nothing is drawn for these styles, which is why onSize skips the invalidate for them.
    if (m_style & (kSimple | kBeneath))
        return true;
    Rect client(0, 0, getWidth(), getHeight());
    UDrawPort port(this);
    if (m_bitmap) {
        m_drawRoutine(port, *m_bitmap, client, update);
        return true;
    }
    if (UScheme* scheme = getScheme())
        scheme->drawSeparator(port, URect(client));
    return true;
}

bool USeparatorView::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("Position", getPosition());
    return true;
}

bool USeparatorView::restoreAttributes(FAttributes& attributes)
{
    uint32 position = 0;
    // The saved position goes through moveBy rather than a plain resize, so the neighbouring views
    // follow. An absent or equal value changes nothing.
    if (attributes.getUInt32("Position", position) && static_cast<int32>(position) != getPosition())
        moveBy(static_cast<int32>(position) - getPosition(), true);
    return true;
}

} // namespace Quillmark
