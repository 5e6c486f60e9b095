#include "ui/views/window/OffscreenWindow.h"

#include "base/core/runtime/Assert.h"
#include "platform/loop/EventLoop.h"
#include "platform/loop/SystemClock.h"
#include "base/core/object/IPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

// The calling thread's windows, made with its first window and freed with its last: a
// thread_local with a destructor would keep a module that showed a window loaded for as
// long as the thread lives.
thread_local std::vector<OffscreenWindow*>* t_offscreenWindows = nullptr;

std::vector<OffscreenWindow*>& windowList()
{
    if (!t_offscreenWindows)
        t_offscreenWindows = new std::vector<OffscreenWindow*>;
    return *t_offscreenWindows;
}

void forgetThreadWindow(OffscreenWindow* window)
{
    if (!t_offscreenWindows)
        return;
    std::erase(*t_offscreenWindows, window);
    if (t_offscreenWindows->empty())
        delete std::exchange(t_offscreenWindows, nullptr);
}

// The show animation of every window, main thread only; a step of a fade-in.
uint32 g_showAnimationFlags = OffscreenWindow::kBlendAnimation;
int32 g_showAnimationTime = OffscreenWindow::kDefaultAnimationTime;
constexpr int kFadeStepMilliseconds = 16;
constexpr double kMicrosecondsPerMillisecond = 1000.0;

// The windows in modal state, the last on top, and those disabled for the first of them.
std::vector<OffscreenWindow*>& modalStack()
{
    static std::vector<OffscreenWindow*> stack;
    return stack;
}

std::vector<OffscreenWindow*>& disabledForModal()
{
    static std::vector<OffscreenWindow*> disabled;
    return disabled;
}

Rect clientBounds(const Point& size)
{
    return Rect(0, 0, size.x, size.y);
}

int64 surface(const Rect& rect)
{
    return int64(rect.right - rect.left) * (rect.bottom - rect.top);
}

Point sizeOf(const Rect& rect)
{
    return Point(rect.right - rect.left, rect.bottom - rect.top);
}

// The area a maximized window fills and a centred one is centred in.
Rect primaryMonitorArea()
{
    Rect area;
    PlatformScreen::getMonitorRect(PlatformScreen::getPrimaryMonitor(), area, true);
    return area;
}

// The desktop centres a window with one monitor, outside a program whose documents are
// children of its frame window, or while that frame window shows; else the primary monitor.
bool centresByDesktop()
{
    IViewApplication* application = viewApplication();
    bool frameChildren = application && application->getWindowMode() == IViewApplication::kFrameChildren;
    IViewDesktop* desktop = viewDesktop();
    UWindow* frameWindow = desktop ? desktop->getFrameWindow() : nullptr;
    return PlatformScreen::getMonitorCount() <= 1 || !frameChildren || (frameWindow && frameWindow->isShown());
}

} // namespace

OffscreenWindow::OffscreenWindow(UWindow* owner, OffscreenWindow* ownerWindow)
    : m_owner(owner)
    , m_ownerWindow(ownerWindow)
    , m_type(owner->getWindowType())
{
    QM_ASSERT(owner);
    const URect& frame = owner->getFrame();
    m_position = Point(frame.left, frame.top);
    m_restoredFrame = frame;
    resizeBackBuffer(sizeOf(frame));
    windowList().push_back(this);
    updateOwnerFrame();
}

OffscreenWindow::~OffscreenWindow()
{
    Ole::revokeDragDrop(static_cast<void*>(this));
    stopFade();
    if (m_modalState != kNotModal)
        leaveModalState();
    if (m_paintSource)
        platform::EventLoop::current().remove(m_paintSource);
    std::erase(disabledForModal(), this);
    for (OffscreenWindow* window : threadWindows()) {
        if (window->m_ownerWindow == this)
            window->m_ownerWindow = nullptr;
    }
    forgetThreadWindow(this);
}

