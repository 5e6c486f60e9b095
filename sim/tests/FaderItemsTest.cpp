#include "sim/common/ControlItems.h"
#include "sim/faderunit/FaderCommand.h"
#include "sim/faderunit/SimFaderUnit.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace sim;
using control::HostOutput;

namespace {

std::string payloadOf(const std::string& line, std::optional<std::uint8_t> modifier = std::nullopt)
{
    FaderCommand command = FaderCommand::parse(line);
    EXPECT_EQ(command.kind, FaderCommand::Kind::Input) << line << ": " << command.error;
    std::string payloads;
    for (control::UnitInput& input : command.inputs) {
        input.modifier = modifier;
        std::optional<Bytes> payload = control::inputPayload(input);
        payloads += (payloads.empty() ? "" : " ") + (payload ? hex(*payload) : "none");
    }
    return payloads;
}

} // namespace

// The items a unit sends, laid out as the fader unit's decoder reads them: class 0, kind,
// area, element, the value, and with a modifier the kind 6 higher and the modifier after the
// value (for the cap slider after its levels).
TEST(FaderItems, CommandsBecomeTheUnitsItems)
{
    const std::vector<std::tuple<std::string, std::optional<std::uint8_t>, std::string>> cases {
        { "touch 0", std::nullopt, "00040a0001" },
        { "release 15", std::nullopt, "0004190000" },
        { "move 0 0x0330", std::nullopt, "00030a000330" },
        { "move 3 1023", std::nullopt, "00030d0003ff" },
        { "switch 8 0 1", std::nullopt, "0000080001" },
        { "encoder 10 11 -2", std::nullopt, "00010a0bfffe" },
        { "capslider 0x1234 0 200 100", std::nullopt, "00050900031234"
                                                      "00c864" },
        { "switch 8 0 1", 3, "000608000103" },
        { "encoder 10 11 5", 1, "00070a0b000501" },
        { "move 1 816", 2, "00090b00033002" },
        { "touch 1", 4, "000a0b000104" },
        { "capslider 7 9", 5, "000b090001000709"
                              "05" },
        { "knob touch 0 0", std::nullopt, "00040a0b01" },
        { "knob release 15 1", std::nullopt, "0004190e00" },
        { "knob turn 3 0 3", std::nullopt, "00010d0b0003" },
        { "knob turn 0 1 -3", std::nullopt, "00010a0efffd" },
        { "knob push 2 1", std::nullopt, "00000c0e01 00000c0e00" },
        { "knob push 2 0", 2, "00060c0b0102 00060c0b0002" },
    };
    for (const auto& [line, modifier, expected] : cases)
        EXPECT_EQ(payloadOf(line, modifier), expected) << line;
}

TEST(FaderItems, CommandLinesWithFaultsAreRefusedSayingWhy)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "jump 3", "unknown command jump" },
        { "touch", "usage: touch STRIP" },
        { "touch 16", "STRIP 16 is not within 0 to 15" },
        { "touch -1", "STRIP -1 is not within 0 to 15" },
        { "touch one", "values must be numbers" },
        { "move 0 1024", "POSITION 1024 is not within 0 to 1023" },
        { "move 0 5 6", "usage: move STRIP POSITION" },
        { "switch 8 0 256", "VALUE 256 is not within 0 to 255" },
        { "encoder 10 11 40000", "STEPS 40000 is not within -32768 to 32767" },
        { "capslider", "usage: capslider TIME LEVEL..." },
        { "capslider 70000 1", "TIME is 0 to 65535" },
        { "capslider 1 300", "a LEVEL is 0 to 255" },
        { "capswipe 0 0 481 2 10", "TO 481 is not within 0 to 480" },
        { "capswipe 0 0 10 1 10", "ITEMS 1 is not within 2 to 100" },
        { "capswipe 0 0 10 2", "usage: capswipe TIME FROM TO ITEMS GAP" },
        { "sheet", "usage: sheet NAME" },
        { "sheet ../before", "usage: sheet NAME" },
        { "sheet before after", "usage: sheet NAME" },
        { "modifier on", "values must be numbers" },
        { "wait", "usage: wait MS" },
        { "knob spin 0 0", "usage: knob touch|release|turn|push" },
        { "knob touch 0", "usage: knob touch STRIP ROW" },
        { "knob turn 0 0", "usage: knob turn STRIP ROW DETENTS" },
        { "knob touch 0 2", "knob touch: ROW 2 is not within 0 to 1" },
        { "knob push 16 0", "STRIP 16 is not within 0 to 15" },
        { "knob turn 0 0 40000", "DETENTS 40000 is not within -32768 to 32767" },
        { "await", "usage: await fader|led|ring|picture" },
        { "await fader", "usage: await fader STRIP POSITION" },
        { "await led 10 1 255", "give all of R G B or none" },
        { "await picture 16", "await picture: STRIP 16 is not within 0 to 15" },
    };
    for (const auto& [line, error] : cases) {
        const FaderCommand command = FaderCommand::parse(line);
        EXPECT_EQ(command.kind, FaderCommand::Kind::Invalid) << line;
        EXPECT_NE(command.error.find(error), std::string::npos) << line << ": " << command.error;
    }
}

