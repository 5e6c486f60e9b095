/*
 * Shows one current page while collapsed and a window of stacked pages while expanded, and moves
 * between the two with a timed slide. Touches drive it: onMouseDown expands, cycles, scrolls,
 * drags or picks a page, and expand, collapse and the scroll methods start the one timer whose
 * messages handleMessage turns into slideStep or scrollStep. m_expanded holds the state a slide is
 * heading for, m_firstVisible the window's first page or the scroll's target, and m_scrollPosition
 * the fractional position shown on the way. Panes are attached for pages in view, and the current
 * page's pane drives even when its page is scrolled out. activate must come first, since
 * selecting, expanding and collapsing are refused without it.
 */
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

using namespace Quillmark;

namespace {

constexpr const char8* kSelectorTimerMessage = "Timer";
constexpr int32 kStandardBlack = 0;
// The disabled arrows are the arrows at half grey and half alpha.
constexpr float kDisabledGray = 0.5F;
constexpr float kDisabledAlpha = 0.5F;
// The size of one arrow picture, which matches kUpArrow and kDownArrow: 400 - 214 = 586 - 400 =
// 186 wide and 34 high.
constexpr int32 kArrowWidth = 186;
constexpr int32 kArrowHeight = 34;
constexpr int32 kScrollBarWidth = 4;
constexpr int32 kScrollBarTop = 42;
constexpr Point kCollapsedBar(2, 8);
constexpr int32 kBarLeft = 2;
// The bar lies this far below the top of the stack's first page while it slides.
constexpr int32 kBarBelowFirstPage = 48;
constexpr int32 kIndicatorWidth = 88;
constexpr int32 kIndicatorHeight = 252;
// The scroll animation closes a quarter of the distance per step and stops within 0.01.
constexpr double kScrollApproach = 0.25;
constexpr double kScrollDone = 0.01;
// How far the drag may pull past the ends, in pages.
constexpr double kOverscroll = 0.25;
// A flick moves at least this far in pixels; up to the next mark a page window.
constexpr int32 kFlickMinimum = 25;
constexpr int32 kFlickWindowStep = 100;
constexpr double kFlickPagesPerPixel = 0.2;

// Without a controller this stays at 0, so in the touch loops no repeat comes due and a drag
// collects a single sample, which counts as no flick.
uint32 selectorTicks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

// The touch loops keep the thread until the finger lifts, so they call this in each round to bring
// their changes to the panel.
void flushPanelEvents()
{
    if (IViewEventController* controller = viewEventController())
        controller->flushDisplay();
}

int32 selectorHeightOf(const UView* view)
{
    return view->getFrame().bottom - view->getFrame().top;
}

} // namespace

const URect LabelPaneSelectorVariable::kUpArrow(214, 0, 400, 34);
const URect LabelPaneSelectorVariable::kDownArrow(400, 0, 586, 34);

LabelPaneSelectorVariable::LabelPaneSelectorVariable(TouchPanelView* owner, IHostServiceDirectory* hostContext)
    : LabelPaneSelector(URect(0, kCollapsedTop, TouchPanelView::kWidth, TouchPanelView::kHeight), owner, kPagePitch)
    , m_updateHandler(hostContext ? lookupHostService<IUpdateHandler>(hostContext) : nullptr)
    , m_barBitmap(getPanelBitmap(*this, "labelpane_selectorbar"))
    , m_upArrow(getPanelBitmap(*this, "list_btn_scroll_up_l"))
    , m_downArrow(getPanelBitmap(*this, "list_btn_scroll_down_l"))
    , m_scrollIndicator(getPanelBitmap(*this, "scroll_arrow"))
    , m_scrollBar(adoptRef(new ScrollBar))
    , m_timer(adoptRef(new UTimer(this, 0, kTimerMs)))
{
    if (m_upArrow)
        m_disabledUp = getDesaturatedBitmap(m_upArrow.get(), kDisabledGray, kDisabledAlpha);
    if (m_downArrow)
        m_disabledDown = getDesaturatedBitmap(m_downArrow.get(), kDisabledGray, kDisabledAlpha);
    // The pages live in a container of their own, so that expand can set it below the header and
    // the layout can count page tops from the container's edge.
    auto* container = new UView(URect(0, 0, getWidth(), getHeight()), nullptr);
    addSubview(container);
    m_container = container;
    m_timer->stop();
}

