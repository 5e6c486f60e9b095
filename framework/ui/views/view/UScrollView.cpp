/*
 * Shows a content view through a clipping client and moves it as two scroll values change. A
 * changed value arrives in notify, and applyScrollPosition places the content at minus the value's
 * offset. Changes of size go through updateScrollBars, which adds or removes the auto-hide bars
 * and sets the values' ranges from the visible and the content size. The style bits are the shared
 * state behind this, since the frames of client and bars are worked out from them and not from the
 * bars that exist.
 */
#include "ui/views/view/UScrollView.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/view/UScrollClient.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The bar width and title height when no scheme says otherwise.
constexpr int32 kDefaultScrollBarWidth = 18;
constexpr int32 kDefaultTitleHeight = 16;
// A bar shorter than this gives its insets to the bar and hides the views in them.
constexpr int32 kShortScrollBar = 45;
// Attached on all four sides, the client keeps its margins and takes up the whole change of the
// scroll view's size.
constexpr uint16 kScrollClientAttach = UView::kAttachLeft | UView::kAttachTop | UView::kAttachRight | UView::kAttachBottom;

int32 scrollSchemeMetric(UScheme* scheme, int32 index, int32 fallback)
{
    return scheme ? scheme->getMetric(index) : fallback;
}

} // namespace

// The order matters. A frame size of -1 must be resolved before the client's frame is derived from
// it, and the values must exist before createBar, which makes no bar without one. Insets of -1
// mean none.
UScrollView::UScrollView(const URect& frame, uint64 style, UView* content, int32 titleHeight)
    : UView(frame, nullptr)
    , m_style(style)
    , m_content(content)
    , m_titleHeight(titleHeight)
    , m_barInsets(-1, -1, -1, -1)
{
    if (m_titleHeight == -1)
        m_titleHeight = scrollSchemeMetric(getScheme(), UScheme::kColumnHeaderHeight, kDefaultTitleHeight);
    fitToContent();
    URect clientFrame;
    getClientFrame(clientFrame);
    m_client = new UScrollClient(clientFrame, getScheme());
    m_client->setAttach(kScrollClientAttach);
    if (m_content)
        m_client->addSubview(m_content);
    addSubview(m_client);
    m_hValue = adoptRef<UValue>(new UScrollValue);
    m_vValue = adoptRef<UValue>(new UScrollValue);
    m_hValue->addDependent(this);
    m_vValue->addDependent(this);
    if (m_style & kHScroll)
        createBar(false);
    if (m_style & kVScroll)
        createBar(true);
    updateScrollBars();
}

UScrollView::UScrollView()
    : m_barInsets(0, 0, 0, 0)
{
}

// The copy uses the same value objects as its source, so it has to register as their dependent
// itself to hear of changes; the destructor undoes this.
UScrollView::UScrollView(const UScrollView& other)
    : UView(other)
    , IScrollIntoView()
    , m_style(other.m_style)
    , m_gripGap(other.m_gripGap)
    , m_content(other.m_content)
    , m_client(other.m_client)
    , m_titleView(other.m_titleView)
    , m_titleHeight(other.m_titleHeight)
    , m_barInsets(other.m_barInsets)
    , m_hScrollBar(other.m_hScrollBar)
    , m_vScrollBar(other.m_vScrollBar)
    , m_hValue(other.m_hValue)
    , m_vValue(other.m_vValue)
    , m_hOffset(other.m_hOffset)
    , m_vOffset(other.m_vOffset)
    , m_hUnit(other.m_hUnit)
    , m_vUnit(other.m_vUnit)
    , m_hWheelStep(other.m_hWheelStep)
    , m_vWheelStep(other.m_vWheelStep)
{
    if (m_hValue)
        m_hValue->addDependent(this);
    if (m_vValue)
        m_vValue->addDependent(this);
}

