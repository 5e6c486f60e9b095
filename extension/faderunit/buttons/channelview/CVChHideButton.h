#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

// The hide button of the channel-view area (element 16): held for 300 ms, the console
// device hides the selected channels ("HideSelected"); a shorter press does nothing. The
// console device is not held.
class CVChHideButton : public KIV_Button {
    QM_CLASS(CVChHideButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 16;
    static constexpr Quillmark::int32 kHoldMs = 300;

    CVChHideButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // LED dark.
    ~CVChHideButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The hold timer's "Timer" hides once.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* holdTimer() const { return m_holdTimer.get(); }

private:
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
};

} // namespace JLU
