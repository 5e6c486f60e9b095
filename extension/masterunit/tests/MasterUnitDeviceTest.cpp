#include "extension/masterunit/unit/JMU.h"
#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/masterunit/framebuffer/JMU_PanelLink.h"
#include "extension/masterunit/framebuffer/JMU_PanelPattern.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/keypad/NumKeyBtn.h"
#include "extension/masterunit/framebuffer/RFBInternalThread.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "base/core/tests/ThreadTestSupport.h"

#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/rfb/tests/RawClient.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/HostWheelValues.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/network/NServer.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/loop/SystemClock.h"
#include "platform/tests/support/WatchedDebugOutput.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using JMU::JMU_SharedValues;
using JMU::RFBServer;

namespace {

using Bytes = std::vector<uint8>;

constexpr int32 kUnitId = 5;
constexpr uint64 kUnitKey = 0x10;
constexpr int32 kMasterRole = 32;
constexpr int32 kWaitMs = 5000;
constexpr uint16 kDevicePorts = 60000;
// The kind of a data item, after its class: 0 framebuffer data, 3 GPIO data.
constexpr int32 kItemKindOffset = UnitFrames::kItemHeaderLength + 1;
constexpr uint8 kFramebufferKind = 0;

// The unit's side of the core: a settable host role and monitor session, and the bytes of
// every framebuffer data item sent, in order, with the session each went through.
class TunnelCore final : public UnitCommunicationDouble {
public:
    std::atomic<int16> role { 0 };
    std::atomic<bool> monitorReady { true };
    // The device id the items must be sent for.
    std::atomic<int32> unitId { kUnitId };

    int16 hostRole() override { return role.load(); }
    bool isUnitReadyOnMonitor(uint64 key) override { return key == kUnitKey && monitorReady.load(); }
    uint8 sendToUnitChunked(int32 deviceId, uint16, const uint8* packet, int32 length, uint8, uint8 useMonitor) override
    {
        const uint8* item = packet + UnitFrames::kPacketHeaderLength;
        const auto itemLength = int32(UnitFrames::get32(item + UnitFrames::kLengthOffset));
        EXPECT_LE(UnitFrames::kPacketHeaderLength + itemLength, length);
        // The GPIO outputs of every unit travel as data items too; only the framebuffer's
        // are the tunnel's.
        if (item[kItemKindOffset] != kFramebufferKind)
            return 1;
        EXPECT_EQ(deviceId, unitId.load());
        std::lock_guard<std::mutex> guard(m_lock);
        m_items.emplace_back(std::string(reinterpret_cast<const char*>(item + 20), size_t(itemLength - 20)), useMonitor);
        m_received.append(m_items.back().first);
        m_arrived.notify_all();
        return 1;
    }

    // The next count bytes the tunnel sent, waiting for them; fewer on time-out.
    std::string take(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_arrived.wait_for(guard, std::chrono::milliseconds(kWaitMs),
            [&] { return m_received.size() - m_taken >= count; });
        const std::string bytes = m_received.substr(m_taken, count);
        m_taken += bytes.size();
        return bytes;
    }
    // How many bytes wait to be taken.
    size_t available()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_received.size() - m_taken;
    }
    // The items sent so far, each with its session (1: the monitor session).
    std::vector<std::pair<std::string, uint8>> sentItems()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_items;
    }

private:
    std::vector<std::pair<std::string, uint8>> m_items;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::string m_received;
    size_t m_taken = 0;
};

// A framebuffer data item of the unit carrying bytes (class 2, kind 0, area 1).
Bytes framebufferItem(const Bytes& bytes)
{
    Bytes item(UnitFrames::kItemHeaderLength, 0);
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    item.insert(item.end(), { 2, 0, 1, 0 });
    item.insert(item.end(), bytes.begin(), bytes.end());
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
    return item;
}

uint32 bigEndian32(const std::string& bytes, size_t at)
{
    return uint32(uint8(bytes[at])) << 24 | uint32(uint8(bytes[at + 1])) << 16 | uint32(uint8(bytes[at + 2])) << 8
        | uint8(bytes[at + 3]);
}

int32 intOf(IValue* value)
{
    return value ? value->getValue() : -1;
}

// A view of the panel that takes the focus and counts the keys that reach it.
class KeyCountingView final : public UView {
public:
    KeyCountingView()
        : UView(URect(0, 0, JMU::JMU::kPanelWidth, JMU::JMU::kPanelHeight), nullptr)
    {
        setWantsFocus(true);
    }
    bool onKeyDown(const UKeyCode&) override
    {
        ++downs;
        return true;
    }
    bool onKeyUp(const UKeyCode&) override
    {
        ++ups;
        return true;
    }
    int32 downs { 0 };
    int32 ups { 0 };
};