// A value may be held elsewhere and outlive the view, so it must not keep the view as a dependent.
UScrollView::~UScrollView()
{
    if (m_hValue)
        m_hValue->removeDependent(this);
    if (m_vValue)
        m_vValue->removeDependent(this);
}

tresult UScrollView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IScrollIntoView>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

void UScrollView::notify(CmObject* changed, int32 message)
{
    if (message == UValue::kChanged && (changed == m_hValue.get() || changed == m_vValue.get()))
        applyScrollPosition();
}

// Frame, client and bars

int32 UScrollView::barWidth()
{
    return scrollSchemeMetric(getScheme(), UScheme::kScrollBarWidth, kDefaultScrollBarWidth);
}

// A width or height of -1 asks for the content's size plus the bar the style calls for. A frame
// from left 10 to right 9, a content 200 wide and a vertical bar of 18 give a right edge of 10 +
// 200 + 18 = 228. Other sizes stay, and the client rectangle is renewed even without content.
void UScrollView::fitToContent()
{
    if (m_content) {
        Rect frame = getFrame();
        const Rect& content = m_content->getFrame();
        if (frame.right - frame.left == -1)
            frame.right = frame.left + width(content) + ((m_style & kVScroll) ? barWidth() : 0);
        if (frame.bottom - frame.top == -1)
            frame.bottom = frame.top + height(content) + ((m_style & kHScroll) ? barWidth() : 0);
        setFrameRect(frame);
    }
    updateClientRect();
}

void UScrollView::updateClientRect()
{
    Rect frame = getFrame();
    Rect client(0, 0, width(frame), height(frame));
    // The border wins when both bits are set. A frame of 100 by 50 with a border leaves the client
    // rectangle (2, 2, 98, 48).
    if (m_style & kBorder)
        client.inset(2);
    else if (m_style & kOutline)
        client.inset(1);
    setClientRectValue(client);
}

// The room left beside title and bars. At 300 by 200 with both bars of 18, a title of 16 and the
// title gap, this is (0, 18, 282, 182).
void UScrollView::getClientFrame(URect& out)
{
    int32 bar = barWidth();
    out.left = 0;
    out.top = ((m_style & kTitle) ? m_titleHeight : 0) + ((m_style & kTitleGap) ? 2 : 0);
    out.right = getWidth() - ((m_style & kVScroll) ? bar : 0);
    out.bottom = getHeight() - ((m_style & kHScroll) ? bar : 0);
}

void UScrollView::getContentArea(URect& out)
{
    out = URect();
    if (!m_client)
        return;
    UPoint topLeft(0, 0);
    m_client->clientToParent(topLeft);
    out = URect(topLeft.x, topLeft.y, topLeft.x + m_client->getWidth(), topLeft.y + m_client->getHeight());
}

int32 UScrollView::getVisibleWidth() const
{
    return m_client ? width(m_client->getFrame()) : 0;
}

int32 UScrollView::getVisibleHeight() const
{
    return m_client ? height(m_client->getFrame()) : 0;
}

// Finds out whether the window's size grip lies where the bars would meet, which holds when this
// view's bottom right corner is less than a bar's width from the window's on both axes. The answer
// depends on the window's size and the view's place in it, so it is worked out again before each
// use.
void UScrollView::updateGripGap()
{
    m_gripGap = false;
    UWindow* window = getWindow();
    constexpr uint32 kGripStyles = UWindow::kSizable | UWindow::kSizeGrip;
    if (!window || (window->getStyle() & kGripStyles) != kGripStyles)
        return;
    UPoint corner(getWidth(), getHeight());
    clientToWindow(corner);
    int32 bar = barWidth();
    m_gripGap = window->getWidth() - corner.x < bar && window->getHeight() - corner.y < bar;
}