tresult OffscreenWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformWindow>(iid, this, obj))
        return kResultOk;
    if (answerInterface<Graphics::IWindowSurface>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

const std::vector<OffscreenWindow*>& OffscreenWindow::threadWindows()
{
    static const std::vector<OffscreenWindow*> none;
    return t_offscreenWindows ? *t_offscreenWindows : none;
}

// IPlatformWindow

void OffscreenWindow::setShowAnimation(uint32 flags, int32 milliseconds)
{
    g_showAnimationFlags = flags;
    g_showAnimationTime = std::max(milliseconds, 0);
}

void OffscreenWindow::show(bool visible)
{
    if (!visible) {
        m_visible = false;
        stopFade();
        showOpacity(m_opacity);
        return;
    }
    if (!m_visible && (m_owner->getStyle() & UWindow::kAnimated))
        startFadeIn();
    m_visible = true;
    if (m_owner->getShowState() == UWindow::kMaximized)
        setShowState(0x2);
    else if (m_owner->getShowState() == UWindow::kMinimized)
        setShowState(0x1);
    bool activates = m_enabled && !(m_owner->getStyle() & UWindow::kNoActivate);
    if (activates && m_type != UWindow::kChild)
        bringToFront();
    invalidate(clientBounds(m_size));
}

void OffscreenWindow::setTitle(const char16* title)
{
    m_title = title ? title : u"";
}

void OffscreenWindow::setFrame(const Point& position, const Point& clientSize)
{
    if (m_showState == UWindow::kMaximized && m_type == UWindow::kDocument)
        return;
    m_position = position;
    if (clientSize.x != m_size.x || clientSize.y != m_size.y)
        resizeBackBuffer(clientSize);
    if (m_showState == UWindow::kNormal)
        m_restoredFrame = getFrame();
    updateOwnerFrame();
}

void OffscreenWindow::update()
{
    if (m_paintSource) {
        platform::EventLoop::current().remove(m_paintSource);
        m_paintSource = 0;
    }
    std::vector<Rect> pending;
    pending.swap(m_pending);
    m_largestPending = 0;
    if (!pending.empty())
        ++m_paintCount;
    for (const Rect& rect : pending)
        paintRect(rect);
}

void OffscreenWindow::centerWindow()
{
    if (m_showState == UWindow::kMaximized && m_type == UWindow::kDocument)
        return;
    URect frame(getFrame());
    IViewDesktop* desktop = viewDesktop();
    if (!centresByDesktop() || !desktop || !desktop->centerFrame(frame))
        frame.center(primaryMonitorArea());
    setFrame(Point(frame.left, frame.top), m_size);
}

void OffscreenWindow::bringToFront()
{
    if (m_showState == UWindow::kMinimized)
        setShowState(0);
    std::vector<OffscreenWindow*>& windows = windowList();
    std::erase(windows, this);
    windows.push_back(this);
}

void OffscreenWindow::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled && m_type == UWindow::kDesktop)
        bringToFront();
}

void OffscreenWindow::invalidate(const Rect& rect)
{
    Rect area;
    if (!Rect::getIntersection(rect, clientBounds(m_size), area) || area.isEmpty() || isPending(area))
        return;
    // The latest areas inside the new one are painted with it.
    for (size_t n = 0; n < kPendingChecks && !m_pending.empty() && area.rectInside(m_pending.back()); ++n)
        m_pending.pop_back();
    if (m_largestPending >= m_pending.size() || surface(area) > surface(m_pending[m_largestPending]))
        m_largestPending = m_pending.size();
    m_pending.push_back(area);
    schedulePaint();
}

void OffscreenWindow::eraseRect(const Rect* rect)
{
    if (!m_backBuffer)
        return;
    Rect area = rect ? *rect : clientBounds(m_size);
    UOffscreen device(m_backBuffer);
    device.setClipRect(area);
    device.setBrush(m_owner->getBackgroundBrush());
    device.fillRect(area);
}

void OffscreenWindow::setShowState(int32 flags)
{
    if (flags & 0x1) {
        if (m_showState == UWindow::kMaximized)
            setShowState(0);
        m_showState = UWindow::kMinimized;
        return;
    }
    if (flags & 0x2) {
        if (m_showState == UWindow::kNormal)
            m_restoredFrame = getFrame();
        m_showState = UWindow::kMaximized;
        Rect area = primaryMonitorArea();
        m_position = Point(area.left, area.top);
        resizeBackBuffer(clientSizeOf(area));
        updateOwnerFrame();
        return;
    }
    m_showState = UWindow::kNormal;
    m_position = Point(m_restoredFrame.left, m_restoredFrame.top);
    resizeBackBuffer(clientSizeOf(m_restoredFrame));
    updateOwnerFrame();
}

