#include "sim/common/Connection.h"
#include "sim/common/UnitWire.h"
#include "sim/masterunit/SimMasterUnit.h"
#include "sim/tests/FakeUnitHost.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace sim;

namespace {

// A master unit joins the monitor session on port roles 3, 1 and 2, the remote-control
// session on 3 and 1; its control items go on port role 1 of the remote-control session.
constexpr int kMonitorJoins = 3;
constexpr int kRemoteJoins = 2;
constexpr std::uint8_t kControlRole = 1;
constexpr std::uint8_t kFramebufferRole = 3;

class SimMasterUnitTest : public ::testing::Test {
protected:
    SimMasterUnitTest()
        : m_tracePath("/tmp/sim-masterunit-" + std::to_string(::getpid()) + ".txt")
    {
    }

    ~SimMasterUnitTest() override { std::remove(m_tracePath.c_str()); }

    SimMasterUnit& joinedUnit()
    {
        SimMasterUnit::Settings settings;
        settings.awaitTimeout = std::chrono::milliseconds(2000);
        trace.emplace(m_tracePath);
        unit.emplace(settings, *trace);
        EXPECT_TRUE(unit->join("::1", remote.port(), monitor.port()));
        remote.awaitJoins();
        monitor.awaitJoins();
        return *unit;
    }

    std::string traceText() const
    {
        std::ostringstream text;
        text << std::ifstream(m_tracePath).rdbuf();
        return text.str();
    }

    FakeUnitHost remote { kRemoteJoins };
    FakeUnitHost monitor { kMonitorJoins };
    std::optional<Recorder> trace;
    std::optional<SimMasterUnit> unit;

private:
    std::string m_tracePath;
};

} // namespace

// The channel function goes to the host as a press and a release of its DSP sub-page key
// (area 0, elements 3 to 5 for plug-in, dynamics and EQ); function 0 has no key and nothing
// is sent. The jog wheel's positions go as its reports of area 13, one after the other. The EQ tab's type list of band b is on knob 2b - 1 (element 3 x knob of area 3):
// a turn is its encoder, a push its switch pressed and let go.
TEST_F(SimMasterUnitTest, ChannelFunctionKeysAndEqTypeKnobs)
{
    SimMasterUnit& master = joinedUnit();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases {
        { "channel-function 3", { "0000000501", "0000000500" } },
        { "channel-function 2", { "0000000401", "0000000400" } },
        { "channel-function 1", { "0000000301", "0000000300" } },
        { "eq-type-push 3", { "0000030f01", "0000030f00" } },
        { "eq-type-turn 1 -2", { "00010303fffe" } },
        { "eq-type-turn 4 1", { "000103150001" } },
    };
    for (const auto& [line, items] : cases) {
        EXPECT_TRUE(master.runCommand(line)) << line;
        for (const std::string& item : items)
            EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), item) << line;
    }
    EXPECT_EQ(master.failures(), 0);

    EXPECT_TRUE(master.runCommand("jog 1 1020 5"));
    EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), "00020d0003fc");
    EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), "00020d000005");
    for (const char* refused : { "channel-function 0", "channel-function 4", "eq-type-push 0", "eq-type-turn 5 1", "jog 1 1024" })
        EXPECT_FALSE(master.runCommand(refused)) << refused;
    EXPECT_EQ(master.failures(), 5);
    // Nothing of the refused lines reached the host: the next item is the switch after them.
    EXPECT_TRUE(master.runCommand("switch 12 2 1"));
    EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), "00000c0201");
    EXPECT_NE(traceText().find("no key sets channel function 0"), std::string::npos);
}

// The host's attribute events, as its encoder lays them out, are traced and can be awaited:
// the keypad focus a numeric field of the touch panel takes (1) and gives up (0), and the
// display mode of the page shown, on either session. A value that never came times out. The
// keypad popup's numeric-pad report is traced.
TEST_F(SimMasterUnitTest, TracesAndAwaitsKeypadFocusAndDisplayMode)
{
    SimMasterUnit& master = joinedUnit();
    remote.send(kControlRole, { 3, 2, 0, 0, 1 });
    monitor.send(kControlRole, { 3, 0, 0, 0, 2 });
    remote.send(kControlRole, { 3, 2, 0, 0 });
    remote.send(kControlRole, { 3, 2, 0, 0, 0 });
    remote.send(kControlRole, { 3, 1, 0, 0, 0, 1 });
    EXPECT_TRUE(master.runCommand("await keypad-focus 1"));
    EXPECT_TRUE(master.runCommand("await display-mode 2"));
    EXPECT_TRUE(master.runCommand("await keypad-focus 0"));
    EXPECT_EQ(master.failures(), 0);
    EXPECT_FALSE(master.runCommand("await display-mode 3"));
    EXPECT_EQ(master.failures(), 1);

    const std::string text = traceText();
    const std::size_t focus = text.find("host  keypad focus 1 on port 1");
    EXPECT_NE(focus, std::string::npos) << text;
    EXPECT_NE(text.find("host  display mode 2 on port 1"), std::string::npos) << text;
    EXPECT_NE(text.find("host  keypad focus 0 on port 1", focus), std::string::npos) << text;
    EXPECT_NE(text.find("timed out awaiting display-mode 3"), std::string::npos) << text;
    EXPECT_NE(text.find("host  numeric pad mode 0 open 1 on port 1"), std::string::npos) << text;
}

