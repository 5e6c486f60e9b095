#pragma once

#include "extension/faderunit/base/StripButtonArea.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class CSEditButton;
class CSMFButton;
class CSMultiSettingButton;
class StripMap;
class UnitValues;
struct UnitState;

// The button area of one strip (button area id strip + 10): solo, mute, select, monitor,
// record, write and read (elements 3 to 9), EDIT (10), the knobs' push switches (11, 14)
// and the four multi-function buttons (12, 13, 15, 16). It hands the strip's channel and
// the console device to its buttons, lets the push switches go at shutdown and takes its
// buttons out of the unit's groups before they go.
//
// Use: the button controller makes the area, builds it once and then adds it under its id.
// The host context, device, unit values, strip map and unit state outlive it. Main thread
// only.
class ChannelStripArea : public StripButtonArea {
    QM_CLASS(ChannelStripArea, StripButtonArea)
public:
    // consoleDevice may be null.
    ChannelStripArea(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap,
        UnitState* unitState);
    // Cancels the queued messages of the record, EDIT and multi-function buttons and takes
    // them out of their groups, then releases the channel.
    ~ChannelStripArea() override;

    // Makes and registers the strip's buttons (an element already present keeps its first
    // control), attaching them and joining the record button to the record group and the
    // EDIT and multi-function buttons to the edit group. The last multi-function button's
    // attach result.
    Quillmark::int32 build(Quillmark::int32 stripIndex);

    // The strip buttons' channel-active flag; the select LED shows it at once.
    void setChannelActive(bool active) override;
    // Drops the old channel and hands the new one (or null) to every button. 0.
    Quillmark::tresult setChannel(Quillmark::TrackMixer::IMixerObject* channel) override;
    // The strip buttons stop following their channel values; the multi-function buttons
    // keep theirs. 0.
    Quillmark::tresult releaseChannel();
    // Every button takes the console device and shows itself again: 0 once a
    // multi-function button did.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // The knob push switches are let go. 0.
    Quillmark::int32 shutdown() override;

    Quillmark::TrackMixer::IMixerObject* channel() const { return m_channel.get(); }
    Quillmark::int32 stripIndex() const { return m_stripIndex; }

private:
    CSMultiSettingButton* settingButton(Quillmark::uint8 element) const;
    CSEditButton* editButton() const;
    CSMFButton* multiFunctionButton(Quillmark::uint8 element) const;
    // Adds control under element unless the element is taken.
    void registerControl(Quillmark::uint8 element, KIV_Command* control);

    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    KIV_Device* m_device;
    Quillmark::uint8 m_areaId;
    UnitValues* m_unitValues;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    Quillmark::int32 m_stripIndex { 0 };
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDevice> m_consoleDevice;
    StripMap* m_stripMap;
    UnitState* m_unitState;
};

} // namespace JLU
