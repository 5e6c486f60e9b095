#include "sim/faderunit/FaderCommand.h"

#include "sim/common/CommandFile.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace sim {

namespace {

using control::HostOutput;
using control::InputKind;

constexpr std::int64_t kMaxWaitMs = 600000;
// The fader unit's cap slider has 49 pads; a swipe's finger reads this much on them.
constexpr std::size_t kSwipePads = 49;
constexpr std::int64_t kSwipeLevel = 200;

FaderCommand refusedCommand(const std::string& error)
{
    FaderCommand command;
    command.error = error;
    return command;
}

// The command's values as signed numbers, each checked against its range (inclusive);
// the text of the first fault otherwise.
struct FaderValues {
    std::vector<std::int64_t> values;
    std::string error;
};

struct FaderRange {
    const char* name;
    std::int64_t low;
    std::int64_t high;
};

std::size_t faderWordCount(const CommandLine& line)
{
    std::size_t words = 0;
    std::istringstream text(line.rest);
    for (std::string word; text >> word;)
        ++words;
    return words;
}

FaderValues faderValuesOf(const CommandLine& line, const std::vector<FaderRange>& ranges, std::size_t optional = 0)
{
    FaderValues result;
    const std::size_t words = faderWordCount(line);
    if (words != line.numbers.size())
        return { {}, line.name + ": values must be numbers" };
    if (words > ranges.size() || words + optional < ranges.size()) {
        std::string usage = line.name;
        for (const FaderRange& range : ranges)
            usage += std::string(" ") + range.name;
        return { {}, "usage: " + usage };
    }
    auto range = ranges.begin();
    for (std::uint64_t number : line.numbers) {
        const std::int64_t value = static_cast<std::int64_t>(number);
        if (value < range->low || value > range->high)
            return { {}, line.name + ": " + range->name + " " + std::to_string(value) + " is not within " + std::to_string(range->low) + " to " + std::to_string(range->high) };
        result.values.push_back(value);
        ++range;
    }
    return result;
}

FaderValues faderValues(const CommandLine& line, std::initializer_list<FaderRange> ranges)
{
    return faderValuesOf(line, std::vector<FaderRange>(ranges));
}

constexpr FaderRange kStrip { "STRIP", 0, control::kStripCount - 1 };
constexpr FaderRange kArea { "AREA", 0, 255 };
constexpr FaderRange kByte { "VALUE", 0, 255 };

FaderCommand inputCommand(InputKind kind, std::uint8_t area, std::uint8_t element, std::int64_t value)
{
    FaderCommand command;
    command.kind = FaderCommand::Kind::Input;
    control::UnitInput input;
    input.kind = kind;
    input.area = area;
    input.element = element;
    input.value = static_cast<std::int32_t>(value);
    command.inputs.push_back(input);
    return command;
}

std::uint8_t stripArea(std::int64_t strip)
{
    return static_cast<std::uint8_t>(control::kFirstStripArea + strip);
}

FaderCommand touchCommand(const CommandLine& line)
{
    FaderValues checked = faderValues(line, { kStrip });
    if (!checked.error.empty())
        return refusedCommand(checked.error);
    return inputCommand(InputKind::Touch, stripArea(checked.values[0]), 0, line.name == "touch" ? 1 : 0);
}

FaderCommand moveCommand(const CommandLine& line)
{
    FaderValues checked = faderValues(line, { kStrip, { "POSITION", 0, 1023 } });
    if (!checked.error.empty())
        return refusedCommand(checked.error);
    return inputCommand(InputKind::Fader, stripArea(checked.values[0]), 0, checked.values[1]);
}

FaderCommand elementCommand(const CommandLine& line)
{
    const bool isSwitch = line.name == "switch";
    FaderValues checked = faderValues(
        line, { kArea, { "ELEMENT", 0, 255 }, isSwitch ? kByte : FaderRange { "STEPS", -32768, 32767 } });
    if (!checked.error.empty())
        return refusedCommand(checked.error);
    return inputCommand(isSwitch ? InputKind::Switch : InputKind::Encoder, std::uint8_t(checked.values[0]),
        std::uint8_t(checked.values[1]), checked.values[2]);
}

FaderCommand capSliderCommand(const CommandLine& line)
{
    if (faderWordCount(line) != line.numbers.size())
        return refusedCommand("capslider: values must be numbers");
    if (line.numbers.empty() || line.numbers.size() > 256)
        return refusedCommand("usage: capslider TIME LEVEL... (at most 255 levels)");
    if (line.numbers[0] > 65535)
        return refusedCommand("capslider: TIME is 0 to 65535");
    FaderCommand command = inputCommand(InputKind::CapSlider, control::kCapSliderArea, 0, 0);
    control::UnitInput& input = command.inputs.front();
    input.time = static_cast<std::uint16_t>(line.numbers[0]);
    for (std::size_t index = 1; index < line.numbers.size(); ++index) {
        if (line.numbers[index] > 255)
            return refusedCommand("capslider: a LEVEL is 0 to 255");
        input.levels.push_back(static_cast<std::uint8_t>(line.numbers[index]));
    }
    return command;
}

// The slider's readings with the finger at position tenths / 10: the two pads around it
// share kSwipeLevel by the finger's distance from each, so that the pair's weighted position
// is the finger's.
std::vector<std::uint8_t> swipeLevels(std::int64_t tenths)
{
    std::vector<std::uint8_t> levels(kSwipePads, 0);
    const std::size_t pad = std::size_t(tenths / 10);
    const std::int64_t fraction = tenths % 10;
    levels[pad] = std::uint8_t(kSwipeLevel * (10 - fraction) / 10);
    if (pad + 1 < levels.size())
        levels[pad + 1] = std::uint8_t(kSwipeLevel * fraction / 10);
    return levels;
}

// "capswipe TIME FROM TO ITEMS GAP": the finger's path as slider items, then the lift.
FaderCommand capSwipeCommand(const CommandLine& line)
{
    const std::int64_t lastTenths = (kSwipePads - 1) * 10;
    FaderValues checked = faderValues(line, { { "TIME", 0, 65535 }, { "FROM", 0, lastTenths }, { "TO", 0, lastTenths }, { "ITEMS", 2, 100 }, { "GAP", 1, 1000 } });
    if (!checked.error.empty())
        return refusedCommand(checked.error);
    const std::int64_t time = checked.values[0];
    const std::int64_t from = checked.values[1];
    const std::int64_t to = checked.values[2];
    const std::int64_t items = checked.values[3];
    const std::int64_t gap = checked.values[4];
    FaderCommand command;
    command.kind = FaderCommand::Kind::Input;
    command.gap = std::chrono::milliseconds(gap);
    for (std::int64_t item = 0; item <= items; ++item) {
        control::UnitInput input;
        input.kind = InputKind::CapSlider;
        input.area = control::kCapSliderArea;
        input.time = std::uint16_t((time + item * gap) & 0xffff);
        // The last item is the lifted finger: no pad reads anything.
        input.levels = item < items ? swipeLevels(from + (to - from) * item / (items - 1))
                                    : std::vector<std::uint8_t>(kSwipePads, 0);
        command.inputs.push_back(input);
    }
    return command;
}

// "knob GESTURE STRIP ROW [DETENTS]": the gesture on the knob's element of the strip's area.
FaderCommand knobCommand(const CommandLine& line)
{
    const CommandLine gesture = CommandLine::parse(line.rest);
    const bool turn = gesture.name == "turn";
    if (!turn && gesture.name != "touch" && gesture.name != "release" && gesture.name != "push")
        return refusedCommand("usage: knob touch|release|turn|push STRIP ROW [DETENTS]");
    std::vector<FaderRange> ranges { kStrip, { "ROW", 0, 1 } };
    if (turn)
        ranges.push_back({ "DETENTS", -32768, 32767 });
    FaderValues checked = faderValuesOf(gesture, ranges);
    if (!checked.error.empty() && checked.error.rfind("usage: ", 0) == 0)
        return refusedCommand("usage: knob " + checked.error.substr(7));
    if (!checked.error.empty())
        return refusedCommand("knob " + checked.error);
    const std::uint8_t area = stripArea(checked.values[0]);
    const std::uint8_t element = checked.values[1] == 0 ? control::kUpperKnobElement : control::kLowerKnobElement;
    if (turn)
        return inputCommand(InputKind::Encoder, area, element, checked.values[2]);
    if (gesture.name != "push")
        return inputCommand(InputKind::Touch, area, element, gesture.name == "touch" ? 1 : 0);
    FaderCommand command = inputCommand(InputKind::Switch, area, element, 1);
    command.inputs.push_back(inputCommand(InputKind::Switch, area, element, 0).inputs.front());
    return command;
}

FaderCommand modifierCommand(const CommandLine& line)
{
    FaderCommand command;
    command.kind = FaderCommand::Kind::Modifier;
    if (line.rest == "off")
        return command;
    FaderValues checked = faderValues(line, { { "BYTE", 0, 255 } });
    if (!checked.error.empty())
        return refusedCommand(checked.error + " (or: modifier off)");
    command.modifier = static_cast<std::uint8_t>(checked.values[0]);
    return command;
}

FaderCommand waitCommand(const CommandLine& line)
{
    FaderValues checked = faderValues(line, { { "MS", 0, kMaxWaitMs } });
    if (!checked.error.empty())
        return refusedCommand(checked.error);
    FaderCommand command;
    command.kind = FaderCommand::Kind::Wait;
    command.duration = std::chrono::milliseconds(checked.values[0]);
    return command;
}

// "sheet NAME": a name that is safe as part of a file name.
FaderCommand sheetCommand(const CommandLine& line)
{
    const std::string name = CommandLine::parse(line.rest).name;
    const bool plain = !name.empty() && name.size() <= 32 && CommandLine::parse(line.rest).rest.empty()
        && std::all_of(name.begin(), name.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
    if (!plain)
        return refusedCommand("usage: sheet NAME (up to 32 letters, digits, - and _)");
    FaderCommand command;
    command.kind = FaderCommand::Kind::Sheet;
    command.name = name;
    return command;
}

// The LED's brightness that ends an "await led" line, "lit" or "dim", taken off the line;
// none when the line ends otherwise.
std::optional<bool> takeLedBrightness(std::string& line)
{
    const std::size_t space = line.rfind(' ');
    if (space == std::string::npos)
        return std::nullopt;
    const std::string word = line.substr(space + 1);
    if (word != "lit" && word != "dim")
        return std::nullopt;
    line.erase(space);
    return word == "dim";
}

// "await WHAT ..." as the line "WHAT ..." of the output awaited.
FaderCommand awaitCommand(const CommandLine& line)
{
    static const std::map<std::string, std::pair<HostOutput::Kind, std::vector<FaderRange>>> kAwaitForms {
        { "fader", { HostOutput::Kind::FaderPosition, { kStrip, { "POSITION", 0, 1023 } } } },
        { "led", { HostOutput::Kind::Led, { kArea, { "LED", 0, 255 }, { "R", 0, 255 }, { "G", 0, 255 }, { "B", 0, 255 } } } },
        { "ring", { HostOutput::Kind::RingLed, { kArea, { "ELEMENT", 0, 255 } } } },
        { "picture", { HostOutput::Kind::Picture, { kStrip } } },
    };
    std::string awaitedLine = line.rest;
    const std::optional<bool> dim = CommandLine::parse(awaitedLine).name == "led" ? takeLedBrightness(awaitedLine)
                                                                                  : std::nullopt;
    const CommandLine what = CommandLine::parse(awaitedLine);
    auto form = kAwaitForms.find(what.name);
    if (form == kAwaitForms.end())
        return refusedCommand("usage: await fader|led|ring|picture ...");
    const std::vector<FaderRange>& ranges = form->second.second;
    const HostOutput::Kind kind = form->second.first;
    // A fader's position and an LED's colour may be left out.
    const std::size_t optional = kind == HostOutput::Kind::FaderPosition ? 1 : kind == HostOutput::Kind::Led ? 3
                                                                                                             : 0;
    FaderValues checked = faderValuesOf(what, ranges, optional);
    if (!checked.error.empty() && checked.error.rfind("usage: ", 0) == 0)
        return refusedCommand("usage: await " + checked.error.substr(7));
    if (!checked.error.empty())
        return refusedCommand("await " + checked.error);
    if (kind == HostOutput::Kind::Led && checked.values.size() != 2 && checked.values.size() != 5)
        return refusedCommand("await led: give all of R G B or none");
    FaderCommand command;
    command.kind = FaderCommand::Kind::Await;
    FaderCommand::Awaited& awaited = command.awaited;
    awaited.kind = kind;
    const std::vector<std::int64_t>& values = checked.values;
    const bool byStrip = kind == HostOutput::Kind::FaderPosition || kind == HostOutput::Kind::Picture;
    awaited.area = byStrip ? stripArea(values[0]) : std::uint8_t(values[0]);
    if (kind == HostOutput::Kind::FaderPosition)
        awaited.element = 0;
    if (kind == HostOutput::Kind::Led || kind == HostOutput::Kind::RingLed)
        awaited.element = std::uint8_t(values[1]);
    if (kind == HostOutput::Kind::Picture)
        awaited.element = control::kPictureElement;
    if (kind == HostOutput::Kind::FaderPosition && values.size() == 2)
        awaited.position = std::uint16_t(values[1]);
    if (kind == HostOutput::Kind::Led && values.size() == 5)
        awaited.colour = std::array<std::uint8_t, 3> { std::uint8_t(values[2]), std::uint8_t(values[3]), std::uint8_t(values[4]) };
    awaited.dim = dim;
    return command;
}

} // namespace

bool FaderCommand::Awaited::matches(const HostOutput& output) const
{
    return output.kind == kind && output.area == area && (!element || output.element == *element)
        && (!position || output.position == *position) && (!colour || output.colour == *colour)
        && (!dim || output.dim == *dim);
}

FaderCommand FaderCommand::parse(const std::string& line)
{
    using Parser = FaderCommand (*)(const CommandLine&);
    static const std::map<std::string, Parser> kFaderParsers {
        { "touch", touchCommand },
        { "release", touchCommand },
        { "move", moveCommand },
        { "switch", elementCommand },
        { "encoder", elementCommand },
        { "capslider", capSliderCommand },
        { "capswipe", capSwipeCommand },
        { "knob", knobCommand },
        { "modifier", modifierCommand },
        { "await", awaitCommand },
        { "wait", waitCommand },
        { "sheet", sheetCommand },
    };
    const CommandLine command = CommandLine::parse(line);
    auto parser = kFaderParsers.find(command.name);
    if (parser == kFaderParsers.end())
        return refusedCommand("unknown command " + command.name);
    return parser->second(command);
}

} // namespace sim
