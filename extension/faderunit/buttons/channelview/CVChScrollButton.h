#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class IValue;
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

class StripMap;
class UnitValues;

// A scroll button of the channel-view area (element 20 towards the first channel, 22
// towards the last): moves the console's "horizontalScroll" by 1, or 8 while bankMode is on,
// at the press, 600 ms later and then every 100 ms while held. On the hosts that take the
// layout commands, Shift alone sets the channel alignment (22 right, 20 left) and Alt alone
// free scrolling (22 on, 20 off) instead. The console device is not held.
class CVChScrollButton : public KIV_Button {
    QM_CLASS(CVChScrollButton, KIV_Button)
public:
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;
    static constexpr Quillmark::int32 kBankStep = 8;

    // direction 1 scrolls towards the first channel, 0 towards the last.
    CVChScrollButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 element,
        Quillmark::uint8 direction, UnitValues* unitValues, Quillmark::TrackMixer::IConsoleDevice* consoleDevice,
        StripMap* stripMap);
    // Drops its queued messages, LED dark.
    ~CVChScrollButton() override;

    // Makes the repeat timer (stopped), asks the host product and shows dim.
    void attach();
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    // 0 when it scrolled, 1 without the console device or its "horizontalScroll".
    Quillmark::int32 scrollOnce();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // "Timer", "StartMessage" and "StopMessage" run the repeat.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    Quillmark::IValue* bankValue() const;

    Quillmark::UTimer* repeatTimer() const { return m_repeatTimer.get(); }

private:
    Quillmark::uint8 m_direction;
    UnitValues* m_unitValues;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    StripMap* m_stripMap;
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    bool m_layoutCommands { false };
};

} // namespace JLU
