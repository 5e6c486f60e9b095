#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
} // namespace Quillmark

namespace JMU {

// The solo-clear key of the control-room area (area 6, LED 2, monitor session): press and
// release clear every solo of the host mixer ("soloDisplay"), or every listen
// ("listenDisplay") while the "SoloListen" setting is on; the LED blinks about once a second
// while any is active and is off otherwise. Watches both values, the setting and the host's
// idle calls from construction to destruction. Main thread only.
class soloClrBtn final : public Jmu_Btn {
    QM_CLASS(soloClrBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 6;
    static constexpr Quillmark::uint8 kLedId = 2;
    static constexpr Quillmark::int32 kBlinkMs = 1000;

    soloClrBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    ~soloClrBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "SoloListen" reads the listen mode again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void refreshLed() override;
    void onIdle() override;

private:
    // The value cleared and shown: listen while the listen mode is on, else solo.
    Quillmark::IValue* shown() const;

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_solo;
    Quillmark::IPtr<Quillmark::IValue> m_listen;
    bool m_pressed { false };
    bool m_listenMode { false };
    Quillmark::int32 m_lastTick { 0 };
};

} // namespace JMU
