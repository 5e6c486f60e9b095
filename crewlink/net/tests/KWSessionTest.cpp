/*
 * Drives KWSession from both ends and checks the frames it sends and the calls it makes on a
 * FakeDocument. Some tests open connections to simulated peers, which list the frames they
 * received; others pass hand-written frames to onFrame without a connection. Results that arise on
 * another thread have to be waited for before they are checked. Expected frames are spelled out in
 * hex, so a change to a field's offset, byte order or padding shows up here.
 */
#include "crewlink/net/FirmUpdateReplyEvent.h"
#include "crewlink/net/FirmUpdateStatusEvent.h"
#include "crewlink/net/HardwareSetupReplyEvent.h"
#include "crewlink/net/KWSession.h"
#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/OpenPropertyEvent.h"
#include "crewlink/net/tests/FakeDocument.h"
#include "crewlink/net/tests/SimPeer.h"
#include "crewlink/net/tests/TestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include <gtest/gtest.h>

using namespace crewlink;
using namespace crewlink::test;

namespace {

// Ids are 16 hex digits in frames, but FakeDocument drops leading zeros, so this one is expected
// as 11223344550030 in its call lines.
constexpr quint64 kUnitId = 0x0011223344550030ull;
constexpr quint64 kDawId = 0x00aabbccddee0003ull;
constexpr quint64 kOwnId = 0x00112233aabb0000ull;
const QByteArray kOwnIdHex = "00112233aabb0000";

QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

class KWSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application object has to exist before sessions post events or run timers. The scale
        // is set once for the suite, ahead of its sessions, and limits computed from
        // NetPeriods::ms follow it.
        ensureApplication();
        NetPeriods::setScale(0.2);
    }

    void SetUp() override
    {
        // The unit's 64 comes back as the function id, recorded in hex as sendSerialSetup 40, and
        // 48 is the model its sessions are created with. The DAW host has function 0 and model 3.
        document.addMember(kUnitId, { 64, 48, 0, 2, "::1", {} });
        document.addMember(kDawId, { 0, 3, 0, 1, "::1", {} });
    }

    std::unique_ptr<KWSession> session(quint64 memberId, quint16 modelId, int sessionType)
    {
        // The session works on the fixture's document through this pointer. The document outlives
        // it because a test's local sessions are destroyed before the fixture is.
        return std::make_unique<KWSession>(&document, memberId, modelId, 256, sessionType);
    }

    // A management session to the unit, opened and past its open reply.
    std::unique_ptr<KWSession> openUnitSession(SimPeer& unit)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one. The serial setup call is the sign that the open
        // reply has been handled; requests sent after it use an open session.
        auto result = session(kUnitId, 48, KWSession::Management);
        EXPECT_TRUE(result->openSession("::1", unit.port(), KWSession::ManagementSession, 0));
        EXPECT_TRUE(document.waitForCall("sendSerialSetup 40"));
        return result;
    }

    bool startUnit(SimPeer& unit, QStringList arguments = {})
    {
        return unit.start(SIM_UNIT, arguments);
    }

    FakeDocument document;
};

TEST_F(KWSessionTest, ManagementSessionOpensAndAsksForTheLedCalibration)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit, { "--led-bytes", "3" }));
    auto managed = openUnitSession(unit);
    ASSERT_TRUE(unit.waitForFrame(1, 0));
    // The frame has 36 bytes (0x24 at offset 4), and the 24 (0x18) at offset 12 counts from there
    // to the end of the data. Category and command, 01 00, stand at 16, the own id at 20, and the
    // function id 64 (0x0040) at 32.
    EXPECT_EQ(unit.framesOf(1, 0)[0].bytes,
        hexBytes("564b5750 00000024 00000000 00000018 0100 0000 00112233aabb0000 0100 0000 0040 0000"));
    ASSERT_TRUE(unit.waitForFrame(1, 15));
    EXPECT_EQ(unit.framesOf(1, 15)[0].bytes.mid(20).toHex(), kOwnIdHex);
    EXPECT_TRUE(document.hasCall("setMemberWorkgroupId 11223344550030 112233aabb0000"));
    ASSERT_TRUE(unit.waitForFrame(16, 14));
    EXPECT_EQ(unit.framesOf(16, 14)[0].bytes.size(), 32);
    EXPECT_TRUE(document.waitForCall("storeLedCalibration 11223344550030 010203"));
}

