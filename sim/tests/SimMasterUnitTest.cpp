#include "sim/common/Connection.h"
#include "sim/common/UnitWire.h"
#include "sim/masterunit/SimMasterUnit.h"
#include "sim/tests/PictureBytes.h"
#include "sim/tests/FakeUnitHost.h"
#include "sim/tests/ViewerPicture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/socket.h>
#include <sys/time.h>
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

    // Whether the trace shows every one of the texts within bound, looked at as it grows.
    bool traceShows(const std::vector<std::string>& texts, std::chrono::steady_clock::duration bound) const
    {
        constexpr std::chrono::milliseconds kLook { 20 };
        const auto shown = [&] {
            const std::string trace = traceText();
            return std::all_of(texts.begin(), texts.end(), [&trace](const std::string& text) { return trace.find(text) != std::string::npos; });
        };
        for (const auto deadline = std::chrono::steady_clock::now() + bound; !shown();) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(kLook);
        }
        return true;
    }

    FakeUnitHost remote { kRemoteJoins };
    FakeUnitHost monitor { kMonitorJoins };
    std::optional<Recorder> trace;
    std::optional<SimMasterUnit> unit;

private:
    std::string m_tracePath;
};

} // namespace

// A link that the host ends says why in the trace, by its session and port role: the host
// closed the connection, or sent a frame that cannot be read; so does the relay's RFB session
// through the tunnel, here with bytes of no RFB server. The unit's own end of its links and of
// its relay says nothing.
TEST_F(SimMasterUnitTest, TracesWhyTheHostEndedALink)
{
    joinedUnit();
    // Framebuffer data (class 2, kind 0, area 1) that is no server's version.
    monitor.send(kFramebufferRole, { 2, 0, 1, 0, 'N', 'o', ' ', 'v', 'e', 'r', 's', 'i', 'o', 'n', '!', '\n' });
    remote.close(kFramebufferRole);
    // A frame's head whose total length is shorter than the head itself.
    monitor.sendBytes(kControlRole, { 'V', 'R', 'C', 'P', 0, 0, 0, 4 });
    EXPECT_TRUE(traceShows({ "sim   link ended: port role 3 of the remote-control session: the peer closed the connection",
                               "sim   link ended: port role 1 of the monitor session: a frame of 4 bytes, which is no "
                               "frame of 8 to 1048576 bytes",
                               "relay link ended: the tunnel's RFB session: the tunnel's server sent no RFB version" },
        std::chrono::seconds(5)))
        << traceText();
    unit.reset();
    const std::string text = traceText();
    size_t ends = 0;
    for (size_t at = text.find("link ended"); at != std::string::npos; at = text.find("link ended", at + 1))
        ++ends;
    EXPECT_EQ(ends, 3u) << "the unit's own end of its other links is no end to report:\n"
                        << text;
}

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

// A knob turned or touched while modifier keys are held carries the unit's modifier byte
// after its value, in the kind six higher; a byte beyond 8 bits is refused.
TEST_F(SimMasterUnitTest, KnobEventsCarryTheModifierKeysHeld)
{
    SimMasterUnit& master = joinedUnit();
    EXPECT_TRUE(master.runCommand("encoder 3 3 1 4"));
    EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), "00070303000104");
    EXPECT_TRUE(master.runCommand("touch 3 7 1 2"));
    EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), "000a03070102");
    EXPECT_FALSE(master.runCommand("encoder 3 3 1 256"));
    EXPECT_NE(traceText().find("encoder area 3 element 3 1 modifier 4"), std::string::npos);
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

namespace {

constexpr std::uint8_t kFramebufferHead[] = { 2, 0, 1, 0 };
constexpr std::uint16_t kPanelWidth = 4;
constexpr std::uint16_t kPanelHeight = 2;

// The tunnel's side of the host's framebuffer server: its bytes go to the unit as
// framebuffer items on port role 3, what the unit's relay answers comes back the same way.
void serverSends(FakeUnitHost& monitor, const Bytes& bytes)
{
    Bytes payload(std::begin(kFramebufferHead), std::end(kFramebufferHead));
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    monitor.send(kFramebufferRole, payload);
}

std::string relaySent(FakeUnitHost& monitor)
{
    const Bytes item = monitor.nextControlItem(kFramebufferRole);
    return item.size() < 4 ? "" : hex(Bytes(item.begin() + 4, item.end()));
}

Bytes readBytes(int socket, std::size_t count)
{
    Bytes bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t received = ::recv(socket, bytes.data() + got, count - got, 0);
        if (received <= 0)
            return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(got));
        got += std::size_t(received);
    }
    return bytes;
}

