#pragma once

#include "extension/faderunit/buttons/controlroom/CRButton.h"

namespace Quillmark {
class UTimer;
}

namespace JLU {

// The down-mix button (LED 0): steps the control room's "blendshiftor:presetSelect" through
// 0 to 3 while the control room is enabled and has a "SpeakerOutChannel"; lit for a preset
// other than 0, dim at 0, dark otherwise. A one-second timer shows it again, since the
// speaker-out channel is not watched. Its LED goes on the monitor session.
class CRDownMixButton : public CRButton {
    QM_CLASS(CRDownMixButton, CRButton)
public:
    static constexpr Quillmark::uint8 kLedId = 0;
    static constexpr Quillmark::int32 kRefreshTag = 0;
    static constexpr Quillmark::int32 kRefreshMs = 1000;
    static constexpr Quillmark::int32 kPresetCount = 4;

    CRDownMixButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // Stops watching and the timer; the LED goes dark.
    ~CRDownMixButton() override;

    // Watches the control room and its preset, shows the LED and starts the timer.
    void attach();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // Its timer's "Timer" shows the LED again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* refreshTimer() const { return m_timer.get(); }

private:
    bool hasSpeakerOut() const;

    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_preset;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
};

} // namespace JLU
