/*
 * Opens the setup window, one at a time, and keeps track of it until it closes. attach must come
 * before open, which needs the window service found there. The window can go in two ways, by
 * closeWindow or by the host's notice to onWindowClosed, and both clear the window and controller
 * pointers together.
 */
#include "headamp/setup/MainWindowManager.h"

#include "headamp/PRAM_Manager.h"
#include "headamp/setup/MainViewController.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/process/ModuleResource.h"

#include <utility>

using namespace Quillmark;

namespace PRAM_HWSetup {

FUnknown* MainWindowManager::createInstance(void*)
{
    return static_cast<IPlugDevice*>(new MainWindowManager);
}

MainWindowManager::~MainWindowManager()
{
    closeWindow();
}

tresult MainWindowManager::queryInterface(const FUID& iid, void** obj)
{
    if (iid == FUnknown::iid || iid == IPlugDevice::iid || iid == PRAM::PRAM_Manager::kSetupWindowClassId) {
        addRef();
        *obj = static_cast<IPlugDevice*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void MainWindowManager::attach(IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* dataManager,
    CmObject* messageTarget)
{
    m_hostContext = hostContext;
    m_dataManager = dataManager;
    m_messageTarget = messageTarget;
    m_windowService = lookupHostService<IHostWindowFactory>(hostContext).get();
    if (m_windowService)
        m_windowService->registerSkinArchive(platform::ownModule(), kSkinArchiveName);
}

tresult MainWindowManager::open()
{
    if (m_openWindow) {
        m_openWindow->activate();
        return kResultOk;
    }
    if (!m_windowService)
        return kResultFalse;
    if (FMessenger* messenger = FMessenger::instance(); messenger && m_messageTarget)
        messenger->postMessage(m_messageTarget, new FMessage(PRAM::PRAM_Manager::kRefreshPortMessage));
    OPtr<MainViewController> controller = adoptRef(new MainViewController(m_hostContext, m_dataManager));
    // Whether a window was made is judged by this pointer alone, not by createWindow's result.
    IHostWindow* made = nullptr;
    m_windowService->createWindow(kWindowTemplate, controller.get(), &made);
    m_openWindow = adoptRef(made);
    if (!m_openWindow)
        return kResultFalse;
    // A plain pointer: the local reference ends with this call, and the controller then lives as
    // long as the window holds it.
    m_openController = controller.get();
    m_openWindow->registerCloseNotification(this);
    m_openWindow->show();
    return kResultOk;
}

void MainWindowManager::closeWindow()
{
    // The member is emptied before close, so a notice arriving during the call finds no match in
    // onWindowClosed, and the local reference keeps the window alive until close returns.
    IPtr<IHostWindow> window = std::move(m_openWindow);
    m_openController = nullptr;
    if (window)
        window->close();
}

void MainWindowManager::onWindowClosed(IHostWindow* window)
{
    // A notice for another window must not clear the pointers of the one now open.
    if (!window || window != m_openWindow.get())
        return;
    m_openWindow = nullptr;
    m_openController = nullptr;
}

} // namespace PRAM_HWSetup
