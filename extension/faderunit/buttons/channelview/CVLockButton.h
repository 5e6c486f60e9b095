#pragma once

#include "extension/device/controls/KIV_Button.h"

#include <optional>

namespace Quillmark::TrackMixer {
class IConsoleDevice;
}

namespace JLU {

// A lock button of the channel-view area (element 14 "lock-right", 13 "lock-left"): while
// held, the console device's lock value of its side is 1, so the console locks the selected
// channels to that zone; each press has every unit's lock buttons refresh
// ("UpdateLockMessage"). Dark without a selected channel or with a hidden one, lit when a
// selected channel lies in its zone, dim otherwise. The console device is not held.
class CVLockButton : public KIV_Button {
    QM_CLASS(CVLockButton, KIV_Button)
public:
    enum Side : Quillmark::uint8 {
        kRight = 0,
        kLeft = 1,
    };

    CVLockButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Side side,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // LED dark; drops its queued messages and leaves the lock group.
    ~CVLockButton() override;

    // Joins the lock group of the fader units.
    void joinLockGroup();
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    // Sends the LED of the selection as it is now.
    void refresh();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // "UpdateLockMessage" sends the LED when the selection changed it.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    // The LED state the host's selection gives; none without the host's mixer.
    std::optional<Quillmark::int32> selectionState() const;

    Side m_side;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    bool m_joined { false };
};

} // namespace JLU
