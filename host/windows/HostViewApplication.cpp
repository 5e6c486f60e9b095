/*
 * Fills in the application, the desktop and the key routing for the host's windows. The
 * constructor decides on each of the three separately and keeps the outcome in m_installed,
 * m_desktop and m_routesKeys; the destructor undoes just those parts. Keys arrive at routeKey,
 * which finds the desktop through its global instance, whoever made it.
 */
#include "host/windows/HostViewApplication.h"

#include "base/runtime/idle/IIdleClock.h"
#include "platform/input/KeyEvent.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/keyboard/KeyTranslation.h"
#include "ui/views/controls/PlatformControls.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/XcbWindow.h"

using namespace Quillmark;

namespace hostsim {

namespace {

// A key of one of the host's windows: to the desktop's focus view, then, going down, to its
// focus navigation (Tab and the arrows between the views).
bool routeKey(void*, const platform::KeyEvent& event)
{
    UDesktop* desktop = UDesktop::instance();
    UKeyCode key;
    if (!desktop || !translateKeyMessage(event, key))
        return false;
    // Navigation gets the key only if the focus view did not take it; a false result means that
    // neither did.
    return desktop->offerKey(UDesktop::KeyRoute::kFocusView, key, event.pressed, -1)
        || desktop->offerKey(UDesktop::KeyRoute::kNavigation, key, event.pressed, -1);
}

} // namespace

HostViewApplication::HostViewApplication()
    : m_scheme(adoptRef(new UScheme))
    , m_installed(!viewApplication())
    , m_routesKeys(!XcbWindow::hasKeyRouting())
{
    if (!viewDesktop())
        m_desktop = adoptRef(new UDesktop);
    if (m_routesKeys)
        XcbWindow::setKeyRouting(nullptr, routeKey);
    if (!m_installed)
        return;
    setViewApplication(this);
    installStandardControls();
}

HostViewApplication::~HostViewApplication()
{
    if (m_routesKeys)
        XcbWindow::setKeyRouting(nullptr, nullptr);
    // The desktop goes first, while the standard controls and this application are still
    // installed.
    m_desktop = nullptr;
    if (!m_installed)
        return;
    removeStandardControls();
    // Another application may have taken the place since; its registration is left alone.
    if (viewApplication() == this)
        setViewApplication(nullptr);
}

void HostViewApplication::idle()
{
    // A desktop made elsewhere is not driven from here.
    if (m_desktop)
        m_desktop->onIdle(IIdleClock::system().ticks());
}

UScheme* HostViewApplication::getCurrentScheme()
{
    return UScheme::resolve(m_scheme.get());
}

} // namespace hostsim
