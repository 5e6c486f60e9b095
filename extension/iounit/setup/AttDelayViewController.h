#pragma once

#include "extension/iounit/setup/AttDelayPresets.h"
#include "extension/iounit/setup/AttDelaySender.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostWindowFactory.h"

#include <array>
#include <map>

namespace Quillmark {
class FAttributes;
class IHostValueStore;
class IHostWindowFactory;
class IUpdateHandler;
}

namespace RUX_HardwareSetup {

class AttDelayMonitorViewController;
class PagePresets;
class PageTicker;

// The I/O rack's attenuation and delay page ("RUX_AttDelayViewController" of the skin,
// showing "RUX_AttDelayView"): the monitor selector over the rows of the control room's four
// monitors (sub-controllers "RUX_AttDelayMonitorViewController_MONITORA" to "_MONITORD"),
// which it keeps in line with the host. A change of the control room, of its played monitor
// or of the racks' ports asks for a refresh, which the page's tick runs: first the
// availability of the tabs and of the preset controls, then (after switching to monitor A
// when the shown monitor went) the rows of every monitor read again. The rack's setup window
// (or a test) makes it, calls initialize and releases it; main thread only.
class AttDelayViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kMonitorCount = 4;
    static constexpr Quillmark::int32 kTickMs = 50;

    // windows runs the preset-name dialog; null stores no preset.
    AttDelayViewController(Quillmark::IHostServiceDirectory* hostContext, Quillmark::IHostWindowFactory* windows);

    // Makes the values and the four monitors' rows, watches the control room, its played
    // monitor, the port list and the monitors' names, applies the stored values of every
    // monitor whose stored format is its own and starts the tick; kResultOk.
    Quillmark::tresult initialize();
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

    // IDependent: the host's changes (see the class comment); a monitor renamed has its
    // rows read at once.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    using SetupController::update;

    // One step of the refresh; the tick.
    void onIdle();
    // The rows of the played monitor to its racks in one batch.
    void sendAllToDevices();
    // Stops the tick and every watch; the window calls it before it releases the page.
    void close();

    // The monitor's rows, or null (index 0 to 3).
    AttDelayMonitorViewController* monitor(Quillmark::int32 index) const;
    // The control room's channel of the monitor, or null.
    Quillmark::TrackMixer::IMixerObject* monitorChannel(Quillmark::int32 index);
    Quillmark::IHostValueStore* store() const { return m_store.get(); }
    PagePresets* presets() const { return m_presets.get(); }
    // The values of a preset (or, for null, of the host store) applied to each monitor of
    // the format they were saved for; a monitor the host lacks, and the speakers a monitor
    // lacks or that have no port, get the defaults stored.
    void restoreSettings(Quillmark::FAttributes* preset);

protected:
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    ~AttDelayViewController() override;

    void watchOutputSelect();
    void bindMonitorNames();
    void dropMonitorNames();
    void checkAvailability();
    bool arePresetsUsable();

    CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IHostValueStore> m_store;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    std::array<Quillmark::OPtr<AttDelayMonitorViewController>, kMonitorCount> m_monitors;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelect;
    // Monitor index -> its channel's watched "name" value.
    std::map<Quillmark::int32, Quillmark::IPtr<Quillmark::IValue>> m_monitorNames;
    AttDelaySender m_sender;
    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windows;
    AttDelayPresets m_presetContent { *this };
    Quillmark::OPtr<PagePresets> m_presets;
    Quillmark::OPtr<PageTicker> m_ticker;
    bool m_refreshPending = false;
    bool m_availabilityDone = false;
    bool m_tabLost = false;
    bool m_firstIdleDone = false;
    bool m_watching = false;
};

} // namespace RUX_HardwareSetup
