// The saved state of a window: its preferences section, written when a shown window closes
// and read at its first show, and the attribute form that window layouts store and apply.

#include "ui/views/window/UWindow.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/ConstString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/controller/IController.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/IWindowStateHandler.h"

namespace Quillmark {

namespace {

constexpr uint32 kRememberGeometry = UWindow::kRememberSize | UWindow::kRememberPosition;
// Both bits let a window keep its opacity.
constexpr uint32 kOpacityBits = UWindow::kTransparent | UWindow::kSystemMenu;

OPtr<IWindowStateHandler> stateHandlerOf(IController* controller)
{
    return adoptRef(queryInterfaceOf<IWindowStateHandler>(controller));
}

} // namespace

bool UWindow::framesOwnWindows()
{
    IViewApplication* application = viewApplication();
    return application && application->getWindowMode() == IViewApplication::kFrameOwned;
}

// Names the preferences section; it is worked out once and then cached. The first subview's class
// name serves if that subview is a UBaseView. For a plain UBaseView, which tells nothing apart,
// the controller's class name is taken, or the window's own if the controller is no CmObject. A
// call made before the subview is in place caches the window's class name, and later calls return
// that.
const String& UWindow::getIdentifier()
{
    if (!m_identifier.isEmpty())
        return m_identifier;
    UView* first = getFirstSubview();
    if (!first || !first->isTypeOf("UBaseView", true)) {
        m_identifier = String(getClassName());
        return m_identifier;
    }
    m_identifier = String(first->getClassName());
    if (m_identifier.compare(ConstString("UBaseView")) != 0)
        return m_identifier;
    OPtr<FObject> controller = adoptRef(queryInterfaceOf<FObject>(m_windowController.get()));
    bool named = controller && controller->isTypeOf("CmObject", true);
    m_identifier = String(named ? controller->getClassName() : getClassName());
    return m_identifier;
}

FDefaults* UWindow::getSavedStateSection(bool create)
{
    // The pool keeps one version of a name, so the index is part of the name: windows of
    // one kind with different indexes keep their own sections.
    String name(getIdentifier());
    // Index 0 keeps the bare name; index 2 turns "Panel" into "Panel#2".
    if (m_defaultsIndex != 0) {
        String index;
        index.printf("#%d", m_defaultsIndex);
        name.append(index);
    }
    return FDefaultPool::global().getDefaults(name.narrowText(), 0, create);
}

// True only for a window that is maximized, has kMaximize and gets a rectangle from its platform
// window; writeSavedState then saves the unmaximized geometry.
bool UWindow::getNormalRect(Rect& rect)
{
    return (m_style & kMaximize) && m_showState == kMaximized && m_platformWindow
        && m_platformWindow->getRestoredRect(rect);
}

// Applies monitor, size, opacity and views at once, but hands location and maximized back:
// showTopLevel sets the location only after UView::show and maximizes once the platform window is
// shown. Returns true only when location was filled in; otherwise showTopLevel may centre the
// window. Without a section both outputs keep the caller's values.
bool UWindow::restoreSavedState(UPoint& location, bool& maximized)
{
    if (!(m_style & (kRememberGeometry | kRememberViews | kOpacityBits)))
        return false;
    FDefaults* saved = getSavedStateSection(false);
    if (!saved)
        return false;
    bool located = false;
    if (getWindowType() == kFull) {
        int32 monitor = 0;
        if ((m_style & kRememberGeometry) && saved->queryInt("MonitorIndex", monitor))
            moveToMonitor(monitor);
    } else {
        auto* size = static_cast<UPoint*>(saved->getObject("Size", "UPoint"));
        if ((m_style & kRememberSize) && size)
            setClientSize(*size);
        auto* position = static_cast<UPoint*>(saved->getObject("Location", "UPoint"));
        if ((m_style & kRememberPosition) && position) {
            location = *position;
            located = true;
        }
        // Written whatever the window mode, but honoured only where the frame window owns the
        // others.
        maximized = framesOwnWindows() && saved->getInt("Maximized") > 0;
    }
    double opacity = 1.0;
    if ((m_style & kOpacityBits) == kOpacityBits && saved->queryFloat("Opacity", opacity))
        setOpacity(float(opacity));
    auto* subviews = static_cast<FAttributes*>(saved->getObject("Subviews", "FAttributes"));
    if ((m_style & kRememberViews) && subviews && getFirstSubview())
        restoreViewState(*subviews);
    return located;
}
void UWindow::writeSavedState()
{
    FDefaults* section = nullptr;
    // Without a section (the pool closed already) the state goes into one that is dropped.
    OPtr<FDefaults> dropped;
    // Fetches the section at the first value written, so a window whose style remembers nothing
    // creates no section.
    auto saved = [&] {
        if (!section)
            section = getSavedStateSection(true);
        if (!section) {
            dropped = adoptRef(new FDefaults(ConstString(""), 0));
            section = dropped.get();
        }
        return section;
    };
    if (m_style & kRememberGeometry) {
        if (getWindowType() == kFull) {
            if (int32 monitor = getMonitorIndex(); monitor >= 0)
                saved()->setInt("MonitorIndex", monitor);
        } else {
            Rect normal;
            // A maximized window stores its restored rectangle: with left 100, top 50, right 900
            // and bottom 650 the size becomes 800 by 600 and the location 100, 50. Storing the
            // maximized extent would lose the geometry to come back to.
            bool hasNormal = getNormalRect(normal);
            if (m_style & kMaximize)
                saved()->setInt("Maximized", m_showState == kMaximized ? 1 : 0);
            UPoint size;
            getClientSize(size);
            if (hasNormal)
                size = UPoint(width(normal), height(normal));
            // hasNormal writes the entry even without the style bit; restoreSavedState checks the
            // bit itself and then leaves the entry unused.
            if ((m_style & kRememberSize) || hasNormal)
                saved()->setObject("Size", new UPoint(size));
            UPoint position;
            getPosition(position);
            if (hasNormal)
                position = UPoint(normal.left, normal.top);
            if ((m_style & kRememberPosition) || hasNormal)
                saved()->setObject("Location", new UPoint(position));
        }
    }
    if ((m_style & kRememberViews) && getFirstSubview()) {
        OPtr<FAttributes> subviews = adoptRef(new FAttributes);
        storeViewState(*subviews);
        saved()->setObject("Subviews", subviews.take());
    }
    if ((m_style & kOpacityBits) == kOpacityBits)
        saved()->setFloat("Opacity", m_opacity);
}

// Unlike writeSavedState, this stores the position whatever the style, puts the view state
// straight into the given attributes instead of a nested entry, and lets the controller add its
// own values last.
bool UWindow::storeAttributes(FAttributes& attributes)
{
    UPoint position;
    getPosition(position);
    UPoint size;
    bool hasSize = false;
    Rect normal;
    if (getWindowType() == kDocument && m_showState == kMaximized && !framesOwnWindows() && m_platformWindow
        && m_platformWindow->getRestoredRect(normal)) {
        position = UPoint(normal.left, normal.top);
        size = UPoint(width(normal), height(normal));
        hasSize = true;
    }
    attributes.setObject("Position", new UPoint(position), true);
    if (m_style & kSizable) {
        if (!hasSize)
            getClientSize(size);
        attributes.setObject("Size", new UPoint(size), true);
    }
    // The state flags are written only when set, and at most one of them per call, since
    // m_showState holds one value.
    if (m_showState == kMinimized)
        attributes.setInt64("Minimized", 1);
    if (m_showState == kMaximized)
        attributes.setInt64("Maximized", 1);
    if ((m_style & kOpacityBits) == kOpacityBits)
        attributes.setFloat("Opacity", m_opacity);
    if (m_style & kRememberViews)
        storeViewState(attributes);
    if (OPtr<IWindowStateHandler> handler = stateHandlerOf(m_windowController.get()))
        handler->storeState(this, &attributes);
    return true;
}

// Show state first, geometry second: a maximized window that the attributes describe as normal
// leaves that state before its position and size are set.
bool UWindow::restoreAttributes(FAttributes& attributes)
{
    if (m_style & kMaximize) {
        bool maximized = attributes.getInt64Value("Maximized") != 0;
        IViewDesktop* desktop = viewDesktop();
        // While the focus is locked and there is a frame window, the wish is only noted in
        // kWindowMaximizedPending and the window keeps its present state.
        if (desktop && desktop->isFocusLocked() && desktop->getFrameWindow())
            setWindowFlags(kWindowMaximizedPending, maximized);
        else
            maximize(maximized);
    }
    // After maximize(true) with Minimized at 0 this is minimize(false), which returns at once for
    // a window that is not minimized, so the maximized state survives.
    if (m_style & kMinimize)
        minimize(attributes.getInt64Value("Minimized") != 0);
    // A hidden window with a nonzero show state keeps its geometry; the stored position and size
    // are skipped.
    bool hiddenInAState = !isVisible() && m_showState != 0 && m_platformWindow;
    if (!hiddenInAState) {
        OPtr<CmObject> position = adoptRef(attributes.getObject("Position", "UPoint"));
        if (position)
            setPosition(*static_cast<UPoint*>(position.get()));
        OPtr<CmObject> size = adoptRef(attributes.getObject("Size", "UPoint"));
        if ((m_style & kSizable) && size)
            setClientSize(*static_cast<UPoint*>(size.get()));
    }
    double opacity = 1.0;
    if ((m_style & kOpacityBits) == kOpacityBits && attributes.getFloat("Opacity", opacity))
        setOpacity(float(opacity));
    if (m_style & kRememberViews)
        restoreViewState(attributes);
    if (OPtr<IWindowStateHandler> handler = stateHandlerOf(m_windowController.get()))
        handler->restoreState(this, &attributes);
    return true;
}

} // namespace Quillmark