TEST_F(KWSessionTest, RefusedOpenRemovesTheMember)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit, { "--refuse" }));
    auto managed = session(kUnitId, 48, KWSession::Management);
    managed->openSession("::1", unit.port(), KWSession::ManagementSession, 0);
    EXPECT_TRUE(document.waitForCall("removeMember 11223344550030"));
    EXPECT_TRUE(unit.framesOf(1, 15).empty());
}

TEST_F(KWSessionTest, FailedConnectionEndsTheSession)
{
    for (int kind : { KWSession::ManagementSession, KWSession::Interception }) {
        SCOPED_TRACE(kind);
        // A document for each kind keeps the calls of the first round from satisfying the checks
        // of the second. It is declared before the session, so the session is destroyed first.
        FakeDocument fresh;
        fresh.addMember(kUnitId, { 64, 48, 0, 2, "::1", {} });
        KWSession failing(&fresh, kUnitId, 48, 256, kind == 0 ? 0 : 1);
        failing.openSession("::1", freePort(), kind, 0);
        ASSERT_TRUE(fresh.waitForCall("postDeleteSession"));
        EXPECT_TRUE(fresh.hasCall("clearMemberSession 11223344550030"));
        EXPECT_EQ(fresh.hasCall("removeRegisteredMember 11223344550030"), kind == KWSession::Interception);
    }
}

TEST_F(KWSessionTest, UnansweredOpenRequestTimesOut)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    unit.toggleSilence();
    // The unit confirms the switch before the session opens; without this wait it might still
    // answer the open request.
    ASSERT_TRUE(unit.waitForLine("silent"));
    auto managed = session(kUnitId, 48, KWSession::Interrupt);
    managed->openSession("::1", unit.port(), KWSession::Interception, 0);
    ASSERT_TRUE(document.waitForCall("postDeleteSession"));
    EXPECT_TRUE(unit.waitForFrame(1, 4));
    EXPECT_TRUE(document.hasCall("removeRegisteredMember 11223344550030"));
    EXPECT_TRUE(document.hasCall("clearMemberSession 11223344550030"));
}

TEST_F(KWSessionTest, OpenWithAnInvalidKindOpensNothing)
{
    auto managed = session(kUnitId, 48, KWSession::Management);
    EXPECT_FALSE(managed->openSession("::1", 1, 4, 0));
    EXPECT_FALSE(managed->isActive());
}

struct InterruptFlow {
    const char* name;
    int kind;
    std::vector<std::pair<int, int>> requests; // in the order the unit receives them
    bool reconnects;
};

class InterruptFlowTest : public KWSessionTest, public ::testing::WithParamInterface<InterruptFlow> {
};

TEST_P(InterruptFlowTest, RunsItsRequestsAndEndsTheSession)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto interrupt = session(kUnitId, 48, KWSession::Interrupt);
    interrupt->openSession("::1", unit.port(), GetParam().kind, 0);
    ASSERT_TRUE(document.waitForCall("postDeleteSession"));
    // The whole list is compared below, so a request that is missing, repeated, extra or out of
    // order fails. Waiting for 1/6, the last request of every flow, makes sure the unit has listed
    // them all first.
    ASSERT_TRUE(unit.waitForFrame(1, 6));
    std::vector<std::pair<int, int>> received;
    for (const SimPeer::Frame& frame : unit.frames())
        received.emplace_back(frame.category, frame.command);
    EXPECT_EQ(received, GetParam().requests);
    EXPECT_TRUE(document.hasCall("clearMemberSession 11223344550030"));
    EXPECT_EQ(document.hasCall("connectMember 11223344550030"), GetParam().reconnects);
}

