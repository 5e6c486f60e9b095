#pragma once

#include "extension/device/controls/KIV_Button.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// The push of the control-room level encoder (area 6, element 14; no LED): the shared
// encoder-push value is 0 while pushed and 1 otherwise, and 0 without a control room. Presses
// and releases while the host is modal are dropped. Main thread only.
class REncoderBtn final : public KIV_Button {
    QM_CLASS(REncoderBtn, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElementId = 14;

    REncoderBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues, IControlDevice* device);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_push;
};

} // namespace JMU
