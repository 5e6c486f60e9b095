#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

// An arrow of the master pane (elements 3 to 6 of area 5): passes its press and release to
// the console device as remote button events of its id, and while held repeats the press
// after 600 ms and then every 100 ms. It has no LED. The console device is not held.
class MasterPaneArrowButton : public KIV_Button {
    QM_CLASS(MasterPaneArrowButton, KIV_Button)
public:
    static constexpr Quillmark::int32 kRepeatTag = 0;
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;

    MasterPaneArrowButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 element,
        Quillmark::int16 buttonId, Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    ~MasterPaneArrowButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    // A press (not while the host is modal) sends press and starts the repeat; a release
    // sends release (not while modal) and stops it.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Only the repeat timer's "Timer": sends the press again (stops while modal); 0 for any
    // other message.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::int16 buttonId() const { return m_buttonId; }
    Quillmark::UTimer* repeatTimer() const { return m_repeatTimer.get(); }

private:
    Quillmark::int16 m_buttonId;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    Quillmark::uint8 m_pressed { 0 };
};

} // namespace JLU
