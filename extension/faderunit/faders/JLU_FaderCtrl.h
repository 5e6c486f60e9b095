#pragma once

#include "extension/device/controls/KIV_FaderCtrl.h"
#include "extension/faderunit/base/StripSlotTarget.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class JLU_Fader;
class StripMap;
class UnitValues;

// The 16 motor faders of a fader unit, one per strip under area id strip + 10, and the slot
// target through which the unit's mixer window tells each fader its channel. Main thread
// only.
class JLU_FaderCtrl : public KIV_FaderCtrl, public StripSlotTarget {
    QM_CLASS(JLU_FaderCtrl, KIV_FaderCtrl)
    QM_REFCOUNT_METHODS(KIV_FaderCtrl)
public:
    // unitValues and stripMap belong to the unit and outlive the controller.
    JLU_FaderCtrl(UnitValues* unitValues, StripMap* stripMap);

    // Answers IChannelSlotTarget besides the ids of the controller.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes and attaches the fader of each strip; stops at the first attach that fails and
    // answers its result.
    Quillmark::tresult init(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device);
    // Sends every fader's position to its motor while the motors are on. 0.
    Quillmark::tresult sendAllPositions();
    // The fader of the strip's area id, or null.
    JLU_Fader* fader(Quillmark::uint8 areaId) const;

    // The fader of strip slot takes the channel; kInvalidArgument without one.
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    // The faders keep their channels: 1.
    Quillmark::tresult clearSlots() override { return 1; }

private:
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
};

} // namespace JLU