class MasterUnitDevice : public ::testing::Test {
protected:
    MasterUnitDevice()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        // Above the ports of the port search's own cases, which a closed tunnel would hold in
        // its wait after close for a while.
        RFBServer::setPortCounter(kDevicePorts);
    }
    ~MasterUnitDevice() override
    {
        unit = nullptr;
        pump();
    }

    void makeUnit() { unit = adoptRef(new JMU::JMU(&host, &core, kUnitId, kMasterRole, kUnitKey)); }
    static void pump() { FMessenger::instance()->dispatchMessages(); }

    // Plays the unit's client through the tunnel up to the server's init; true when the
    // server answered as it should.
    bool handshake()
    {
        if (core.take(12) != "RFB 003.008\n")
            return false;
        send({ 'R', 'F', 'B', ' ', '0', '0', '3', '.', '0', '0', '8', '\n' });
        if (core.take(2) != std::string("\x01\x01", 2))
            return false;
        send({ 1 });
        if (core.take(4) != std::string(4, '\0'))
            return false;
        send({ 1 });
        const std::string init = core.take(24);
        if (init.size() != 24)
            return false;
        core.take(bigEndian32(init, 20));
        // 32-bit little-endian pixels 0x00RRGGBB, raw rectangles.
        send({ 0, 0, 0, 0, 32, 24, 0, 1, 0, 255, 0, 255, 0, 255, 16, 8, 0, 0, 0, 0 });
        send({ 2, 0, 0, 1, 0, 0, 0, 0 });
        return true;
    }
    void send(const Bytes& bytes)
    {
        const Bytes item = framebufferItem(bytes);
        EXPECT_TRUE(unit->onMessage(item.data(), int32(item.size()), true));
    }
    // Asks for the whole panel and reads the raw rectangles of the answer while the main
    // thread draws; the picture, or an empty one when the answer did not come whole.
    std::vector<uint32> requestPanel()
    {
        // The first client made the panel active: the main thread shows and draws it.
        for (int i = 0; i < 1000 && !unit->panelFrame()->getBitmap(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pump();
        unit->panelFrame()->onIdle(nullptr);
        send({ 3, 0, 0, 0, 0, 0, 3, 0x20, 1, 0xE0 });
        for (int i = 0; i < 1000 && core.available() < 4; ++i) {
            pump();
            unit->panelFrame()->onIdle(nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::string header = core.take(4);
        if (header.size() != 4 || header[0] != 0)
            return {};
        constexpr int32 width = JMU::JMU::kPanelWidth;
        std::vector<uint32> picture(size_t(width * JMU::JMU::kPanelHeight), 0xFF000000);
        const int32 rectangles = uint8(header[2]) << 8 | uint8(header[3]);
        for (int32 r = 0; r < rectangles; ++r) {
            const std::string rect = core.take(12);
            if (rect.size() != 12 || bigEndian32(rect, 8) != 0)
                return {};
            const int32 x = uint8(rect[0]) << 8 | uint8(rect[1]);
            const int32 y = uint8(rect[2]) << 8 | uint8(rect[3]);
            const int32 w = uint8(rect[4]) << 8 | uint8(rect[5]);
            const int32 h = uint8(rect[6]) << 8 | uint8(rect[7]);
            const std::string pixels = core.take(size_t(w * h * 4));
            if (pixels.size() != size_t(w * h * 4))
                return {};
            for (int32 row = 0; row < h; ++row) {
                for (int32 column = 0; column < w; ++column) {
                    const size_t at = size_t(row * w + column) * 4;
                    picture[size_t((y + row) * width + x + column)] = uint32(uint8(pixels[at]))
                        | uint32(uint8(pixels[at + 1])) << 8 | uint32(uint8(pixels[at + 2])) << 16;
                }
            }
        }
        return picture;
    }

    ExtensionTest::TestHost host;
    TunnelCore core;
    OPtr<JMU::JMU> unit;
};

TEST_F(MasterUnitDevice, SharedValuesStartAsTheUnitExpects)
{
    makeUnit();
    const JMU_SharedValues& shared = unit->sharedValues();
    // A new device shows the transport page before the unit sends a display mode.
    EXPECT_EQ(intOf(shared.value(JMU_SharedValues::kDisplayPage)), JMU::JMU::kTransportPage);
    struct Case {
        JMU_SharedValues::Entry entry;
        int32 maximum;
        int32 start;
    };
    const Case cases[] { { JMU_SharedValues::kDisplayPage, 14, 11 }, { JMU_SharedValues::kDspSubPage, 3, 0 },
        { JMU_SharedValues::kMonitorTarget, 12, 0 }, { JMU_SharedValues::kHeldSource, 15, 0 },
        { JMU_SharedValues::kEncoderPush, 1, 1 }, { JMU_SharedValues::kUserAssignLeds, 8191, 0 },
        { JMU_SharedValues::kWheelMode, 12, 0 }, { JMU_SharedValues::kModifiers, 7, 0 } };
    for (const Case& c : cases) {
        IValue* value = shared.value(c.entry);
        ASSERT_NE(value, nullptr) << c.entry;
        EXPECT_EQ(value->getMax(), c.maximum) << c.entry;
        EXPECT_EQ(value->getValue(), c.start) << c.entry;
    }
    auto* wheel = static_cast<HostWheelValues*>(shared.wheelValues());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->resolution(), JMU_SharedValues::kWheelResolution);
    EXPECT_EQ(wheel->positionMode(), "posMode");
    IValue* zoom = nullptr;
    ASSERT_EQ(wheel->getValue("zoomBasedTimeChange", &zoom), kResultOk);
    EXPECT_EQ(zoom->getValue(), 1);
    zoom->release();
    IValue* wheelValue = nullptr;
    ASSERT_EQ(wheel->getValue("wheel", &wheelValue), kResultOk);
    EXPECT_EQ(wheelValue, shared.value(JMU_SharedValues::kWheel));
    wheelValue->release();
    core.role = 1;
    ASSERT_TRUE(unit->initialize());
    EXPECT_EQ(unit->displayManager()->navigation(), shared.wheelValues()) << "the touch pages reach the wheel's object";
}

TEST_F(MasterUnitDevice, DisplayModesSelectTheirPages)
{
    makeUnit();
    IValue* page = unit->sharedValues().value(JMU_SharedValues::kDisplayPage);
    const std::pair<int64, int32> cases[] { { 1, 1 }, { 2, 2 }, { 3, 9 }, { 4, 8 }, { 5, 6 }, { 6, 7 }, { 7, 10 },
        { 8, 11 }, { 9, 12 }, { 10, 13 }, { 0, 0 }, { 11, 0 }, { 0x104, 8 } };
    for (const auto& [mode, expected] : cases) {
        // Posted as the decoder posts it, delivered on the main thread.
        auto* message = new FMessage(JMU::JMU::kDisplayModeMessage);
        message->setInt("Mode", mode);
        FMessenger::instance()->postMessage(unit->messageReceiver(), message);
        pump();
        EXPECT_EQ(page->getValue(), expected) << "Mode " << mode;
    }
    // The keypad mode before initialize is taken and changes nothing; others are not taken.
    FMessage numPad(JMU::JMU::kNumPadModeMessage);
    numPad.setInt("Mode", 3);
    EXPECT_EQ(unit->notify(&numPad), 1);
    FMessage other("MsgOther");
    EXPECT_EQ(unit->notify(&other), 0);
    EXPECT_FALSE(unit->isInitialized());
}

TEST_F(MasterUnitDevice, TheDisplayTemplateIsABlackOneBitBitmapFile)
{
    makeUnit();
    core.role = 1;
    ASSERT_TRUE(unit->initialize());
    const KIV_SmallDisplay* bitmap = unit->displayBitmap();
    ASSERT_NE(bitmap, nullptr);
    const auto& file = bitmap->file;
    auto little32 = [&](size_t at) {
        return uint32(file[at]) | uint32(file[at + 1]) << 8 | uint32(file[at + 2]) << 16 | uint32(file[at + 3]) << 24;
    };
    EXPECT_EQ(file.size(), 530U);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    const std::pair<size_t, uint32> fields[] { { 2, 530 }, { 10, 62 }, { 14, 40 }, { 18, 96 }, { 22, 39 },
        { 34, 468 }, { 38, 3780 }, { 42, 3780 }, { 46, 2 }, { 54, 0 }, { 58, 0x00FFFFFF } };
    for (const auto& [at, value] : fields)
        EXPECT_EQ(little32(at), value) << "offset " << at;
    EXPECT_EQ(uint32(file[26]) | uint32(file[28]) << 16, 0x00010001U);
    for (size_t at = 62; at < file.size(); ++at)
        ASSERT_EQ(file[at], 0) << at;
}

// While this host manages the units, the device starts only when the monitor session holds
// all of the unit's connections; a failed start builds nothing and resume tries again.
TEST_F(MasterUnitDevice, TheNetworkCheckHoldsTheStartUntilTheMonitorSessionIsComplete)
{
    makeUnit();
    core.monitorReady = false;
    EXPECT_FALSE(unit->initialize());
    EXPECT_FALSE(unit->isInitialized());
    EXPECT_EQ(unit->panelFrame(), nullptr);
    EXPECT_EQ(unit->framebufferServer(), nullptr);
    // Without a role nothing is tried.
    core.role = IUnitCommunication::kNoHostRole;
    core.monitorReady = true;
    unit->resume();
    EXPECT_FALSE(unit->isInitialized());
    core.role = 0;
    unit->resume();
    ASSERT_TRUE(unit->isInitialized());
    ASSERT_NE(unit->framebufferServer(), nullptr);
    EXPECT_TRUE(unit->panelLink()->viaMonitorSession());
    // Another role passes the check whatever the monitor session holds. The second unit sends
    // its frames for its own device id, through a core of its own.
    TunnelCore secondCore;
    secondCore.unitId = kUnitId + 1;
    secondCore.role = 2;
    OPtr<JMU::JMU> second = adoptRef(new JMU::JMU(&host, &secondCore, kUnitId + 1, kMasterRole, kUnitKey + 1));
    EXPECT_TRUE(second->initialize());
    EXPECT_FALSE(second->panelLink()->viaMonitorSession());
    second = nullptr;
}

bool bindsNow(uint16 port)
{
    NSocket probe;
    return probe.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp) == 0
        && probe.bind(port, NSocket::kLoopbackAddress) == 0;
}

// The cases stand on ports found free here: a port that a closed connection still holds in
// its wait after close cannot be bound, by the search as by the server. Other tests serve
// panels on the same range meanwhile, so this runs only inside the private network of the
// script private-network, where no one else binds.
TEST(MasterUnitPorts, ServersTakeTheNextFreePortOfTheRangeOnLoopback)
{
    if (!std::getenv("QM_PRIVATE_NETWORK"))
        GTEST_SKIP() << "runs inside a private network namespace only";
    uint16 base = RFBServer::kLowestPort;
    while (base < kDevicePorts && !(bindsNow(uint16(base + 1)) && bindsNow(uint16(base + 2))))
        ++base;
    ASSERT_LT(base, kDevicePorts);
    uint16 afterWrap = RFBServer::kLowestPort + 1;
    while (!bindsNow(afterWrap))
        ++afterWrap;
    ASSERT_TRUE(bindsNow(RFBServer::kLowestPort));
    struct Case {
        uint16 counter;
        // A port held by someone else, 0 for none.
        uint16 busy;
        uint16 expected;
    };
    const Case cases[] {
        { base, 0, uint16(base + 1) },
        { base, uint16(base + 1), uint16(base + 2) },
        // After 61000 the search goes on at 59000, not 59001.
        { 60999, RFBServer::kHighestPort, RFBServer::kLowestPort },
        // A counter at the top starts again at the bottom: the first server's port.
        { RFBServer::kHighestPort, 0, afterWrap },
        { 65000, 0, afterWrap },
    };
    for (const Case& c : cases) {
        NSocket holder;
        ASSERT_EQ(holder.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp), 0);
        if (c.busy != 0) {
            ASSERT_EQ(holder.bind(c.busy, NSocket::kLoopbackAddress), 0);
        }
        RFBServer::setPortCounter(c.counter);
        EXPECT_EQ(RFBServer::findFreePort(), c.expected) << "counter " << c.counter;
        EXPECT_EQ(RFBServer::portCounter(), c.expected);
    }
}

