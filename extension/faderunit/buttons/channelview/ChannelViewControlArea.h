#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class StripMap;
class UnitValues;

// Area 4 of a fader unit's buttons: the 23 channel-view buttons (memories 0-3, filters
// 4-9, agents 10-12, 17 and 18, lock 13 and 14, link 15, hide 16, show all 19, scroll 20 and
// 22, bank 21). It binds each filter button to the console device's "ch-filter:" values of
// the kinds that "ChFilter" gives its group and sets the values of the kinds of no group
// (setting 0: 1, setting 7: 0), again at every "ChFilter" message and console device; it
// hands the strips' assignments to the agent and show-all buttons. Main thread only; the
// host context, device and the unit's records outlive it, the console device is not held.
class ChannelViewControlArea : public ButtonArea {
    QM_CLASS(ChannelViewControlArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 4;

    ChannelViewControlArea(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues,
        StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Leaves the "ChFilter" group.
    ~ChannelViewControlArea() override;

    // Makes, registers and lights the buttons, binds the filter buttons, sets the fixed
    // kinds and joins the "ChFilter" group.
    void build();
    // setConsoleDevice: every button takes the console device (null for none): 0.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // Lets both scroll buttons go: 0.
    Quillmark::int32 shutdown() override;
    // onStripAssigned: strip 0 shows the show-all LED again and starts the agents' ranges
    // anew; a strip without slot flag 2 extends them.
    void assignSlot(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 flags) override;
    // "ChFilter" binds the filter buttons again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    Quillmark::int32 bindFilterButton(Quillmark::uint8 element, Quillmark::int32 filterNumber);
    void bindFilters();
    void applyFixedKinds(Quillmark::int32 value, Quillmark::int32 setting);
    void updateAgentRange(Quillmark::int32 strip, Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 flags,
        Quillmark::uint8 element);
    // Registers button under element unless it is taken; the registered one.
    KIV_Command* add(Quillmark::uint8 element, KIV_Command* button);

    Quillmark::IHostServiceDirectory* m_hostContext;
    KIV_Device* m_device;
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
};

} // namespace JLU
