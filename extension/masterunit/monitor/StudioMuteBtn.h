#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

// A studio mute key of the studio area (area 4, LEDs 1 to 4 for studios 1 to 4, monitor
// session): switches the studio channel's "mute" and shows it; off without that studio.
// Looks the studio up again at every change of the control room, which it watches from
// construction to destruction. Main thread only.
class StudioMuteBtn final : public Jmu_Btn {
    QM_CLASS(StudioMuteBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 4;

    StudioMuteBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, IControlDevice* device);
    ~StudioMuteBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    Quillmark::TrackMixer::IMixerObject* studio() const;
    void bind();

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_mute;
};

} // namespace JMU