// Each flow opens with 1/4 and closes with 1/6; the request between them is what the kind adds,
// and Interception is the one that reconnects the member. The names become part of the test names,
// which must be unique and may hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InterruptFlowTest,
    ::testing::Values(InterruptFlow { "Identify", KWSession::Identify, { { 1, 4 }, { 2, 0 }, { 1, 6 } }, false },
        InterruptFlow { "InitWorkgroupId", KWSession::InitWorkgroupID, { { 1, 4 }, { 1, 15 }, { 1, 6 } },
            false },
        InterruptFlow { "Interception", KWSession::Interception, { { 1, 4 }, { 1, 2 }, { 1, 6 } }, true }),
    [](const ::testing::TestParamInfo<InterruptFlow>& info) { return std::string(info.param.name); });

TEST_F(KWSessionTest, RequestsCarryTheirFieldsAsTheUnitReadsThem)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto managed = openUnitSession(unit);
    const unsigned char serial[] = { 1, 2, 3, 4, 5 };
    EXPECT_TRUE(managed->sendIndicatorReq(kOwnId, 2, 1));
    EXPECT_TRUE(managed->sendIndicatorReq(kOwnId, 2, 0));
    EXPECT_TRUE(managed->sendIndicatorReq(kOwnId, 2, 2));
    EXPECT_TRUE(managed->sendNicknameReq(kOwnId, "abc"));
    EXPECT_TRUE(managed->sendSerialDataReq(kOwnId, serial, 5));
    EXPECT_FALSE(managed->sendSerialDataReq(kOwnId, nullptr, 5));
    // The serial data is sent last and one connection keeps its order, so once it has arrived the
    // earlier requests are there too.
    ASSERT_TRUE(unit.waitForFrame(16, 12));
    std::vector<SimPeer::Frame> indicators = unit.framesOf(16, 9);
    ASSERT_EQ(indicators.size(), 3u);
    // The 2 and the last argument share the two bytes at offset 32: 1 gives 82 ff, with the top
    // bit set on the 2, 0 gives 02 00, and 2 gives 02 ff.
    EXPECT_EQ(indicators[0].bytes,
        hexBytes("564b5750 00000024 00000000 00000018 1009 0000 00112233aabb0000 0001 0000 82ff 0000"));
    EXPECT_EQ(indicators[1].bytes.mid(32, 2), hexBytes("0200"));
    EXPECT_EQ(indicators[2].bytes.mid(32, 2), hexBytes("02ff"));
    // The nickname goes out in two-byte characters from offset 28. 20 + 8 + 6 is 34 bytes, padded
    // to 36; the length at 4 is 36 with the padding, the one at 12 is 34 - 12 = 22 (0x16) without
    // it.
    EXPECT_EQ(unit.framesOf(1, 18)[0].bytes,
        hexBytes("564b5750 00000024 00000000 00000016 0112 0000 00112233aabb0000 0061 0062 0063 0000"));
    EXPECT_EQ(unit.framesOf(16, 12)[0].bytes, hexBytes("564b5750 00000028 00000000 00000019 100c 0000 "
                                                       "00112233aabb0000 0005 0000 0102030405 000000"));
}

TEST_F(KWSessionTest, HeadAmpTableAndSessionTypeGates)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto managed = openUnitSession(unit);
    EXPECT_TRUE(managed->sendHeadAmpSlotTable(kOwnId, { { 0x0102030405060708ull, 9, 10 } }));
    ASSERT_TRUE(unit.waitForFrame(17, 2));
    // One entry: the count 0001 at 28, then the id, 09 and 0a from offset 32, and two zero bytes
    // that the length at 12 includes: 44 - 12 = 32 (0x20).
    EXPECT_EQ(unit.framesOf(17, 2)[0].bytes, hexBytes("564b5750 0000002c 00000000 00000020 1102 0000 "
                                                      "00112233aabb0000 0001 0000 0102030405060708 090a 0000"));
    auto interrupt = session(kUnitId, 48, KWSession::Interrupt);
    EXPECT_FALSE(interrupt->sendPresenceAck(kOwnId));
    EXPECT_FALSE(interrupt->sendLedCalibrationReq(kOwnId));
}