// Gives the bar's place along its edge, less the corner when the other bar or the size grip needs
// it. At 300 by 200 with both bars of 18 the horizontal one gets (0, 182, 282, 200). Insets of 0
// or -1 take nothing off.
void UScrollView::getBarRect(bool vertical, URect& out)
{
    updateGripGap();
    int32 bar = barWidth();
    int32 w = getWidth();
    int32 h = getHeight();
    if (!vertical) {
        out = URect(0, h - bar, w, h);
        if ((m_style & kVScroll) || m_gripGap)
            out.right -= bar;
        if (m_barInsets.right > 0)
            out.right -= m_barInsets.right;
        if (m_barInsets.left > 0)
            out.left += m_barInsets.left;
        return;
    }
    out = URect(w - bar, ((m_style & kTitle) ? m_titleHeight : 0) + ((m_style & kTitleGap) ? 2 : 0), w, h);
    if ((m_style & kHScroll) || m_gripGap)
        out.bottom -= bar;
    if (m_barInsets.bottom > 0)
        out.bottom -= m_barInsets.bottom;
    if (m_barInsets.top > 0)
        out.top += m_barInsets.top;
}

// Without a value or a scheme no bar is made and the member stays null, so callers look at the
// member to see whether it worked.
void UScrollView::createBar(bool vertical)
{
    UValue* value = vertical ? m_vValue.get() : m_hValue.get();
    UScheme* scheme = getScheme();
    if (!value || !scheme)
        return;
    // A provisional range; setRanges replaces it once there is content, unless the axis has its
    // slave bit set.
    value->setMax(10);
    URect rect;
    getBarRect(vertical, rect);
    OPtr<UView> bar = scheme->createControl(UScheme::kScrollBar, rect,
        int32(vertical ? UScrollBar::kVertical : UScrollBar::kHorizontal), value, nullptr);
    if (!bar)
        return;
    bar->setAttach(vertical ? (kAttachTop | kAttachRight | kAttachBottom) : (kAttachLeft | kAttachRight | kAttachBottom));
    (vertical ? m_vScrollBar : m_hScrollBar) = bar.get();
    // The reference passes to the subview list and the member is a plain pointer, which is why
    // removeScrollBars releases the bar after taking it out.
    addSubview(bar.take());
    // The position that shows the client's edge; whole steps in unit mode, starting at 0.
    URect clientFrame;
    getClientFrame(clientFrame);
    int32 edge = vertical ? clientFrame.top : clientFrame.left;
    int32 unit = vertical ? m_vUnit : m_hUnit;
    value->setValue(unit > 0 ? -edge / unit : -edge);
}

void UScrollView::layoutBar(bool vertical, bool displace)
{
    UView* bar = vertical ? m_vScrollBar : m_hScrollBar;
    if (!bar)
        return;
    URect rect;
    getBarRect(vertical, rect);
    // This may lengthen the rectangle over hidden neighbours, so it has to come before the bar is
    // sized.
    if (displace && (m_style & kDisplaceNeighbours))
        displaceNeighbours(vertical, rect);
    bar->setSize(rect, true);
}

// Hides the views in an inset when the bar beside them gets too short, and gives the bar their
// room. A horizontal bar from 60 to 100 with a left inset of 60 is 40 long, under the limit of 45,
// so views whose left edge is in 0 to 59 are hidden and the bar starts at 0. Once the bar is long
// enough without that room, they are shown again.
void UScrollView::displaceNeighbours(bool vertical, URect& bar)
{
    int32 startInset = vertical ? m_barInsets.top : m_barInsets.left;
    int32 endInset = vertical ? m_barInsets.bottom : m_barInsets.right;
    int32& start = vertical ? bar.top : bar.left;
    int32& end = vertical ? bar.bottom : bar.right;
    auto showNeighbours = [&](int32 from, int32 to, bool shown) {
        for (int32 i = getSubviewCount() - 1; i >= 0; --i) {
            UView* view = getSubviewAt(i);
            if (view == m_client || view == m_hScrollBar || view == m_vScrollBar)
                continue;
            int32 edge = vertical ? view->getFrame().top : view->getFrame().left;
            if (edge < from || edge >= to)
                continue;
            if (shown)
                view->show();
            else
                view->hide();
        }
    };
    if (startInset > 0) {
        bool isShort = end - start < kShortScrollBar;
        showNeighbours(0, startInset, !isShort);
        if (isShort)
            start = 0;
    }
    if (endInset > 0) {
        // Measured again, as the bar may just have won the start inset; in the example it is now
        // 100 long, so the views at its end stay.
        bool isShort = end - start < kShortScrollBar;
        showNeighbours(end, end + endInset, !isShort);
        if (isShort)
            end += endInset;
    }
}

