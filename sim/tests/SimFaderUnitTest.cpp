#include "sim/common/UnitWire.h"
#include "sim/faderunit/SimFaderUnit.h"
#include "sim/tests/FakeUnitHost.h"

#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WatchedChild.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>

using namespace sim;

namespace {

constexpr std::uint64_t kFaderKey = 0x0011223344550030ull;
// A fader unit joins port roles 1 and 2.
constexpr int kFaderJoins = 2;

Bytes faderPicturePayload(std::uint8_t area, int litRows)
{
    Bytes payload { 2, 1, area, 2, 40, 0, 0, 0, 96, 0, 0, 0, 39, 0, 0, 0, 1, 0, 1, 0 };
    payload.resize(4 + 516, 0);
    // The rows are stored bottom first: the top rows are the last ones.
    for (int row = 0; row < litRows; ++row) {
        for (std::size_t column = 0; column < 12; ++column)
            payload[4 + 48 + std::size_t(38 - row) * 12 + column] = 0xFF;
    }
    return payload;
}

class SimFaderUnitTest : public ::testing::Test {
protected:
    SimFaderUnit::Settings settings()
    {
        SimFaderUnit::Settings settings;
        settings.awaitTimeout = std::chrono::milliseconds(3000);
        return settings;
    }

    FakeUnitHost host { kFaderJoins };
    Recorder trace { "/dev/stderr" };
};

} // namespace

// The unit joins both ports with its key, sends the items of its touch, move and release
// lines on the control connection, and sees the host's outputs on either connection.
TEST_F(SimFaderUnitTest, PlaysItsLinesAndAwaitsTheHostsAnswers)
{
    SimFaderUnit unit(settings(), trace);
    ASSERT_TRUE(unit.join("::1", host.port()));
    host.awaitJoins();
    EXPECT_EQ(host.joinedKeys, (std::map<std::uint8_t, std::uint64_t> { { 1, kFaderKey }, { 2, kFaderKey } }));

    EXPECT_TRUE(unit.runCommand("touch 0"));
    EXPECT_EQ(hex(host.nextControlItem(1)), "00040a0001");
    EXPECT_TRUE(unit.runCommand("move 0 0x0330"));
    EXPECT_EQ(hex(host.nextControlItem(1)), "00030a000330");
    EXPECT_TRUE(unit.runCommand("modifier 1"));
    EXPECT_TRUE(unit.runCommand("release 0"));
    EXPECT_EQ(hex(host.nextControlItem(1)), "000a0a000001");

    host.send(1, { 0, 3, 10, 0, 0x02, 0x31 });
    host.send(1, { 0, 3, 10, 0, 0x03, 0x30 });
    host.send(1, { 1, 4, 10, 1, 255, 0, 0, 0 });
    host.send(2, faderPicturePayload(10, 3));
    EXPECT_TRUE(unit.runCommand("await fader 0 816")) << "an earlier position is passed over";
    EXPECT_TRUE(unit.runCommand("await led 10 1 255 0 0"));
    EXPECT_TRUE(unit.runCommand("await picture 0"));
    EXPECT_EQ(unit.failures(), 0);
    std::vector<std::optional<MonoPicture>> pictures = unit.pictures();
    ASSERT_TRUE(pictures[0]);
    EXPECT_EQ(pictures[0]->litIn(0, 0, 96, 3), 3 * 96);
    EXPECT_EQ(pictures[0]->litCount(), 3 * 96);
    EXPECT_FALSE(pictures[1]);
}

// The picture a strip gets while its fader is touched is kept beside its latest one: the
// parameter view that a touch shows outlives the channel view that follows the release.
TEST_F(SimFaderUnitTest, KeepsThePictureOfATouchedStripApart)
{
    SimFaderUnit unit(settings(), trace);
    ASSERT_TRUE(unit.join("::1", host.port()));
    host.awaitJoins();
    EXPECT_TRUE(unit.runCommand("touch 0"));
    host.send(2, faderPicturePayload(10, 5));
    EXPECT_TRUE(unit.runCommand("await picture 0"));
    EXPECT_TRUE(unit.runCommand("release 0"));
    host.send(2, faderPicturePayload(10, 2));
    host.send(2, faderPicturePayload(11, 1));
    EXPECT_TRUE(unit.runCommand("await picture 0"));
    EXPECT_TRUE(unit.runCommand("await picture 1"));

    const std::vector<std::optional<MonoPicture>> latest = unit.pictures();
    const std::vector<std::optional<MonoPicture>> touched = unit.touchedPictures();
    ASSERT_TRUE(latest[0] && touched[0]);
    EXPECT_EQ(latest[0]->litCount(), 2 * 96);
    EXPECT_EQ(touched[0]->litCount(), 5 * 96);
    EXPECT_TRUE(latest[1]);
    EXPECT_FALSE(touched[1]) << "strip 1 was never touched";
}

