#pragma once

#include "headamp/setup/PageController.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/idle/IdleLink.h"

namespace PRAM {
class PRAM_DataManager;
}

namespace PRAM_HWSetup {

// The stage-box page of the head-amp setup window: the PC's Dante interface device
// ("danteInterface"), offered from the device list of the Dante driver the host uses (the
// virtual sound card's or the NCX-D card's), and the push switches "identify" (the chosen
// NCX-D device) and "reload" (the Dante devices scanned anew). A change of the store's
// Dante list refills the menu at the next idle pass. What the page sets while it fills its
// menu is never taken as a choice. Main thread only.
class VoaSeriesViewController final : public PageController {
public:
    static constexpr Quillmark::int32 kInterfaceTag = 0;
    static constexpr Quillmark::int32 kIdentifyTag = 1;
    static constexpr Quillmark::int32 kReloadTag = 2;

    // The store is not held: the window goes before the manager that owns it.
    VoaSeriesViewController(Quillmark::IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* store);

    // The values, the menu filled, the store's signals watched, the idle link made.
    // kResultFalse without a store.
    Quillmark::tresult initialize();
    // Nothing watched and no idle pass reached any more; before the last release.
    void close();

    void fillInterfaceMenu();
    bool isRefreshPending() const { return m_refreshPending; }

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    using PageController::update;
    // The idle link's pass: a pending refill.
    void onIdle();

private:
    ~VoaSeriesViewController() override;
    void watch(bool add);
    void chooseInterface();
    void identify() const;
    void reload() const;

    PRAM::PRAM_DataManager* m_store;
    Quillmark::OPtr<Quillmark::IdleLink<VoaSeriesViewController>> m_idleLink;
    bool m_danteSoundCard = false;
    bool m_ncxdCard = false;
    bool m_refreshPending = false;
    bool m_watching = false;
    // Set while the page fills its menu itself.
    bool m_filling = false;
};

} // namespace PRAM_HWSetup
