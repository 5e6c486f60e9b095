#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostWheelValues.h"

#include <array>
#include <map>

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
} // namespace Quillmark

class IUnitCommunication;

namespace JMU {

class MFC_Values;

// The master unit's eight multi-function knobs as the touch-panel pages see them: each
// knob's values (MFC_Values), to which the pages bind host values, and the LEDs that the
// pages light in the knob area (3) and the numeric-keys area (12). Remembered LEDs are sent
// again by resendLEDs when the unit's hardware state is refreshed. Made once by the master
// unit; main thread only.
class MultiFunctionDisplayManager : public Quillmark::FObject {
    QM_CLASS(MultiFunctionDisplayManager, FObject)
public:
    static constexpr Quillmark::int32 kKnobCount = 8;
    static constexpr Quillmark::int32 kPaletteSize = 47;
    // The palette entry of an index beyond the palette.
    static constexpr Quillmark::uint8 kFallbackPaletteIndex = 16;
    static constexpr Quillmark::int32 kStatusColourCount = 6;
    // The selection values' range.
    static constexpr Quillmark::int32 kSelectionMaximum = 6;
    // The drag mode's range and the modes the graph pages read: 1 gain only, 2 Q only,
    // 4 frequency only; every other mode drags gain and frequency together.
    static constexpr Quillmark::int32 kDragModeMaximum = 7;
    enum DragMode : Quillmark::int32 { kDragGain = 1,
        kDragQ = 2,
        kDragFrequency = 4 };

    // LED modes.
    enum Mode : Quillmark::uint8 { kOff = 0,
        kDim = 1,
        kOn = 2 };

    struct LEDInfo {
        Quillmark::uint8 colorIndex;
        Quillmark::uint8 mode;
        // The session the LED is sent on: 0 remote control, 1 monitor.
        Quillmark::uint8 session;
    };

    // The LEDs go to the unit with unitNumber (its device id) through communication, which
    // outlives the manager; modifiers (the keys held, 0 to 7) is shared with the knobs.
    MultiFunctionDisplayManager(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication,
        Quillmark::int32 unitNumber, Quillmark::IValue* modifiers);
    ~MultiFunctionDisplayManager() override;
    MultiFunctionDisplayManager(const MultiFunctionDisplayManager&) = delete;
    MultiFunctionDisplayManager& operator=(const MultiFunctionDisplayManager&) = delete;

    // The touch value of the knob (0 to 7), or null.
    Quillmark::IValue* getKnobValue(Quillmark::int32 knobIndex) const;
    void setKnobTarget(Quillmark::int32 knobIndex, char key, Quillmark::IValue* target, Quillmark::uint32 styleFlags);
    // A knob colour LED, always in area 3 (the area given is not used).
    void setKnobColorLED(Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::uint8 paletteIndex,
        Quillmark::uint8 mode, Quillmark::uint8 session, bool remember);
    // Another LED of area 3 or 12 in a status colour; other areas remember nothing.
    void setLED(Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::uint8 colourIndex, Quillmark::uint8 mode,
        Quillmark::uint8 session, bool remember);
    // A remembered LED (knob colour LED, or one of area 3 or 12) turns off in memory only, so
    // that resendLEDs sends it off; nothing when the LED is not remembered.
    void rememberKnobColorLEDOff(Quillmark::uint8 ledId, Quillmark::uint8 session);
    void rememberLEDOff(Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::uint8 session);
    // The remembered state of a LED, or null.
    const LEDInfo* rememberedKnobColorLED(Quillmark::uint8 ledId) const;
    const LEDInfo* rememberedLED(Quillmark::uint8 areaId, Quillmark::uint8 ledId) const;
    void resendLEDs();

    struct Colour {
        Quillmark::uint8 red;
        Quillmark::uint8 green;
        Quillmark::uint8 blue;
    };
    // The palette's colour of index; the fallback entry for an index beyond the palette.
    static Colour paletteColour(Quillmark::uint8 index);

    // The knob (0 to 7).
    MFC_Values& knob(Quillmark::int32 knobIndex) const;
    Quillmark::IValue* modifiers() const { return m_modifiers; }
    // The communication core the LEDs go through, or null.
    IUnitCommunication* communication() const { return m_communication; }
    // The unit's channel-function value (0 none, 1 plug-in, 2 dynamics, 3 EQ), shared with
    // the device; null until the device hands it over.
    void setChannelFunction(Quillmark::IValue* value) { m_channelFunction = value; }
    Quillmark::IValue* channelFunction() const { return m_channelFunction.get(); }
    // The state of the unit's hardware user keys (bit n lit for key Un, n 1 to 12), shared
    // with the device; null until the device hands it over.
    void setUserKeyState(Quillmark::IValue* value) { m_userKeyState = value; }
    Quillmark::IValue* userKeyState() const { return m_userKeyState.get(); }
    // The host's jog-wheel object, whose values by name say what the wheel edits and take
    // its target typed in; null until the device hands it over.
    void setNavigation(Quillmark::IHostWheelValues* navigation) { m_navigation = navigation; }
    Quillmark::IHostWheelValues* navigation() const { return m_navigation.get(); }
    // The selections of the keypad's mode and of its key.
    static constexpr Quillmark::int32 kKeypadModeSelection = 0;
    static constexpr Quillmark::int32 kKeypadKeySelection = 1;
    // The pages' two selections (0 or 1), 0 to 6.
    Quillmark::IValue* selection(Quillmark::int32 which) const;
    // The drag mode of the pages' graphs, 0 to 7, starting at 0; null without the host's
    // value factory.
    Quillmark::IValue* dragMode() const { return m_dragMode.get(); }

private:
    using LEDTable = std::map<Quillmark::uint8, LEDInfo>;

    void sendKnobColorLED(Quillmark::uint8 ledId, const LEDInfo& led);
    void sendStatusLED(Quillmark::uint8 areaId, Quillmark::uint8 ledId, const LEDInfo& led);
    LEDTable* statusTable(Quillmark::uint8 areaId);
    const LEDTable* statusTable(Quillmark::uint8 areaId) const;

    IUnitCommunication* m_communication;
    Quillmark::int32 m_unitNumber;
    Quillmark::IValue* m_modifiers;
    Quillmark::IPtr<Quillmark::IValue> m_channelFunction;
    Quillmark::IPtr<Quillmark::IValue> m_userKeyState;
    Quillmark::IPtr<Quillmark::IHostWheelValues> m_navigation;
    std::array<Quillmark::IPtr<Quillmark::IValue>, 2> m_selections;
    Quillmark::IPtr<Quillmark::IValue> m_dragMode;
    std::array<Quillmark::OPtr<MFC_Values>, kKnobCount> m_knobs;
    LEDTable m_knobColorLEDs;
    LEDTable m_knobAreaLEDs;
    LEDTable m_numericKeyLEDs;
};

} // namespace JMU
