#include "base/core/tests/ThreadTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/KWSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/TransportClock.h"
#include "extension/net/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "platform/Socket.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace Quillmark;
using ThreadTestSupport::waitFor;

namespace {

using WorkgroupBytes = std::vector<uint8>;
constexpr uint64 kWorkgroupLoopbackId = 0x0000A1B2C3D4E5F6ull;
constexpr uint64 kWorkgroupId = 0x1122334455660010ull;

// A message of the workgroup program: header, then the payload's 16-bit and 64-bit fields.
WorkgroupBytes workgroupMessage(uint32 total, uint8 category, uint8 command)
{
    WorkgroupBytes bytes(total, 0);
    std::memcpy(bytes.data(), "VKWP", 4);
    UnitFrames::set32(bytes.data() + 4, total);
    UnitFrames::set32(bytes.data() + 12, total - 12);
    bytes[16] = category;
    bytes[17] = command;
    return bytes;
}

WorkgroupBytes managementRequest(uint64 workgroupId, int16 hostRole, uint32 total = 34)
{
    WorkgroupBytes bytes = workgroupMessage(total, 1, 0);
    UnitFrames::set64(bytes.data() + 20, workgroupId);
    UnitFrames::set16(bytes.data() + 28, 0x0102);
    if (total >= 34)
        UnitFrames::set16(bytes.data() + 32, uint16(hostRole));
    return bytes;
}

// The workgroup program's side of one connection.
class WorkgroupPeer {
public:
    explicit WorkgroupPeer(int32 port)
    {
        std::optional<platform::Endpoint6> target = platform::resolveListeningEndpoint6("::1", uint16(port));
        connected = target && socket.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0)
            && socket.connect6(*target);
    }

    bool write(const WorkgroupBytes& bytes) { return socket.sendAll(bytes.data(), int(bytes.size())); }

    // The next message, pumping the main thread's messages while it waits; empty when none
    // came or the connection ended.
    std::optional<WorkgroupBytes> read()
    {
        WorkgroupBytes header(8);
        if (!readExactly(header.data(), 8))
            return std::nullopt;
        uint32 total = UnitFrames::get32(header.data() + 4);
        if (total < 8 || total > 4096)
            return std::nullopt;
        header.resize(total);
        if (!readExactly(header.data() + 8, int(total - 8)))
            return std::nullopt;
        return header;
    }

    // Whether the extension closed the connection, pumping its posted messages meanwhile.
    bool closedByExtension()
    {
        return waitFor([this] {
            FMessenger::instance()->dispatchMessages();
            uint8 byte = 0;
            return socket.waitFor(platform::Socket::Condition::Readable, 10) && socket.receive(&byte, 1) == 0;
        });
    }

    platform::Socket socket;
    bool connected { false };

private:
    bool readExactly(uint8* buffer, int count)
    {
        int got = 0;
        while (got < count) {
            if (!socket.waitFor(platform::Socket::Condition::Readable, 3000))
                return false;
            int received = socket.receive(buffer + got, count - got);
            if (received <= 0)
                return false;
            got += received;
        }
        return true;
    }
};

class WorkgroupSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        // 200 ms ticks take 10 ms: 6 s of silence take 300 ms.
        TransportClock::setDivisor(20);
        m_source.addLoopback(kWorkgroupLoopbackId);
        m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        ASSERT_TRUE(m_core->startup(nullptr, nullptr));
        port = m_core->workgroupPort(kWorkgroupLoopbackId).value_or(0);
        ASSERT_GE(port, 51000);
    }
    void TearDown() override
    {
        m_core = nullptr;
        TransportClock::setDivisor(1);
    }

    uint64 deviceId() { return m_core->networkSetup()->currentSetting()->deviceId(); }
    Heartbeat& heartbeat() { return *m_core->heartbeat(); }

    static void expectAnswer(const std::optional<WorkgroupBytes>& answer, uint8 command, uint64 id, uint16 result)
    {
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 32u);
        EXPECT_EQ(UnitFrames::get32(answer->data() + 12), 20u);
        EXPECT_EQ((*answer)[16], 1);
        EXPECT_EQ((*answer)[17], command);
        EXPECT_EQ(UnitFrames::get64(answer->data() + 20), id);
        EXPECT_EQ(UnitFrames::get16(answer->data() + 28), result);
    }

    int32 port { 0 };
    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
    OPtr<KIV_Communication> m_core;
};

} // namespace

// The management session opens with its answer and the state word 0x0003; silence shows
// bit 15, a keep-alive clears it, and longer silence closes the connection, clears the
// state word and gives up the host role.
TEST_F(WorkgroupSessionTest, ManagementSessionKeepAliveAndSilence)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.connected);
    EXPECT_EQ(heartbeat().managementState(), 0);
    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 0)));
    expectAnswer(peer.read(), 1, deviceId(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), 0);
    EXPECT_EQ(m_core->currentWorkgroupInterface(), kWorkgroupLoopbackId);
    EXPECT_TRUE(waitFor([&] { return heartbeat().managementState() == 0x8003; }));
    ASSERT_TRUE(peer.write(workgroupMessage(20, 0, 1)));
    EXPECT_TRUE(waitFor([&] { return heartbeat().managementState() == 0x0003; }));
    heartbeat().buildPacket();
    WorkgroupBytes datagram = heartbeat().datagram();
    EXPECT_EQ(UnitFrames::get16(datagram.data() + Heartbeat::kParameterOffset), 0x0102);

    EXPECT_TRUE(peer.closedByExtension());
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
    EXPECT_FALSE(m_core->hasOpenWorkgroupConnection(1));
}

