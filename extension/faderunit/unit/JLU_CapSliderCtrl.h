#pragma once

#include "extension/device/controls/KIV_CapSliderCtrl.h"
#include "extension/faderunit/base/StripSlotTarget.h"

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IConsoleDevice;
}
}

class KIV_Device;

namespace JLU {

class JLU_CapSlider;
class StripMap;
class UnitValues;

// The cap-slider controller of a fader unit: its area 9 with the slider, and a channel-slot
// target of the unit's console device that tells the slider which channel each strip
// shows. The host context, the unit values and the strip map outlive it. Main thread only.
class JLU_CapSliderCtrl : public KIV_CapSliderCtrl, public StripSlotTarget {
    QM_CLASS(JLU_CapSliderCtrl, KIV_CapSliderCtrl)
    QM_REFCOUNT_METHODS(KIV_CapSliderCtrl)
public:
    // consoleDevice (not held) may be null.
    JLU_CapSliderCtrl(Quillmark::IHostServiceDirectory* hostContext, Quillmark::TrackMixer::IConsoleDevice* consoleDevice);

    // Answers IChannelSlotTarget besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes area 9 (when absent) with the slider as element 0 and initializes the slider.
    void build(KIV_Device* device, UnitValues* unitValues, StripMap* stripMap);
    // kInvalidArgument without area 9, 1 without the slider, else the slider's assignSlot.
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    Quillmark::tresult clearSlots() override { return 1; }
    // The slider takes the console device (null for none).
    void rebind(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Ends the slider's gesture.
    void shutdown();

    // Null before build.
    JLU_CapSlider* slider() const;

private:
    Quillmark::IHostServiceDirectory* m_hostContext;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
};

} // namespace JLU