// A swipe is the finger's path as slider items GAP apart in time, each with the finger's
// position between its two lit pads (first pad + second reading / both), then the lift;
// the time stamps wrap at 16 bits.
TEST(FaderItems, ASwipeDrawsTheFingerAlongTheSlider)
{
    const FaderCommand swipe = FaderCommand::parse("capswipe 65530 105 480 4 10");
    ASSERT_EQ(swipe.kind, FaderCommand::Kind::Input) << swipe.error;
    EXPECT_EQ(swipe.gap, std::chrono::milliseconds(10));
    ASSERT_EQ(swipe.inputs.size(), 5u);
    const std::vector<double> path { 10.5, 23.0, 35.5, 48.0 };
    const std::vector<std::uint16_t> times { 65530, 4, 14, 24, 34 };
    for (std::size_t index = 0; index < swipe.inputs.size(); ++index) {
        const control::UnitInput& input = swipe.inputs[index];
        EXPECT_EQ(input.kind, control::InputKind::CapSlider);
        EXPECT_EQ(input.area, control::kCapSliderArea);
        EXPECT_EQ(input.time, times[index]) << index;
        ASSERT_EQ(input.levels.size(), 49u);
        std::vector<std::size_t> lit;
        for (std::size_t pad = 0; pad < input.levels.size(); ++pad) {
            if (input.levels[pad])
                lit.push_back(pad);
        }
        if (index == path.size()) {
            EXPECT_TRUE(lit.empty()) << "the lifted finger";
            continue;
        }
        ASSERT_FALSE(lit.empty()) << index;
        const std::size_t first = lit.front() == 48 ? 47 : lit.front();
        const double a = input.levels[first];
        const double b = input.levels[first + 1];
        EXPECT_LE(lit.size(), 2u) << index;
        EXPECT_DOUBLE_EQ(double(first) + b / (a + b), path[index]) << index;
    }
}

TEST(FaderItems, ASheetIsNamed)
{
    const FaderCommand sheet = FaderCommand::parse("sheet before_swipe-1");
    EXPECT_EQ(sheet.kind, FaderCommand::Kind::Sheet) << sheet.error;
    EXPECT_EQ(sheet.name, "before_swipe-1");
}

TEST(FaderItems, AwaitsMatchTheirOutputOnly)
{
    HostOutput position;
    position.kind = HostOutput::Kind::FaderPosition;
    position.area = 10;
    position.position = 816;
    HostOutput led;
    led.kind = HostOutput::Kind::Led;
    led.area = 10;
    led.element = 1;
    led.colour = { 255, 0, 0 };
    EXPECT_TRUE(FaderCommand::parse("await fader 0").awaited.matches(position));
    EXPECT_TRUE(FaderCommand::parse("await fader 0 816").awaited.matches(position));
    EXPECT_FALSE(FaderCommand::parse("await fader 0 561").awaited.matches(position));
    EXPECT_FALSE(FaderCommand::parse("await fader 1").awaited.matches(position));
    EXPECT_FALSE(FaderCommand::parse("await led 10 0").awaited.matches(position));
    EXPECT_TRUE(FaderCommand::parse("await led 10 1").awaited.matches(led));
    EXPECT_TRUE(FaderCommand::parse("await led 10 1 255 0 0").awaited.matches(led));
    EXPECT_FALSE(FaderCommand::parse("await led 10 1 0 255 0").awaited.matches(led));
    EXPECT_FALSE(FaderCommand::parse("await led 10 2").awaited.matches(led));
    EXPECT_TRUE(FaderCommand::parse("await led 10 1 255 0 0 lit").awaited.matches(led));
    EXPECT_FALSE(FaderCommand::parse("await led 10 1 dim").awaited.matches(led));
    led.dim = true;
    EXPECT_TRUE(FaderCommand::parse("await led 10 1 255 0 0 dim").awaited.matches(led));
    EXPECT_FALSE(FaderCommand::parse("await led 10 1 255 0 0 lit").awaited.matches(led));
    EXPECT_TRUE(FaderCommand::parse("await led 10 1").awaited.matches(led));
    for (const char* partColour : { "await led 10 1 255", "await led 10 1 255 0", "await led 10 1 255 0 lit" })
        EXPECT_EQ(FaderCommand::parse(partColour).kind, FaderCommand::Kind::Invalid) << partColour;
}