// One management session in the extension: a second request is answered 0x9108 and its
// connection closed; the first stays. A second request on the management connection
// itself is answered 0x9122. The interrupt session opens beside it.
TEST_F(WorkgroupSessionTest, SessionTypesAreHeldOnce)
{
    WorkgroupPeer first(port);
    ASSERT_TRUE(first.write(managementRequest(kWorkgroupId, 1)));
    expectAnswer(first.read(), 1, deviceId(), 0);

    WorkgroupPeer second(port);
    ASSERT_TRUE(second.write(managementRequest(kWorkgroupId, 1)));
    expectAnswer(second.read(), 1, deviceId(), 0x9108);
    EXPECT_TRUE(second.closedByExtension());

    ASSERT_TRUE(first.write(managementRequest(kWorkgroupId, 1)));
    expectAnswer(first.read(), 1, deviceId(), 0x9122);
    EXPECT_TRUE(m_core->hasOpenWorkgroupConnection(1));

    WorkgroupPeer interrupt(port);
    WorkgroupBytes request = workgroupMessage(28, 1, 4);
    UnitFrames::set64(request.data() + 20, kWorkgroupId);
    ASSERT_TRUE(interrupt.write(request));
    expectAnswer(interrupt.read(), 5, deviceId(), 0);
    EXPECT_EQ(heartbeat().interruptState(), 0x0003);
    EXPECT_TRUE(waitFor([&] { return m_core->findWorkgroupConnection() != nullptr; }));
}

// Refusals: a message shorter than its fields, a body length beyond the total and another
// category change nothing; an invalid host role is answered 0x9101 and gives no role.
TEST_F(WorkgroupSessionTest, BadRequestsChangeNothing)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 0, 33)));
    WorkgroupBytes wrongBody = managementRequest(kWorkgroupId, 0);
    UnitFrames::set32(wrongBody.data() + 12, 23);
    ASSERT_TRUE(peer.write(wrongBody));
    ASSERT_TRUE(peer.write(workgroupMessage(20, 2, 0)));
    EXPECT_FALSE(peer.socket.waitFor(platform::Socket::Condition::Readable, 300));
    EXPECT_EQ(heartbeat().managementState(), 0);

    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 33)));
    expectAnswer(peer.read(), 1, deviceId(), 0x9101);
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
}

// A workgroup id of an unknown kind is answered 0x9103 and opens nothing.
TEST_F(WorkgroupSessionTest, InvalidWorkgroupIdIsAnswered)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.write(managementRequest(0x1234567800000011ull, 0)));
    expectAnswer(peer.read(), 1, deviceId(), 0x9103);
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
}

// A closed connection is deleted on the fourth tick of the session's timer.
TEST_F(WorkgroupSessionTest, ClosedConnectionsAreDeletedOnTheFourthTick)
{
    WorkgroupPeer first(port);
    ASSERT_TRUE(first.write(managementRequest(kWorkgroupId, 0)));
    expectAnswer(first.read(), 1, deviceId(), 0);
    WorkgroupPeer second(port);
    ASSERT_TRUE(second.write(managementRequest(kWorkgroupId, 0)));
    expectAnswer(second.read(), 1, deviceId(), 0x9108);
    EXPECT_TRUE(second.closedByExtension());

    KWSession* session = m_core->findWorkgroupSession(kWorkgroupLoopbackId);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->deferredCount(), 1u);
    for (int32 tick = 0; tick < 3; ++tick)
        m_core->onTimer(nullptr);
    EXPECT_EQ(session->deferredCount(), 1u);
    m_core->onTimer(nullptr);
    EXPECT_EQ(session->deferredCount(), 0u);
    EXPECT_TRUE(m_core->hasOpenWorkgroupConnection(1));
}

// The interface of the management session goes: its workgroup session and connection go
// with it, the state word is cleared and the host role given up; the heartbeat's senders
// follow the new interface.
TEST_F(WorkgroupSessionTest, LosingTheInterfaceEndsItsSession)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 2)));
    expectAnswer(peer.read(), 1, deviceId(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), 2);

    m_source.records.clear();
    m_source.add(0x0A0B0C0D0E0F, 7);
    NetworkSetup::onInterfaceChange(m_core.get());
    EXPECT_EQ(m_core->workgroupInterfaces(), std::vector<uint64>({ 0x0A0B0C0D0E0F }));
    EXPECT_FALSE(m_core->currentWorkgroupInterface());
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
    EXPECT_FALSE(m_core->workgroupPort(kWorkgroupLoopbackId));
    EXPECT_TRUE(peer.closedByExtension());
    EXPECT_EQ(heartbeat().senderInterfaces(), std::vector<uint64>({ 0x0A0B0C0D0E0F }));
}
