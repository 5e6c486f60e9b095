#pragma once

#include "extension/iounit/setup/PagePresets.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <map>
#include <vector>

namespace Quillmark {
class FAttributes;
class IHostValueStore;
class IHostWindowFactory;
class IIdleClock;
class IUpdateHandler;
}

namespace RUX {
class ITQ16D_Device;
}

namespace RUX_HardwareSetup {

class PageTicker;

// The I/O rack's bass-management page ("RUX_BassManagementViewController" of the skin,
// showing "RUX_BassManagementView"): the switch and the nine knobs of the racks that feed
// the control room's selected speaker output, kept in the host store (section "Rux700
// BassManagement"). A knob's change is kept pending and flushed to the racks every
// kFlushMs, the last text of each knob once; the switch goes at once, and follows the store
// when another component changes it (polled every kPollMs). The speaker format enables only
// the knobs it uses and names the block picture ("connection_status"); the page keeps
// presets of the set (list "BassManagement"). The rack's setup window (or a test) makes it,
// calls initialize, and calls close before it releases it; main thread only.
class BassManagementViewController final : public SetupController, private PagePresets::Content {
public:
    static constexpr const Quillmark::char16* kListName = u"BassManagement";
    static constexpr Quillmark::int32 kKnobCount = 9;
    static constexpr Quillmark::int32 kFlushMs = 200;
    static constexpr Quillmark::int32 kPollMs = 1000;
    static constexpr Quillmark::int32 kTickMs = 50;

    // windows runs the preset-name dialog (null stores no preset); clock is the poll's
    // millisecond clock (null: the system's), which outlives the page.
    BassManagementViewController(Quillmark::IHostServiceDirectory* hostContext, Quillmark::IHostWindowFactory* windows,
        Quillmark::IIdleClock* clock = nullptr);

    // Makes the values, the presets and the timers, reads the store and watches the control
    // room, its "outputSelect" and the port list; kResultOk.
    Quillmark::tresult initialize();
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;
    // IDependent: a change of the control room, of its "outputSelect" or of the ports.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    using SetupController::update;

    // The pending knob texts to every rack of the page, then forgotten (the flush timer).
    void flush();
    // The stored switch read when the clock moved on more than kPollMs (or back), and
    // applied when another component changed it (the poll timer).
    void poll();
    // The menu refilled and the status evaluated when they were marked (the idle tick).
    void onIdle();
    // Stops the timers and every watch; the window calls it before it releases the page.
    void close();

    PagePresets* presets() const { return m_presets.get(); }

protected:
    ~BassManagementViewController() override;

private:
    // PagePresets::Content: the switch, the format and the knobs; a preset restores only
    // the knobs that the current format uses.
    bool storePreset(Quillmark::FAttributes& attributes) override;
    bool restorePreset(Quillmark::FAttributes& attributes) override;

    // The racks that feed the selected speaker output, in the order of its ports.
    std::vector<RUX::ITQ16D_Device*> racks();
    void loadFromStore();
    void applySwitch(bool on);
    void sendToRacks(Quillmark::int32 knob, const Quillmark::String& text);
    void evaluateStatus();
    bool isUsable();
    Quillmark::TrackMixer::IMixerObject* selectedConnectedOutput();
    // The format's row of active knobs, or null for none.
    const std::array<bool, kKnobCount>* activeKnobs();
    void watch(Quillmark::FUnknown* object);

    CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IHostValueStore> m_store;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    Quillmark::IIdleClock& m_clock;
    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windows;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelect;
    std::vector<Quillmark::IPtr<Quillmark::FUnknown>> m_watched;
    // Knob index -> the text to send.
    std::map<Quillmark::int32, Quillmark::String> m_pending;
    Quillmark::OPtr<PagePresets> m_presets;
    Quillmark::OPtr<PageTicker> m_flushTicker;
    Quillmark::OPtr<PageTicker> m_pollTicker;
    Quillmark::OPtr<PageTicker> m_idleTicker;
    bool m_usable = false;
    bool m_listDirty = false;
    bool m_statusDirty = false;
    Quillmark::int32 m_lastPoll = 0;
    Quillmark::int32 m_lastSwitch = -1;
};

} // namespace RUX_HardwareSetup