// The host's items as its encoders lay them out, and the trace's reading of them.
TEST(FaderItems, HostItemsAreDecodedAndDescribed)
{
    const std::vector<std::pair<Bytes, std::string>> cases {
        { { 0, 3, 10, 0, 0x03, 0x30 }, "fader strip 0 -> 816" },
        { { 0, 3, 5, 1, 0x02, 0x31 }, "fader area 5 element 1 -> 561" },
        { { 1, 4, 25, 1, 255, 128, 0, 0 }, "led area 25 (strip 15) led 1 -> 255 128 0" },
        { { 1, 4, 3, 7, 0, 0, 255, 1 }, "led area 3 led 7 -> 0 0 255 dim" },
        { { 1, 5, 12, 11, 3, 10, 20, 30, 1 }, "ring area 12 (strip 2) element 11 -> 10 20 30 flag 1" },
        { { 3, 0, 10, 0, 9 }, "item class 3 kind 0 area 10 (strip 0) element 0" },
    };
    for (const auto& [payload, text] : cases) {
        std::optional<HostOutput> output = control::parseOutput(payload);
        ASSERT_TRUE(output) << text;
        EXPECT_EQ(SimFaderUnit::describe(*output), text);
    }
    Bytes picture { 2, 1, 11, 2 };
    picture.resize(4 + control::kPictureBytes, 0);
    std::optional<HostOutput> output = control::parseOutput(picture);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->kind, HostOutput::Kind::Picture);
    EXPECT_EQ(output->picture.size(), control::kPictureBytes);
    EXPECT_EQ(SimFaderUnit::describe(*output), "picture strip 1 element 2");

    // A master unit's display mode, keypad focus and numeric-pad mode, as the extension's
    // attribute events lay them out (area and element 0, one value byte; the numeric-pad
    // mode's second byte the popup's open flags).
    const std::vector<std::tuple<Bytes, HostOutput::Kind, int>> attributes {
        { { 3, 0, 0, 0, 2 }, HostOutput::Kind::DisplayMode, 2 },
        { { 3, 2, 0, 0, 1 }, HostOutput::Kind::KeypadFocus, 1 },
        { { 3, 2, 0, 0, 0 }, HostOutput::Kind::KeypadFocus, 0 },
        { { 3, 1, 0, 0, 4, 1 }, HostOutput::Kind::NumPadMode, 4 },
    };
    for (const auto& [payload, kind, value] : attributes) {
        output = control::parseOutput(payload);
        ASSERT_TRUE(output) << hex(payload);
        EXPECT_EQ(output->kind, kind) << hex(payload);
        EXPECT_EQ(output->attribute, value) << hex(payload);
    }
    EXPECT_EQ(output->openFlags, 1);

    // Each kind too short for its values, and a picture of another size.
    for (const Bytes& payload : { Bytes { 0, 3, 10 }, Bytes { 0, 3, 10, 0, 3 }, Bytes { 1, 4, 10, 1, 255, 0, 0 },
             Bytes { 1, 5, 10, 11, 3, 1, 2, 3 }, Bytes { 2, 1, 10, 2, 0, 0 }, Bytes { 3, 2, 0, 0 }, Bytes { 3, 1, 0, 0, 4 } })
        EXPECT_FALSE(control::parseOutput(payload)) << hex(payload);
}