void writeBytes(int socket, const Bytes& bytes)
{
    ASSERT_EQ(::write(socket, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

Bytes text(const std::string& characters)
{
    return Bytes(characters.begin(), characters.end());
}

constexpr const char* kPanelName = "test";
constexpr std::chrono::milliseconds kAskingPeriod { 20 };

// The server's side of the tunnel's RFB session with the relay, up to the relay's request for
// the next change: a panel of width x height named kPanelName, its first whole picture the
// first pixel red and the others blue.
void openSession(FakeUnitHost& monitor, std::uint16_t width, std::uint16_t height)
{
    serverSends(monitor, text("RFB 003.008\n"));
    EXPECT_EQ(relaySent(monitor), hex(text("RFB 003.008\n")));
    serverSends(monitor, { 1, 1 });
    EXPECT_EQ(relaySent(monitor), "01");
    serverSends(monitor, { 0, 0, 0, 0 });
    EXPECT_EQ(relaySent(monitor), "01") << "a shared session";
    const Bytes size { std::uint8_t(width >> 8), std::uint8_t(width), std::uint8_t(height >> 8), std::uint8_t(height) };
    Bytes init = size;
    init.insert(init.end(), { 32, 24, 0, 1, 0, 255, 0, 255, 0, 255, 16, 8, 0, 0, 0, 0, 0, 0, 0, 4 });
    const Bytes name = text(kPanelName);
    init.insert(init.end(), name.begin(), name.end());
    serverSends(monitor, init);
    EXPECT_EQ(relaySent(monitor), "0000000020180001"
                                  "00ff00ff00ff1008"
                                  "00000000");
    EXPECT_EQ(relaySent(monitor), "0200000100000000") << "the raw encoding alone";
    EXPECT_EQ(relaySent(monitor), "030000000000" + hex(size)) << "the whole panel";
    // One rectangle of the whole panel, its first pixel red, the others blue.
    Bytes update { 0, 0, 0, 1, 0, 0, 0, 0 };
    update.insert(update.end(), size.begin(), size.end());
    update.insert(update.end(), { 0, 0, 0, 0, 0, 0, 255, 0 });
    for (int pixel = 1; pixel < width * height; ++pixel)
        update.insert(update.end(), { 255, 0, 0, 0 });
    serverSends(monitor, update);
    EXPECT_EQ(relaySent(monitor), "030100000000" + hex(size)) << "the next change";
}

// A viewer on the relay through the RFB 3.8 handshake; its ServerInit message.
Bytes viewerHandshake(int socket)
{
    EXPECT_EQ(readBytes(socket, 12), text("RFB 003.008\n"));
    writeBytes(socket, text("RFB 003.008\n"));
    EXPECT_EQ(hex(readBytes(socket, 2)), "0101");
    writeBytes(socket, { 1 });
    EXPECT_EQ(hex(readBytes(socket, 4)), "00000000");
    writeBytes(socket, { 1 });
    return readBytes(socket, 2 + 2 + 16 + 4 + 4);
}

std::optional<int> viewer(std::uint16_t port)
{
    std::optional<int> socket = Connection::connectTo("::ffff:127.0.0.1", port);
    if (socket) {
        const timeval patience { 5, 0 };
        ::setsockopt(*socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    return socket;
}

// The reason that a viewer connecting to the relay is given in its handshake; empty when it
// is not refused.
std::string refusalOf(std::uint16_t port)
{
    const std::optional<int> socket = viewer(port);
    if (!socket)
        return "";
    std::string reason;
    if (readBytes(*socket, 12) == text("RFB 003.008\n")) {
        writeBytes(*socket, text("RFB 003.008\n"));
        const Bytes failure = readBytes(*socket, 5);
        if (failure.size() == 5 && failure[0] == 0) {
            const Bytes bytes = readBytes(*socket, failure[4]);
            reason.assign(bytes.begin(), bytes.end());
        }
    }
    ::close(*socket);
    return reason;
}

// A well-mixed 32-bit number of the three.
std::uint32_t mixed(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t value = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    value ^= value >> 15;
    value *= 0x2C1B3C6Du;
    value ^= value >> 12;
    return value;
}

// The test panel's colour (red, green and blue in bits 16 to 23, 8 to 15 and 0 to 7) at x, y:
// each 64 x 64 square of the panel is of one kind, so that the encoders meet each of
// theirs: one colour, two in blocks, then 4, 12, 100 and 4096 colours in runs across,
// and noise; seed shifts the kinds and the colours.
std::uint32_t testColour(int x, int y, int seed)
{
    struct Kind {
        std::uint32_t colours;
        int run;
    };
    constexpr Kind kKinds[] = { { 1, 1 }, { 2, 3 }, { 4, 4 }, { 12, 2 }, { 100, 6 }, { 4096, 5 }, { 0, 1 } };
    constexpr int kSquare = 64;
    const Kind& kind = kKinds[std::size_t(x / kSquare + y / kSquare * 4 + seed) % std::size(kKinds)];
    const std::uint32_t entry = kind.colours == 0 ? mixed(std::uint32_t(x), std::uint32_t(y), std::uint32_t(seed))
                                                  : std::uint32_t(x / kind.run * 7 + y / kind.run * 3) % kind.colours;
    return mixed(entry, kind.colours, std::uint32_t(seed)) & 0xFFFFFF;
}

struct PanelArea {
    std::uint16_t x;
    std::uint16_t y;
    std::uint16_t width;
    std::uint16_t height;
};

// The framebuffer server's update of the area in the test's colours of seed, through the
// tunnel to a relay with a panel of panelSize; the relay asks for the next change.
void paintPanel(FakeUnitHost& monitor, const Bytes& panelSize, const PanelArea& area, int seed)
{
    Bytes update { 0, 0, 0, 1 };
    for (const std::uint16_t field : { area.x, area.y, area.width, area.height })
        put16(update, field);
    put32(update, 0);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint32_t colour = testColour(x, y, seed);
            update.insert(update.end(), { std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16), 0 });
        }
    }
    serverSends(monitor, update);
    EXPECT_EQ(relaySent(monitor), "030100000000" + hex(panelSize)) << "the next change";
}

// A relay of master's opened, then its panel of panelSize (width, height) opened and painted
// whole through the tunnel: the relay's port, or nothing when it does not open.
std::optional<std::uint16_t> paintedRelay(SimMasterUnit& master, FakeUnitHost& monitor, const Bytes& panelSize)
{
    const std::optional<std::uint16_t> relay = master.openRelay(0);
    if (!relay)
        return std::nullopt;
    const auto width = std::uint16_t(panelSize[0] << 8 | panelSize[1]);
    const auto height = std::uint16_t(panelSize[2] << 8 | panelSize[3]);
    openSession(monitor, width, height);
    paintPanel(monitor, panelSize, { 0, 0, width, height }, 0);
    return relay;
}

// Where a picture of the given width differs from the one it should be: empty when nowhere.
std::string difference(const std::vector<std::uint32_t>& picture, const std::vector<std::uint32_t>& wanted, int width)
{
    if (picture.size() != wanted.size())
        return "the pictures' sizes differ";
    const auto [mine, theirs] = std::mismatch(picture.begin(), picture.end(), wanted.begin());
    if (mine == picture.end())
        return "";
    const auto at = std::size_t(mine - picture.begin());
    return "pixel " + std::to_string(at % std::size_t(width)) + "," + std::to_string(at / std::size_t(width)) + " is "
        + std::to_string(*mine) + ", not " + std::to_string(*theirs);
}

} // namespace

// The relay is the tunnel's one RFB client: it answers the server's handshake, asks for raw
// 32-bit pixels and a whole picture, and for the next change after each. Its viewers are
// served from its copy in the pixel format each asks for; their pointer events and the
// keypad's keys go into the tunnel whole, a viewer that leaves with a button held has it let
// go where it pointed, and a viewer over the limit is told why. A key typed before the
// tunnel's session is open, or one the keypad does not have, is not sent.
TEST_F(SimMasterUnitTest, RelayIsTheTunnelsClientAndServesItsViewers)
{
    SimMasterUnit& master = joinedUnit();
    EXPECT_FALSE(master.runCommand("key 5")) << "no RFB session in the tunnel yet";
    const std::optional<std::uint16_t> relay = master.openRelay(0);
    ASSERT_TRUE(relay);

    openSession(monitor, kPanelWidth, kPanelHeight);
    const Bytes name = text(kPanelName);

    const std::optional<int> first = viewer(*relay);
    ASSERT_TRUE(first);
    EXPECT_EQ(hex(viewerHandshake(*first)), "00040002"
                                            "2018000100ff00ff00ff100800000000"
                                            "00000004"
            + hex(name));
    // 16 bits a pixel, big-endian, five bits of red at the top.
    writeBytes(*first, { 0, 0, 0, 0, 16, 16, 1, 1, 0, 31, 0, 63, 0, 31, 11, 5, 0, 0, 0, 0 });
    writeBytes(*first, { 3, 0, 0, 0, 0, 0, 0, kPanelWidth, 0, kPanelHeight });
    EXPECT_EQ(hex(readBytes(*first, 16)), "00000001000000000004000200000000");
    EXPECT_EQ(hex(readBytes(*first, 4)), "f800001f") << "red, then blue";
    readBytes(*first, 2 * (kPanelWidth * kPanelHeight - 2));

    writeBytes(*first, { 5, 1, 0, 2, 0, 1 });
    EXPECT_EQ(relaySent(monitor), "050100020001");
    EXPECT_TRUE(master.runCommand("key 5 Return"));
    for (const char* event : { "0401000000000035", "0400000000000035", "040100000000ff0d", "040000000000ff0d" })
        EXPECT_EQ(relaySent(monitor), event);
    EXPECT_FALSE(master.runCommand("key Tab"));
    ::close(*first);
    EXPECT_EQ(relaySent(monitor), "050000020001") << "the held button let go where it pointed";
    EXPECT_TRUE(master.runCommand("await relay-closed"));

    std::vector<int> held;
    for (int count = 0; count < PanelRelay::kMaxViewers; ++count) {
        const std::optional<int> another = viewer(*relay);
        ASSERT_TRUE(another);
        EXPECT_EQ(viewerHandshake(*another).size(), 24u + name.size());
        held.push_back(*another);
    }
    EXPECT_NE(refusalOf(*relay).find("serves 3 viewers at once"), std::string::npos);
    for (const int socket : held)
        ::close(socket);
    EXPECT_EQ(master.failures(), 2);

    const std::string trace = traceText();
    EXPECT_NE(trace.find("no RFB session in the tunnel for key 5"), std::string::npos) << trace;
    EXPECT_NE(trace.find("unit  key Return (keysym 0xff0d) pressed and let go on port 3"), std::string::npos) << trace;
    EXPECT_NE(trace.find("relay viewer 1 left with buttons held: let go at 2,1"), std::string::npos) << trace;
    EXPECT_NE(trace.find("no keypad key Tab"), std::string::npos) << trace;
}

// A viewer that takes nothing of what it is sent, or leaves a message half sent, is dropped
// after its time-out with a trace line, and its place goes to the next viewer: three viewers
// hold the relay's places, two asking for whole pictures and reading none (small receive
// buffers), one sending 3 of a pointer event's 6 bytes.
TEST_F(SimMasterUnitTest, RelayDropsViewersThatStallOrLeaveAMessageUnfinished)
{
    // A picture of 480 KB: a few fill what the sockets hold.
    constexpr std::uint16_t kWidth = 400;
    constexpr std::uint16_t kHeight = 300;
    constexpr int kSmallBuffer = 4096;
    SimMasterUnit& master = joinedUnit();
    const std::optional<std::uint16_t> relay = master.openRelay(0);
    ASSERT_TRUE(relay);
    openSession(monitor, kWidth, kHeight);
    std::vector<int> held;
    for (int count = 0; count < PanelRelay::kMaxViewers; ++count) {
        const std::optional<int> another = viewer(*relay);
        ASSERT_TRUE(another);
        ::setsockopt(*another, SOL_SOCKET, SO_RCVBUF, &kSmallBuffer, sizeof kSmallBuffer);
        viewerHandshake(*another);
        held.push_back(*another);
    }
    const auto deadline = std::chrono::steady_clock::now() + 4 * RelayViewer::kReadTimeout;
    // The two go on asking until the relay lets them go.
    const Bytes whole { 3, 0, 0, 0, 0, 0, kWidth >> 8, kWidth & 0xff, kHeight >> 8, kHeight & 0xff };
    std::vector<std::thread> askers;
    for (const int socket : { held[0], held[1] }) {
        askers.emplace_back([socket, &whole, deadline] {
            while (std::chrono::steady_clock::now() < deadline
                && ::send(socket, whole.data(), whole.size(), MSG_NOSIGNAL) == ssize_t(whole.size()))
                std::this_thread::sleep_for(kAskingPeriod);
        });
    }
    writeBytes(held[2], { 5, 1, 0 });

    EXPECT_TRUE(traceShows({ "viewer 1 read nothing of what it was sent for 3 s: dropped",
                               "viewer 2 read nothing of what it was sent for 3 s: dropped",
                               "viewer 3 left a message unfinished for 5 s: dropped" },
        deadline - std::chrono::steady_clock::now()))
        << traceText();
    for (std::thread& asker : askers)
        asker.join();
    const std::optional<int> next = viewer(*relay);
    ASSERT_TRUE(next);
    EXPECT_EQ(viewerHandshake(*next).size(), 24u + std::strlen(kPanelName)) << "the next viewer is served";
    ::close(*next);
    for (const int socket : held)
        ::close(socket);
}

// A viewer that reads nothing of what it was sent for the write time-out is dropped, however
// little waits for it and whatever its encoding, and its place goes to the next viewer; one
// that reads all it was sent stays, however long it then asks for nothing more. In each
// encoding, on a panel whose whole picture the sockets hold: a reader takes the whole picture
// and asks for nothing more, two viewers ask for it and read nothing, a fourth is refused;
// the two are dropped within about the time-out, a new viewer is served, and the reader is
// sent the next change it asks for.
TEST_F(SimMasterUnitTest, RelayDropsViewersThatLeaveWhatTheyAreSentUnread)
{
    // 12 KB at 32 bits a pixel.
    constexpr std::uint16_t kWidth = 64;
    constexpr std::uint16_t kHeight = 48;
    // How late a drop may be seen on a loaded machine.
    constexpr std::chrono::seconds kLateness { 2 };
    const Bytes size { 0, kWidth, 0, kHeight };
    const std::optional<std::uint16_t> relay = paintedRelay(joinedUnit(), monitor, size);
    ASSERT_TRUE(relay);

    int viewers = 0;
    int seed = 0;
    for (const std::int32_t encoding : { ViewerPicture::kZrle, ViewerPicture::kHextile, ViewerPicture::kRaw }) {
        SCOPED_TRACE("encoding " + std::to_string(encoding));
        // SetEncodings of the one and a request of the whole picture.
        Bytes asking { 2, 0, 0, 1 };
        put32(asking, std::uint32_t(encoding));
        asking.insert(asking.end(), { 3, 0, 0, 0, 0, 0, 0, kWidth, 0, kHeight });
        const auto served = [&] {
            const std::optional<int> socket = viewer(*relay);
            EXPECT_TRUE(socket);
            ++viewers;
            if (socket) {
                EXPECT_EQ(viewerHandshake(*socket).size(), 24u + std::strlen(kPanelName)) << "viewer " << viewers << " is served";
            }
            return socket.value_or(-1);
        };
        const int reader = served();
        const int readerNumber = viewers;
        writeBytes(reader, asking);
        ViewerPicture picture(kWidth, kHeight, { 32, 24, false, { 255, 255, 255 }, { 16, 8, 0 } });
        ASSERT_TRUE(picture.readUpdate(reader)) << picture.error();
        std::vector<std::string> drops;
        std::vector<std::string> left;
        std::vector<int> stalled;
        for (int count = 1; count < PanelRelay::kMaxViewers; ++count) {
            stalled.push_back(served());
            writeBytes(stalled.back(), asking);
            drops.push_back("viewer " + std::to_string(viewers) + " read nothing of what it was sent for 3 s: dropped");
            left.push_back("viewer " + std::to_string(viewers) + " left\n");
        }
        EXPECT_NE(refusalOf(*relay).find("serves 3 viewers at once"), std::string::npos);
        ++viewers;
        ASSERT_TRUE(traceShows(drops, RelayViewer::kWriteTimeout + kLateness)) << traceText();
        EXPECT_EQ(traceText().find("viewer " + std::to_string(readerNumber) + " left"), std::string::npos) << traceText();
        EXPECT_TRUE(traceShows(left, kLateness)) << traceText();
        for (const int socket : stalled)
            ::close(socket);
        const int next = served();
        ::close(next);

        paintPanel(monitor, size, { 8, 8, 16, 16 }, ++seed);
        writeBytes(reader, { 3, 1, 0, 0, 0, 0, 0, kWidth, 0, kHeight });
        EXPECT_TRUE(picture.readUpdate(reader)) << "the reader is served still: " << picture.error();
        ::close(reader);
        EXPECT_TRUE(traceShows({ "viewer " + std::to_string(readerNumber) + " left\n", "viewer " + std::to_string(viewers) + " left\n" },
            RelayViewer::kReadTimeout));
    }
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A viewer of the slow viewers' table: the encoding it asks for, how it reads (its pace and
// its receive buffer), and, for one that stops reading, when after its first request (at
// once: it reads none of its updates); one that stops is to be dropped, the others kept.
struct SlowViewer {
    const char* name;
    std::int32_t encoding;
    std::size_t chunk;
    milliseconds period;
    int receiveBuffer;
    std::optional<milliseconds> stopsAfter;
};

// Viewers on one relay at once, as many as it serves, and the size of its panel.
struct SlowViewers {
    const char* name;
    std::uint16_t width;
    std::uint16_t height;
    std::vector<SlowViewer> viewers;
};

void PrintTo(const SlowViewers& group, std::ostream* out)
{
    *out << group.name;
}

// What a viewer got: the updates it decoded whole, where its last picture differs from the
// panel (empty: nowhere), why it ended early, and for one that stopped reading how long after
// its last read the relay dropped it.
struct SlowOutcome {
    int updates { 0 };
    std::string difference;
    std::string error;
    std::optional<Clock::duration> droppedAfter;
};

// The host's pace on a tab with moving meters, for how long it paints, and the area it
// changes: 40 KB at 32 bits a pixel, as much as an EQ tab's update.
constexpr milliseconds kPaintPeriod { 100 };
constexpr std::chrono::seconds kPainting { 30 };
constexpr PanelArea kMoving { 30, 10, 100, 100 };
// How many updates a viewer whose picture differs from the panel once the host stopped
// painting may take to catch up: the one sent before the last change, and the one after.
constexpr int kCatchingUp = 2;
// How late a drop may be seen on a loaded machine.
constexpr std::chrono::seconds kDropLateness { 2 };
const ViewerPicture::Format kPanelFormat { 32, 24, false, { 255, 255, 255 }, { 16, 8, 0 } };

std::vector<std::uint32_t> paintedPanel(int width, int height, const PanelArea& area, int seed)
{
    std::vector<std::uint32_t> panel;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            panel.push_back(testColour(x, y, inside ? seed : 0));
        }
    }
    return panel;
}

