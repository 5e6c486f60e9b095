#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IPlugDevice.h"

#include <new>

// The entry "HardwareSetup" of one unit kind in the host's device menu: an object the host
// creates through the module's factory and owns. Choosing the entry opens the unit kind's
// setup window. Main thread only, apart from the reference count.
class SetupMenuObserver : public Quillmark::FObject, public Quillmark::IPluginBase, public Quillmark::IPlugDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const Quillmark::char8* kMenuName = "HardwareSetup";

    SetupMenuObserver(const SetupMenuObserver&) = delete;
    SetupMenuObserver& operator=(const SetupMenuObserver&) = delete;

    // FUnknown, for both faces: the ids of FUnknown and IPluginBase give the object, the id
    // of IPlugDevice its device face.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IPluginBase: keeps the context's service directory in place of an earlier one;
    // kResultFalse when the context offers none.
    Quillmark::tresult initialize(Quillmark::FUnknown* context) override;
    // Releases the service directory.
    Quillmark::tresult terminate() override;

    // IPlugDevice: the menu name; the state operations do nothing; open and close answer
    // kResultFalse, edit kResultOk; the window is the unit's setup window, opened or
    // brought to the front, as an IHostWindow (null when none opens); enabled and visible.
    const Quillmark::char8* getName() override;
    void reset() override;
    void loadState(Quillmark::FUnknown* container) override;
    void saveState(Quillmark::FUnknown* container) override;
    Quillmark::tresult open() override;
    Quillmark::tresult close() override;
    Quillmark::tresult edit() override;
    void* getWindow() override;
    bool isEnabled() override;
    bool isVisible() override;

    Quillmark::IHostServiceDirectory* getHostContext() const { return m_hostContext.get(); }

protected:
    SetupMenuObserver() = default;
    ~SetupMenuObserver() override = default;

    // The create function of a kind's factory class: a new observer with one reference and
    // no host context, or null when memory runs out.
    template<class Observer>
    static Quillmark::FUnknown* createObserver()
    {
        return static_cast<Quillmark::IPluginBase*>(new (std::nothrow) Observer);
    }

    // The unit's setup window, opened or brought to the front through the manager of the
    // kind; null while there is none. Kinds whose manager opens no window answer null.
    virtual Quillmark::IHostWindow* openUnitWindow();

private:
    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
};