void UScrollView::reframeClient()
{
    if (!m_client)
        return;
    URect frame;
    getClientFrame(frame);
    // The lock covers this one resize and must be lifted again before returning.
    m_client->setChildLayoutLocked(true, false);
    m_client->setSize(frame, true);
    m_client->setChildLayoutLocked(false, false);
}

bool UScrollView::addScrollBars(uint64 bits)
{
    // The bits go in first because the frames of bars and client are computed from them. They stay
    // set even when no bar could be made.
    m_style |= bits;
    bool made = false;
    if ((bits & kHScroll) && !m_hScrollBar) {
        createBar(false);
        made = m_hScrollBar != nullptr;
        // The other bar now has to give up the corner.
        layoutBar(true, false);
    }
    if ((bits & kVScroll) && !m_vScrollBar) {
        createBar(true);
        made = made || m_vScrollBar != nullptr;
        layoutBar(false, false);
    }
    if (made) {
        reframeClient();
        updateScrollRanges();
    }
    if (bits == kDisplaceNeighbours) {
        layoutBar(false, true);
        layoutBar(true, true);
    }
    return made;
}

// Takes bars away and brings the content back to the start of each axis that lost one. The style
// bits go first, so that the remaining bar and the client are laid out into the freed room.
bool UScrollView::removeScrollBars(uint64 bits)
{
    m_style &= ~bits;
    bool hRemoved = false;
    bool vRemoved = false;
    int32 movedRight = 0;
    if ((bits & kHScroll) && m_hScrollBar) {
        if (m_hValue)
            m_hValue->setValue(0);
        if (m_content) {
            Rect frame = m_content->getFrame();
            // When the value's change was already applied, the content is at 0 by now,
            // applyScrollPosition has moved the title and this is 0. When the notice is still to
            // come, this holds the distance for the title below, and the late notice finds nothing
            // left to move. Either way the title moves once.
            movedRight = -frame.left;
            m_content->setSize(URect(offsetBy(frame, -frame.left, 0)), false);
        }
        removeSubview(m_hScrollBar);
        // The member is cleared before the release, so the layout that follows does not touch a
        // bar that may be gone.
        std::exchange(m_hScrollBar, nullptr)->release();
        layoutBar(true, false);
        hRemoved = true;
    }
    if ((bits & kVScroll) && m_vScrollBar) {
        if (m_vValue)
            m_vValue->setValue(0);
        if (m_content) {
            Rect frame = m_content->getFrame();
            m_content->setSize(URect(offsetBy(frame, 0, -frame.top)), false);
        }
        removeSubview(m_vScrollBar);
        std::exchange(m_vScrollBar, nullptr)->release();
        layoutBar(false, false);
        vRemoved = true;
    }
    if (!hRemoved && !vRemoved)
        return false;
    reframeClient();
    if (m_content) {
        Rect frame = m_content->getFrame();
        // A vertical bar that goes frees width, a horizontal one height. A content of 282 under a
        // view that grew from 282 to 300 is widened to 300, while a larger content keeps its size.
        if (vRemoved && width(frame) < getVisibleWidth())
            frame.right = frame.left + getVisibleWidth();
        if (hRemoved && height(frame) < getVisibleHeight())
            frame.bottom = frame.top + getVisibleHeight();
        m_content->setSize(URect(frame), true);
    }
    if ((m_style & kMoveTitle) && m_titleView && movedRight != 0) {
        Rect title = m_titleView->getFrame();
        title.left += movedRight;
        m_titleView->setSize(URect(title), true);
    }
    updateScrollRanges();
    return true;
}

