#pragma once

#include "extension/faderunit/buttons/extendedpane/PaneValues.h"
#include "extension/faderunit/base/WatchingButton.h"

namespace Quillmark {
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
class IMixerObject;
}
}

namespace JLU {

class StripMap;

// A slot button of the extended pane (elements 12 to 19 for slots 0 to 7; slots 8 to 15 have
// no key and no LED): selects its slot of the knob function directly (send, quick control,
// EQ band, dynamics module, insert slot); in the insert function it opens the slot's plug-in
// for editing on the knobs (function 11), pressed again it closes it; with Shift, Control
// and Alt held it places the console device's window on the monitor of its number. Lit
// while its slot is the selected one, dim while available, dark otherwise; it blinks while
// its plug-in page is announced. Values by the linked rule; the unit's records outlive it,
// the console device is not held. Main thread only.
class ExtendedPaneSlotButton : public WatchingButton {
    QM_CLASS(ExtendedPaneSlotButton, WatchingButton)
public:
    static constexpr Quillmark::uint8 kFirstElement = 12;
    static constexpr Quillmark::int32 kBlinkMs = 250;
    static constexpr Quillmark::int32 kBlinkSteps = 6;

    // ledId is the element, or kNoLed for slots 8 to 15.
    ExtendedPaneSlotButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 slot, UnitValues* unitValues, StripMap* stripMap, UnitState* unitState,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // LED dark, drops its queued messages, leaves its groups, stops watching and blinking.
    ~ExtendedPaneSlotButton() override;

    // Watches its values, asks the host whether it shows single channel-strip modules,
    // refreshes, joins the edit, monitor and slot groups and makes the blink timer.
    void initialize();
    bool isAvailable() const;
    // The plug-in of the button's insert slot in the insert and plug-in functions, or null.
    Quillmark::FUnknown* selectedPlugin() const;
    void refresh();
    // Scrolls the host's mixer to the slot of the function.
    void focusMixer(Quillmark::int32 slot);
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "EditMessage", "UpdateEPSlotMessage", "DisplayMonitor" and the blink's "Timer".
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::uint8 slot() const { return m_slot; }
    Quillmark::UTimer* blinkTimer() const { return m_blinkTimer.get(); }

private:
    Quillmark::int32 function() const;
    bool isMonitorSelection() const;
    // The value a press sets and the LED compares with; null for none.
    Quillmark::IValue* selectionValue() const;
    // The insert slot of the function's channel, or null.
    Quillmark::TrackMixer::IMixerObject* insertSlot() const;
    void showMonitorState(Quillmark::int32 monitor);
    void stopBlink();
    void startBlink();
    void triggerModule();
    void switchEditorTo(Quillmark::FUnknown* plugin);
    void unwatchEffectType();
    static void trigger(Quillmark::IValue* value);

    Quillmark::uint8 m_slot;
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    UnitState* m_unitState;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    PaneValues m_values;
    Quillmark::IPtr<Quillmark::IValue> m_effectType;
    Quillmark::OPtr<Quillmark::UTimer> m_blinkTimer;
    Quillmark::int32 m_blinkCount { 0 };
    bool m_modulesSupported { false };
    bool m_joined { false };
};

} // namespace JLU