TEST(MasterUnitPorts, ReadsAreChunksOfTheReceiveBufferWithinBounds)
{
    const std::pair<int32, int32> cases[] { { 0, JMU::RFBInternalThread::kMinChunk }, { 100, 4096 }, { 8192, 8192 },
        { 212992, JMU::RFBInternalThread::kMaxChunk }, { 1 << 20, 65536 } };
    for (const auto& [buffer, chunk] : cases)
        EXPECT_EQ(JMU::RFBInternalThread::chunkSize(buffer), chunk) << buffer;
}

// The whole road: the server's version reaches the unit in the first data item on the
// monitor session, the unit's client bytes come back through the decoder, and the panel
// picture arrives in chunks, each one item.
// Touch pages that note whether the unit's framebuffer server was already serving while they
// were made, and whether they are live.
class PagesThatWatchTheServer final : public FObject, public JMU::IPanelViews {
    QM_REFCOUNT_METHODS(FObject)
public:
    static inline JMU::JMU* unit = nullptr;
    static inline bool serverWhileMade = false;
    static inline bool shown = false;
    static OPtr<JMU::IPanelViews> make(const JMU::IPanelViews::Parts&)
    {
        return OPtr<JMU::IPanelViews>(adoptRef(new PagesThatWatchTheServer));
    }