// Decides for each auto-hide axis whether the content is larger than the visible part. Both axes
// are judged by the sizes found on entry, before a bar is added or removed.
void UScrollView::updateScrollBars()
{
    if (!m_content)
        return;
    uint64 add = 0;
    uint64 remove = 0;
    const Rect& content = m_content->getFrame();
    if (m_style & kAutoHideHorizontal) {
        bool needed = getVisibleWidth() < width(content);
        add |= (needed && !m_hScrollBar) ? kHScroll : 0;
        remove |= (!needed && m_hScrollBar) ? kHScroll : 0;
    }
    if (m_style & kAutoHideVertical) {
        bool needed = getVisibleHeight() < height(content);
        add |= (needed && !m_vScrollBar) ? kVScroll : 0;
        remove |= (!needed && m_vScrollBar) ? kVScroll : 0;
    }
    // addScrollBars and removeScrollBars set the ranges themselves when they succeed. When they
    // change nothing, as without a scheme, the ranges are still set below.
    if (add && addScrollBars(add))
        return;
    if (remove && removeScrollBars(remove))
        return;
    updateScrollRanges();
}

void UScrollView::updateScrollRanges()
{
    if (!m_content)
        return;
    const Rect& content = m_content->getFrame();
    // With its slave bit set, an axis keeps the range its value already has.
    if (!(m_style & kSlaveTargetHorizontal) && m_hValue)
        setRanges(m_hValue, getVisibleWidth(), width(content), m_hUnit);
    if (!(m_style & kSlaveTargetVertical) && m_vValue)
        setRanges(m_vValue, getVisibleHeight(), height(content), m_vUnit);
}

// Sets a value's maximum to what the content exceeds the visible part by. With 282 of 1000 pixels
// visible the maximum is 718, the line step 56 and the page step 282 - 28 = 254. A content that
// fits gives a maximum of 0.
void UScrollView::setRanges(UValue* value, int32 visible, int32 total, int32 unit)
{
    // Keeps the value alive through the changes below, during which a dependent could put another
    // one in its place.
    IPtr<UValue> keep = value;
    bool wasImmediate = (value->flags() & UValue::kImmediate) != 0;
    value->setImmediate(true);
    if (unit > 0) {
        // Visible steps round down and total steps round up, so the last partial step can be
        // reached. With a unit of 16, 100 of 330 pixels become 6 of 21 steps and a maximum of 15;
        // the offset of 240 then shows up to 340.
        visible = visible / unit;
        total = (total + unit - 1) / unit;
    }
    visible = std::max(visible, 1);
    total = std::max(total, 1);
    int32 page = std::min(visible, total);
    if (value->isTypeOf("UScrollValue", true)) {
        auto* scroll = static_cast<UScrollValue*>(value);
        scroll->setLineStep(unit > 0 ? 1 : visible / 5);
        scroll->setPageStep(visible - visible / 10);
        scroll->setVisibleRange(page);
    }
    value->setMax(total - page);
    value->setImmediate(wasImmediate);
}

// Content, title and values

void UScrollView::setContentView(UView* view)
{
    if (!m_client)
        return;
    if (m_content)
        m_client->removeSubview(m_content);
    m_content = view;
    // No offset of a value at 0 or above equals -1, so the next applyScrollPosition places the new
    // content even when the values have not changed.
    m_hOffset = -1;
    m_vOffset = -1;
    if (view)
        m_client->insertSubview(0, view);
    updateScrollBars();
}

// Without the title style the view is refused and not taken over. Otherwise it replaces the old
// title, which is removed and released; null just removes it.
bool UScrollView::setTitleView(UView* view)
{
    if (!(m_style & kTitle))
        return false;
    if (m_titleView) {
        removeSubview(m_titleView);
        std::exchange(m_titleView, nullptr)->release();
    }
    m_titleView = view;
    if (view)
        addSubview(view);
    return true;
}