Bytes updateRequest(std::uint8_t incremental, std::uint16_t width, std::uint16_t height)
{
    Bytes request { 3, incremental, 0, 0, 0, 0 };
    put16(request, width);
    put16(request, height);
    return request;
}

std::string droppedLine(std::size_t number)
{
    return "viewer " + std::to_string(number) + " read nothing of what it was sent for 3 s: dropped";
}

class SlowViewersTest : public SimMasterUnitTest, public ::testing::WithParamInterface<SlowViewers> {
protected:
    // Viewer number reads as row says until the host stops painting at paintingEnds, then
    // until its picture is the panel; one that stops reading waits for the relay to drop it.
    SlowOutcome readSlowly(int socket, std::size_t number, const SlowViewer& row, Clock::time_point paintingEnds,
        std::shared_future<std::vector<std::uint32_t>> panel)
    {
        const SlowViewers& group = GetParam();
        SlowOutcome outcome;
        ViewerPicture picture(group.width, group.height, kPanelFormat);
        Bytes asking { 2, 0, 0, 1 };
        put32(asking, std::uint32_t(row.encoding));
        const Bytes whole = updateRequest(0, group.width, group.height);
        asking.insert(asking.end(), whole.begin(), whole.end());
        const Bytes next = updateRequest(1, group.width, group.height);
        const auto ask = [socket](const Bytes& request) {
            return ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size());
        };
        const Clock::time_point start = Clock::now();
        picture.setPace({ row.chunk, row.period, row.stopsAfter ? start + *row.stopsAfter : Clock::time_point::max() });
        for (bool asked = ask(asking); asked; asked = ask(next)) {
            if (!picture.readUpdate(socket))
                break;
            ++outcome.updates;
            if (Clock::now() >= paintingEnds)
                break;
        }
        if (row.stopsAfter) {
            if (traceShows({ droppedLine(number) }, RelayViewer::kWriteTimeout + kDropLateness))
                outcome.droppedAfter = Clock::now() - picture.lastRead();
            return outcome;
        }
        if (Clock::now() < paintingEnds) {
            outcome.error = "ended early: " + picture.error();
            return outcome;
        }
        outcome.difference = difference(picture.pixels(), panel.get(), group.width);
        for (int more = 0; more < kCatchingUp && !outcome.difference.empty(); ++more) {
            if (!ask(next) || !picture.readUpdate(socket)) {
                outcome.error = "catching up: " + picture.error();
                return outcome;
            }
            ++outcome.updates;
            outcome.difference = difference(picture.pixels(), panel.get(), group.width);
        }
        return outcome;
    }
};

} // namespace