    void createViews() override { serverWhileMade = unit && unit->framebufferServer() != nullptr; }
    void setMonitorAvailable(bool) override { }
    void showPanel() override { shown = true; }
    void hidePanel() override { shown = false; }
    void setPendingNumPadMode(uint8, uint8) override { }
    void refresh() override { }
    void releaseKeys() override { }
    void close() override { }
};

// The server greets the unit as it starts, and drops a client that has not ended the
// handshake in its time: on a busy machine making the pages takes the main thread longer
// than that, so the server starts once they are made.
TEST_F(MasterUnitDevice, TheServerStartsOnceThePagesAreMade)
{
    makeUnit();
    unit->setPanelViewsFactory(&PagesThatWatchTheServer::make);
    PagesThatWatchTheServer::unit = unit.get();
    ASSERT_TRUE(unit->initialize());
    EXPECT_FALSE(PagesThatWatchTheServer::serverWhileMade);
    EXPECT_NE(unit->framebufferServer(), nullptr);
    PagesThatWatchTheServer::unit = nullptr;
}

TEST_F(MasterUnitDevice, ThePanelTravelsThroughTheTunnel)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    RFBServer* server = unit->framebufferServer();
    ASSERT_NE(server, nullptr);
    EXPECT_GT(server->getPort(), kDevicePorts);
    ASSERT_TRUE(handshake());
    const auto greeting = core.sentItems().front();
    EXPECT_EQ(greeting.first.substr(0, 12), "RFB 003.008\n");
    EXPECT_EQ(greeting.second, 1);
    const std::vector<uint32> picture = requestPanel();
    ASSERT_EQ(picture.size(), size_t(JMU::JMU::kPanelWidth * JMU::JMU::kPanelHeight));
    int32 wrong = 0;
    for (int32 y = 0; y < JMU::JMU::kPanelHeight; ++y) {
        for (int32 x = 0; x < JMU::JMU::kPanelWidth; ++x) {
            const uint32 expected = JMU::JMU_PanelPattern::colourAt(x, y, JMU::JMU::kPanelWidth) & 0xFFFFFF;
            wrong += picture[size_t(y * JMU::JMU::kPanelWidth + x)] != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    const auto items = core.sentItems();
    for (const auto& item : items)
        EXPECT_LE(item.first.size(), size_t(JMU::RFBInternalThread::kMaxChunk));
    // The raw frame came in chunks, one item each.
    EXPECT_GT(items.size(), 2U);

    // A press of the unit's client reaches the panel frame as a posted "mouseEvent"; stopping
    // the panel lets go of it.
    send({ 5, 1, 0, 10, 0, 20 });
    for (int i = 0; i < 500 && unit->panelFrame()->getMouseButtons() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(unit->panelFrame()->getMouseButtons(), 1);
    pump();
    unit->stopPanel();
    EXPECT_EQ(unit->panelFrame()->getMouseButtons(), 0);
    EXPECT_EQ(unit->framebufferServer(), nullptr);
    EXPECT_FALSE(unit->panelLink()->hasStream());
    // A restarted panel takes the next port.
    const uint16 before = RFBServer::portCounter();
    ASSERT_TRUE(unit->startPanel());
    EXPECT_GT(unit->framebufferServer()->getPort(), before);
}

TEST_F(MasterUnitDevice, ALocalClientAskingForTheServerAloneLeavesTheTunnelRunning)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    ASSERT_TRUE(handshake());
    RFBTest::RawClient local(unit->framebufferServer()->getPort());
    ASSERT_TRUE(local.connected());
    ASSERT_EQ(local.read(12).size(), 12U);
    local.send(std::string("RFB 003.008\n"));
    ASSERT_EQ(local.read(2).size(), 2U);
    local.send(RFBTest::ClientBytes { 1 });
    ASSERT_EQ(local.read(4).size(), 4U);
    // Not shared.
    local.send(RFBTest::ClientBytes { 0 });
    ASSERT_EQ(local.read(24).size(), 24U);
    EXPECT_EQ(unit->framebufferServer()->getConnectionCount(), 2);
    EXPECT_TRUE(unit->panelLink()->hasStream());
    EXPECT_EQ(requestPanel().size(), size_t(JMU::JMU::kPanelWidth * JMU::JMU::kPanelHeight));
}

// The server closing the connection ends the tunnel: it sends nothing more and ends, with a
// line that says so; a tunnel stopped with its panel ends without one.
TEST_F(MasterUnitDevice, TheTunnelEndsWhenTheServerCloses)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    ASSERT_EQ(core.take(12), "RFB 003.008\n");
    RFBServer* server = unit->framebufferServer();
    const size_t sent = core.sentItems().size();
    TestSupport::WatchedDebugOutput watch;
    server->stop();
    EXPECT_TRUE(server->tunnel()->waitDone(kWaitMs));
    EXPECT_EQ(core.sentItems().size(), sent);
    const std::string said = watch.take();
    EXPECT_NE(said.find("deskbridge: link ended: the master unit's panel tunnel from port "), std::string::npos) << said;
    EXPECT_NE(said.find("; the unit's panel gets nothing more\n"), std::string::npos) << said;
    ASSERT_TRUE(unit->initialize());
    ASSERT_NE(unit->framebufferServer(), nullptr);
    unit->shutdown(0);
    EXPECT_EQ(watch.take().find("link ended"), std::string::npos);
}

