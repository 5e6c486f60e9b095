#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/MonoPicture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// The payloads of the control items (VRCM items of type kControlItem) between a fader unit and a DAW host:
// byte 0 the class, 1 the kind, 2 the area id, 3 the element id, then the kind's values.
namespace control {

// Strip n (0 to 15) of a fader unit is area n + 10.
constexpr std::uint8_t kFirstStripArea = 10;
constexpr int kStripCount = 16;
// The cap slider is element 0 of area 9.
constexpr std::uint8_t kCapSliderArea = 9;
// A strip's display picture is element 2 of its area.
constexpr std::uint8_t kPictureElement = 2;
constexpr std::size_t kPictureBytes = MonoPicture::kBytes;

// A strip's two multi-function knobs are elements 11 (row 0) and 14 (row 1) of its area:
// their encoder, touch sensor, push switch and LED share the element id.
constexpr std::uint8_t kUpperKnobElement = 11;
constexpr std::uint8_t kLowerKnobElement = 14;
// The control-room level knob's ring is element 2 of area 3.
constexpr std::uint8_t kLevelKnobArea = 3;
constexpr std::uint8_t kLevelRingElement = 2;

// The master unit's DSP access area: its sub-page keys, elements 3, 4 and 5, set the
// channel function 1 (plug-in), 2 (dynamics) and 3 (EQ); 0 (none) has no key.
constexpr std::uint8_t kDspAccessArea = 0;
constexpr std::uint8_t kFirstSubPageElement = 3;
constexpr int kChannelFunctionCount = 3;
// The master unit's eight multi-function knobs: knob k's encoder, touch sensor and push
// switch are element 3k of area 3.
constexpr std::uint8_t kMasterKnobArea = 3;
constexpr int kMasterKnobCount = 8;
constexpr int kElementsPerMasterKnob = 3;
// The Channel page's EQ tab puts the type list of band b (1 to 4) on knob 2b - 1.
constexpr int kEqBandCount = 4;

// The strip of an area id; -1 for an area of no strip.
int stripOfArea(std::uint8_t area);
// The knob row (0 or 1) of a strip element; -1 for an element of no knob.
int knobRowOfElement(std::uint8_t element);

// What the unit reports (class 0). With a modifier the item is of the kind 6 higher, the
// modifier byte after the value.
enum class InputKind : std::uint8_t { Switch = 0,
    Encoder = 1,
    Fader = 3,
    Touch = 4,
    CapSlider = 5 };

struct UnitInput {
    InputKind kind { InputKind::Switch };
    std::uint8_t area { 0 };
    std::uint8_t element { 0 };
    // Switch and touch: one byte; encoder: signed 16-bit steps; fader: 10-bit position.
    std::int32_t value { 0 };
    std::optional<std::uint8_t> modifier;
    // Cap slider: the unit's time stamp in milliseconds and one level per sensor.
    std::uint16_t time { 0 };
    std::vector<std::uint8_t> levels;
};

// Empty for a cap slider of more than 255 sensors.
std::optional<Bytes> inputPayload(const UnitInput& input);

// What the host sends: fader positions (class 0 kind 3), multi-colour LEDs (class 1 kind 4),
// ring LEDs (class 1 kind 5), display pictures (class 2 kind 1), a master unit's display
// mode (class 3 kind 0), keypad focus (class 3 kind 2, 1 while a numeric field of the
// touch panel takes the keypad) and numeric-pad mode (class 3 kind 1: the keypad mode, then
// 1 while the panel's keypad popup is open, 2 while it is open in mode 5) and, as Other, the
// rest.
struct HostOutput {
    enum class Kind { FaderPosition,
        Led,
        RingLed,
        Picture,
        DisplayMode,
        KeypadFocus,
        NumPadMode,
        Other };
    Kind kind { Kind::Other };
    std::uint8_t itemClass { 0 };
    std::uint8_t itemKind { 0 };
    std::uint8_t area { 0 };
    std::uint8_t element { 0 };
    std::uint16_t position { 0 };
    std::array<std::uint8_t, 3> colour {};
    bool dim { false };
    // Ring LEDs: one level per LED, then the flag.
    std::vector<std::uint8_t> levels;
    std::uint8_t flag { 0 };
    // Pictures: the 516-byte 1-bit bitmap.
    Bytes picture;
    // Display mode, keypad focus and numeric-pad mode: the first value byte; the
    // numeric-pad mode's second in openFlags.
    std::uint8_t attribute { 0 };
    std::uint8_t openFlags { 0 };
};

// Empty when the payload is shorter than its kind's values, or a picture is not of 516 bytes.
std::optional<HostOutput> parseOutput(const Bytes& payload);

// What a master unit reports: its control events (class 0, with the jog wheel as kind 2),
// the LED reports that mirror its LEDs (class 1), GPIO input bytes (class 2 kind 3), and
// its display and numeric-pad modes (class 3). Numbers are big-endian.
struct MasterReport {
    enum class Kind { Switch,
        Encoder,
        JogWheel,
        Touch,
        MonoLed,
        MultiLed,
        RingLed,
        Gpio,
        DisplayMode,
        NumPadMode };
    Kind kind { Kind::Switch };
    std::uint8_t area { 0 };
    std::uint8_t element { 0 };
    // Switch and touch: one byte; encoder: signed 16-bit steps; jog wheel: 10-bit position;
    // LED: its value; modes: the mode.
    std::int32_t value { 0 };
    // Control events only: with one the kind is 6 higher and the modifier follows the value.
    std::optional<std::uint8_t> modifier;
    // Multi-colour LED: three values; ring: one level per LED; GPIO: the input bytes.
    std::vector<std::uint8_t> bytes;
    // Numeric-pad mode: its flag.
    std::uint8_t flag { 0 };
};

// Empty for a ring of more than 255 LEDs.
std::optional<Bytes> masterPayload(const MasterReport& report);

// The switch report of the DSP sub-page key that sets channel function (1 to 3), pressed or
// let go; empty for any other function.
std::optional<MasterReport> channelFunctionKey(int function, bool pressed);
// The report of multi-function knob (0 to 7) of kind (Encoder, Touch or Switch, its push)
// with value; empty for any other knob or kind.
std::optional<MasterReport> masterKnobReport(int knob, MasterReport::Kind kind, std::int32_t value);
// The knob of the EQ type list of band (1 to 4); -1 for any other band.
int eqTypeKnob(int band);

} // namespace control

} // namespace sim
