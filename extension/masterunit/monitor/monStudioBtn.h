#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// A studio proxy key of the monitor area (area 5, LEDs 5 to 8 for studios 1 to 4, monitor
// session): switches "inputStudioProxy<n>" of the control-room channel, or with the phones
// mode on of the headphone channel; off and dead without that studio. Watches the control
// room and the phones mode from construction to destruction. Main thread only.
class monStudioBtn final : public Jmu_Btn {
    QM_CLASS(monStudioBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 5;
    static constexpr Quillmark::uint8 kFirstLed = 5;

    monStudioBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 ledId,
        JMU_SharedValues* sharedValues, IControlDevice* device);
    ~monStudioBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    Quillmark::TrackMixer::IMixerObject* studio() const;
    void bind();

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_proxy;
    Quillmark::IPtr<Quillmark::IValue> m_phonesMode;
};

} // namespace JMU
