#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

// The link button of the channel-view area (element 15): gangs the selected channels
// ("gangChannels" 1) while some of them are not grouped yet, ungangs them (0) when all are.
// It follows the host's selection every 100 ms: dark with fewer than two selected channels
// or a hidden one, dim while some are not grouped, lit when all are; the poll sends the LED
// only when that changes, refresh sends it in any case. The console device is not held.
class CVLinkButton : public KIV_Button {
    QM_CLASS(CVLinkButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 15;
    static constexpr Quillmark::int32 kPollMs = 100;

    CVLinkButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // Stops the poll, LED dark.
    ~CVLinkButton() override;

    // Takes the device's "gangChannels" (kept when it has none) and starts the poll.
    void setHostDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // The device, and its "gangChannels" when it has one.
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Sends the LED of the selection as it is now.
    void refresh();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The poll's "Timer" sends the LED when the selection changed it.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* pollTimer() const { return m_pollTimer.get(); }

private:
    // The LED state the host's selection gives.
    Quillmark::int32 selectionState() const;

    Quillmark::IPtr<Quillmark::IValue> m_gangValue;
    Quillmark::OPtr<Quillmark::UTimer> m_pollTimer;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice { nullptr };
};

} // namespace JLU
