/*
 * Follows a mouse drag with a band drawn in an overlay window. For a new pointer position, track
 * hides the band, changes its rectangle or line end, and shows it again. show both clears and
 * draws: while m_shown is set it only clears the place that m_band names, and hide is built on
 * this, so m_band must not change while the band is shown. Bands over the same window find their
 * common overlay through the connections list, and the last one to go closes it. Scroll messages
 * merely set a flag that the next show acts on.
 */
#include "ui/views/drawing/URubberBand.h"

#include "base/objects/containers/CmIterator.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/TransWindowConnection.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/OffscreenLayeredWindow.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UOverlayWindow.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Quillmark {

namespace {

constexpr int32 kScrollValueChanged = 1;
constexpr uint32 kScrollViewLevels = 3;
constexpr int32 kUnlimited = std::numeric_limits<int32>::max();

URect shifted(const URect& rect, const UPoint& by)
{
    return URect(rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y);
}

// Searches by overlay. The overlay of a band without a view is never entered in the list, so the
// destructor gets null for it.
TransWindowConnection* connectionOf(UOverlayWindow* overlay)
{
    for (auto it = URubberBand::connections().newIterator(); !it->done();) {
        auto* connection = static_cast<TransWindowConnection*>(it->next());
        if (connection->getOverlay() == overlay)
            return connection;
    }
    return nullptr;
}

} // namespace

CmLinkedList& URubberBand::connections()
{
    static CmLinkedList list;
    // The list owns its connections, which the constructor appends with new. Setting this again on
    // later calls changes nothing.
    list.setOwnership(CmContainer::kOwned);
    return list;
}

URubberBand::URubberBand(UView* view, const URect& band, const UPoint& point, uint16 mode)
    : m_view(view)
    , m_band(band)
    , m_limits(-kUnlimited, -kUnlimited, kUnlimited, kUnlimited)
    , m_grabOffset(point.x - band.left, point.y - band.top)
    , m_mode(mode)
{
    QM_ASSERT(view && view->getWindow(), "a rubber band lies over a view of a window");
    UWindow* window = view->getWindow();
    for (auto it = connections().newIterator(); !it->done();) {
        auto* connection = static_cast<TransWindowConnection*>(it->next());
        if (connection->getWindow() != window)
            continue;
        m_overlay = connection->getOverlay();
        m_overlay->attributes().setInt(OffscreenLayeredWindow::kCollectRedraw, 1);
        break;
    }
    if (!m_overlay) {
        m_overlay = adoptRef(new UOverlayWindow(window, UWindow::kNoActivate));
        // The destructor takes a count of 2 to mean that no other band uses the overlay, which
        // relies on the connection not holding a counted reference.
        connections().append(new TransWindowConnection(window, m_overlay));
    }
    // Without a scroll view near enough both values stay null, and watchScrollValues skips them.
    if (UScrollView* scrollView = view->findScrollView(kScrollViewLevels)) {
        m_hScroll = scrollView->getHScrollValue();
        m_vScroll = scrollView->getVScrollValue();
    }
    watchScrollValues(true);
}

URubberBand::URubberBand(const URect& band, const UPoint& point, uint16 mode)
    : m_view(nullptr)
    , m_band(band)
    , m_limits(-kUnlimited, -kUnlimited, kUnlimited, kUnlimited)
    , m_mode(mode)
{
    if (mode & kMove)
        m_grabOffset = UPoint(point.x - band.left, point.y - band.top);
    m_overlay = adoptRef(new UOverlayWindow(URect(PlatformScreen::getScreenRect()), UWindow::kNoActivate));
}

URubberBand::URubberBand(const URubberBand& other)
    : CmObject(other)
    , m_view(other.m_view)
    , m_band(other.m_band)
    , m_limits(other.m_limits)
    , m_grabOffset(other.m_grabOffset)
    , m_lastPoint(other.m_lastPoint)
    , m_mode(other.m_mode)
    , m_overlay(other.m_overlay)
    , m_fullRepaintPending(other.m_fullRepaintPending)
    , m_shown(other.m_shown)
    , m_hScroll(other.m_hScroll)
    , m_vScroll(other.m_vScroll)
{
    // A band without a view closes its overlay when it goes, so a copy gets one of its own,
    // with nothing drawn in it yet.
    if (!m_view) {
        m_overlay = adoptRef(new UOverlayWindow(other.m_overlay->getFrame(), UWindow::kNoActivate));
        m_shown = false;
    }
    // The copy has to register itself, because dependents are kept per object and its destructor
    // will unregister it.
    watchScrollValues(true);
}

