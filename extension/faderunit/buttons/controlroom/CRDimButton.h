#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace JLU {

// The dim button (LED 1): switches the control-room channel's "enableAlertDim"; lit while
// on, dim while off, dark while the control room is disabled or has no such value. Its LED
// goes on the monitor session.
class CRDimButton : public CRButton {
    QM_CLASS(CRDimButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 1;

    CRDimButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // Stops watching; the LED goes dark.
    ~CRDimButton() override;

    // Watches the control room (null for none) that the area found; nothing without the
    // host's update handler.
    void setControlRoom(Quillmark::TrackMixer::IMixerObject* controlRoom);
    // Takes and watches "enableAlertDim" of the first "Channels" child's first
    // "ControlRoomChannel", while none is held.
    void findAlertDim();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

private:
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_alertDim;
};

} // namespace JLU
