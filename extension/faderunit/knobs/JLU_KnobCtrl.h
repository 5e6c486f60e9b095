#pragma once

#include "extension/device/controls/KIV_REncoderCtrl.h"
#include "extension/faderunit/base/StripSlotTarget.h"

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IConsoleDevice;
}
}

class KIV_Device;

namespace JLU {

class KnobArea;
class StripMap;
class UnitValues;
struct UnitState;

// The knob controller of one fader unit: its knob areas by area id (3 the control-room
// level knob, strip + 10 the strips' knobs), through which the unit's encoder events find
// their knobs, and a channel-slot target of the unit's console device that hands each
// strip's channel to the strip's knob area. Main thread only.
class JLU_KnobCtrl : public KIV_REncoderCtrl, public StripSlotTarget {
    QM_CLASS(JLU_KnobCtrl, KIV_REncoderCtrl)
    QM_REFCOUNT_METHODS(KIV_REncoderCtrl)
public:
    static constexpr Quillmark::uint8 kLevelKnobArea = 3;

    // Answers IChannelSlotTarget besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes the unit's knob areas, each added under its id and then built: the level knob's
    // area, then the strips' knob areas 0 to 15. The values, the strip map, the state and the
    // device belong to the unit, which outlives the controller.
    void init(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* values,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState);

    // The strip's knob area takes the channel: its result, or kInvalidArgument without one.
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    // Every strip's knob area takes no channel; the last result, 1 without strip areas.
    Quillmark::tresult clearSlots() override;

    // The level knob's area, then the strips' knob areas take the console device (the
    // level knob shows its ring again); the last strip area's result, 1 without one.
    Quillmark::int32 rebind(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);

private:
    KnobArea* knobArea(Quillmark::uint8 areaId) const;
};

} // namespace JLU