// A second start replaces the panel frame: the server of the first, which served it, is
// gone first, and a new one greets the unit.
TEST_F(MasterUnitDevice, ASecondStartServesItsOwnPanelFrame)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    ASSERT_TRUE(handshake());
    const RFB::OffscreenWindow* first = unit->panelFrame();
    ASSERT_TRUE(unit->initialize());
    EXPECT_NE(unit->panelFrame(), first);
    ASSERT_NE(unit->framebufferServer(), nullptr);
    ASSERT_TRUE(handshake());
    EXPECT_EQ(requestPanel().size(), size_t(JMU::JMU::kPanelWidth * JMU::JMU::kPanelHeight));
}

TEST_F(MasterUnitDevice, ShutdownKeepsThePanelOnlyWhenAsked)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    unit->shutdown(1);
    EXPECT_TRUE(unit->isShutDown());
    EXPECT_NE(unit->framebufferServer(), nullptr);
    unit->shutdown(0);
    EXPECT_EQ(unit->framebufferServer(), nullptr);
    // The unit comes back: the panel starts again.
    unit->resume();
    EXPECT_FALSE(unit->isShutDown());
    ASSERT_NE(unit->framebufferServer(), nullptr);
    EXPECT_TRUE(unit->framebufferServer()->hasTunnel());
    EXPECT_EQ(core.take(12).substr(0, 3), "RFB");
}