void OffscreenWindow::noteShowState(int32 state)
{
    if (m_showState == UWindow::kNormal && state != UWindow::kNormal)
        m_restoredFrame = getFrame();
    m_showState = state;
}

void OffscreenWindow::clientToScreen(Point& point)
{
    point.x += m_position.x;
    point.y += m_position.y + m_topBand;
}

void OffscreenWindow::setWindowFeature(int32 feature, bool on)
{
    if (feature == kMaximizeBox)
        m_maximizeBox = on;
}

void OffscreenWindow::setOpacity(float opacity)
{
    if (m_type == UWindow::kOverlay)
        return;
    m_opacity = std::clamp(opacity, 0.0F, 1.0F);
    stopFade();
    showOpacity(m_opacity);
}

void OffscreenWindow::scroll(const Rect& rect, int32 dx, int32 dy)
{
    Rect area;
    if (!m_backBuffer || !Rect::getIntersection(rect, clientBounds(m_size), area) || area.isEmpty())
        return;
    Rect moved(area.left + dx, area.top + dy, area.right + dx, area.bottom + dy);
    Rect destination;
    if (Rect::getIntersection(area, moved, destination) && !destination.isEmpty()) {
        OPtr<UBitmap> pixels = adoptRef(m_backBuffer->copyRegion(area));
        if (pixels) {
            Rect source(destination.left - dx - area.left, destination.top - dy - area.top,
                destination.right - dx - area.left, destination.bottom - dy - area.top);
            m_backBuffer->copyFrom(*pixels, source, destination, 0);
        }
    }
    Rect exposed = area;
    if (destination.isEmpty() || !exposed.subtract(destination))
        exposed = area;
    invalidate(exposed);
}

void OffscreenWindow::setModalState(int32 state)
{
    if (m_type == UWindow::kDocument || state == m_modalState)
        return;
    if (state == kNotModal)
        leaveModalState();
    else
        enterModalState(state);
}

bool OffscreenWindow::setCapture(bool on)
{
    m_capture = on;
    return true;
}

bool OffscreenWindow::addToolTip(UView* view, const char16* text)
{
    // A tip is kept only for a view of this window; anything else was not added.
    if (!view || view->getWindow() != m_owner)
        return false;
    std::u16string tip = text ? text : u"";
    for (ToolTip& toolTip : m_toolTips) {
        if (toolTip.view == view) {
            toolTip.text = tip;
            return true;
        }
    }
    m_toolTips.push_back({ view, tip });
    return true;
}

bool OffscreenWindow::removeToolTip(UView* view)
{
    auto it = std::find_if(m_toolTips.begin(), m_toolTips.end(),
        [view](const ToolTip& toolTip) { return toolTip.view == view; });
    if (it == m_toolTips.end())
        return false;
    m_toolTips.erase(it);
    return true;
}

void OffscreenWindow::setTransparentColor(const UColor& colour)
{
    if (m_type == UWindow::kOverlay)
        return;
    if (colour.equals(UColor(kWhite)))
        m_transparentColor.reset();
    else
        m_transparentColor = colour;
}

bool OffscreenWindow::getRestoredRect(Rect& rect)
{
    rect = m_showState == UWindow::kNormal ? getFrame() : m_restoredFrame;
    return true;
}

// IWindowSurface

Graphics::IBitmap* OffscreenWindow::getBackBuffer()
{
    return m_backBuffer ? m_backBuffer->getImage() : nullptr;
}

Rect OffscreenWindow::getFrame() const
{
    return Rect(m_position.x, m_position.y, m_position.x + m_size.x, m_position.y + m_topBand + m_size.y);
}

const char16* OffscreenWindow::getToolTip(UView* view) const
{
    for (const ToolTip& toolTip : m_toolTips) {
        if (toolTip.view == view)
            return toolTip.text.c_str();
    }
    return nullptr;
}

bool OffscreenWindow::isToolWindow() const
{
    return m_type == UWindow::kFloating || m_type == UWindow::kPopup
        || (m_type == UWindow::kFull && (m_owner->getStyle() & UWindow::kNoActivate));
}

// Protected

void OffscreenWindow::paintRect(const Rect& rect)
{
    eraseRect(&rect);
}

// Private

