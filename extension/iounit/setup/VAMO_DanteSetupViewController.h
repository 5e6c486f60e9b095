#pragma once

#include "extension/iounit/setup/DanteInterfaceSelector.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"
#include "dante/wrapper/INotification.h"

namespace Quillmark {
class IUpdateHandler;
}

namespace RUX_HardwareSetup {
class PageTicker;
}

namespace VAMO_HardwareSetup {

// The MADI and Dante interface's Dante page ("VAMO_DanteSetupViewController" of the skin,
// showing "VAMO_DanteSetupView"): the Dante strip alone, refreshed when the host's ports
// change and when a card device or a virtual sound card comes or goes. The window's main
// controller makes it, calls initialize, and close before it releases it; main thread only.
class DanteSetupViewController final : public SetupController, public Dante::INotification {
public:
    static constexpr Quillmark::int32 kTickMs = 50;
    static constexpr const Quillmark::char8* kControllerName = "VAMO_DanteSetupViewController";

    explicit DanteSetupViewController(Quillmark::IHostServiceDirectory* hostContext);

    // The strip's values, the Dante module, the list, the port registry watched, the tick;
    // kResultOk.
    Quillmark::tresult initialize();
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;
    // IDependent: the port registry's message 100 refreshes the list.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    using SetupController::update;
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

    // One tick: the strip's poll; the page is ready from the first on.
    void onIdle();
    void close();

    RUX_HardwareSetup::DanteInterfaceSelector& danteStrip() { return m_strip; }

private:
    ~DanteSetupViewController() override;

    CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    RUX_HardwareSetup::DanteInterfaceSelector m_strip;
    Quillmark::OPtr<RUX_HardwareSetup::PageTicker> m_ticker;
    bool m_ready = false;
    bool m_watching = false;
    bool m_closed = false;
};

} // namespace VAMO_HardwareSetup
