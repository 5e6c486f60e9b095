#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostCloseWindowNotification.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "extension/device/IUnitSetupWindow.h"

#include <memory>

class IUnitCommunication;

// The hardware-setup window of one unit kind: the host's window service, with which it
// registers the module's skin archive, and the window it opened, which it forgets when the
// window closes. Made through its kind's factory row by the extension object, which owns
// and deletes it. Main thread only.
class SetupWindowManager : public Quillmark::IHostCloseWindowNotification, public IUnitSetupWindow {
public:
    // The module's skin archive, a raw-data resource of the module.
    static constexpr const Quillmark::char16* kSkinArchiveName = u"KIV.qrf";

    // The setup-window maker of a kind's factory row: a new manager of the class Manager.
    template<class Manager>
    static std::unique_ptr<IUnitSetupWindow> create(Quillmark::IHostServiceDirectory* serviceDirectory,
        IUnitCommunication* communication)
    {
        return std::make_unique<Manager>(serviceDirectory, communication);
    }

    SetupWindowManager(Quillmark::IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication);
    // Closes a window still open, so that the host keeps no notification of this manager.
    ~SetupWindowManager() override;
    SetupWindowManager(const SetupWindowManager&) = delete;
    SetupWindowManager& operator=(const SetupWindowManager&) = delete;

    // Takes the host's window service, in place of an earlier one, and registers the
    // module's skin archive with it; without a window service no window opens.
    void attach() override;
    // Closes the open window and forgets it; nothing when none is open.
    void closeWindow() override;

    Quillmark::IHostWindow* getOpenWindow() const { return m_openWindow.get(); }
    Quillmark::IHostWindowFactory* getWindowFactory() const { return m_windowFactory.get(); }
    Quillmark::IHostServiceDirectory* getServiceDirectory() const { return m_serviceDirectory.get(); }
    IUnitCommunication* getCommunication() const { return m_communication; }

    // IHostCloseWindowNotification: forgets the window when it is the open one.
    void onWindowClosed(Quillmark::IHostWindow* window) override;

    // Makes the initialized root controller of a new window of the manager's kind, with one
    // reference for the caller; null when none can be made (no window then opens). A kind
    // whose controllers live in a layer above this one gets its maker installed by the
    // extension module.
    using RootControllerFactory = Quillmark::IPlugController* (*)(SetupWindowManager& manager);
    void setRootControllerFactory(RootControllerFactory factory) { m_rootControllerFactory = factory; }
    RootControllerFactory getRootControllerFactory() const { return m_rootControllerFactory; }

protected:
    // Brings the open window to the front; otherwise has the window service build the
    // template with the root controller (which may be null), registers for the window's
    // closing and shows it. The open window, or null when none could be made.
    Quillmark::IHostWindow* openTemplateWindow(const Quillmark::char8* templateName,
        Quillmark::IPlugController* rootController);
    // Brings the open window to the front; otherwise, with a window service and a root
    // controller from the installed maker, builds the template with that controller. The
    // window holds the controller. The open window, or null.
    Quillmark::IHostWindow* openControlledWindow(const Quillmark::char8* templateName);

private:
    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_serviceDirectory;
    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windowFactory;
    // The extension's communication core, which outlives the manager.
    IUnitCommunication* m_communication;
    Quillmark::IPtr<Quillmark::IHostWindow> m_openWindow;
    RootControllerFactory m_rootControllerFactory = nullptr;
};
