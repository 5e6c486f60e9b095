#pragma once

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

namespace Quillmark {
class UTimer;
}

namespace JLU {

// The strip's solo button: shows and switches the channel's "solo", or its "listen" while
// the setup item "SoloListen" is on; each write is bracketed by the host's solo (or listen)
// mode, 0, or 2 for a Control press. With "MuteButton" at 0 a held strip makes a range of
// the strips pressed after it; at 1, or missing, every press toggles. Shift extends from the
// first soloed channel, Alt clears every visible one. A press on a solo-defeated channel
// (solo mode only) changes nothing and blinks the LED eight times 250 ms, ending dim.
// Use as CSMultiSettingButton says; the blink timer's "Timer" and the "SoloListen"
// messages come through handleMessage.
class CSSoloButton : public CSMultiSettingButton {
    QM_CLASS(CSSoloButton, CSMultiSettingButton)
public:
    static constexpr Quillmark::uint8 kElement = 3;
    static constexpr Quillmark::int32 kBlinkTimerTag = 0;
    static constexpr Quillmark::int32 kBlinkMs = 250;
    // The blink steps of a refused press.
    static constexpr Quillmark::int32 kBlinkSteps = 8;
    // The host's solo (listen) mode of a plain write and of a Control press.
    static constexpr Quillmark::int32 kPlainMode = 0;
    static constexpr Quillmark::int32 kControlMode = 2;

    CSSoloButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow);
    // Stops watching "listen", leaves the "SoloListen" group and stops the blink.
    ~CSSoloButton() override;

    // Also joins the "SoloListen" group, makes the blink timer and shows the LED.
    void attach() override;
    // Also watches the channel's "listen".
    void assignChannel(Quillmark::TrackMixer::IMixerObject* channel) override;
    void detach() override;
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // A solo write in mode 0, or a listen write while "SoloListen" is on.
    void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) override;
    void refreshLed() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "SoloListen" shows the LED again; the blink timer's "Timer" steps the blink.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // Null before attach.
    Quillmark::UTimer* blinkTimer() const { return m_blinkTimer.get(); }

private:
    bool listenMode() const;
    // The value a press acts on and the LED shows: "listen" or "solo" of the strip channel.
    Quillmark::IValue* actingValue() const;
    // Writes state to channel's "listen" (listen) or "solo" inside the host's mode.
    void bracketedWrite(Quillmark::TrackMixer::IMixerObject* channel, bool listen, Quillmark::int32 state,
        Quillmark::int32 mode);
    void plainPress(Quillmark::IValue* acting);
    void blink();
    void unwatchListen();

    Quillmark::IPtr<Quillmark::IValue> m_listen;
    Quillmark::OPtr<Quillmark::UTimer> m_blinkTimer;
    Quillmark::int32 m_blinkCount { 0 };
};

} // namespace JLU