TEST_F(KWSessionTest, SecondIsolateRequestWaitsForTheCountdown)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto managed = openUnitSession(unit);
    {
        // The lock is held across both requests, so sendIsolateReq must not take it itself: the
        // mutex is not recursive. It is released before the wait for the reply.
        std::lock_guard locker(document.documentLock());
        EXPECT_TRUE(managed->sendIsolateReq(kOwnId, 64, 1));
        EXPECT_FALSE(managed->sendIsolateReq(kOwnId, 64, 0));
    }
    ASSERT_TRUE(document.waitForCall("setFunctionCountdown 64 0"));
    // hasCall does not wait, so the confirmation has to be recorded before the countdown is reset.
    EXPECT_TRUE(document.hasCall("confirmIsolate 0 64"));
    EXPECT_EQ(unit.framesOf(16, 0).size(), 1u);
    EXPECT_EQ(unit.framesOf(16, 0)[0].bytes.mid(28, 4), hexBytes("00400100"));
}

TEST_F(KWSessionTest, WorkgroupIdRequestOfAnUnopenedSessionSendsNothing)
{
    auto idle = session(kUnitId, 48, KWSession::Management);
    std::lock_guard locker(document.documentLock());
    EXPECT_TRUE(idle->sendWorkgroupIdReq(kOwnId));
    EXPECT_FALSE(document.hasCall("setMemberWorkgroupId 11223344550030 112233aabb0000"));
}

TEST_F(KWSessionTest, FirmwareWatchSendsCancelRequestsWithoutStatus)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto managed = openUnitSession(unit);
    managed->setFirmwareUpdateActive(true);
    // The slot is looked up by this text at run time, so it must match the slot's name letter by
    // letter. Queued, it runs on the session's own thread.
    QMetaObject::invokeMethod(managed.get(), "slotFirmUpdateStart", Qt::QueuedConnection);
    ASSERT_TRUE(unit.waitForFrame(3, 2, 2));
    EXPECT_EQ(unit.framesOf(3, 2)[0].bytes.mid(20).toHex(), kOwnIdHex);
    // Blocks until the slot has run, so it is finished before the session and the peer are
    // destroyed. Qt deadlocks on this call type when both sides share a thread, so the session has
    // to live on another one.
    QMetaObject::invokeMethod(managed.get(), "slotFirmUpdateFininshed", Qt::BlockingQueuedConnection);
}

// A DAW host and a unit, each with a management session: the link requests to the host
// make the unit join it.
TEST_F(KWSessionTest, LinkRepliesMakeTheUnitJoinTheDawHost)
{
    SimPeer unit;
    SimPeer host;
    ASSERT_TRUE(startUnit(unit));
    ASSERT_TRUE(host.start(SIM_DAWHOST, {}));
    auto unitSession = openUnitSession(unit);
    document.setSession(kUnitId, unitSession.get());
    document.dawA = kDawId;
    document.followed = kDawId;
    auto hostSession = session(kDawId, 3, KWSession::Management);
    hostSession->openSession("::1", host.port(), KWSession::ManagementSession, 0);
    ASSERT_TRUE(document.waitForCall("sendSerialSetup 0"));

    EXPECT_TRUE(hostSession->sendMonitorSessionReq(kOwnId, kUnitId, 64, 0, 1));
    ASSERT_TRUE(host.waitForLine("join monitor 0011223344550030 1"));
    // The frame has 60 bytes: the own id and the host's id from 20, the loopback address from 36,
    // then the host's unit port as two bytes at 52. A port of 50000 reads c350; rightJustified
    // restores the leading zero of a small one such as 03e8.
    QByteArray connect = unit.framesOf(16, 5).at(0).bytes;
    EXPECT_EQ(connect.size(), 60);
    EXPECT_EQ(connect.mid(20, 16).toHex(), kOwnIdHex + "00aabbccddee0003");
    EXPECT_EQ(connect.mid(36, 16), hexBytes("00000000000000000000000000000001"));
    EXPECT_EQ(connect.mid(52, 8).toHex(), QByteArray::number(host.unitPort(), 16).rightJustified(4, '0') + "000000010000");

    EXPECT_TRUE(hostSession->sendRemoteControlSessionReq(kOwnId, kUnitId, 64, 0, 1));
    ASSERT_TRUE(host.waitForLine("join remote 0011223344550030 1"));
    ASSERT_TRUE(host.waitForLine("join remote 0011223344550030 2"));
    EXPECT_TRUE(document.waitForCall("resendIsolateMode 11223344550030"));
    EXPECT_EQ(unit.framesOf(1, 11).size(), 1u);

    EXPECT_TRUE(hostSession->sendPresenceAck(kOwnId));
    EXPECT_TRUE(host.waitForLine("ack " + kOwnIdHex));
    EXPECT_TRUE(hostSession->sendMonitorSessionCloseReq(kOwnId, 64));
    EXPECT_TRUE(document.waitForCall("monitorCloseDone 0"));
    EXPECT_TRUE(hostSession->sendRemoteControlSessionCloseReq(kOwnId, 64));
    EXPECT_TRUE(document.waitForCall("remoteCloseDone 0"));
    EXPECT_TRUE(document.hasCall("clearClosedByUs aabbccddee0003"));
    // The document must not hand out the unit's session once it is being destroyed; the host's
    // session is still alive at this point.
    document.setSession(kUnitId, nullptr);
}

