/*
 * Keeps at most one setup window open per manager, built by the host's window service. attach has
 * to run first to obtain that service; an open request then either brings the existing window
 * forward or creates one, registers for its closing and shows it. The window is forgotten through
 * its close notification or through closeWindow, and the next request builds a new one.
 */
#include "extension/setup/SetupWindowManager.h"

#include "base/core/object/OPtr.h"
#include "platform/process/ModuleResource.h"

#include <utility>

using namespace Quillmark;

SetupWindowManager::SetupWindowManager(IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication)
    : m_serviceDirectory(serviceDirectory)
    , m_communication(communication)
{
}

SetupWindowManager::~SetupWindowManager()
{
    // The destructor of a derived PublishedWindowManager has already run, so instance() no longer
    // gives this manager while its window closes.
    closeWindow();
}

void SetupWindowManager::attach()
{
    // Cleared up front, so a failed lookup doesn't leave the former service in use.
    m_windowFactory = nullptr;
    void* service = nullptr;
    if (!m_serviceDirectory || m_serviceDirectory->lookupService(IHostWindowFactory::iid, &service) != kResultOk)
        return;
    m_windowFactory = adoptRef(static_cast<IHostWindowFactory*>(service));
    m_windowFactory->registerSkinArchive(platform::ownModule(), kSkinArchiveName);
}

void SetupWindowManager::closeWindow()
{
    // Forgotten first: the window's close notification then finds nothing to forget.
    IPtr<IHostWindow> window = std::move(m_openWindow);
    if (window)
        window->close();
}

void SetupWindowManager::onWindowClosed(IHostWindow* window)
{
    if (window && window == m_openWindow.get())
        m_openWindow = nullptr;
}

IHostWindow* SetupWindowManager::openTemplateWindow(const char8* templateName, IPlugController* rootController)
{
    if (m_openWindow) {
        m_openWindow->activate();
        return m_openWindow.get();
    }
    if (!m_windowFactory)
        return nullptr;
    IHostWindow* made = nullptr;
    // The outcome is judged by the pointer alone: it starts as null, and null afterwards means no
    // window.
    m_windowFactory->createWindow(templateName, rootController, &made);
    m_openWindow = adoptRef(made);
    if (!m_openWindow)
        return nullptr;
    m_openWindow->registerCloseNotification(this);
    m_openWindow->show();
    return m_openWindow.get();
}

IHostWindow* SetupWindowManager::openControlledWindow(const char8* templateName)
{
    // Checked here as well as in openTemplateWindow, so no controller is made when a window is
    // already open.
    if (m_openWindow) {
        m_openWindow->activate();
        return m_openWindow.get();
    }
    if (!m_windowFactory || !m_rootControllerFactory)
        return nullptr;
    OPtr<IPlugController> controller = adoptRef(m_rootControllerFactory(*this));
    return controller ? openTemplateWindow(templateName, controller.get()) : nullptr;
}
