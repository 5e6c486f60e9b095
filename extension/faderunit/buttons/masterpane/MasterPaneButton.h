#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark::TrackMixer {
class IConsoleDevice;
}

namespace JLU {

// A pane button of the master pane (elements 1 and 2 of area 5): passes its press and
// release to the console device as remote button events of its id, even while the host is
// modal; lit while held, dim after. The console device is not held.
class MasterPaneButton : public KIV_Button {
    QM_CLASS(MasterPaneButton, KIV_Button)
public:
    MasterPaneButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 element,
        Quillmark::int16 buttonId, Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // The LED goes dark.
    ~MasterPaneButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

    Quillmark::int16 buttonId() const { return m_buttonId; }

private:
    Quillmark::int16 m_buttonId;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
};

} // namespace JLU