// A viewer is dropped when it reads nothing for the write time-out while what it was sent
// waits for it, and kept while it reads, however slowly: it is sent fewer, later updates,
// each whole. Each row of a table holds the relay's places while the host changes an area of
// the panel ten times a second; a fourth viewer is refused meanwhile. A viewer that reads
// stays for as long as the host paints, receiving whole updates in its encoding, the first
// the whole panel, which most take longer than the time-out to read; once the host stops,
// its picture, decoded by the test, is the panel. A viewer that stops reading, at once or
// after reading for longer than the time-out, is dropped no sooner than the time-out after
// its last read and within kDropLateness after that, and a next viewer is served.
TEST_P(SlowViewersTest, RelayKeepsViewersThatReadAndDropsThoseThatStop)
{
    const SlowViewers& group = GetParam();
    const Bytes size { std::uint8_t(group.width >> 8), std::uint8_t(group.width), std::uint8_t(group.height >> 8),
        std::uint8_t(group.height) };
    const std::optional<std::uint16_t> relay = paintedRelay(joinedUnit(), monitor, size);
    ASSERT_TRUE(relay);
    ASSERT_EQ(group.viewers.size(), std::size_t(PanelRelay::kMaxViewers));
    std::vector<int> sockets;
    for (const SlowViewer& row : group.viewers) {
        const std::optional<int> socket = viewer(*relay);
        ASSERT_TRUE(socket);
        ::setsockopt(*socket, SOL_SOCKET, SO_RCVBUF, &row.receiveBuffer, sizeof row.receiveBuffer);
        viewerHandshake(*socket);
        sockets.push_back(*socket);
    }
    EXPECT_NE(refusalOf(*relay).find("serves 3 viewers at once"), std::string::npos);

    const Clock::time_point paintingEnds = Clock::now() + kPainting;
    std::promise<std::vector<std::uint32_t>> panel;
    const std::shared_future<std::vector<std::uint32_t>> painted = panel.get_future().share();
    std::vector<SlowOutcome> outcomes(sockets.size());
    std::vector<std::thread> readers;
    for (std::size_t index = 0; index < sockets.size(); ++index) {
        readers.emplace_back([&, index] {
            outcomes[index] = readSlowly(sockets[index], index + 1, group.viewers[index], paintingEnds, painted);
        });
    }
    // The host's own pace of changes, which the test keeps.
    int seed = 0;
    for (Clock::time_point next = Clock::now(); next < paintingEnds; next += kPaintPeriod) {
        std::this_thread::sleep_until(next);
        paintPanel(monitor, size, kMoving, ++seed);
    }
    panel.set_value(paintedPanel(group.width, group.height, kMoving, seed));
    for (std::thread& reader : readers)
        reader.join();

    bool dropped = false;
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        const SlowViewer& row = group.viewers[index];
        const SlowOutcome& outcome = outcomes[index];
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(outcome.updates) + " updates");
        if (row.stopsAfter) {
            dropped = true;
            ASSERT_TRUE(outcome.droppedAfter) << "not dropped:\n"
                                              << traceText();
            EXPECT_GE(*outcome.droppedAfter, RelayViewer::kWriteTimeout) << "dropped while it read";
            continue;
        }
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(outcome.difference, "");
        EXPECT_GE(outcome.updates, 2) << "the whole panel and a change";
        EXPECT_EQ(traceText().find(droppedLine(index + 1)), std::string::npos);
    }
    if (dropped) {
        const std::optional<int> next = viewer(*relay);
        ASSERT_TRUE(next);
        EXPECT_EQ(viewerHandshake(*next).size(), 24u + std::strlen(kPanelName)) << "the next viewer is served";
        ::close(*next);
    }
    for (const int socket : sockets)
        ::close(socket);
}

