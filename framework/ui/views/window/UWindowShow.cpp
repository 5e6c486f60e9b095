// The first show of a window: it joins the frame window that owns the application's
// windows, reads back the state saved in its preferences section, and is placed (centred
// or at the saved location) in one collected change before it appears.

#include "ui/views/window/UWindow.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/IWindowMenuBar.h"

namespace Quillmark {

void UWindow::joinFrameWindow()
{
    int32 type = getWindowType();
    if ((type != kDocument && type != kFloating) || m_owner || !framesOwnWindows())
        return;
    IViewDesktop* desktop = viewDesktop();
    UWindow* frame = desktop ? desktop->getFrameWindow() : nullptr;
    if (frame && frame != this)
        frame->addOwnedWindow(this);
}

void UWindow::showTopLevel(bool first)
{
    IViewDesktop* desktop = viewDesktop();
    if (first && desktop)
        desktop->reportWindowEvent(this, IViewDesktop::WindowEvent::kOpened);
    if (isVisible())
        return;
    bool focusLocked = desktop && desktop->isFocusLocked();
    bool maximized = false;
    if (first) {
        UPoint location;
        bool located = false;
        if (!(m_windowFlags & kWindowStateRestored))
            located = restoreSavedState(location, maximized);
        int64 centerRequest = 0;
        bool centring = !located && attributes().getInt(kCenterOnCreate, centerRequest) && centerRequest > 0;
        attributes().remove(kCenterOnCreate);
        setWindowFlags(kWindowStateRestored, true);
        collectUpdates(1);
        UView::show();
        if (centring) {
            collectUpdates(0);
            m_platformWindow->centerWindow();
            collectUpdates(1);
        } else if (located) {
            fitToMonitors(location);
            setPosition(location);
        }
        notifyController("Before Open");
        collectUpdates(0);
    } else {
        UView::show();
    }
    m_platformWindow->show(true);
    if (!focusLocked) {
        if (maximized)
            maximize(true);
        if (getWindowType() == kDocument)
            activate();
    }
    if (m_menuBar)
        m_menuBar->attach(this);
}

} // namespace Quillmark
