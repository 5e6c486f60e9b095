#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IPlugDevice.h"

namespace Quillmark {
class CmObject;
class IHostServiceDirectory;
} // namespace Quillmark

namespace PRAM {
class PRAM_DataManager;
}

namespace PRAM_HWSetup {

// The object of the class "VORDA HA Remote Setup", the plug-in device through which the
// host opens the head-amp setup window. The manager hands it the host context, the
// parameter store and its own message target once the host made it; none of them is held.
// The window itself is not part of the module yet: opening it answers kResultFalse, and
// like the other device operations does nothing. Main thread only.
class MainWindowManager final : public Quillmark::FObject, public Quillmark::IPlugDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The class's create function: a new object, answered as its IPlugDevice view.
    static Quillmark::FUnknown* createInstance(void* context);

    // FUnknown and IPlugDevice give the device view; so does the class id, for the manager.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void attach(Quillmark::IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* dataManager,
        Quillmark::CmObject* messageTarget);
    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    PRAM::PRAM_DataManager* dataManager() const { return m_dataManager; }
    Quillmark::CmObject* messageTarget() const { return m_messageTarget; }

    const Quillmark::char8* getName() override { return nullptr; }
    void reset() override { }
    void loadState(Quillmark::FUnknown*) override { }
    void saveState(Quillmark::FUnknown*) override { }
    Quillmark::tresult open() override { return Quillmark::kResultFalse; }
    Quillmark::tresult close() override { return Quillmark::kResultFalse; }
    Quillmark::tresult edit() override { return Quillmark::kResultFalse; }
    void* getWindow() override { return nullptr; }
    bool isEnabled() override { return true; }
    bool isVisible() override { return true; }

private:
    Quillmark::IHostServiceDirectory* m_hostContext { nullptr };
    PRAM::PRAM_DataManager* m_dataManager { nullptr };
    Quillmark::CmObject* m_messageTarget { nullptr };
};

} // namespace PRAM_HWSetup