// The rows, on a panel whose changes are as large as an EQ tab's: a raw viewer reading 1 KB
// every 100 ms beside one reading none of its updates and one that stops after 4 s of that;
// on a panel whose whole picture is large, as the Main tab's, hextile and ZRLE viewers
// reading 1 KB every 100 ms beside one reading none, and raw viewers reading 16 KB every
// 100 ms, behind a link of 1 Mbit/s, and behind one of 300 ms each way with 64 KB in flight.
INSTANTIATE_TEST_SUITE_P(Relay, SlowViewersTest,
    ::testing::Values(
        SlowViewers { "EqTab", 160, 120,
            { { "raw, 1 KB every 100 ms", ViewerPicture::kRaw, 1024, milliseconds(100), 4096, std::nullopt },
                { "hextile reading none of its updates", ViewerPicture::kHextile, 1024, milliseconds(100), 4096, milliseconds(0) },
                { "raw stopping after 4 s of 1 KB every 100 ms", ViewerPicture::kRaw, 1024, milliseconds(100), 4096,
                    milliseconds(4000) } } },
        SlowViewers { "MainTabEncoded", 480, 360,
            { { "hextile, 1 KB every 100 ms", ViewerPicture::kHextile, 1024, milliseconds(100), 4096, std::nullopt },
                { "ZRLE, 1 KB every 100 ms", ViewerPicture::kZrle, 1024, milliseconds(100), 4096, std::nullopt },
                { "ZRLE reading none of its updates", ViewerPicture::kZrle, 1024, milliseconds(100), 4096, milliseconds(0) } } },
        SlowViewers { "MainTabRaw", 480, 360,
            { { "raw, 16 KB every 100 ms", ViewerPicture::kRaw, 16384, milliseconds(100), 32768, std::nullopt },
                { "raw behind 1 Mbit/s", ViewerPicture::kRaw, 1250, milliseconds(10), 16384, std::nullopt },
                { "raw behind 300 ms each way, 64 KB in flight", ViewerPicture::kRaw, 65536, milliseconds(600), 65536,
                    std::nullopt } } }),
    [](const ::testing::TestParamInfo<SlowViewers>& info) { return std::string(info.param.name); });