void UScrollView::setTitleHeight(int32 height)
{
    m_titleHeight = height;
    reframeClient();
    updateScrollBars();
    // Only the vertical bar starts below the title, so the horizontal one need not be laid out.
    layoutBar(true, false);
}

// Swaps the value of one axis and hands it to the bar as well, so that bar and view follow the
// same object. The view leaves the old value before the slot lets go of it, as that may be the
// last reference. Null is allowed and leaves the axis without a position.
void UScrollView::replaceValue(IPtr<UValue>& slot, UValue* value, UView* bar)
{
    if (slot.get() == value)
        return;
    if (slot)
        slot->removeDependent(this);
    slot = value;
    if (value)
        value->addDependent(this);
    if (bar && bar->isTypeOf("UControl", true))
        static_cast<UControl*>(bar)->setValueObject(value);
    updateScrollBars();
}

void UScrollView::setHScrollValueObject(UValue* value)
{
    replaceValue(m_hValue, value, m_hScrollBar);
}

void UScrollView::setVScrollValueObject(UValue* value)
{
    replaceValue(m_vValue, value, m_vScrollBar);
}

void UScrollView::setHScrollValue(int32 position)
{
    if (m_hValue)
        m_hValue->setValue(position);
}

void UScrollView::setVScrollValue(int32 position)
{
    if (m_vValue)
        m_vValue->setValue(position);
}

int32 UScrollView::getHScrollPos() const
{
    return m_hValue ? m_hValue->getValue() : 0;
}

int32 UScrollView::getVScrollPos() const
{
    return m_vValue ? m_vValue->getValue() : 0;
}

void UScrollView::setScrollUnits(int32 h, int32 v)
{
    m_hUnit = h;
    m_vUnit = v;
    updateScrollBars();
}

void UScrollView::setWheelSteps(int32 h, int32 v)
{
    m_hWheelStep = h;
    m_vWheelStep = v;
}

// -1 means no inset, and anything lower leaves that side as it is, so (-2, 30) changes the right
// inset only.
void UScrollView::setHScrollBarInsets(int32 left, int32 right)
{
    if (left >= -1)
        m_barInsets.left = left;
    if (right >= -1)
        m_barInsets.right = right;
    layoutBar(false, false);
    updateScrollBars();
}

void UScrollView::setVScrollBarInsets(int32 top, int32 bottom)
{
    if (top >= -1)
        m_barInsets.top = top;
    if (bottom >= -1)
        m_barInsets.bottom = bottom;
    layoutBar(true, false);
    updateScrollBars();
}

// The sign of an axis gives the direction for scrollByPage and scrollByLine, so both signs name
// the same value here.
UValue* UScrollView::valueOfAxis(int32 axis) const
{
    if (axis == kHorizontalAxis || axis == -kHorizontalAxis)
        return m_hValue;
    if (axis == kVerticalAxis || axis == -kVerticalAxis)
        return m_vValue;
    return nullptr;
}

int32 UScrollView::unitOfAxis(int32 axis) const
{
    return (axis == kHorizontalAxis || axis == -kHorizontalAxis) ? m_hUnit : m_vUnit;
}

// A negative axis goes back. With a page step of 254, a position of 300 becomes 46.
bool UScrollView::scrollByPage(int32 axis)
{
    UValue* value = valueOfAxis(axis);
    if (!value || !value->isTypeOf("UScrollValue", true))
        return false;
    int32 step = static_cast<UScrollValue*>(value)->getPageStep();
    value->setValue(value->getValue() + (axis < 0 ? -step : step));
    return true;
}

bool UScrollView::scrollByLine(int32 axis)
{
    UValue* value = valueOfAxis(axis);
    if (!value || !value->isTypeOf("UScrollValue", true))
        return false;
    int32 step = static_cast<UScrollValue*>(value)->getLineStep();
    value->setValue(value->getValue() + (axis < 0 ? -step : step));
    return true;
}