// A unit that leaves the remote-control session while the host serves it on the monitor
// session (host role 0) keeps its panel and its pages live; otherwise the pages go idle.
TEST_F(MasterUnitDevice, ShutdownKeepsThePagesLiveOnlyForAKeptPanelOfHostRole0)
{
    struct Case {
        int32 keepPanel;
        int16 role;
        bool live;
    };
    for (const Case& c : { Case { 1, 0, true }, Case { 1, 1, false }, Case { 0, 0, false } }) {
        core.role = c.role;
        makeUnit();
        unit->setPanelViewsFactory(&PagesThatWatchTheServer::make);
        ASSERT_TRUE(unit->initialize());
        ASSERT_TRUE(PagesThatWatchTheServer::shown);
        unit->shutdown(c.keepPanel);
        EXPECT_EQ(PagesThatWatchTheServer::shown, c.live) << c.keepPanel << " " << c.role;
        EXPECT_EQ(unit->framebufferServer() != nullptr, c.keepPanel != 0) << c.keepPanel << " " << c.role;
        unit = nullptr;
    }
    PagesThatWatchTheServer::shown = false;
}

// A unit whose link ends during a touch leaves no press on the panel it keeps.
TEST_F(MasterUnitDevice, ATouchHeldAsTheLinkEndsIsReleased)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    ASSERT_TRUE(handshake());
    send({ 5, 1, 0, 10, 0, 20 });
    for (int i = 0; i < 500 && unit->panelFrame()->getPointerButtons() == 0; ++i) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(unit->panelFrame()->getPointerButtons(), 1);
    unit->shutdown(1);
    EXPECT_NE(unit->framebufferServer(), nullptr);
    EXPECT_EQ(unit->panelFrame()->getMouseButtons(), 0);
    EXPECT_EQ(unit->panelFrame()->getPointerButtons(), 0);
}

// The registry makes the master unit through its row, parks it when the unit goes and
// resumes it under its old id when a unit with the same key comes back: the panel too.
TEST_F(MasterUnitDevice, AReturningUnitResumesItsParkedDeviceWithThePanel)
{
    const KIV_DeviceFactoryTable factories { KIV_DeviceFactory {}, JMU::JMU::deviceFactory(), KIV_DeviceFactory {},
        KIV_DeviceFactory {} };
    KIV_DeviceManager registry(&host, nullptr, factories);
    // The registry's first id.
    core.unitId = 1;
    int32 deviceId = 0;
    ASSERT_TRUE(registry.createDevice(KIV_Device::kMasterUnit, deviceId, &core, kMasterRole, kUnitKey));
    ASSERT_TRUE(registry.startDevice(deviceId));
    EXPECT_TRUE(registry.isDeviceActive(deviceId));
    EXPECT_EQ(core.take(12), "RFB 003.008\n");
    registry.removeDevice(deviceId);
    EXPECT_FALSE(registry.isDeviceActive(deviceId));
    int32 again = 0;
    ASSERT_TRUE(registry.createDevice(KIV_Device::kMasterUnit, again, &core, kMasterRole, kUnitKey));
    EXPECT_EQ(again, deviceId);
    ASSERT_TRUE(registry.startDevice(again));
    EXPECT_TRUE(registry.isDeviceActive(again));
    // The new tunnel greets the unit again.
    EXPECT_EQ(core.take(12), "RFB 003.008\n");
    registry.removeAll();
}

