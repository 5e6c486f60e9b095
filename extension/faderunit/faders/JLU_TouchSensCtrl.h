#pragma once

#include "extension/device/controls/KIV_TouchSensCtrl.h"
#include "extension/faderunit/base/StripSlotTarget.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JLU {

class CSTouchSensArea;
class StripMap;
class UnitValues;

// The touch-sensor controller of one fader unit: a touch area per strip (area id
// strip + 10), through which the unit's touch events find their sensors, and a channel-slot
// target of the unit's console device that gives each strip's fader sensor its channel.
// Main thread only.
class JLU_TouchSensCtrl : public KIV_TouchSensCtrl, public StripSlotTarget {
    QM_CLASS(JLU_TouchSensCtrl, KIV_TouchSensCtrl)
    QM_REFCOUNT_METHODS(KIV_TouchSensCtrl)
public:
    // Answers IChannelSlotTarget besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes and builds the touch area of each strip, keeping one already there. The values
    // and the strip map belong to the unit, which outlives the controller.
    void init(Quillmark::IHostServiceDirectory* hostContext, UnitValues* values, StripMap* stripMap);
    // Lets every finger go on every strip; the last area's result, 1 without areas.
    Quillmark::int32 shutdown();

    // The strip's fader sensor takes the channel; 0, or kInvalidArgument without the strip's
    // area.
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    // Every fader sensor takes no channel; 0 when any area exists, else 1.
    Quillmark::tresult clearSlots() override;

    // The strip's touch area, or null.
    CSTouchSensArea* stripArea(Quillmark::int32 strip) const;
};

} // namespace JLU
