#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// The phones key of the control-room area (area 6, LED 13, monitor session): switches the
// unit's phones mode, by which the monitor keys address the headphone channel instead of
// the control room. Off, and the mode reset, while the control room has no headphone
// channel. Watches the control room and the mode from construction to destruction. Main
// thread only.
class PhonesBtn final : public Jmu_Btn {
    QM_CLASS(PhonesBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 6;
    static constexpr Quillmark::uint8 kLedId = 13;

    PhonesBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues, IControlDevice* device);
    ~PhonesBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    bool hasHeadphones() const;

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_phonesMode;
};

} // namespace JMU