// A connection on the loopback interface: writing is the client's side, reading the
// server's.
void connectOnLoopback(OPtr<NStream>& writing, OPtr<NStream>& reading)
{
    OPtr<NServer> listener = adoptRef(new NServer(0, platform::kProtocolTcp, NSocket::kLoopbackAddress));
    ASSERT_TRUE(listener->listen(1));
    writing = adoptRef(new NStream);
    ASSERT_TRUE(writing->open("127.0.0.1", listener->getPort(), platform::kProtocolTcp));
    reading = adoptRef(listener->accept());
    ASSERT_NE(reading, nullptr);
}

// The unit's bytes (a receive thread) and the numeric keys' (the main thread) share the
// link: each write reaches the server whole, never cut into by the other.
TEST(MasterUnitPanelLink, WritersTakeTurnsOnTheConnection)
{
    OPtr<NStream> writing;
    OPtr<NStream> reading;
    ASSERT_NO_FATAL_FAILURE(connectOnLoopback(writing, reading));
    OPtr<JMU::JMU_PanelLink> link = adoptRef(new JMU::JMU_PanelLink(nullptr));
    int32 dropped = 0;
    EXPECT_EQ(link->write("x", 1, &dropped), kResultFalse);
    link->setStream(writing.get());

    constexpr size_t kBlock = 48 * 1024;
    constexpr int kBlocks = 40;
    auto writer = [&](char fill) {
        const std::string block(kBlock, fill);
        for (int i = 0; i < kBlocks; ++i)
            EXPECT_EQ(link->write(block.data(), int32(block.size()), nullptr), kResultOk);
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    std::string received;
    std::vector<char> buffer(65536);
    while (received.size() < 2 * kBlocks * kBlock) {
        const int32 got = reading->getSocket()->receive(buffer.data(), int32(buffer.size()));
        if (got <= 0)
            break;
        received.append(buffer.data(), size_t(got));
    }
    first.join();
    second.join();
    ASSERT_EQ(received.size(), 2 * kBlocks * kBlock);
    for (size_t at = 0; at < received.size(); at += kBlock)
        ASSERT_GE(received.find_first_not_of(received[at], at), at + kBlock) << "block at " << at;
    link->setStream(nullptr);
    EXPECT_FALSE(link->hasStream());
}

// A write that the server's connection takes only in part (the server went while it was
// written) ends the connection with a line on the debugging output: no later item goes in
// after half of one.
TEST(MasterUnitPanelLink, AWriteTakenInPartEndsTheConnection)
{
    // Far more than the loopback's buffers hold, so that the write waits for the server.
    constexpr int32 kItemBytes = 64 << 20;
    OPtr<NStream> writing;
    OPtr<NStream> reading;
    ASSERT_NO_FATAL_FAILURE(connectOnLoopback(writing, reading));
    OPtr<JMU::JMU_PanelLink> link = adoptRef(new JMU::JMU_PanelLink(nullptr));
    link->setStream(writing.get());
    TestSupport::WatchedDebugOutput watch;
    const std::vector<char> item(size_t(kItemBytes), 'x');
    int32 written = -1;
    std::thread writer([&] { EXPECT_EQ(link->write(item.data(), kItemBytes, &written), kResultFalse); });
    uint32 waiting = 0;
    ASSERT_TRUE(ThreadTestSupport::waitFor([&] { return reading->getSocket()->bytesAvailable(waiting) == 0 && waiting > 0; }));
    // Closed with bytes unread, the server's side resets the connection.
    reading->close();
    writer.join();
    EXPECT_GT(written, 0);
    EXPECT_LT(written, kItemBytes);
    EXPECT_EQ(writing->getState(), NStream::kStateAborted) << "the connection ends";
    const std::string said = watch.take();
    EXPECT_NE(said.find("link ended: the framebuffer server took "), std::string::npos) << said;
    EXPECT_NE(said.find("of the " + std::to_string(kItemBytes) + " bytes of the unit's item; the panel's tunnel ends"),
        std::string::npos)
        << said;
    EXPECT_EQ(link->write("x", 1, nullptr), kResultFalse) << "nothing more goes in";
    link->setStream(nullptr);
}

// While the server reads nothing, the tunnel's connection takes little of the unit's input
// (the rest waits in the unit session), so that an update request behind a viewer's flood
// is read soon after it. Left to grow, the connection's send buffer took megabytes.
TEST(MasterUnitPanelLink, TheTunnelHoldsLittleOfTheUnitsInputAheadOfTheServer)
{
    // What the tunnel and the server's receive buffer may hold together.
    constexpr int64 kMostHeld = 256 * 1024;
    constexpr uint8 kPointerEvent[] = { 5, 1, 0, 10, 0, 10 };
    OPtr<NServer> listener = adoptRef(new NServer(0, platform::kProtocolTcp, NSocket::kLoopbackAddress));
    ASSERT_TRUE(listener->listen(1));
    OPtr<JMU::JMU_PanelLink> link = adoptRef(new JMU::JMU_PanelLink(nullptr));
    JMU::RFBInternalThread tunnel(link.get(), listener->getPort());
    tunnel.start();
    OPtr<NStream> server = adoptRef(listener->accept());
    ASSERT_NE(server, nullptr);
    server->getSocket()->setReceiveBufferSize(RFB::Server::kReceiveBufferBytes);
    ASSERT_TRUE(ThreadTestSupport::waitFor([&] { return link->hasStream(); }));
    TestSupport::WatchedDebugOutput watch;
    std::atomic<int64> taken { 0 };
    std::thread unit([&] {
        while (link->write(kPointerEvent, int32(sizeof kPointerEvent), nullptr) == kResultOk)
            taken += int64(sizeof kPointerEvent);
    });
    // The unit's writes stop once the buffers are full; a count that stays for a while is theirs.
    int64 seen = -1;
    ASSERT_TRUE(ThreadTestSupport::waitFor([&] {
        const int64 now = taken.load();
        const bool still = now > 0 && now == seen;
        seen = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return still;
    }));
    EXPECT_LE(taken.load(), kMostHeld);
    server->close();
    tunnel.stop();
    unit.join();
    tunnel.waitDone(10000);
    // The unit's last write, cut short by the close, ended the tunnel with its line.
    watch.take();
}

} // namespace

