/*
 * Translates between control structs and the bytes of control items, each starting with a
 * four-byte head of class, kind, area and element. inputPayload and masterPayload build payloads
 * from reports, while parseOutput reads the head of a host's payload and lets parseKnown fill in
 * the fields that belong to its class and kind. The remaining functions map strips, knobs,
 * function keys and EQ bands to area and element ids or back. Nothing here keeps state, so calls
 * are independent of each other.
 */
#include "sim/common/ControlItems.h"

namespace sim::control {

namespace {

// One more than the highest plain control kind, 5, so plain kinds (0 to 5) and kinds with a
// modifier (6 to 11) never overlap.
constexpr std::uint8_t kModifierKinds = 6;
constexpr std::uint8_t kPositionClass = 0;
constexpr std::uint8_t kLedClass = 1;
constexpr std::uint8_t kDataClass = 2;
// Kind numbers have a meaning only together with their class: kind 1 is a picture in class 2 but
// the numeric-pad mode in class 3. Every test therefore compares both.
constexpr std::uint8_t kFaderKind = 3;
constexpr std::uint8_t kLedKind = 4;
constexpr std::uint8_t kRingLedKind = 5;
constexpr std::uint8_t kPictureKind = 1;
constexpr std::uint8_t kAttributeClass = 3;
constexpr std::uint8_t kDisplayModeKind = 0;
constexpr std::uint8_t kKeypadFocusKind = 2;
constexpr std::uint8_t kNumPadModeKind = 1;
constexpr std::size_t kHeadBytes = 4;

// Appends the values behind a head that the caller has already written. The narrowing casts keep
// the low bits, so an encoder's -1 goes out as FF FF.
void putValue(Bytes& bytes, const UnitInput& input)
{
    switch (input.kind) {
    case InputKind::Switch:
    case InputKind::Touch: bytes.push_back(static_cast<std::uint8_t>(input.value)); return;
    case InputKind::Encoder:
    case InputKind::Fader: put16(bytes, static_cast<std::uint16_t>(input.value)); return;
    case InputKind::CapSlider:
        // The count goes first and has one byte, which is why inputPayload turns away more than
        // 255 levels before it gets here.
        bytes.push_back(static_cast<std::uint8_t>(input.levels.size()));
        put16(bytes, input.time);
        bytes.insert(bytes.end(), input.levels.begin(), input.levels.end());
        return;
    }
}

// Expects the head fields of output to be set already and reads the values from payload behind
// them. Each branch checks the length before it touches a value byte; a class and kind without a
// branch keeps Kind::Other and is still a result, not a failure. Except for pictures, extra bytes
// after the values are ignored.
std::optional<HostOutput> parseKnown(HostOutput output, const Bytes& payload)
{
    const std::size_t size = payload.size();
    if (output.itemClass == kPositionClass && output.itemKind == kFaderKind) {
        if (size < kHeadBytes + 2)
            return std::nullopt;
        output.kind = HostOutput::Kind::FaderPosition;
        output.position = get16(payload, kHeadBytes);
        return output;
    }
    if (output.itemClass == kLedClass && output.itemKind == kLedKind) {
        // Three colour bytes and the dim byte make 8 bytes the least; any nonzero dim byte counts
        // as dimmed.
        if (size < kHeadBytes + 4)
            return std::nullopt;
        output.kind = HostOutput::Kind::Led;
        output.colour = { payload[4], payload[5], payload[6] };
        output.dim = payload[7] != 0;
        return output;
    }
    if (output.itemClass == kLedClass && output.itemKind == kRingLedKind) {
        // A payload that ends with the head has no count byte to read; the 0 used instead lets the
        // length check below reject it.
        const std::size_t count = size > kHeadBytes ? payload[kHeadBytes] : 0;
        // The 2 stands for the count byte and the flag. With 3 levels at least 9 bytes are needed:
        // the count at 4, the levels at 5 to 7 and the flag at 8.
        if (size < kHeadBytes + 2 + count)
            return std::nullopt;
        output.kind = HostOutput::Kind::RingLed;
        output.levels.assign(payload.begin() + kHeadBytes + 1, payload.begin() + std::ptrdiff_t(kHeadBytes + 1 + count));
        output.flag = payload[kHeadBytes + 1 + count];
        return output;
    }
    // Both kinds carry a single value byte, so they share a branch and differ just in the kind
    // reported.
    if (output.itemClass == kAttributeClass
        && (output.itemKind == kDisplayModeKind || output.itemKind == kKeypadFocusKind)) {
        if (size < kHeadBytes + 1)
            return std::nullopt;
        output.kind = output.itemKind == kDisplayModeKind ? HostOutput::Kind::DisplayMode : HostOutput::Kind::KeypadFocus;
        output.attribute = payload[kHeadBytes];
        return output;
    }
    if (output.itemClass == kAttributeClass && output.itemKind == kNumPadModeKind) {
        if (size < kHeadBytes + 2)
            return std::nullopt;
        output.kind = HostOutput::Kind::NumPadMode;
        output.attribute = payload[kHeadBytes];
        output.openFlags = payload[kHeadBytes + 1];
        return output;
    }
    if (output.itemClass == kDataClass && output.itemKind == kPictureKind) {
        // An exact length, unlike the other kinds: the copy below takes everything after the head,
        // so a longer payload would make a picture of the wrong size.
        if (size != kHeadBytes + kPictureBytes)
            return std::nullopt;
        output.kind = HostOutput::Kind::Picture;
        output.picture.assign(payload.begin() + kHeadBytes, payload.end());
        return output;
    }
    return output;
}

} // namespace

int stripOfArea(std::uint8_t area)
{
    // Area 10 gives strip 0 and area 25 strip 15; areas 9 and 26 give -1.
    return area >= kFirstStripArea && area < kFirstStripArea + kStripCount ? area - kFirstStripArea : -1;
}

int knobRowOfElement(std::uint8_t element)
{
    return element == kUpperKnobElement ? 0 : element == kLowerKnobElement ? 1
                                                                           : -1;
}

std::optional<Bytes> inputPayload(const UnitInput& input)
{
    // Tested for every kind of input, although just the cap slider writes its levels.
    if (input.levels.size() > 255)
        return std::nullopt;
    const std::uint8_t kind = static_cast<std::uint8_t>(input.kind);
    // A touch, kind 4, goes out as kind 10 when it has a modifier, even if the modifier's value is
    // 0: its presence decides, not its value.
    Bytes bytes { 0, static_cast<std::uint8_t>(input.modifier ? kind + kModifierKinds : kind), input.area,
        input.element };
    putValue(bytes, input);
    if (input.modifier)
        bytes.push_back(*input.modifier);
    return bytes;
}

std::optional<HostOutput> parseOutput(const Bytes& payload)
{
    if (payload.size() < kHeadBytes)
        return std::nullopt;
    HostOutput output;
    output.itemClass = payload[0];
    output.itemKind = payload[1];
    output.area = payload[2];
    output.element = payload[3];
    // The payload goes along because output holds just the head so far.
    return parseKnown(std::move(output), payload);
}

std::optional<Bytes> masterPayload(const MasterReport& report)
{
    using Kind = MasterReport::Kind;
    constexpr std::uint8_t kGpioKind = 3;
    constexpr std::uint8_t kJogWheelKind = 2;
    auto head = [&](std::uint8_t itemClass, std::uint8_t kind) {
        return Bytes { itemClass, kind, report.area, report.element };
    };
    // Builds a control event: word chooses a two-byte value over a single byte, and a modifier
    // raises the kind and follows the value. A jog wheel at 0x0102 with modifier 1 becomes class
    // 0, kind 8, area, element, 01 02 01.
    auto control = [&](std::uint8_t kind, bool word) {
        Bytes bytes = head(kPositionClass, report.modifier ? std::uint8_t(kind + kModifierKinds) : kind);
        if (word)
            put16(bytes, static_cast<std::uint16_t>(report.value));
        else
            bytes.push_back(static_cast<std::uint8_t>(report.value));
        if (report.modifier)
            bytes.push_back(*report.modifier);
        return bytes;
    };
    Bytes bytes;
    switch (report.kind) {
    case Kind::Switch: return control(static_cast<std::uint8_t>(InputKind::Switch), false);
    case Kind::Encoder: return control(static_cast<std::uint8_t>(InputKind::Encoder), true);
    case Kind::JogWheel: return control(kJogWheelKind, true);
    case Kind::Touch: return control(static_cast<std::uint8_t>(InputKind::Touch), false);
    case Kind::MonoLed:
        bytes = head(kLedClass, 0);
        bytes.push_back(static_cast<std::uint8_t>(report.value));
        return bytes;
    case Kind::MultiLed:
        bytes = head(kLedClass, 1);
        // No count precedes these bytes, nor those of Gpio below, so their number shows only in
        // the payload's length.
        bytes.insert(bytes.end(), report.bytes.begin(), report.bytes.end());
        return bytes;
    case Kind::RingLed:
        // The ring's count has to fit in the single byte written before the levels.
        if (report.bytes.size() > 255)
            return std::nullopt;
        bytes = head(kLedClass, 2);
        bytes.push_back(static_cast<std::uint8_t>(report.bytes.size()));
        bytes.insert(bytes.end(), report.bytes.begin(), report.bytes.end());
        return bytes;
    case Kind::Gpio:
        bytes = head(kDataClass, kGpioKind);
        bytes.insert(bytes.end(), report.bytes.begin(), report.bytes.end());
        return bytes;
    case Kind::DisplayMode:
        bytes = head(kAttributeClass, 0);
        bytes.push_back(static_cast<std::uint8_t>(report.value));
        return bytes;
    case Kind::NumPadMode:
        bytes = head(kAttributeClass, 1);
        bytes.push_back(static_cast<std::uint8_t>(report.value));
        bytes.push_back(report.flag);
        return bytes;
    }
    // Reached only when kind holds a value outside the enumerators, as each of those returns
    // above.
    return std::nullopt;
}

std::optional<MasterReport> channelFunctionKey(int function, bool pressed)
{
    if (function < 1 || function > kChannelFunctionCount)
        return std::nullopt;
    MasterReport report;
    report.kind = MasterReport::Kind::Switch;
    report.area = kDspAccessArea;
    // Function 1 is element 3 and function 3 is element 5; the range check above keeps other
    // elements out.
    report.element = static_cast<std::uint8_t>(kFirstSubPageElement + function - 1);
    report.value = pressed ? 1 : 0;
    return report;
}

std::optional<MasterReport> masterKnobReport(int knob, MasterReport::Kind kind, std::int32_t value)
{
    using Kind = MasterReport::Kind;
    // The other kinds are refused because a knob's element carries just its encoder, touch sensor
    // and push switch.
    if (knob < 0 || knob >= kMasterKnobCount || (kind != Kind::Encoder && kind != Kind::Touch && kind != Kind::Switch))
        return std::nullopt;
    MasterReport report;
    report.kind = kind;
    report.area = kMasterKnobArea;
    // Knob 0 is element 0, knob 1 element 3 and knob 7 element 21.
    report.element = static_cast<std::uint8_t>(kElementsPerMasterKnob * knob);
    report.value = value;
    return report;
}

int eqTypeKnob(int band)
{
    // Bands 1, 2, 3 and 4 give knobs 1, 3, 5 and 7, counted from 0 as masterKnobReport takes them.
    return band >= 1 && band <= kEqBandCount ? 2 * band - 1 : -1;
}

} // namespace sim::control
