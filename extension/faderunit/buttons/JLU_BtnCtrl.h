#pragma once

#include "extension/device/controls/KIV_BtnCtrl.h"
#include "extension/faderunit/base/StripSlotTarget.h"

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IConsoleDevice;
}
}

class KIV_Device;

namespace JLU {

class ButtonArea;
class StripButtonArea;
class StripMap;
class UnitValues;
struct UnitState;

// The button controller of one fader unit: its button areas by area id, through which the
// unit's switch events find their buttons, and a channel-slot target of the unit's console
// device that hands each strip's channel to the strip's button area. Main thread only.
class JLU_BtnCtrl : public KIV_BtnCtrl, public StripSlotTarget {
    QM_CLASS(JLU_BtnCtrl, KIV_BtnCtrl)
    QM_REFCOUNT_METHODS(KIV_BtnCtrl)
public:
    // Area ids of the unit's panel sections that take part in the controller's operations.
    static constexpr Quillmark::uint8 kMonitorArea = 3;
    static constexpr Quillmark::uint8 kChannelViewArea = 4;
    // Element of the monitor area: the control-room level button.
    static constexpr Quillmark::uint8 kLevelButton = 2;

    // Neither is owned; both outlive the controller.
    JLU_BtnCtrl(Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap);

    // Answers IChannelSlotTarget besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes the unit's panel-section button areas and builds them: the extended-pane (0),
    // automation (1), workspace (2), control-room (3), channel-view (4), master-pane (5),
    // user-assignable (6) and modifier (8) areas. The strip areas come with buildStripAreas, so the answer is 1, that of a build
    // without strip area.
    Quillmark::int32 build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* values,
        UnitState* unitState);
    // Makes and builds the strip areas 10 to 25 (strips 0 to 15), each added under its id
    // after its build (an id already present keeps its first area); the last build's
    // result.
    Quillmark::int32 buildStripAreas(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device,
        UnitValues* values, UnitState* unitState);

    // The strip area of the slot becomes active with a channel and inactive without, then
    // takes the channel; the result of that, or kInvalidArgument without a strip area. The
    // channel-view area hears of the assignment either way.
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    // Every strip area loses its channel and becomes inactive; the strip map forgets its
    // edited channels A and B. The last strip area's result, 1 without strip areas.
    Quillmark::tresult clearSlots() override;

    // Refreshes the areas 0-6, 8 and the strips in that order, handing the console device to
    // those that show it; the last area's result, 1 without areas.
    Quillmark::int32 rebind(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Lets the control-room level button go, then shuts the areas 4, 5, 6, 8 and the strips
    // down in that order; the last result, 1 without areas.
    Quillmark::int32 shutdown();

private:
    ButtonArea* buttonArea(Quillmark::uint8 areaId) const;
    StripButtonArea* stripArea(Quillmark::uint8 areaId) const;

    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    StripMap* m_stripMap;
};

} // namespace JLU