// The numeric keys reach the panel as the server hands it the unit's keys, never through
// the unit's client stream: while the unit streams pointer events, each split over two
// items, every key arrives and the unit's client stays connected.
// A numeric key let go of while the host shows a modal dialog is let go of on the panel as
// well: the panel would otherwise go on repeating it once the dialog closes.
TEST_F(MasterUnitDevice, ANumericKeyReleasedWhileTheHostIsModalIsReleasedOnThePanel)
{
    // The host's modal mode is offered before the key asks for it.
    host.modalMode();
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    ASSERT_TRUE(handshake());
    auto* view = new KeyCountingView;
    unit->panelFrame()->addSubview(view);
    unit->panelFrame()->setFocusView(view);
    const OPtr<JMU::NumKeyBtn> digit = adoptRef(new JMU::NumKeyBtn(&host, unit.get(), 11, nullptr));
    digit->input(1, 0);
    host.modalMode().set(true);
    digit->input(0, 0);
    host.modalMode().set(false);
    pump();
    EXPECT_EQ(view->downs, 1);
    EXPECT_EQ(view->ups, 1);
}

TEST_F(MasterUnitDevice, NumericKeysReachThePanelWhileTheUnitStreamsPointerEvents)
{
    makeUnit();
    ASSERT_TRUE(unit->initialize());
    ASSERT_TRUE(handshake());
    ASSERT_FALSE(requestPanel().empty());
    auto* view = new KeyCountingView;
    unit->panelFrame()->addSubview(view);
    unit->panelFrame()->setFocusView(view);
    const OPtr<JMU::NumKeyBtn> digit = adoptRef(new JMU::NumKeyBtn(&host, unit.get(), 11, nullptr));
    constexpr int32 kPointerEvents = 400;
    constexpr int32 kKeyPresses = 100;
    std::thread unitClient([this] {
        for (int32 i = 0; i < kPointerEvents; ++i) {
            const auto x = uint8(i % 200);
            send({ 5, 0, 0 });
            send({ x, 0, 20 });
        }
    });
    for (int32 i = 0; i < kKeyPresses; ++i) {
        digit->input(1, 0);
        digit->input(0, 0);
        pump();
    }
    unitClient.join();
    pump();
    EXPECT_EQ(view->downs, kKeyPresses);
    EXPECT_EQ(view->ups, kKeyPresses);
    EXPECT_TRUE(unit->panelLink()->hasStream()) << "the unit's client was not dropped";
    send({ 5, 1, 0, 10, 0, 20 });
    for (int i = 0; i < 500 && unit->panelFrame()->getMouseButtons() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(unit->panelFrame()->getMouseButtons(), 1) << "the server still reads the unit's client";
    pump();
}