URubberBand::~URubberBand()
{
    // Moving keeps the reference count as it was. A copy would add one, and the test for 2 below
    // would fail for the last band.
    IPtr<UOverlayWindow> overlay = std::move(m_overlay);
    if (TransWindowConnection* connection = connectionOf(overlay)) {
        // Ours and the one taken here: nobody else uses the overlay.
        uint32 count = overlay->addRef();
        overlay->release();
        if (count == 2) {
            // The connection leaves the list before the overlay closes, so that a new band cannot
            // pick up a window that is going.
            connections().remove(connection);
            overlay->closeNow();
        }
    } else if (overlay) {
        overlay->closeNow();
    }
    watchScrollValues(false);
}

void URubberBand::watchScrollValues(bool on)
{
    for (UValue* value : { m_hScroll, m_vScroll }) {
        if (!value)
            continue;
        if (on)
            value->addDependent(this);
        else
            value->removeDependent(this);
    }
}

void URubberBand::notify(CmObject*, int32 message)
{
    // After a scroll the old picture may no longer lie where the band's present offset says, so
    // clearing just the band's rectangle could leave traces. Nothing is drawn here; the flag waits
    // for the next show.
    if (message == kScrollValueChanged)
        m_fullRepaintPending = true;
}

void URubberBand::setRect(const URect& band, const UPoint& point, bool redraw)
{
    // This must run while m_band still holds the drawn rectangle, since that is the place it
    // clears.
    if (redraw)
        hide();
    m_band = band;
    if (m_mode & kMove)
        m_grabOffset = UPoint(point.x - band.left, point.y - band.top);
    if (redraw)
        show();
}

void URubberBand::showOverlay()
{
    if (!m_overlay->isVisible())
        m_overlay->show();
}

void URubberBand::track(const UPoint& point)
{
    showOverlay();
    // Nothing is drawn on this port itself; it spans the hide and show below, whose own ports open
    // and close within its lifetime.
    UDrawPort held(m_overlay.get());
    // For a pointer that did not move, a shown band is left alone: calling show on it would erase
    // it.
    if (point == m_lastPoint) {
        if (!m_shown)
            show();
        return;
    }
    m_lastPoint = point;
    hide();
    // A line keeps its start in left and top. Its end may lie to the left of or above the start,
    // and the limits are not applied to it.
    if (m_mode & kLine) {
        m_band.right = point.x;
        m_band.bottom = point.y;
    } else if (m_mode & kMove) {
        trackMove(point);
    } else {
        trackEdges(point);
    }
    show();
}

void URubberBand::trackMove(const UPoint& point)
{
    int32 w = width(m_band);
    int32 h = height(m_band);
    // With a grab offset of 10, a width of 100 and limits from 0 to 200, a pointer at 130 gives
    // 120, which the right limit pulls back to 100. The right and bottom limits are applied last,
    // so they win when the band is larger than the limits.
    int32 x = std::max(point.x - m_grabOffset.x, m_limits.left);
    if (x + w > m_limits.right)
        x = m_limits.right - w;
    int32 y = std::max(point.y - m_grabOffset.y, m_limits.top);
    if (y + h > m_limits.bottom)
        y = m_limits.bottom - h;
    m_band.moveTo(Point(x, y));
}