bool UScrollView::scrollBy(int32 axis, int32 delta)
{
    UValue* value = valueOfAxis(axis);
    if (!value || delta == 0)
        return false;
    int32 before = value->getValue();
    editValue(value, before + delta);
    // The value may not take the whole delta, as at the end of its range, so the result is read
    // back to tell whether it moved.
    return value->getValue() != before;
}

void UScrollView::setBackground(const UBrush& brush)
{
    if (m_client)
        m_client->setBackground(brush);
}

const UBrush& UScrollView::getBackground()
{
    // The result is a reference, so the brush for a view without a client must outlast the call.
    static const UBrush none;
    return m_client ? m_client->getBackground() : none;
}

bool UScrollView::hitTestContent(const UPoint& p)
{
    if (!m_client)
        return false;
    UPoint q(p);
    m_client->parentToClient(q);
    return m_client->hitTest(q);
}

// Converts p from the view's coordinates up to those of the ancestor directly inside a scroll
// client or window, which for a scroll client is the content. Stopping below the client leaves the
// scroll position out of the result.
void UScrollView::pointToScrollClient(UView* view, UPoint& p)
{
    for (; view && view->getParent(); view = view->getParent()) {
        UView* parent = view->getParent();
        if (parent->isTypeOf("UScrollClient", true) || parent->isTypeOf("UWindow", true))
            return;
        view->clientToParent(p);
    }
}

// Moving the content

void UScrollView::applyScrollPosition()
{
    if (!m_content)
        return;
    int32 dx = 0;
    int32 dy = 0;
    if (m_hValue) {
        int32 offset = m_hValue->getValue() * (m_hUnit > 0 ? m_hUnit : 1);
        if (offset != m_hOffset) {
            // The content belongs at minus the offset, and dx is how far it must go left to get
            // there. At left -40, a position of 5 with a unit of 16 gives an offset of 80, a dx of
            // 40 and a new left of -80.
            dx = m_content->getFrame().left + offset;
            m_hOffset = offset;
        }
    }
    if (m_vValue) {
        int32 offset = m_vValue->getValue() * (m_vUnit > 0 ? m_vUnit : 1);
        if (offset != m_vOffset) {
            dy = m_content->getFrame().top + offset;
            m_vOffset = offset;
        }
    }
    if (dx == 0 && dy == 0)
        return;
    UWindow* window = getWindow();
    if (dx != 0 && m_titleView && (m_style & kMoveTitle)) {
        if (window && isShown())
            window->redrawNow();
        Rect title = m_titleView->getFrame();
        title.left -= dx;
        m_titleView->setSize(URect(title), false);
        m_titleView->invalidate();
    }
    IViewDesktop* desktop = viewDesktop();
    UView* focus = desktop ? desktop->getFocusView() : nullptr;
    // A focused view inside is dropped and the window repainted before the pixels are copied, or
    // the copy would carry along what the focus had drawn.
    if (focus && focus->isDescendantOf(this) && !(m_style & kKeepEditControl)) {
        desktop->dropWindowFocus(window);
        if (window)
            window->redrawNow();
    }
    bool paintNow = false;
    // The screen is moved while the content still has its old frame. The content then changes its
    // frame without a redraw, and redrawNow paints what is left uncovered.
    moveScreen(dx, dy, paintNow);
    m_content->setSize(URect(offsetBy(m_content->getFrame(), -dx, -dy)), false);
    if (paintNow && window)
        window->redrawNow();
}