// Replies fed straight to the frame handler.
struct ReplyCase {
    const char* name;
    int sessionType;
    const char* frame;
    std::vector<std::string> calls;
};

class ReplyTest : public KWSessionTest, public ::testing::WithParamInterface<ReplyCase> {
};

TEST_P(ReplyTest, ActsOnlyOnWhatTheFrameHolds)
{
    auto parser = session(kUnitId, 48, GetParam().sessionType);
    QByteArray bytes = hexBytes(GetParam().frame);
    // onFrame runs here on the test's thread, without a connection, so its calls are complete and
    // in order when it returns and need no wait.
    parser->onFrame(nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    EXPECT_EQ(document.calls(), GetParam().calls);
}

// Fields start at offset 20. UnitKeysStopAtTheFrameEnd claims 9 keys, but a 28-byte frame has room
// for two pairs after the count, so 05 01 and 07 00 are read and nothing beyond. ShortFrameIgnored
// has 19 bytes, one below the 20 that isVkwp asks for. In LedData the size 3 at 22 selects aa bb
// cc from 28 and drops the padding byte; a size of 0x40 would run past the 32 bytes, so nothing is
// stored. DisconnectNoticeWithoutId holds 4 of the id's 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReplyTest,
    ::testing::Values(
        ReplyCase { "UnitKeysInOrder", 0, "564b5750 0000001c 00000000 00000010 100b 0000 0002 0000 0501 0700",
            { "unitKey 11223344550030 5 1", "unitKey 11223344550030 7 0" } },
        ReplyCase { "UnitKeysStopAtTheFrameEnd", 0, "564b5750 0000001c 00000000 00000010 100b 0000 0009 0000 0501 0700",
            { "unitKey 11223344550030 5 1", "unitKey 11223344550030 7 0" } },
        ReplyCase { "VrcpIgnored", 0, "56524350 0000001c 00000000 00000010 100b 0000 0002 0000 0501 0700", {} },
        ReplyCase { "CategoryZeroIgnored", 0, "564b5750 0000001c 00000000 00000010 0001 0000 0000000000000001", {} },
        ReplyCase { "IndicatorReplyIgnored", 0, "564b5750 00000018 00000000 0000000c 100a 0000 0000 0000", {} },
        ReplyCase { "ShortFrameIgnored", 0, "564b5750 00000013 00000000 00000007 100b 00", {} },
        ReplyCase { "LedData", 0, "564b5750 00000020 00000000 00000013 100f 0000 0000 0003 00000000 aabbcc00",
            { "storeLedCalibration 11223344550030 aabbcc" } },
        ReplyCase { "LedDataLongerThanTheFrame", 0, "564b5750 00000020 00000000 00000013 100f 0000 0000 0040 00000000 aabbcc00",
            {} },
        ReplyCase { "LedDataWithAResult", 0, "564b5750 00000020 00000000 00000013 100f 0000 0001 0003 00000000 aabbcc00",
            {} },
        ReplyCase { "DisconnectNotice", 0, "564b5750 0000001c 00000000 00000010 0202 0000 0000000000000077",
            { "setDisconnectRequest 77" } },
        ReplyCase { "DisconnectNoticeWithoutId", 0, "564b5750 00000018 00000000 0000000c 0202 0000 00000000", {} },
        ReplyCase { "HeadAmpSlots", 0, "564b5750 00000018 00000000 0000000c 1102 0000 01020304",
            { "takeHeadAmpSlots 01020304" } },
        ReplyCase { "HeadAmpRequest", 0, "564b5750 00000014 00000000 00000008 1101 0000", { "reportHeadAmpSlots" } },
        ReplyCase { "RemoteReplyFailure", 0, "564b5750 00000020 00000000 00000014 0109 0000 9108 0000 0000000000000042",
            { "clearRemoteRequest 42" } },
        ReplyCase { "MonitorRequestDone", 0, "564b5750 00000020 00000000 00000014 1004 0000 0000 0000 0000000000000042",
            { "clearMonitorRequest 42" } },
        ReplyCase { "IsolateReplyIgnoredByInterruptSession", 1, "564b5750 00000018 00000000 0000000c 1001 0000 0000 0040",
            {} },
        ReplyCase { "IsolateFailure", 0, "564b5750 00000018 00000000 0000000c 1001 0000 8001 0040",
            { "setFunctionCountdown 64 0" } },
        ReplyCase { "OpenReplyWithoutAnOpenRequest", 0, "564b5750 00000020 00000000 00000014 0101 0000 0000000000000001 0000 0000",
            {} }),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Every management disconnect reply makes an interrupt session send its own disconnect
// request and wait for the answer: 200,000 of them re-arm the session's one reply timer,
// whose time-out then ends the session once and in time.
TEST_F(KWSessionTest, DisconnectRepliesReArmOneReplyTimer)
{
    auto parser = session(kUnitId, 48, KWSession::Interrupt);
    QByteArray bytes = hexBytes("564b5750 00000018 00000000 0000000c 0103 0000 0000 0000");
    for (int reply = 0; reply < 200000; ++reply)
        parser->onFrame(nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    EXPECT_TRUE(document.waitForCall("postDeleteSession", 10 * NetPeriods::ms(NetPeriod::ReplyTimeout)));
    // A timer created for each reply would show up here as a further child of the session.
    EXPECT_EQ(parser->findChildren<QTimer*>().size(), 1);
    // Two more time-outs pass, so that a second expiry would have had time to record another
    // postDeleteSession.
    QThread::msleep(static_cast<unsigned long>(2 * NetPeriods::ms(NetPeriod::ReplyTimeout)));
    std::vector<std::string> calls = document.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "postDeleteSession"), 1);
}

