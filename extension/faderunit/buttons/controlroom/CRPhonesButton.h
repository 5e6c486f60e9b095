#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace JLU {

class UnitValues;

// The phones button (LED 6): switches the unit's own phonesSelect flag, under which the
// control-room level knob sets the headphone channel's "volume"; off at every start of the
// unit. Lit while on, dim while off, dark while the control room has no "HeadphoneChannel".
// Its LED goes on the monitor session.
class CRPhonesButton : public CRButton {
    QM_CLASS(CRPhonesButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 6;

    // unitValues outlives the button.
    CRPhonesButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues);
    // Stops watching; the LED goes dark.
    ~CRPhonesButton() override;

    // Watches the control room, clears the flag and finds the headphone channel.
    void attach();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;
    // A change of the control room finds the headphone channel again.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

private:
    void findHeadphones();
    Quillmark::IValue* phonesFlag() const;

    UnitValues* m_unitValues;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_headphones;
};

} // namespace JLU