// A keypad key typed while an RFB client holds the relay goes into the tunnel as two RFB key
// events, pressed and let go, each a framebuffer item of its own on port role 3 of the
// monitor session; the client's own bytes go the same way. Without a client, or for a key
// the keypad does not have, nothing is sent.
TEST_F(SimMasterUnitTest, KeypadKeysGoIntoTheTunnelAsKeyEvents)
{
    SimMasterUnit& master = joinedUnit();
    EXPECT_FALSE(master.runCommand("key 5")) << "no client on the relay";
    const std::optional<std::uint16_t> relay = master.openRelay(0);
    ASSERT_TRUE(relay);
    const std::optional<int> client = Connection::connectTo("::ffff:127.0.0.1", *relay);
    ASSERT_TRUE(client);
    const std::uint8_t request[] = { 3, 0, 0, 0, 0, 0, 0, 1, 0, 1 };
    ASSERT_EQ(::write(*client, request, sizeof request), ssize_t(sizeof request));
    EXPECT_EQ(hex(monitor.nextControlItem(kFramebufferRole)), "020001000300000000000001"
                                                              "0001");

    EXPECT_TRUE(master.runCommand("key 5 Return"));
    for (const char* item : { "0200010004010000"
                              "00000035",
             "0200010004000000"
             "00000035",
             "0200010004010000"
             "0000ff0d",
             "0200010004000000"
             "0000ff0d" })
        EXPECT_EQ(hex(monitor.nextControlItem(kFramebufferRole)), item);
    EXPECT_EQ(master.failures(), 1);
    EXPECT_FALSE(master.runCommand("key Tab"));
    EXPECT_EQ(master.failures(), 2);
    EXPECT_TRUE(master.runCommand("key Insert"));
    EXPECT_EQ(hex(monitor.nextControlItem(kFramebufferRole)), "0200010004010000"
                                                              "0000ff63")
        << "nothing of the refused key went";
    ::close(*client);

    const std::string text = traceText();
    EXPECT_NE(text.find("no RFB session on the relay for key 5"), std::string::npos) << text;
    EXPECT_NE(text.find("unit  key Return (keysym 0xff0d) pressed and let go on port 3"), std::string::npos) << text;
    EXPECT_NE(text.find("no keypad key Tab"), std::string::npos) << text;
}

// The LED capture keeps the last LED item of each element by link and area: "leds AREA"
// traces one line per link that has LEDs of the area, a later item of an element replacing
// the earlier one, an area without LEDs giving none.
TEST_F(SimMasterUnitTest, CapturesTheLastLedOfEachElementPerLinkAndArea)
{
    SimMasterUnit& master = joinedUnit();
    remote.send(kControlRole, { 1, 4, 6, 9, 255, 0, 0, 0 });
    remote.send(kControlRole, { 1, 4, 6, 3, 255, 0, 0, 1 });
    remote.send(kControlRole, { 1, 4, 6, 9, 0, 0, 0, 0 });
    monitor.send(kControlRole, { 1, 4, 6, 1, 0, 255, 0, 0 });
    remote.send(kControlRole, { 1, 4, 5, 2, 1, 2, 3, 0 });
    ASSERT_TRUE(master.runCommand("await led 5 2"));
    ASSERT_TRUE(master.runCommand("await led 6 1"));
    EXPECT_TRUE(master.runCommand("leds 6"));
    EXPECT_TRUE(master.runCommand("leds 7"));
    const std::string text = traceText();
    EXPECT_NE(text.find("leds remote area 6: 3=255,0,0,dim 9=0,0,0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("leds monitor area 6: 1=0,255,0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("area 7:"), std::string::npos) << text;
}
