#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/string/String.h"

namespace Quillmark::TrackMixer {
class IConsoleDevice;
class IMixerObject;
}

namespace JLU {

class StripMap;
class UnitValues;

// The show-all button of the channel-view area (element 19): shows every channel, keeping a
// record of those that were hidden; pressed again before the console moved (the area's
// refresh), it hides them again and brings back the agent that was current. The unit's
// records outlive it; the console device is not held. Main thread only.
class CVShowAllButton : public KIV_Button {
    QM_CLASS(CVShowAllButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 19;

    CVShowAllButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap);
    // Drops its queued messages, LED dark.
    ~CVShowAllButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Whether any channel is hidden; with record, the hidden record is taken anew.
    bool hasHiddenChannels(bool record);
    // Hides the recorded channels again, keeping the selection.
    void restoreHidden();
    // Forgets the press and the current agent.
    void refresh();
    // Dim while channels are hidden, lit otherwise.
    void showLed();

    bool isActive() const { return m_active; }

private:
    UnitValues* m_unitValues;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    StripMap* m_stripMap;
    bool m_active { false };
    Quillmark::String m_savedAgent;
};

} // namespace JLU