// A raw viewer is sent the rectangles that changed since its last update, each changed pixel
// once and no other: after three changes, two far apart and one overlapping the first, its
// update holds the pixels of their union alone, not their bounding rectangle, and its
// picture is the panel.
TEST_F(SimMasterUnitTest, RelaySendsTheRectanglesThatChanged)
{
    constexpr std::uint16_t kWidth = 200;
    constexpr std::uint16_t kHeight = 150;
    constexpr std::size_t kUpdateHead = 4;
    constexpr std::size_t kRectangleHead = 12;
    constexpr std::size_t kPixelBytes = 4;
    const Bytes size { 0, kWidth, 0, kHeight };
    const std::optional<std::uint16_t> relay = paintedRelay(joinedUnit(), monitor, size);
    ASSERT_TRUE(relay);
    const std::optional<int> socket = viewer(*relay);
    ASSERT_TRUE(socket);
    viewerHandshake(*socket);
    ViewerPicture picture(kWidth, kHeight, { 32, 24, false, { 255, 255, 255 }, { 16, 8, 0 } });
    writeBytes(*socket, { 3, 0, 0, 0, 0, 0, 0, kWidth, 0, kHeight });
    ASSERT_TRUE(picture.readUpdate(*socket)) << picture.error();

    const PanelArea changes[] = { { 4, 6, 10, 10 }, { 180, 130, 12, 14 }, { 9, 11, 10, 10 } };
    // The first and the third share 5 x 5 pixels.
    constexpr std::size_t kChangedPixels = 100 + 168 + 100 - 25;
    std::vector<std::uint32_t> panel;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            panel.push_back(testColour(x, y, 0));
    }
    for (std::size_t index = 0; index < std::size(changes); ++index) {
        const PanelArea& area = changes[index];
        paintPanel(monitor, size, area, int(index) + 1);
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x)
                panel[std::size_t(y) * kWidth + std::size_t(x)] = testColour(x, y, int(index) + 1);
        }
    }
    writeBytes(*socket, { 3, 1, 0, 0, 0, 0, 0, kWidth, 0, kHeight });
    ASSERT_TRUE(picture.readUpdate(*socket)) << picture.error();
    EXPECT_EQ(difference(picture.pixels(), panel, kWidth), "");
    EXPECT_GE(picture.rectangles(), 3);
    EXPECT_EQ(picture.bytes(), kUpdateHead + std::size_t(picture.rectangles()) * kRectangleHead + kChangedPixels * kPixelBytes)
        << "each changed pixel once, in " << picture.rectangles() << " rectangles";
    ::close(*socket);
}