// m_watchedKeys is set only when there is an update handler, so a non-null value is enough to use
// the handler here.
LabelPaneSelectorVariable::~LabelPaneSelectorVariable()
{
    // The owner page may be gone already: the value watched was kept.
    if (m_watchedKeys)
        m_updateHandler->removeDependent(m_watchedKeys, this);
    m_timer->stop();
    m_timer = nullptr;
    m_scrollBar = nullptr;
    m_container = nullptr;
}

IValue* LabelPaneSelectorVariable::modifiers() const
{
    JMU::MultiFunctionDisplayManager* manager = m_owner->displayManager();
    return manager ? manager->modifiers() : nullptr;
}

bool LabelPaneSelectorVariable::ctrlHeld() const
{
    IValue* keys = modifiers();
    return keys && (keys->getValue() & kCtrlBit) != 0;
}

// Slides follow the view manager's clock, so a clock installed there with setClock also controls
// them. The touch loops do not use it; they read selectorTicks.
int32 LabelPaneSelectorVariable::now() const
{
    ViewManager* manager = m_owner->viewManager();
    return manager ? manager->clock().ticks() : IIdleClock::system().ticks();
}

int32 LabelPaneSelectorVariable::containerHeight() const { return selectorHeightOf(m_container.get()); }

void LabelPaneSelectorVariable::setCollapsedFrames()
{
    setSize(URect(0, kCollapsedTop, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
    m_container->setSize(URect(0, 0, TouchPanelView::kWidth, kCollapsedHeight), true);
}

// The subview added last is the frontmost, so taking the page out and adding it again raises it.
void LabelPaneSelectorVariable::bringToFront(int32 index)
{
    UView* page = m_pages[size_t(index)];
    m_container->removeSubview(page);
    m_container->addSubview(page);
}

// Refused while expanded, because expand has sized the frames for the present number of visible
// pages. The first page becomes current and is shown; later ones wait hidden until they are
// selected or the stack opens. The window grows with the pages up to kMaximumVisible.
bool LabelPaneSelectorVariable::addPage(LabelPanePage* page)
{
    QM_ASSERT(page, "a selector adds existing pages");
    if (isExpanded())
        return false;
    const int32 n = pageCount();
    m_pages.push_back(page);
    if (n == 0) {
        m_currentPage = 0;
        if (m_active)
            attachPane(0, true);
        page->show();
    } else {
        page->hide();
    }
    page->addRef();
    m_container->addSubview(page);
    m_visibleCount = std::min(m_visibleCount + 1, kMaximumVisible);
    return true;
}

bool LabelPaneSelectorVariable::setFirstVisiblePage(int32 first)
{
    // The window must stay filled: with two pages more than kMaximumVisible, first may be 0, 1 or
    // 2; when all pages fit, only 0.
    const bool accepted = pageCount() <= kMaximumVisible ? first == 0 : first >= 0 && first <= pageCount() - kMaximumVisible;
    if (accepted)
        m_firstVisible = first;
    return accepted;
}

// Linear in time, unlike the eased page positions of slideStep: a quarter into a collapse this
// gives 1.0 - 0.25 = 0.75.
double LabelPaneSelectorVariable::getExpansion() const
{
    if (m_sliding)
        return m_expanded ? m_slideProgress : 1.0 - m_slideProgress;
    return m_expanded ? 1.0 : 0.0;
}

// Starts from the collapsed state whatever was left behind: all pages go to the container's top,
// and only the current one is shown and attached.
void LabelPaneSelectorVariable::activate()
{
    if (m_active)
        return;
    m_active = true;
    for (int32 i = 0; i < pageCount(); ++i) {
        if (i == m_currentPage)
            continue;
        m_pages[size_t(i)]->hide();
        detachPane(i, false);
        moveTop(m_pages[size_t(i)], 0);
    }
    if (m_currentPage < pageCount()) {
        moveTop(m_pages[size_t(m_currentPage)], 0);
        attachPane(m_currentPage, true);
        m_pages[size_t(m_currentPage)]->show();
    }
    if (isExpanded()) {
        m_expanded = false;
        m_sliding = false;
        m_timer->stop();
        setCollapsedFrames();
        notifyOwner();
    }
    setIdleEnabled(true);
    // The watched value is kept, so that deactivate and the destructor unregister from the same
    // object without asking the owner for it again.
    m_watchedKeys = m_updateHandler ? modifiers() : nullptr;
    if (m_watchedKeys)
        m_updateHandler->addDependent(m_watchedKeys, this);
}

void LabelPaneSelectorVariable::deactivate(bool send)
{
    if (!m_active)
        return;
    m_active = false;
    // Cleared in the same step, so that the destructor does not remove the dependent a second
    // time.
    if (m_watchedKeys)
        m_updateHandler->removeDependent(std::exchange(m_watchedKeys, nullptr), this);
    setIdleEnabled(false);
    // Collapsed, the current page's pane is the one attached; an open stack may have a whole
    // window of them, which cutShort detaches.
    if (!isExpanded()) {
        if (m_currentPage < pageCount())
            detachPane(m_currentPage, send);
        return;
    }
    cutShort(send);
}

// Goes to the collapsed state at once, without a slide. m_firstVisible stays as it is, so the
// current page may then lie outside the window; onMouseDown handles that case.
void LabelPaneSelectorVariable::cutShort(bool send)
{
    for (int32 i = 0; i < pageCount(); ++i) {
        if (i == m_currentPage)
            m_pages[size_t(i)]->show();
        else
            m_pages[size_t(i)]->hide();
        detachPane(i, send);
        moveTop(m_pages[size_t(i)], 0);
    }
    m_expanded = false;
    m_sliding = false;
    m_timer->stop();
    setCollapsedFrames();
    notifyOwner();
}

// Takes pages of the window only and refuses during a slide, so callers must select before they
// collapse. The current index is accepted too, and its pane is then attached anew.
bool LabelPaneSelectorVariable::selectPage(int32 index)
{
    if (!m_active || m_sliding || index < m_firstVisible || index >= m_firstVisible + m_visibleCount)
        return false;
    const int32 previous = m_currentPage;
    if (!m_expanded) {
        if (previous < pageCount()) {
            // The old pane is detached before the new one is attached, so that two panes do not
            // drive at once.
            m_pages[size_t(previous)]->hide();
            detachPane(previous, false);
        }
        m_currentPage = index;
        attachPane(index, true);
        m_pages[size_t(index)]->show();
    } else {
        m_currentPage = index;
        // layoutPages leaves the current page attached when it scrolls out of the window. Once it
        // stops being current, nothing in the loop below reaches it, so it is detached here.
        if (previous < m_firstVisible || previous >= m_firstVisible + m_visibleCount)
            detachPane(previous, false);
        // The chosen page ends frontmost, the first of the window behind it, then the next.
        for (int32 i = m_firstVisible + m_visibleCount - 1; i >= m_firstVisible; --i) {
            if (i == index)
                continue;
            m_container->removeSubview(m_pages[size_t(i)]);
            attachPane(i, false);
            m_container->addSubview(m_pages[size_t(i)]);
        }
        m_container->removeSubview(m_pages[size_t(index)]);
        attachPane(index, true);
        m_container->addSubview(m_pages[size_t(index)]);
    }
    m_redrawRequested = true;
    notifyOwner();
    return true;
}

// Opens the window that the last tap on the stack left. The state is set before the timer starts
// and taken back if it fails to, before any frame has changed. With fewer than two pages there is
// nothing to open, which also keeps m_visibleCount - 1 in slideStep above zero.
void LabelPaneSelectorVariable::expand()
{
    if (!m_active || m_expanded || m_sliding || pageCount() <= 1)
        return;
    m_firstVisible = m_rememberedFirst;
    m_expanded = true;
    m_sliding = true;
    m_slideProgress = 0.0;
    m_slideClock = now();
    if (!m_timer->start()) {
        m_expanded = false;
        m_sliding = false;
        notifyOwner();
        return;
    }
    m_scrolling = false;
    // The top rises by one pitch for each visible page beyond the first, plus the header: four
    // visible pages need 3 * kPagePitch + kHeaderHeight.
    const int32 top = kCollapsedTop - (m_visibleCount - 1) * kPagePitch - kHeaderHeight;
    setSize(URect(0, top, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
    // getHeight gives the selector's new height here, so the selector must be resized before its
    // container.
    m_container->setSize(URect(0, kHeaderHeight, TouchPanelView::kWidth, getHeight()), true);
    m_scrollBar->setFrame(URect(getWidth() - kScrollBarWidth, kScrollBarTop, getWidth(), getHeight()));
    const int32 height = containerHeight();
    // Every page of the window starts at the container's bottom, and slideStep spreads them from
    // there. Going from last to first, with the current page added at the end, leaves the current
    // one in front.
    for (int32 i = m_firstVisible + m_visibleCount - 1; i >= m_firstVisible; --i) {
        if (i == m_currentPage)
            continue;
        UView* page = m_pages[size_t(i)];
        m_container->removeSubview(page);
        moveTop(page, height - selectorHeightOf(page));
        attachPane(i, false);
        page->show();
        m_container->addSubview(page);
    }
    UView* current = m_currentPage < pageCount() ? m_pages[size_t(m_currentPage)] : nullptr;
    // A current page outside the window is hidden but not detached, so its pane goes on driving.
    if (current && (m_currentPage < m_firstVisible || m_currentPage >= m_firstVisible + m_visibleCount)) {
        current->hide();
    } else if (current) {
        m_container->removeSubview(current);
        moveTop(current, height - selectorHeightOf(current));
        m_container->addSubview(current);
    }
    notifyOwner();
}

// Only starts the slide: the frames keep their expanded size until endSlide, so that the pages
// have room to move. If the timer fails to start, the stack stays open.
void LabelPaneSelectorVariable::collapse()
{
    if (!m_active || !m_expanded || m_sliding)
        return;
    m_expanded = false;
    m_sliding = true;
    m_slideProgress = 0.0;
    m_slideClock = now();
    if (!m_timer->start()) {
        m_expanded = true;
        m_sliding = false;
    } else {
        m_scrolling = false;
    }
    notifyOwner();
}

int32 LabelPaneSelectorVariable::handleMessage(FMessage& message)
{
    // One timer serves both animations, and a slide takes precedence over a scroll.
    if (message.isMessage(kSelectorTimerMessage) && message.getObject(kSelectorTimerMessage) == m_timer.get()) {
        if (m_sliding)
            slideStep();
        else if (m_scrolling)
            scrollStep();
    }
    return CmObject::handleMessage(message);
}

void LabelPaneSelectorVariable::slideStep()
{
    const int32 time = now();
    // Progress grows by the time since the last step, so late or missed timer messages make the
    // steps larger but not the slide longer. If the clock runs backwards past the start, the old
    // progress is kept.
    const double p = m_slideProgress + double(time - m_slideClock) / kSlideMs;
    if (p >= 1.0) {
        endSlide();
        return;
    }
    if (p >= 0.0)
        m_slideProgress = p;
    const double rest = m_slideProgress - 1.0;
    // Both directions start fast and slow down towards the end: halfway, rest is -0.5, so e is
    // 0.75 when opening and 0.25 when closing.
    const double e = m_expanded ? 1.0 - rest * rest : rest * rest;
    const int32 height = containerHeight();
    const int32 firstHeight = pageCount() > 0 ? selectorHeightOf(m_pages[0]) : 0;
    // Rounds to whole pixels. With a container of 300, pages of 100 and e = 0.75, travel is 150;
    // of three pages the first goes to 0 + 50 and the second to 75 + 50 = 125. The last stays at
    // 200, where expand put it, so the loop leaves it out.
    const auto travel = int32(std::trunc((height - firstHeight) * e + 0.5));
    for (int32 i = m_firstVisible; i <= m_firstVisible + m_visibleCount - 2; ++i)
        moveTop(m_pages[size_t(i)], ((i - m_firstVisible) * travel) / (m_visibleCount - 1) + (height - firstHeight - travel));
    m_redrawRequested = true;
    // An empty rectangle stands for the whole panel.
    if (m_owner->isActive() && m_owner->viewManager())
        m_owner->viewManager()->invalidRect(URect());
    m_slideClock = time;
}

// Settles the final layout. After a collapse the current page is shown at the container's top and
// the rest of the window is hidden and detached. The window then moves to include the current
// page: with m_firstVisible 3 and current page 1 it starts at 1.
void LabelPaneSelectorVariable::endSlide()
{
    m_sliding = false;
    m_timer->stop();
    if (!m_expanded) {
        setCollapsedFrames();
        if (m_currentPage < pageCount()) {
            m_pages[size_t(m_currentPage)]->show();
            attachPane(m_currentPage, true);
            moveTop(m_pages[size_t(m_currentPage)], 0);
        }
        for (int32 i = m_firstVisible; i < m_firstVisible + m_visibleCount; ++i) {
            if (i == m_currentPage)
                continue;
            m_pages[size_t(i)]->hide();
            detachPane(i, false);
            moveTop(m_pages[size_t(i)], 0);
        }
        // The collapsed selector's window keeps the current page and up to five before it.
        m_firstVisible = std::min(std::max(m_firstVisible, m_currentPage - 5), m_currentPage);
    } else {
        layoutPages();
    }
    m_redrawRequested = true;
    notifyOwner();
}

void LabelPaneSelectorVariable::scrollStep()
{
    // Each step leaves three quarters of the distance: one page away, the rest is 0.75, then
    // 0.5625, and falls below 0.01 at the 17th step.
    m_scrollPosition += (m_firstVisible - m_scrollPosition) * kScrollApproach;
    if (std::abs(m_firstVisible - m_scrollPosition) <= kScrollDone) {
        m_timer->stop();
        // Cleared before layoutPages, which then takes its branch for whole positions and removes
        // the last fraction.
        m_scrolling = false;
    }
    layoutPages();
}

// Places, shows and attaches the pages in view and hides the others. At rest the window's pages
// are spread evenly, the last one ending at the container's bottom; during a scroll or drag they
// follow m_scrollPosition.
void LabelPaneSelectorVariable::layoutPages()
{
    const int32 height = containerHeight();
    const int32 steps = std::max(m_visibleCount - 1, 1);
    if (!m_scrolling && !m_dragging) {
        for (int32 i = 0; i < pageCount(); ++i) {
            UView* page = m_pages[size_t(i)];
            if (i < m_firstVisible || i >= m_firstVisible + m_visibleCount) {
                page->hide();
                if (i != m_currentPage)
                    detachPane(i, false);
                continue;
            }
            moveTop(page, ((height - selectorHeightOf(page)) * (i - m_firstVisible)) / steps);
            attachPane(i, i == m_currentPage);
            page->show();
        }
    } else {
        const double p = m_scrollPosition;
        const double q = std::trunc(p);
        const double d = p - q;
        for (int32 i = 0; i < pageCount(); ++i) {
            UView* page = m_pages[size_t(i)];
            // One page more than the window is kept, since the first page slides out while the
            // next slides in.
            if (i < q || i > q + m_visibleCount) {
                page->hide();
                if (i != m_currentPage)
                    detachPane(i, false);
                continue;
            }
            const int32 h = selectorHeightOf(page);
            // The factor equals i - p + 1, and one page height is taken off again. With pages 100
            // high and 100 apart, position 1.25 puts page 1 at trunc(74.5) - 100 = -26 and page 2
            // at trunc(174.5) - 100 = 74.
            moveTop(page, int32(std::trunc(((height - h) * (1.0 - q + i - d)) / steps - 0.5)) - h);
            attachPane(i, i == m_currentPage);
            page->show();
        }
    }
    // The arrows in the header depend on the window's position, so they are redrawn with it.
    redraw(URect(0, 0, TouchPanelView::kWidth, kHeaderHeight));
}

// When the timer does not start, m_scrolling stays false and the caller has to lay out the pages
// at their target itself.
bool LabelPaneSelectorVariable::startScrolling()
{
    m_scrolling = m_timer->start();
    return m_scrolling;
}

void LabelPaneSelectorVariable::scrollUp()
{
    if (m_dragging || pageCount() <= kMaximumVisible || m_firstVisible <= 0)
        return;
    // During a running scroll the position is kept and just the target moves, so quick repeats add
    // up to one smooth motion.
    if (!m_scrolling) {
        m_scrollPosition = m_firstVisible;
        startScrolling();
    }
    --m_firstVisible;
    if (!m_timer->isRunning())
        layoutPages();
    redraw();
}

void LabelPaneSelectorVariable::scrollDown()
{
    if (m_dragging || pageCount() <= kMaximumVisible || m_firstVisible >= pageCount() - kMaximumVisible)
        return;
    if (!m_scrolling) {
        m_scrollPosition = m_firstVisible;
        startScrolling();
    }
    ++m_firstVisible;
    if (!m_timer->isRunning())
        layoutPages();
    redraw();
}

bool LabelPaneSelectorVariable::touchHeld()
{
    UWindow* window = getWindow();
    return m_active && window && window->isShown() && getMouseButtons() != 0;
}

// Collapsed, a touch in the top strip expands the stack and one below it goes to the next page.
// Expanded, the header takes the arrows, and the rest is a tap or, with the control key held and
// more pages than fit, a drag. Touches during a slide are swallowed.
bool LabelPaneSelectorVariable::onMouseDown(UPoint& p)
{
    if (m_sliding)
        return true;
    if (!m_expanded) {
        if (p.y >= 0 && p.y < kExpandStripHeight) {
            expand();
        } else if (m_currentPage < m_firstVisible || m_currentPage >= m_firstVisible + m_visibleCount) {
            selectPage(m_firstVisible);
        } else {
            const int32 next = m_currentPage + 1;
            // Wraps within the window: with pages 0 to 2 in it, a touch on page 2 leads back to
            // page 0.
            selectPage(next >= m_firstVisible + m_visibleCount ? m_firstVisible : next);
        }
        return true;
    }
    if (p.y < kHeaderHeight) {
        const bool scrolls = pageCount() > kMaximumVisible;
        if (scrolls && m_firstVisible > 0 && kUpArrow.pointInside(p))
            return pressArrow(true);
        if (scrolls && m_firstVisible <= pageCount() - kMaximumVisible && kDownArrow.pointInside(p))
            return pressArrow(false);
        return false;
    }
    if (pageCount() <= kMaximumVisible || !ctrlHeld())
        return tapStack(p.y);
    return dragStack(p.y);
}

// Steps once at the press, then keeps control until the finger lifts, repeating the step after
// kRepeatDelayMs at intervals of kRepeatIntervalMs. The held flag makes drawArrow use the pressed
// picture meanwhile.
bool LabelPaneSelectorVariable::pressArrow(bool up)
{
    bool& held = up ? m_upHeld : m_downHeld;
    held = true;
    const auto step = [this, up] { up ? scrollUp() : scrollDown(); };
    step();
    const uint32 pressed = selectorTicks();
    uint32 last = pressed;
    bool repeating = false;
    // The loop also ends when the page goes, the panel is hidden or its last client leaves.
    while (m_expanded && touchHeld()) {
        flushPanelEvents();
        const uint32 tick = selectorTicks();
        // The differences are unsigned, so they stay right when the tick count wraps around.
        if ((!repeating && tick - pressed > uint32(kRepeatDelayMs)) || (repeating && tick - last > uint32(kRepeatIntervalMs))) {
            repeating = true;
            last = tick;
            step();
        }
    }
    held = false;
    redraw(up ? kUpArrow : kDownArrow);
    return true;
}

bool LabelPaneSelectorVariable::tapStack(int32 y)
{
    // A tap stops a running scroll at the nearest whole position, 2.6 becoming 3, so that the
    // touched page is found in the layout that stays.
    if (m_scrolling) {
        m_timer->stop();
        m_scrolling = false;
        m_firstVisible = int32(std::trunc(m_scrollPosition + 0.5));
        layoutPages();
    }
    // With four visible pages over 400 pixels, a touch 250 below the header gives 250 * 4 / 400 =
    // 2, the third page of the window.
    const int32 n = m_firstVisible + ((y - kHeaderHeight) * m_visibleCount) / (getHeight() - kHeaderHeight);
    if (n >= m_firstVisible && n < m_firstVisible + m_visibleCount) {
        // The order matters: once collapse has started the slide, selectPage refuses.
        selectPage(n);
        collapse();
        // endSlide may move m_firstVisible for the collapsed state, so the window to open next
        // time is stored now.
        m_rememberedFirst = m_firstVisible;
    }
    return true;
}

// Follows the finger in a loop until it lifts, then lets the stack settle by a scroll. It takes
// over from a running scroll at the fractional position that scroll has reached.
bool LabelPaneSelectorVariable::dragStack(int32 y)
{
    if (m_scrolling) {
        m_timer->stop();
        m_scrolling = false;
    } else {
        m_scrollPosition = m_firstVisible;
    }
    m_dragging = true;
    const double start = m_scrollPosition;
    const int32 firstY = y;
    int32 lastY = y;
    const double last = std::max(0, pageCount() - m_visibleCount) + kOverscroll;
    std::vector<std::pair<uint32, int32>> samples;
    do {
        // Moving the finger up by kPagePitch advances the position by one page; the ends give way
        // by a quarter page.
        const double position = std::clamp(start - double(lastY - firstY) / kPagePitch, -kOverscroll, last);
        if (position != m_scrollPosition) {
            m_scrollPosition = position;
            layoutPages();
        }
        flushPanelEvents();
        const uint32 tick = selectorTicks();
        UPoint point;
        if (getMousePos(point))
            lastY = point.y;
        if (std::none_of(samples.begin(), samples.end(), [tick](const auto& sample) { return sample.first == tick; }))
            samples.emplace_back(tick, lastY);
        // Only the last kFlickWindowMs count, so a long drag that ends at rest is no flick. The
        // sample of the current tick has age 0 and stays.
        while (!samples.empty() && tick - samples.front().first > uint32(kFlickWindowMs))
            samples.erase(samples.begin());
    } while (touchHeld() && pageCount() > m_visibleCount);
    m_dragging = false;
    if (pageCount() <= m_visibleCount) {
        layoutPages();
        return true;
    }
    const int32 distance = samples.size() < 2 ? 0 : samples.back().second - samples.front().second;
    if (std::abs(distance) <= kFlickMinimum) {
        // Without a flick the nearest page wins. The overscroll needs no clamp: -0.25 + 0.5
        // truncates to 0, and a quarter past the end falls back to the last window.
        m_firstVisible = int32(std::trunc(m_scrollPosition + 0.5));
    } else if (distance < 0) {
        // Counted from m_firstVisible, which the drag itself leaves alone. A flick of 60 pixels
        // moves one window; one of 120 moves 120 * 0.2 = 24 pages, which the next line limits to
        // the last window.
        m_firstVisible += -distance <= kFlickWindowStep ? m_visibleCount : int32(std::trunc(-distance * kFlickPagesPerPixel));
        m_firstVisible = std::min(m_firstVisible, pageCount() - m_visibleCount);
    } else {
        m_firstVisible -= distance <= kFlickWindowStep ? m_visibleCount : int32(std::trunc(distance * kFlickPagesPerPixel));
        m_firstVisible = std::max(m_firstVisible, 0);
    }
    if (!startScrolling())
        layoutPages();
    return true;
}

// The black fill and the bar are drawn before UView::draw so that they lie behind the pages; the
// scroll bar, indicator and arrows follow it to lie on top, and appear only on an open, settled
// stack with more pages than fit.
bool LabelPaneSelectorVariable::draw(const URect& update)
{
    const bool scrolls = pageCount() > kMaximumVisible;
    {
        UDrawPort port(this);
        if (!m_expanded && !m_sliding) {
            if (m_barBitmap)
                port.drawBitmapAt(m_barBitmap.get(), kCollapsedBar, 0);
        } else {
            port.setBrushColor(kStandardBlack);
            const int32 barHeight = m_barBitmap ? m_barBitmap->getHeight() : 0;
            if (m_expanded && !m_sliding && scrolls) {
                port.fillRect(Rect(0, kHeaderHeight, getWidth(), getHeight()));
                if (m_barBitmap)
                    port.drawBitmapAt(m_barBitmap.get(), Point(kBarLeft, kHeaderHeight - barHeight), 0);
            } else if (m_firstVisible < pageCount()) {
                // The first page of the window in the selector's coordinates.
                const URect& first = m_pages[size_t(m_firstVisible)]->getFrame();
                // Page frames count from the container's top, so its offset is added to get
                // selector coordinates.
                const int32 top = first.top + m_container->getFrame().top;
                const int32 bottom = first.bottom + m_container->getFrame().top;
                port.fillRect(Rect(0, bottom, getWidth(), getHeight()));
                if (m_barBitmap)
                    port.drawBitmapAt(m_barBitmap.get(), Point(kBarLeft, top + kBarBelowFirstPage), 0);
            }
        }
    }
    UView::draw(update);
    if (!m_expanded || m_sliding || !scrolls)
        return true;
    UDrawPort port(this);
    if (!m_scrolling && !m_dragging)
        m_scrollBar->drawInt(port, m_firstVisible, pageCount(), kMaximumVisible, false);
    else
        m_scrollBar->drawFraction(port, m_scrollPosition, pageCount(), kMaximumVisible, false);
    if ((ctrlHeld() || m_dragging) && m_scrollIndicator)
        port.drawBitmapAt(m_scrollIndicator.get(),
            Point((getWidth() - kIndicatorWidth) / 2, kHeaderHeight + (getHeight() - kIndicatorHeight) / 2), 0);
    drawArrow(port, update, true);
    drawArrow(port, update, false);
    return true;
}

void LabelPaneSelectorVariable::drawArrow(UDrawPort& port, const URect& update, bool up)
{
    const URect& place = up ? kUpArrow : kDownArrow;
    if (!update.rectOverlap(place))
        return;
    const bool enabled = up ? m_firstVisible >= 1 : m_firstVisible < pageCount() - kMaximumVisible;
    UBitmap* bitmap = enabled ? (up ? m_upArrow.get() : m_downArrow.get()) : (up ? m_disabledUp.get() : m_disabledDown.get());
    if (!bitmap)
        return;
    // The pressed picture lies below the normal one in the same bitmap, in rows 34 to 68. A
    // disabled arrow keeps the upper picture even while held.
    const int32 source = enabled && (up ? m_upHeld : m_downHeld) ? kArrowHeight : 0;
    port.drawBitmap(bitmap, Rect(0, source, kArrowWidth, source + kArrowHeight), place, 0);
}

// draw shows the scroll indicator while the control key is held, so a change of the modifiers
// value needs a redraw; other changes go to the base class.
void LabelPaneSelectorVariable::update(FUnknown* changed, int32 message)
{
    if (!changed)
        return;
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (value && value.get() == modifiers())
        redraw();
    else
        LabelPaneSelector::update(changed, message);
}