void OffscreenWindow::resizeBackBuffer(const Point& size)
{
    m_size = Point(std::max(size.x, 0), std::max(size.y, 0));
    m_backBuffer = nullptr;
    ++m_paintCount;
    m_pending.clear();
    m_largestPending = 0;
    if (m_size.x > 0 && m_size.y > 0) {
        m_backBuffer = adoptRef(new UBitmap(m_size, 0));
        if (!m_backBuffer->isValid())
            m_backBuffer = nullptr;
    }
    invalidate(clientBounds(m_size));
}

void OffscreenWindow::updateOwnerFrame()
{
    m_owner->setRects(URect(getFrame()), URect(clientBounds(m_size)));
}

void OffscreenWindow::setTopBand(int32 height)
{
    height = std::max(height, 0);
    if (height == m_topBand)
        return;
    Rect frame = getFrame();
    m_topBand = height;
    resizeBackBuffer(clientSizeOf(frame));
    if (m_showState == UWindow::kNormal)
        m_restoredFrame = getFrame();
    updateOwnerFrame();
}

bool OffscreenWindow::isPending(const Rect& area) const
{
    if (m_largestPending < m_pending.size() && m_pending[m_largestPending].rectInside(area))
        return true;
    size_t checked = std::min(m_pending.size(), kPendingChecks);
    return std::any_of(m_pending.end() - std::ptrdiff_t(checked), m_pending.end(),
        [&area](const Rect& pending) { return pending.rectInside(area); });
}

Point OffscreenWindow::clientSizeOf(const Rect& frame) const
{
    Point size = sizeOf(frame);
    return Point(size.x, std::max(size.y - m_topBand, 0));
}

void OffscreenWindow::schedulePaint()
{
    if (m_paintSource)
        return;
    // One paint on the next pass of the loop, as the system paints a window once its
    // messages are served.
    m_paintSource = platform::EventLoop::current().addTimer(1, [this] { update(); });
}

void OffscreenWindow::startFadeIn()
{
    if (!(g_showAnimationFlags & kBlendAnimation) || g_showAnimationTime <= 0 || m_type == UWindow::kOverlay)
        return;
    stopFade();
    m_fadeSource = platform::EventLoop::current().addTimer(kFadeStepMilliseconds, [this] { fadeStep(); });
    if (!m_fadeSource)
        return;
    m_fadeStart = platform::monotonicMicroseconds();
    showOpacity(0.0F);
}

void OffscreenWindow::fadeStep()
{
    double elapsed = double(platform::monotonicMicroseconds() - m_fadeStart) / kMicrosecondsPerMillisecond;
    double fraction = elapsed / g_showAnimationTime;
    if (fraction >= 1.0) {
        stopFade();
        showOpacity(m_opacity);
        return;
    }
    showOpacity(float(fraction) * m_opacity);
}

void OffscreenWindow::stopFade()
{
    if (!m_fadeSource)
        return;
    platform::EventLoop::current().remove(m_fadeSource);
    m_fadeSource = 0;
}

void OffscreenWindow::enterModalState(int32 state)
{
    m_modalState = state;
    m_capture = false;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->changeModalCount(1);
    std::vector<OffscreenWindow*>& stack = modalStack();
    if (!stack.empty()) {
        stack.back()->m_enabled = false;
    } else {
        for (OffscreenWindow* window : threadWindows()) {
            if (window == this || !window->m_enabled || !window->m_visible || window->m_type == UWindow::kChild)
                continue;
            window->m_enabled = false;
            disabledForModal().push_back(window);
        }
    }
    bringToFront();
    stack.push_back(this);
    if (state == kModalNoLoop) {
        update();
        return;
    }
    // The loop ends when the state changes or the application quits; the window stays
    // alive meanwhile. Each pass waits in the loop's poll for the next event.
    IPtr<OffscreenWindow> self(this);
    IViewEventController* controller = viewEventController();
    while (m_modalState == state && !(controller && controller->isQuitting()))
        platform::EventLoop::current().runOnce(-1);
}

void OffscreenWindow::leaveModalState()
{
    std::vector<OffscreenWindow*>& stack = modalStack();
    std::erase(stack, this);
    m_modalState = kNotModal;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->changeModalCount(-1);
    if (!stack.empty()) {
        OffscreenWindow* top = stack.back();
        top->m_enabled = true;
        top->bringToFront();
        return;
    }
    for (OffscreenWindow* window : disabledForModal())
        window->m_enabled = true;
    disabledForModal().clear();
}

} // namespace Quillmark