// Copies the pixels that stay visible and leaves the rest to be painted. paintNow becomes true
// only when the caller should paint at once; while the window collects updates, invalidating is
// enough.
void UScrollView::moveScreen(int32 dx, int32 dy, bool& paintNow)
{
    UWindow* window = getWindow();
    if (!window || !isShown() || !m_client)
        return;
    if (window->isCollectingUpdates()) {
        m_client->invalidate();
        return;
    }
    paintNow = true;
    const Rect& clientFrame = m_client->getFrame();
    Rect overlap;
    Rect::getIntersection(offsetBy(clientFrame, dx, dy), clientFrame, overlap);
    // A move as large as the client leaves nothing to copy. At a width of 282 a dx of 40 keeps 242
    // columns, a dx of 300 none.
    if ((m_style & kNoScreenCopy) || overlap.isEmpty()) {
        m_client->invalidate();
        return;
    }
    IPlatformWindow* platformWindow = window->getPlatformWindow();
    if (!platformWindow) {
        paintNow = false;
        return;
    }
    URect visible;
    m_client->getVisibleRect(visible);
    UPoint topLeft(visible.left, visible.top);
    m_client->clientToWindow(topLeft);
    // The platform works in window coordinates, so the visible part is shifted there first. The
    // pixels go against the scroll direction, hence the minus signs.
    platformWindow->scroll(offsetBy(visible, topLeft.x - visible.left, topLeft.y - visible.top), -dx, -dy);
}

// Size, attachment and drawing

void UScrollView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    UWindow* window = getWindow();
    if (!window) {
        updateScrollBars();
        return;
    }
    bool wasCollecting = window->isCollectingUpdates();
    // Collecting joins the repaints of the steps below, and makes moveScreen invalidate instead of
    // copying pixels while the frames are changing. It is ended only if it was started here, so a
    // caller's own collecting goes on.
    window->collectUpdates(2);
    updateScrollBars();
    layoutBar(false, true);
    layoutBar(true, true);
    if (m_hScrollBar && m_vScrollBar) {
        int32 bar = barWidth();
        // The square between the bars belongs to neither, so it is invalidated here. At 300 by 200
        // with bars of 18 it is (282, 182, 300, 200).
        Rect corner(getWidth() - bar, getHeight() - bar, getWidth(), getHeight());
        if (m_style & kBorder) {
            corner.right += 2;
            corner.bottom += 2;
            // Reaches back over the old corner as well. After growing from 280 to 300 wide, the
            // left edge moves from 282 to 262, where the old square began.
            corner.left -= std::max(0, getWidth() - width(oldClient));
            corner.top -= std::max(0, getHeight() - height(oldClient));
        }
        UPoint topLeft(corner.left, corner.top);
        clientToWindow(topLeft);
        window->invalidate(URect(offsetBy(corner, topLeft.x - corner.left, topLeft.y - corner.top)));
    }
    if (!wasCollecting)
        window->collectUpdates(0);
}

bool UScrollView::attached(UView* parent)
{
    bool result = UView::attached(parent);
    // Runs after the base class has attached the view, since the size grip can only be found with
    // a window and bars can only be made with a scheme.
    updateScrollBars();
    layoutBar(false, true);
    layoutBar(true, true);
    return result;
}

bool UScrollView::removed(UView* parent)
{
    // The view is itself the animation's target, so a running animation must end before the view
    // leaves its parent.
    AnimationEngine::instance().stop(this);
    return UView::removed(parent);
}

bool UScrollView::drawBackground(const URect&)
{
    UScheme* scheme = getScheme();
    if (!scheme || !(m_style & (kBorder | kOutline)))
        return true;
    UDrawPort port(this);
    const Rect& client = getClientRect();
    // Drawing starts at the client's origin, so the frame begins at negative coordinates. With a
    // border, a frame of 100 by 50 is drawn as (-2, -2, 98, 48).
    Rect frame(-client.left, -client.top, width(getFrame()) - client.left, height(getFrame()) - client.top);
    if (m_style & kBorder) {
        updateGripGap();
        bool notch = m_gripGap || ((m_style & kHScroll) && (m_style & kVScroll));
        scheme->drawSunkenFrame(port, URect(frame), notch);
        return true;
    }
    scheme->drawEtchedGroupFrame(port, URect(frame), nullptr);
    return true;
}

} // namespace Quillmark
