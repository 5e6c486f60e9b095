#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

// The base of the monitor section's keys bound to one value of the host's control room:
// the value by its name, looked up once; the control room and the value watched from
// construction to destruction, a change of either showing the LED again (monitor session).
// Main thread only.
class MonitorValueBtn : public Jmu_Btn {
    QM_CLASS(MonitorValueBtn, Jmu_Btn)
public:
    ~MonitorValueBtn() override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override = 0;

protected:
    // valueName may be null (no value); the key's colour is set at once.
    MonitorValueBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, const Quillmark::char8* valueName, Quillmark::uint8 red, Quillmark::uint8 green,
        Quillmark::uint8 blue);
    // Watches the control room and the value and shows the LED; the subclass's constructor
    // calls it last.
    void start();

    Quillmark::TrackMixer::IMixerObject* controlRoom() const { return m_controlRoom.controlRoom(); }
    // The control room's first channel, or its n-th, whose name contains text.
    bool hasChannel(const Quillmark::char8* text, Quillmark::int32 n = 0) const;
    Quillmark::IValue* value() const { return m_value.get(); }
    void showOnOrDim(bool on) { setLedState(on ? kLedOn : kLedDim, 1); }
    void showOff() { setLedState(kLedOff, 1); }

private:
    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_value;
};

} // namespace JMU