// The knob gestures reach the host in order on the strip's knob elements, a knob's touch
// leaves the fader untouched, and the unit keeps each knob's latest LED colour and the level
// ring's latest levels, other LEDs and rings apart.
TEST_F(SimFaderUnitTest, PlaysKnobGesturesAndKeepsTheKnobsLights)
{
    SimFaderUnit unit(settings(), trace);
    ASSERT_TRUE(unit.join("::1", host.port()));
    host.awaitJoins();
    EXPECT_TRUE(unit.runCommand("knob touch 0 1"));
    EXPECT_TRUE(unit.runCommand("knob turn 0 1 3"));
    EXPECT_TRUE(unit.runCommand("knob push 0 1"));
    EXPECT_TRUE(unit.runCommand("knob release 0 1"));
    for (const char* item : { "00040a0e01", "00010a0e0003", "00000a0e01", "00000a0e00", "00040a0e00" })
        EXPECT_EQ(hex(host.nextControlItem(1)), item);

    host.send(1, { 1, 4, 10, 11, 255, 0, 0, 0 });
    host.send(1, { 1, 4, 10, 11, 0, 255, 0, 0 });
    host.send(1, { 1, 4, 25, 14, 9, 8, 7, 0 });
    host.send(1, { 1, 4, 11, 1, 255, 255, 255, 0 });
    const Bytes ringLevels { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    Bytes ring { 1, 5, 3, 2, 15 };
    ring.insert(ring.end(), ringLevels.begin(), ringLevels.end());
    ring.push_back(0);
    host.send(1, ring);
    host.send(2, faderPicturePayload(10, 4));
    EXPECT_TRUE(unit.runCommand("await led 11 1"));
    EXPECT_TRUE(unit.runCommand("await ring 3 2"));
    EXPECT_TRUE(unit.runCommand("await picture 0"));

    const std::vector<std::array<SimFaderUnit::KnobColour, 2>> colours = unit.knobColours();
    EXPECT_EQ(colours[0][0], (std::array<std::uint8_t, 3> { 0, 255, 0 })) << "the latest colour";
    EXPECT_FALSE(colours[0][1]);
    EXPECT_EQ(colours[15][1], (std::array<std::uint8_t, 3> { 9, 8, 7 }));
    EXPECT_FALSE(colours[1][0] || colours[1][1]) << "element 1 is no knob";
    EXPECT_EQ(unit.levelRing(), std::optional<std::vector<std::uint8_t>>(ringLevels));
    EXPECT_FALSE(unit.touchedPictures()[0]) << "the fader was never touched";
    EXPECT_EQ(unit.failures(), 0);
}

// An output is seen by one await only; what never comes, a refused line and a picture that
// is no display bitmap count as failures.
TEST_F(SimFaderUnitTest, CountsWhatFails)
{
    SimFaderUnit::Settings shortWait = settings();
    shortWait.awaitTimeout = std::chrono::milliseconds(300);
    SimFaderUnit unit(shortWait, trace);
    ASSERT_TRUE(unit.join("::1", host.port()));
    host.awaitJoins();
    host.send(1, { 0, 3, 11, 0, 0x03, 0x30 });
    EXPECT_TRUE(unit.runCommand("await fader 1"));
    EXPECT_FALSE(unit.runCommand("await fader 1"));
    Bytes noBitmap = faderPicturePayload(12, 1);
    noBitmap[4 + 4] = 95;
    host.send(2, noBitmap);
    EXPECT_FALSE(unit.runCommand("await picture 2"));
    EXPECT_FALSE(unit.pictures()[2]);
    EXPECT_FALSE(unit.runCommand("move 0 2000"));
    EXPECT_EQ(unit.failures(), 3);
}

// The trace's times count from the origin given, so that another program's times line up.
TEST_F(SimFaderUnitTest, TraceTimesCountFromTheOriginGiven)
{
    const TestSupport::TemporaryFolder folder("qm-sim-origin");
    const std::string path = folder.at("sim-faderunit-origin.txt");
    {
        Recorder originTrace(path);
        SimFaderUnit::Settings early = settings();
        early.traceOrigin = std::chrono::steady_clock::now() - std::chrono::seconds(100);
        SimFaderUnit unit(early, originTrace);
        ASSERT_TRUE(unit.join("::1", host.port()));
    }
    std::ifstream lines(path);
    double seconds = 0;
    ASSERT_TRUE(lines >> seconds);
    EXPECT_GE(seconds, 100.0);
    EXPECT_LT(seconds, 130.0);
}

// The program plays the lines of its standard input once joined and ends when they end: 0
// when every line ran and every await was seen.
TEST(SimFaderUnitProgram, EndsWithTheVerdictOfItsLines)
{
    const std::vector<std::tuple<std::string, bool, int>> cases {
        { "touch 0\nawait fader 0 816\n", true, 0 },
        { "touch 0\nawait fader 0 561\n", true, 1 },
        { "touch 0\nbounce\n", false, 1 },
    };
    for (const auto& [lines, answers, status] : cases) {
        FakeUnitHost host { kFaderJoins };
        // A program that ends early sets the host's waits free: the case fails at once.
        TestSupport::WatchedChild program({ SIM_FADERUNIT, "--daw", "::1", "--daw-port", std::to_string(host.port()),
                                              "--commands", "/dev/stdin", "--timeout", "500", "--record", "/dev/stderr" },
            TestSupport::WatchedChild::kBoundMs, [&] { host.abandon(); });
        ASSERT_TRUE(program.write(lines)) << program.report();
        host.awaitJoins();
        ASSERT_EQ(host.joinedKeys.size(), std::size_t(kFaderJoins)) << program.report();
        EXPECT_EQ(hex(host.nextControlItem(1)), "00040a0001") << program.report();
        if (answers)
            host.send(1, { 0, 3, 10, 0, 0x03, 0x30 });
        EXPECT_EQ(program.wait(), status) << lines << program.report();
    }
}
