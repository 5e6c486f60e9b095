#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark::TrackMixer {
class IConsoleDevice;
}

namespace JLU {

// The page button of the master pane (element 0 of area 5): a press returns the console
// device's "mixerSetupPage" to its first page; lit while held, dim after. The console
// device is not held.
class MasterPanePageButton : public KIV_Button {
    QM_CLASS(MasterPanePageButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 0;

    MasterPanePageButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // The LED goes dark.
    ~MasterPanePageButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    // A press while the host is modal is ignored.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
};

} // namespace JLU