// A relay viewer is sent the encoding that the framebuffer server would choose from its list:
// the first one the server has, raw when it has none of them. One viewer names only
// encodings the server lacks and is sent raw, one names a pseudo-encoding and an encoding
// the server lacks before hextile and ZRLE and is sent hextile, one asks for ZRLE first. In
// each of six pixel formats (32 bits in either byte order with the colours in the low or the
// high three bytes, so that ZRLE's compact pixels lie at each place; 16 and 8 bits) the three
// take the whole panel, with squares of every kind and tiles cut short at its edges, and then
// a rectangle that changed; the pictures that the test decodes from hextile and ZRLE are the
// raw viewer's, and in the panel's own format that one is the panel. The viewers send their
// encodings again with each format, as viewers do: the ZRLE viewer's zlib stream lasts its
// session.
TEST_F(SimMasterUnitTest, RelayViewersAreSentTheEncodingsTheyAskFor)
{
    constexpr std::uint16_t kWidth = 200;
    constexpr std::uint16_t kHeight = 150;
    constexpr std::int32_t kRre = 2;
    constexpr std::int32_t kTight = 7;
    constexpr std::int32_t kCursor = -239;
    constexpr std::int32_t kDesktopSize = -223;
    const Bytes size { 0, kWidth, 0, kHeight };
    const std::optional<std::uint16_t> relay = paintedRelay(joinedUnit(), monitor, size);
    ASSERT_TRUE(relay);

    struct Asking {
        std::vector<std::int32_t> encodings;
        std::int32_t sent;
    };
    const Asking askings[] = { { { kRre, kDesktopSize }, ViewerPicture::kRaw },
        { { kCursor, kTight, ViewerPicture::kHextile, ViewerPicture::kZrle }, ViewerPicture::kHextile },
        { { ViewerPicture::kZrle, ViewerPicture::kHextile, ViewerPicture::kRaw }, ViewerPicture::kZrle } };
    const ViewerPicture::Format formats[] = {
        { 32, 24, false, { 255, 255, 255 }, { 16, 8, 0 } },
        { 32, 24, true, { 255, 255, 255 }, { 16, 8, 0 } },
        { 32, 24, false, { 255, 255, 255 }, { 8, 16, 24 } },
        { 32, 24, true, { 255, 255, 255 }, { 24, 16, 8 } },
        { 16, 16, true, { 31, 63, 31 }, { 11, 5, 0 } },
        { 8, 8, false, { 7, 7, 3 }, { 0, 3, 6 } },
    };
    std::vector<int> sockets;
    std::vector<std::unique_ptr<ViewerPicture>> pictures;
    for (std::size_t index = 0; index < std::size(askings); ++index) {
        const std::optional<int> socket = viewer(*relay);
        ASSERT_TRUE(socket);
        viewerHandshake(*socket);
        sockets.push_back(*socket);
        pictures.push_back(std::make_unique<ViewerPicture>(kWidth, kHeight, formats[0]));
    }
    // Each viewer's next update, in the encoding it is sent; the hextile and ZRLE pictures
    // are then the raw one.
    const auto takeUpdates = [&](std::uint8_t incremental) {
        for (std::size_t index = 0; index < sockets.size(); ++index) {
            writeBytes(sockets[index], { 3, incremental, 0, 0, 0, 0, 0, kWidth, 0, kHeight });
            if (!pictures[index]->readUpdate(sockets[index])) {
                ADD_FAILURE() << "viewer " << index + 1 << ": " << pictures[index]->error();
                return;
            }
            EXPECT_EQ(pictures[index]->encodings(), std::set<std::int32_t> { askings[index].sent }) << "viewer " << index + 1;
        }
        EXPECT_EQ(difference(pictures[1]->pixels(), pictures[0]->pixels(), kWidth), "") << "hextile";
        EXPECT_EQ(difference(pictures[2]->pixels(), pictures[0]->pixels(), kWidth), "") << "ZRLE";
    };
    std::vector<std::uint32_t> panel;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            panel.push_back(testColour(x, y, 0));
    }
    for (std::size_t round = 0; round < std::size(formats); ++round) {
        SCOPED_TRACE("pixel format " + std::to_string(round));
        // A format and the viewer's encodings again, as viewers send them.
        for (std::size_t index = 0; index < sockets.size(); ++index) {
            pictures[index]->setFormat(formats[round]);
            Bytes messages = formats[round].message();
            messages.insert(messages.end(), { 2, 0 }); // SetEncodings
            put16(messages, std::uint16_t(askings[index].encodings.size()));
            for (const std::int32_t encoding : askings[index].encodings)
                put32(messages, std::uint32_t(encoding));
            writeBytes(sockets[index], messages);
        }
        takeUpdates(0);
        ASSERT_FALSE(HasFailure());
        if (round == 0) {
            EXPECT_EQ(difference(pictures[0]->pixels(), panel, kWidth), "") << "the panel in its own format";
        }
        const PanelArea changed { std::uint16_t(13 + 23 * round), std::uint16_t(7 + 15 * round), 61, 47 };
        paintPanel(monitor, size, changed, int(round) + 1);
        takeUpdates(1);
        ASSERT_FALSE(HasFailure());
    }
    for (const int socket : sockets)
        ::close(socket);
    EXPECT_NE(traceText().find("relay viewer 3 is sent ZRLE"), std::string::npos) << traceText();
}

