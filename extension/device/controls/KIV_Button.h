#pragma once

#include "extension/device/controls/KIV_Control.h"

namespace Quillmark {
class UTimer;
}

// A key with a multi-colour LED. The base runs a host command by category and name on a
// press and lights the LED; on a release it shows by the LED whether the host can run the
// command (dimmed) or not (off). The units' button classes derive from it.
class KIV_Button : public KIV_Control {
    QM_CLASS(KIV_Button, KIV_Control)
public:
    // LED states.
    enum LedState : Quillmark::int32 {
        kLedOn = 0,
        kLedDim = 1,
        kLedOff = 2,
    };
    // The LED id of a button without LED: it sends nothing ever.
    static constexpr Quillmark::uint8 kNoLed = 255;
    // The tag of the button timer, by which subclasses tell its "Timer" messages apart.
    static constexpr Quillmark::int32 kButtonTimerTag = 999;
    static constexpr Quillmark::int32 kButtonTimerMs = 10;

    // category and name are not copied: they stay valid as long as the button (the units
    // give literals), and either may be null. Joins the messenger groups of the master
    // unit's "PanelBrightness" and "PanelDarkBrightness" settings.
    KIV_Button(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue,
        const Quillmark::char8* category, const Quillmark::char8* name);
    // Leaves the brightness settings' groups.
    ~KIV_Button() override;

    // The base input: press and release; the modifier is not used. A press while the host
    // is modal is ignored; releases are always handled.
    void onSwitch(Quillmark::int32 value, Quillmark::uint8 modifier);
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override { onSwitch(value, modifier); }
    // "PanelBrightness" and "PanelDarkBrightness": re-reads the factor and sends the LED again
    // when it is lit, or dimmed. Others are not handled (0).
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Stores the state (kLedOn, kLedDim, else off) and sends the LED on the monitor session
    // when useMonitor is set, else on the remote-control session.
    void setLedState(Quillmark::int32 state, Quillmark::uint8 useMonitor);
    // As setLedState when state differs from the stored one, else nothing: for the polls and
    // group messages that follow the host's state, where the unit shows the LED already when
    // nothing changed.
    void changeLedState(Quillmark::int32 state, Quillmark::uint8 useMonitor);
    // The colour of the lit and dimmed LED from the next send on (buttons whose colour
    // follows what they are bound to).
    void setLedColour(Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue);

    // The colour of the lit and dim LED from the next send on.
    void setColour(Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue)
    {
        m_red = red;
        m_green = green;
        m_blue = blue;
    }

    Quillmark::int32 ledState() const { return m_ledState; }
    Quillmark::uint8 ledId() const { return m_ledId; }
    Quillmark::uint8 areaId() const { return m_areaId; }
    float brightness() const { return m_brightness; }
    float darkBrightness() const { return m_darkBrightness; }
    const Quillmark::char8* category() const { return m_category; }
    const Quillmark::char8* name() const { return m_name; }
    // Stopped at construction; subclasses start it.
    Quillmark::UTimer* buttonTimer() const { return m_timer.get(); }

protected:
    // Whether the button has a category and a name (name when given, else its own) and the
    // host can run that command now.
    bool commandAvailable(const Quillmark::char8* name = nullptr) const;
    // Runs the command name of the button's category; nothing without either or a command
    // table.
    void runCommand(const Quillmark::char8* name);

private:
    // The host's answer on whether it can run the command: kLedDim when it can, else
    // kLedOff.
    Quillmark::int32 releasedLedState();
    void joinBrightnessGroups(bool join);
    // Sends the LED in the state; nothing for a button without LED.
    void sendLed(Quillmark::int32 state, Quillmark::uint8 useMonitor);

    const Quillmark::char8* m_category;
    const Quillmark::char8* m_name;
    Quillmark::uint8 m_ledId;
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_red;
    Quillmark::uint8 m_green;
    Quillmark::uint8 m_blue;
    float m_brightness { 1.0f };
    float m_darkBrightness { 0.01f };
    Quillmark::int32 m_ledState { kLedOff };
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
};
