#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IPlugDevice.h"

// The extension's setting per fader unit: the number of the computer's display monitor the
// unit works with. The host creates it as the "Private" class "VORDA Setup", keeps the
// numbers with its own state ("FD Monitor0" to "FD Monitor2") and the fader units find it by
// that class name.
class ExtensionSetup final : public Quillmark::FObject,
                             public Quillmark::IPluginBase,
                             public Quillmark::IPlugDevice,
                             public Quillmark::IExtensionSetup {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kFaderUnitCount = 3;

    // Monitors 1, 2 and 3 for fader units 0, 1 and 2; one reference for the caller.
    ExtensionSetup() = default;
    ExtensionSetup(const ExtensionSetup&) = delete;
    ExtensionSetup& operator=(const ExtensionSetup&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IPluginBase: keeps the host's service directory; kResultFalse without one.
    Quillmark::tresult initialize(Quillmark::FUnknown* context) override;
    Quillmark::tresult terminate() override;

    // IPlugDevice: an object without name or window; only the stored state counts.
    const Quillmark::char8* getName() override { return ""; }
    void reset() override { }
    void loadState(Quillmark::FUnknown* container) override;
    void saveState(Quillmark::FUnknown* container) override;
    Quillmark::tresult open() override { return Quillmark::kResultFalse; }
    Quillmark::tresult close() override { return Quillmark::kResultFalse; }
    Quillmark::tresult edit() override { return Quillmark::kResultFalse; }
    void* getWindow() override { return nullptr; }
    bool isEnabled() override { return true; }
    bool isVisible() override { return true; }

    // IExtensionSetup: the monitor number of fader unit index, 0 for another index.
    Quillmark::int32 getMonitor(Quillmark::int32 index) override;
    // An index other than 0 to 2 is ignored.
    void setMonitor(Quillmark::int32 index, Quillmark::int32 number) override;

private:
    ~ExtensionSetup() override = default;

    static bool isUnit(Quillmark::int32 index);
    // The key of the fader unit's number in the host's stored state.
    static void monitorKey(Quillmark::int32 unit, Quillmark::char8 (&key)[16]);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_serviceDirectory;
    Quillmark::int32 m_monitors[kFaderUnitCount] { 1, 2, 3 };
};