void URubberBand::trackEdges(const UPoint& point)
{
    bool mayCross = m_mode & kMayCross;
    bool flipH = false;
    bool flipV = false;
    // One following edge: it takes the coordinate, and stops at or crosses the other.
    auto follow = [mayCross](int32& edge, int32 value, int32& opposite, bool crossed, bool& flip) {
        edge = value;
        if (!crossed)
            return;
        // When a right edge at 80 has passed a left edge at 100, it either keeps 80 and asks for a
        // flip, or stops at 100 and leaves a band of no width.
        if (mayCross)
            flip = true;
        else
            edge = opposite;
    };
    if (m_mode & kLeftEdge)
        follow(m_band.left, point.x, m_band.right, point.x > m_band.right, flipH);
    if (m_mode & kRightEdge)
        follow(m_band.right, point.x, m_band.left, point.x < m_band.left, flipH);
    if (m_mode & kTopEdge)
        follow(m_band.top, point.y, m_band.bottom, point.y > m_band.bottom, flipV);
    if (m_mode & kBottomEdge)
        follow(m_band.bottom, point.y, m_band.top, point.y < m_band.top, flipV);
    // After crossing, the pointer holds the other edge. Left 100 and right 80 become left 80 and
    // right 100, and the mode changes from the right edge to the left, so the next point moves the
    // left one. The exclusive or exchanges the two bits only when exactly one of them is set.
    if (flipH) {
        m_mode ^= kLeftEdge | kRightEdge;
        std::swap(m_band.left, m_band.right);
    }
    if (flipV) {
        m_mode ^= kTopEdge | kBottomEdge;
        std::swap(m_band.top, m_band.bottom);
    }
    m_band.left = std::max(m_band.left, m_limits.left);
    m_band.top = std::max(m_band.top, m_limits.top);
    m_band.right = std::min(m_band.right, m_limits.right);
    m_band.bottom = std::min(m_band.bottom, m_limits.bottom);
    // Clamping can turn a band inside out when it lies wholly beyond a limit: 300 to 350 with a
    // right limit of 200 gives left 300 and right 200. Raising right to 300 leaves it without
    // width but not inverted.
    m_band.bottom = std::max(m_band.bottom, m_band.top);
    m_band.right = std::max(m_band.right, m_band.left);
}

void URubberBand::show()
{
    // A band that is a single point is not drawn and does not count as shown. One that is shown
    // goes on, because its picture still has to be cleared.
    if (!m_shown && m_band.right == m_band.left && m_band.bottom == m_band.top)
        return;
    UPoint offset = overlayOffset();
    URect r = shifted(m_band, offset);
    showOverlay();
    UDrawPort port(m_overlay.get());
    URect repaint(r);
    // One unit more on each side covers outline strokes that fall outside the rectangle.
    repaint.inset(-1);
    port.getTransform().transform(repaint);
    // The flag starts out true, so the first show of a newly constructed band also clears the
    // whole overlay.
    if (m_fullRepaintPending) {
        URect client;
        m_overlay->UView::getClientSize(client);
        m_overlay->drawBackground(client);
        m_fullRepaintPending = false;
    } else {
        m_overlay->drawBackground(repaint);
    }
    // While shown, the clearing above was all the work; hide resets the flag afterwards.
    if (m_shown)
        return;
    port.setClipRect(clipArea(offset));
    if (!r.isEmpty())
        drawBand(port, r);
    m_shown = true;
}

void URubberBand::drawBand(UDrawPort& port, URect r)
{
    port.setPen(UPen(UColor(0, 0, 0, kOutlineAlpha)));
    if (m_mode & kLine) {
        port.moveTo(Point(r.left, r.top));
        port.lineTo(Point(r.right, r.bottom));
        return;
    }
    UScheme* scheme = bandScheme();
    UColor select = scheme ? scheme->getColor(UScheme::kListSelect) : UColor(kBlack);
    port.setBrush(UBrush(UColor(select.getRed(), select.getGreen(), select.getBlue(), kFillAlpha)));
    port.fillRect(r);
    port.drawRect(r);
    // The light frame goes just inside the dark one, so the outline stands out on both light and
    // dark content. r is a copy, so the caller's rectangle keeps its size.
    r.inset(1);
    port.setPen(UPen(UColor(0xFFFF, 0xFFFF, 0xFFFF, kOutlineAlpha)));
    port.drawRect(r);
}

UPoint URubberBand::overlayOffset()
{
    UPoint offset;
    if (m_view) {
        m_view->addWindowOffset(offset);
        return offset;
    }
    const URect& screen = m_overlay->getFrame();
    // Screen coordinates become overlay coordinates. If the overlay starts at -1920, the offset is
    // 1920, and a band at -1900 is drawn at 20.
    return UPoint(-screen.left, -screen.top);
}

URect URubberBand::clipArea(const UPoint& offset)
{
    URect area;
    if (!m_view) {
        m_overlay->UView::getClientSize(area);
        return area;
    }
    m_view->getVisibleRect(area);
    return shifted(area, offset);
}

UScheme* URubberBand::bandScheme()
{
    if (m_view)
        return m_view->getScheme();
    IViewApplication* application = viewApplication();
    return UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
}

void URubberBand::hide()
{
    if (!m_shown)
        return;
    // m_shown is still set here, which makes show clear without drawing. Resetting it first would
    // draw the band instead.
    show();
    m_shown = false;
}

} // namespace Quillmark