TEST_F(KWSessionTest, FramesAreIgnoredWhileTheDocumentIsDestroyed)
{
    auto parser = session(kUnitId, 48, KWSession::Management);
    // The same frame yields setDisconnectRequest 77 in the DisconnectNotice case, so the empty
    // list comes from isAlive alone.
    document.setAlive(false);
    QByteArray bytes = hexBytes("564b5750 0000001c 00000000 00000010 0202 0000 0000000000000077");
    parser->onFrame(nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    EXPECT_TRUE(document.calls().empty());
}

class PropertyWindow : public QObject {
public:
    quint64 unitId = 0;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == OpenPropertyEvent::kType)
            unitId = static_cast<OpenPropertyEvent*>(event)->unitId;
    }
};

TEST_F(KWSessionTest, OpenPropertyNoticeReachesTheMainWindow)
{
    struct WindowDocument : FakeDocument {
        QObject* mainWindow() override { return &propertyWindow; }
        PropertyWindow propertyWindow;
    } windowDocument;
    KWSession parser(&windowDocument, kUnitId, 48, 256, KWSession::Management);
    QByteArray bytes = hexBytes("564b5750 0000001c 00000000 00000010 1100 0000 0000000000000099");
    parser.onFrame(nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    EXPECT_TRUE(waitUntil([&] { return windowDocument.propertyWindow.unitId == 0x99; }));
}

// Records the setup-data and firmware events a session posts.
class ReplyReceiver : public QObject {
public:
    // Runs on the thread the receiver was created on, the test's, so the lists need no lock; the
    // type is checked before each cast.
    void customEvent(QEvent* event) override
    {
        if (event->type() == FirmUpdateStatusEvent::kType)
            statuses.push_back(static_cast<FirmUpdateStatusEvent*>(event)->status);
        else if (event->type() == FirmUpdateReplyEvent::kType)
            results.push_back(static_cast<FirmUpdateReplyEvent*>(event)->result);
        else if (event->type() == HardwareSetupReplyEvent::kType)
            texts.push_back(static_cast<HardwareSetupReplyEvent*>(event)->text);
    }
    std::vector<FirmUpdateStatusEvent::Status> statuses;
    std::vector<quint16> results;
    std::vector<QByteArray> texts;
};

void feed(KWSession& session, const QByteArray& bytes)
{
    session.onFrame(nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
}

void putLength(QByteArray& bytes, int offset, int value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (24 - 8 * i));
}

// A category 3 message of the unit: the payload from offset 20, padded to four bytes.
QByteArray categoryThree(quint8 command, const QByteArray& payload)
{
    QByteArray bytes = hexBytes("564b5750 00000000 00000000 00000000 0300 0000");
    bytes[17] = char(command);
    bytes.append(payload);
    while (bytes.size() % 4)
        bytes.append(char(0));
    // Both lengths are written after the padding: 9 payload bytes give 29, padded to 32, so 32
    // goes to offset 4 and 20 to offset 12.
    putLength(bytes, 4, bytes.size());
    putLength(bytes, 12, bytes.size() - 12);
    return bytes;
}

// A reply: its result word, two bytes, then the text.
QByteArray categoryThree(quint8 command, quint16 result, const QByteArray& text)
{
    QByteArray payload;
    payload.append(char(result >> 8)).append(char(result & 0xff)).append(char(0)).append(char(0)).append(text);
    return categoryThree(command, payload);
}

TEST_F(KWSessionTest, SetupDataMessagesCarryTheTextAndTheReplyAsksForTheAddress)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto managed = openUnitSession(unit);
    EXPECT_TRUE(managed->sendSetupDataReq(QStringLiteral("abcde"), nullptr, false));
    ASSERT_TRUE(unit.waitForFrame(3, 4));
    EXPECT_EQ(unit.framesOf(3, 4)[0].bytes,
        hexBytes("564b5750 00000024 00000000 00000015 0304 0000 00112233aabb0000 6162636465 000000"));

    // Replies without an address ask again, a bounded number of times.
    const QByteArray noAddress = "<jlx-100><setup_data><network><ipv4_mode value=\"dhcp\"/></network></setup_data></jlx-100>";
    // Two replies more than the limit are fed. One 3/4 frame came from the request above, so 1 +
    // MaxNetworkQueries is the expected total, and one more must not come within the 500 waited.
    for (int i = 0; i < KWSession::MaxNetworkQueries + 2; ++i)
        feed(*managed, categoryThree(5, 0, noAddress));
    ASSERT_TRUE(unit.waitForFrame(3, 4, 1 + KWSession::MaxNetworkQueries));
    EXPECT_FALSE(unit.waitForFrame(3, 4, 2 + KWSession::MaxNetworkQueries, 500));
    EXPECT_TRUE(unit.framesOf(3, 4).back().bytes.contains("<jlx-100><attribute><format_version><version value=\"1.00\"/>"));
    EXPECT_TRUE(unit.framesOf(3, 4).back().bytes.contains("<setup_data><network><ipv4_addr/></network></setup_data></jlx-100>"));

    // An address is stored and answered with the network and TMX1 text.
    document.network.passcode = QStringLiteral("p<&\"q");
    const QByteArray withAddress = "<jlx-100><setup_data><network><ipv4_addr value=\"10.0.0.7\"/></network></setup_data></jlx-100>";
    feed(*managed, categoryThree(5, 0, withAddress));
    EXPECT_TRUE(document.waitForCall("setMemberIpv4Address 10.0.0.7"));
    ASSERT_TRUE(unit.waitForFrame(3, 6));
    const QByteArray text = unit.framesOf(3, 6)[0].bytes.mid(28);
    EXPECT_TRUE(text.startsWith("<jlx-100><attribute>"));
    EXPECT_TRUE(text.contains("<passcode value=\"p&lt;&amp;&quot;q\"/>"));
    // A fader unit's 3/7 reply does nothing.
    feed(*managed, categoryThree(7, 0, withAddress));
    EXPECT_FALSE(unit.waitForFrame(3, 6, 2, 300));
}

