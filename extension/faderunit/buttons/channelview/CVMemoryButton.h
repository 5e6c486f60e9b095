#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

class StripMap;
class UnitValues;

// A memory button of the channel-view area (elements 0 to 3): a tap recalls the console
// device's channel view of its memory, a hold of 500 ms stores it (and blinks the LED four
// times); with Shift alone the memories 4 to 7. The console device is not held.
class CVMemoryButton : public KIV_Button {
    QM_CLASS(CVMemoryButton, KIV_Button)
public:
    static constexpr Quillmark::int32 kHoldMs = 500;
    static constexpr Quillmark::int32 kBlinkMs = 250;
    static constexpr Quillmark::uint8 kBlinkSteps = 8;

    CVMemoryButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 memoryIndex,
        UnitValues* unitValues, Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap);
    // LED dark.
    ~CVMemoryButton() override;

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The hold timer's "Timer": the store after 500 ms, then the blink.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* holdTimer() const { return m_holdTimer.get(); }

private:
    // The memory of a press: 4 higher with Shift alone.
    Quillmark::int32 memory() const;

    Quillmark::uint8 m_memoryIndex;
    UnitValues* m_unitValues;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    StripMap* m_stripMap;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
    bool m_stored { false };
    Quillmark::uint8 m_blinkCount { 0 };
};

} // namespace JLU
