#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostCloseWindowNotification.h"
#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/modules/host/IPlugDevice.h"

namespace Quillmark {
class CmObject;
class IHostServiceDirectory;
} // namespace Quillmark

namespace PRAM {
class PRAM_DataManager;
}

namespace PRAM_HWSetup {

class MainViewController;

// The object of the class "VORDA HA Remote Setup", the plug-in device through which the
// host opens the head-amp setup window "VORDA_HARemoteSetupWindow2" of the module's skin
// archive "PRAM.qrf". The manager hands it the host context, the parameter store and its
// own message target once the host made it; none of them is held. Opening posts the
// manager "Refresh COMPort Message" (the port is opened anew and searched) and builds a new
// controller tree over the store, which the window holds; an open window only comes to the
// front. Of the other device operations none does anything. Main thread only.
class MainWindowManager final : public Quillmark::FObject,
                                public Quillmark::IPlugDevice,
                                public Quillmark::IHostCloseWindowNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const Quillmark::char8* kWindowTemplate = "VORDA_HARemoteSetupWindow2";
    static constexpr const Quillmark::char16* kSkinArchiveName = u"PRAM.qrf";

    // The class's create function: a new object, answered as its IPlugDevice view.
    static Quillmark::FUnknown* createInstance(void* context);

    // FUnknown and IPlugDevice give the device view; so does the class id, for the manager.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // Also takes the host's window service and registers the module's skin archive with it.
    void attach(Quillmark::IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* dataManager,
        Quillmark::CmObject* messageTarget);
    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    PRAM::PRAM_DataManager* dataManager() const { return m_dataManager; }
    Quillmark::CmObject* messageTarget() const { return m_messageTarget; }
    Quillmark::IHostWindow* getOpenWindow() const { return m_openWindow.get(); }
    // The controller tree of the open window, which the window holds; null while closed.
    MainViewController* getOpenController() const { return m_openController; }
    // Closes the open window; nothing while none is open.
    void closeWindow();

    const Quillmark::char8* getName() override { return nullptr; }
    void reset() override { }
    void loadState(Quillmark::FUnknown*) override { }
    void saveState(Quillmark::FUnknown*) override { }
    // Opens the window, or brings the open one to the front: kResultOk when a window is
    // open then, kResultFalse without a window service or when none could be made.
    Quillmark::tresult open() override;
    Quillmark::tresult close() override { return Quillmark::kResultFalse; }
    Quillmark::tresult edit() override { return Quillmark::kResultFalse; }
    void* getWindow() override { return nullptr; }
    bool isEnabled() override { return true; }
    bool isVisible() override { return true; }

    // IHostCloseWindowNotification: forgets the window when it is the open one.
    void onWindowClosed(Quillmark::IHostWindow* window) override;

private:
    MainWindowManager() = default;
    // Closes a window still open, so that the host keeps no notification of this object.
    ~MainWindowManager() override;

    Quillmark::IHostServiceDirectory* m_hostContext { nullptr };
    PRAM::PRAM_DataManager* m_dataManager { nullptr };
    Quillmark::CmObject* m_messageTarget { nullptr };
    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windowService;
    Quillmark::IPtr<Quillmark::IHostWindow> m_openWindow;
    MainViewController* m_openController { nullptr };
};

} // namespace PRAM_HWSetup