TEST_F(KWSessionTest, FirmwareMessagesReachTheReceiver)
{
    SimPeer unit;
    ASSERT_TRUE(startUnit(unit));
    auto managed = openUnitSession(unit);
    ReplyReceiver receiver;
    // No interface is selected for the first call, and the second has no file name: both are
    // refused, so the first 3/0 frame is that of the third call.
    document.interfaceSelected = false;
    EXPECT_FALSE(managed->sendFirmwareUpdateReq(QStringLiteral("fw.bin"), 50111, &receiver));
    document.interfaceSelected = true;
    EXPECT_FALSE(managed->sendFirmwareUpdateReq(QString(), 50111, &receiver));
    EXPECT_TRUE(managed->sendFirmwareUpdateReq(QStringLiteral("fw.bin"), 50111, &receiver));
    ASSERT_TRUE(unit.waitForFrame(3, 0));
    // The simulated unit has no folder to fetch into: it reports the update failed.
    ASSERT_TRUE(waitUntil([&] { return receiver.results.size() == 1; }));
    EXPECT_EQ(receiver.results.front(), 3);
    EXPECT_TRUE(document.waitForCall("firmwareUpdateFinished"));
    // From 28 the frame holds the address ::1 from FakeDocument, the port 50111 (0xc3bf) and, from
    // 48, the name in ASCII: 54 bytes padded to 56, and 54 - 12 = 42 (0x2a).
    EXPECT_EQ(unit.framesOf(3, 0)[0].bytes, hexBytes("564b5750 00000038 00000000 0000002a 0300 0000 00112233aabb0000 "
                                                     "00000000000000000000000000000001 c3bf 0000 66772e62696e 0000"));

    // Status: control, status and progress bytes, and the text cut at 255 bytes.
    QByteArray status = hexBytes("0102 80 00 05 00 32 0a");
    status.append(QByteArray(300, 'x'));
    feed(*managed, categoryThree(1, status));
    feed(*managed, categoryThree(3, FirmUpdateReplyEvent::Canceled, QByteArray()));
    ASSERT_TRUE(waitUntil([&] { return receiver.results.size() == 2; }));
    ASSERT_EQ(receiver.statuses.size(), 1u);
    const FirmUpdateStatusEvent::Status& first = receiver.statuses.front();
    EXPECT_EQ(first.statusWord, 0x0102);
    EXPECT_EQ(first.controlByte, 0x80);
    EXPECT_EQ(first.statusByte, 5);
    EXPECT_EQ(first.overallProgress, 50);
    EXPECT_EQ(first.partialProgress, 10);
    EXPECT_EQ(first.labelText.size(), FirmUpdateStatusEvent::MaxLabelBytes);
    EXPECT_FALSE(FirmUpdateStatusEvent(first).cancelAllowed());
    EXPECT_EQ(receiver.results.back(), FirmUpdateReplyEvent::Canceled);
}

TEST_F(KWSessionTest, SetupRepliesOfIoUnitsReachTheWaitingPage)
{
    KWSession rack(&document, 0x0011223344550050ull, 80, 256, KWSession::Management);
    ReplyReceiver page;
    // Not opened: nothing is sent, and the page waits for the reply all the same.
    EXPECT_FALSE(rack.sendSetupDataReq(QStringLiteral("<x/>"), &page, true));
    // The explicit 22 keeps the zero and what follows in the array: 13 bytes of text, the zero and
    // 8 more. The page must get the 13 alone.
    feed(rack, categoryThree(7, 0, QByteArray("<rux700-d16/>\0trailing", 22)));
    ASSERT_TRUE(waitUntil([&] { return page.texts.size() == 1; }));
    EXPECT_EQ(page.texts.front(), QByteArray("<rux700-d16/>"));
    // The unit id 0x77 is at 20 and the value 0x2a at 32; the call line shows the id in hex and
    // the value in decimal, hence 42.
    feed(rack, hexBytes("564b5750 00000024 00000000 00000018 0308 0000 0000000000000077 00000000 0000002a"));
    EXPECT_TRUE(document.waitForCall("recordInternalError 77 42"));
}

} // namespace
