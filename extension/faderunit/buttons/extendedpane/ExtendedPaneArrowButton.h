#pragma once

#include "extension/faderunit/buttons/extendedpane/PaneValues.h"
#include "extension/faderunit/base/WatchingButton.h"

namespace Quillmark {
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

class StripMap;

// An arrow of the extended pane (element 1 up, 2 down): steps the knob function's page or
// slot (in function 11 the plug-in page; in function 8 the other way round) while a step in
// its direction is possible, at the press, 600 ms later and then every 100 ms while held.
// Dim while a step is possible, dark otherwise, lit while held. Values by the linked rule;
// the unit's records outlive it. Main thread only.
class ExtendedPaneArrowButton : public WatchingButton {
    QM_CLASS(ExtendedPaneArrowButton, WatchingButton)
public:
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;

    // direction 1 steps up (element 1), 0 down (element 2).
    ExtendedPaneArrowButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 direction, UnitValues* unitValues, StripMap* stripMap, UnitState* unitState,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // LED dark, stops watching and the repeat.
    ~ExtendedPaneArrowButton() override;

    // Watches its values, makes the repeat timer (stopped) and shows the LED unless held.
    void initialize();
    bool isAvailable() const;
    // Dim when available, dark otherwise; nothing while held.
    void showAvailability();
    bool isHeld() const { return m_held; }
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "EditMessage" shows the availability; "Timer" repeats the press.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* repeatTimer() const { return m_repeatTimer.get(); }

private:
    // The limit of the step in the function, -1 when no step is possible.
    Quillmark::int32 limit(Quillmark::int32 function) const;
    bool isMonitorSelection() const;
    bool hasDirectRouting() const;

    Quillmark::uint8 m_direction;
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    UnitState* m_unitState;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    PaneValues m_values;
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    bool m_held { false };
};

} // namespace JLU