// The unit's items are numbered on past 65535 from 0, and item 0 goes like any other: every
// pointer event of a viewer reaches the host, the 65536th item of the link among them.
TEST_F(SimMasterUnitTest, ItemsGoOnPastTheWrapOfTheirNumbers)
{
    constexpr int kEvents = 65536 + 64;
    SimMasterUnit& master = joinedUnit();
    const std::optional<std::uint16_t> relay = master.openRelay(0);
    ASSERT_TRUE(relay);
    openSession(monitor, kPanelWidth, kPanelHeight);
    const std::optional<int> flooding = viewer(*relay);
    ASSERT_TRUE(flooding);
    viewerHandshake(*flooding);
    const Bytes last { 5, 0, 0xff, 0xff, 0xff, 0xff };
    std::thread events([socket = *flooding, &last] {
        Bytes all;
        for (int index = 0; index < kEvents; ++index)
            all.insert(all.end(), { 5, 0, std::uint8_t(index >> 8), std::uint8_t(index), 0, 0 });
        all.insert(all.end(), last.begin(), last.end());
        writeBytes(socket, all);
    });
    const std::string lastSent = hex(last);
    int pointerEvents = 0;
    for (std::string sent = relaySent(monitor); !sent.empty() && sent != lastSent; sent = relaySent(monitor))
        pointerEvents += sent.starts_with("05") ? 1 : 0;
    events.join();
    EXPECT_EQ(pointerEvents, kEvents);
    ::close(*flooding);
}

// A host may greet on the remote-control session's tunnel before its monitor session is
// joined: the relay answers on the session the host's tunnel data came on.
TEST_F(SimMasterUnitTest, TheRelayAnswersOnTheSessionOfTheHostsTunnelData)
{
    SimMasterUnit& master = joinedUnit();
    ASSERT_TRUE(master.openRelay(0));
    serverSends(remote, text("RFB 003.008\n"));
    EXPECT_EQ(relaySent(remote), hex(text("RFB 003.008\n")));
    serverSends(remote, { 1, 1 });
    EXPECT_EQ(relaySent(remote), "01");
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

// GPIO input bytes go to the host as one data item of kind 3; the host's GPIO output items
// are traced in hex and can be awaited; a byte beyond 8 bits or a ninth byte is refused.
TEST_F(SimMasterUnitTest, GpioInputsGoOutAndOutputsAreCaptured)
{
    SimMasterUnit& master = joinedUnit();
    EXPECT_TRUE(master.runCommand("gpio 0x01 0x12"));
    EXPECT_EQ(hex(remote.nextControlItem(kControlRole)), "020300000112");
    EXPECT_FALSE(master.runCommand("gpio 256"));
    EXPECT_FALSE(master.runCommand("gpio 0 1 2 3 4 5 6 7 8"));
    monitor.send(kControlRole, { 2, 3, 0, 0, 0x01, 0x12, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70 });
    EXPECT_TRUE(master.runCommand("await gpio-outputs 0x01 0x12 0x20 0x30 0x40 0x50 0x60 0x70"));
    EXPECT_EQ(master.failures(), 2);
    const std::string text = traceText();
    EXPECT_NE(text.find("gpio outputs 01 12 20 30 40 50 60 70 on port"), std::string::npos) << text;
}

// The level knob's ring is traced with its levels and can be awaited as an LED; its display
// picture is traced with its lit pixels, and the last one of an element is written as a PNG
// file of 4 x 4 pixels a pixel, which PIL reads; an element without a picture writes none.
TEST_F(SimMasterUnitTest, RingsAreTracedAndPicturesWrittenAsPng)
{
    SimMasterUnit& master = joinedUnit();
    monitor.send(kControlRole, { 1, 5, 6, 14, 3, 255, 255, 0, 0 });
    Bytes picture { 2, 1, 6, 15 };
    const Bytes pixels = pictureBytes(10, 5, 30, 15);
    picture.insert(picture.end(), pixels.begin(), pixels.end());
    monitor.send(kControlRole, picture);
    ASSERT_TRUE(master.runCommand("await led 6 14"));
    ASSERT_TRUE(master.runCommand("await led 6 15"));
    const std::string path = "/tmp/sim-masterunit-picture-" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(master.runCommand("picture 6 15 " + path));
    EXPECT_FALSE(master.runCommand("picture 6 16 " + path));
    EXPECT_FALSE(master.runCommand("picture 6 256 " + path));
    const std::string text = traceText();
    EXPECT_NE(text.find("ring area 6 element 14 -> 255 255 0 flag 0 on port"), std::string::npos) << text;
    EXPECT_NE(text.find("display area 6 element 15 lit 200 on port"), std::string::npos) << text;
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
        const std::string check = "/usr/bin/python3 -c \"from PIL import Image; i = Image.open('" + path
            + "'); assert i.size == (384, 156) and i.getpixel((60, 30)) == 255 and i.getpixel((20, 10)) == 0\"";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
    std::remove(path.c_str());
}
