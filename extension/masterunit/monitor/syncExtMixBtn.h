#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// A proxy key of the monitor area (area 5, monitor session): LED 1 switches the control
// room's "inputExtReturnProxy" (off without an external return), LED 2 switches
// "inputMixProxy" on (a press never switches it off); with the phones mode on, the
// headphone channel's. While held its LED id is the held source of the shared values,
// written without notification. Follows the source keys through the sync value they flip.
// Watches the control room, the phones mode, the held source and the sync value from
// construction to destruction. Main thread only.
class syncExtMixBtn final : public Jmu_Btn {
    QM_CLASS(syncExtMixBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 5;
    static constexpr Quillmark::uint8 kExtReturns = 1;
    static constexpr Quillmark::uint8 kMix = 2;

    syncExtMixBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 ledId,
        JMU_SharedValues* sharedValues, Quillmark::IValue* syncValue, IControlDevice* device);
    ~syncExtMixBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    Quillmark::TrackMixer::IMixerObject* target() const;
    void bind();

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_proxy;
    Quillmark::IPtr<Quillmark::IValue> m_sync;
    Quillmark::IPtr<Quillmark::IValue> m_phonesMode;
    Quillmark::IPtr<Quillmark::IValue> m_heldSource;
    bool m_pressed { false };
};

} // namespace JMU
