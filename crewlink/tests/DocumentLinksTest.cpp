// The document against the simulated DAW host and fader unit on a veth pair: sessions,
// links, indicators, KVM data and isolate as the peers record them.
#include "document/CrewlinkDoc.h"
#include "document/CrewlinkEvents.h"
#include "document/DeleteKWSession.h"
#include "document/DocumentSessionActions.h"
#include "document/FileManager.h"
#include "presence/Heartbeat.h"
#include "net/KWSession.h"
#include "net/NetPeriods.h"
#include "net/TFTPServer.h"

#include "crewlink/net/tests/SimPeer.h"
#include "crewlink/net/tests/TestSupport.h"
#include "crewlink/net/tests/VethNamespace.h"
#include "crewlink/net/FirmUpdateReplyEvent.h"
#include "crewlink/net/FirmUpdateStatusEvent.h"
#include "crewlink/net/HandedOffEvent.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace crewlink;
using namespace crewlink::test;

namespace {

// The low 16 bits of an id carry the model that the tests register with it: 0x0030 is 48 for the
// unit and 0x0003 is 3 for the DAW host.
constexpr quint64 UnitId = 0x0011223344550030ull;
constexpr quint64 LinkedDawId = 0x00aabbccddee0003ull;

// Reads a big-endian word at a byte offset of a recorded frame. The offset is not checked, so the
// frame must be long enough; u64 works the same way.
quint16 u16(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

quint64 u64(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint64>(bytes.constData() + offset);
}

// Stands in for the dialog that asks for a firmware update and counts the events that tell it to
// start the upload.
class FirmwareDialog : public QObject {
public:
    void customEvent(QEvent* event) override
    {
        receiveHandedOffEvent(event);
        uploads += event->type() == CrewlinkEvents::FirmwareUpload;
    }
    int uploads = 0;
};

// Each test gets a fresh document and two simulated peers on the same interface. Tests drive the
// document and then judge it by the frames and lines the peers recorded. Frames are picked by two
// numbers, with an optional count to wait for.
class DocumentLinksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureApplication();
        // The scale shortens the network periods for the whole suite, so that the waits in the
        // tests stay brief.
        NetPeriods::setScale(0.2);
    }

    void SetUp() override
    {
        // The skip leaves SetUp before the document exists; TearDown still runs then, and its
        // reset of an empty pointer does nothing.
        if (!enterVethNamespace())
            GTEST_SKIP() << "network namespaces are not permitted here";
        // The document and both peers share this interface, so one link-local address serves as
        // the host name of every registered member.
        hostname = linkLocalAddress("cl0");
        doc = std::make_unique<CrewlinkDoc>(nullptr);
        actions = std::make_unique<DocumentSessionActions>(*doc);
        doc->setSessionActions(actions.get());
        ASSERT_NE(doc->selectedScope(), 0);
        ASSERT_TRUE(unit.start(SIM_UNIT, { "--interface", "cl0", "--interval", "200" }));
        ASSERT_TRUE(host.start(SIM_DAWHOST, { "--interface", "cl0", "--interval", "200" }));
    }

    void TearDown() override
    {
        // The document holds a plain pointer to the actions. Members are destroyed in reverse
        // order, which would take the actions first, so the document is released here.
        doc.reset();
        // No event loop runs between tests, so objects waiting for deleteLater() are deleted by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Registers the member as a loaded workgroup file has it, online in our workgroup.
    void registerOnline(quint64 id, quint16 model, quint16 function, quint16 port)
    {
        std::lock_guard locker(doc->lock());
        WorkgroupMember member;
        member.deviceID = id;
        member.modelID = model;
        // Models below 16 get category 0 and the others 1: the DAW host with model 3 gets 0, the
        // unit with 48 and the rack with 80 get 1.
        member.categoryID = model < 16 ? 0 : 1;
        member.workgroupID = doc->ownId();
        member.unitState = 3;
        member.protocolVersion = 256;
        member.linkVersion = 2;
        member.tcpPort = port;
        member.setHostname(hostname);
        member.setNickname(QStringLiteral("member %1").arg(function));
        // The member goes into both lists, the loaded one and the registered one, and the function
        // number is handed to the registered list separately.
        doc->loadedMembers().appendCopy(member);
        doc->registeredMembers().addMember(member, false, function);
    }

    // Registers both peers with their real ports and opens a management session to each. It
    // returns once both have recorded their 1/15 frame, so tests can count further frames from
    // there. The waits come after the lock is released.
    void connectBoth()
    {
        registerOnline(LinkedDawId, 3, 0, host.port());
        registerOnline(UnitId, 48, 64, unit.port());
        {
            std::lock_guard locker(doc->lock());
            doc->openManagementSession(LinkedDawId, doc->registeredMembers().findMemberById(LinkedDawId));
            doc->openManagementSession(UnitId, doc->registeredMembers().findMemberById(UnitId));
        }
        ASSERT_TRUE(host.waitForFrame(1, 15));
        ASSERT_TRUE(unit.waitForFrame(1, 15));
    }

    // Runs a step under the document's lock and gives it the unit's registered member. The pointer
    // is looked up anew on each call and is meant for use inside the step, as the lock ends with
    // it.
    template<typename Step>
    void locked(Step step)
    {
        std::lock_guard locker(doc->lock());
        step(doc->registeredMembers().findMemberById(UnitId));
    }

    // Joins the two indicator bytes at offset 32 of each 16/9 frame in the order of arrival. The
    // bytes of the fourth frame therefore start at index 6.
    QByteArray indicatorBytes()
    {
        QByteArray bytes;
        for (const SimPeer::Frame& frame : unit.framesOf(16, 9))
            bytes += frame.bytes.mid(32, 2);
        return bytes;
    }

    QString hostname;
    std::unique_ptr<CrewlinkDoc> doc;
    std::unique_ptr<DocumentSessionActions> actions;
    SimPeer unit;
    SimPeer host;
};

TEST_F(DocumentLinksTest, HostLinksTheUnitWhichJoinsIt)
{
    connectBoth();
    locked([&](WorkgroupMember*) {
        doc->openRemoteLinksForDaw(LinkedDawId);
        doc->openMonitorLinksForDaw(LinkedDawId);
    });
    ASSERT_TRUE(host.waitForFrame(1, 8));
    ASSERT_TRUE(host.waitForFrame(16, 2));
    QByteArray request = host.framesOf(1, 8).front().bytes;
    // The host's request names the document's workgroup at offset 20, the unit at 28 and the
    // unit's function number, 64, at 36.
    EXPECT_EQ(u64(request, 20), doc->ownId());
    EXPECT_EQ(u64(request, 28), UnitId);
    EXPECT_EQ(u16(request, 36), 64);

    ASSERT_TRUE(unit.waitForFrame(1, 11));
    ASSERT_TRUE(unit.waitForFrame(16, 5));
    QByteArray connect = unit.framesOf(1, 11).front().bytes;
    Q_IPV6ADDR address = QHostAddress(hostname).toIPv6Address();
    // The unit is told where to reach the host: 16 raw address bytes from offset 36, directly
    // followed by the port at 36 + 16 = 52.
    EXPECT_EQ(connect.mid(36, 16), QByteArray(reinterpret_cast<const char*>(address.c), 16));
    EXPECT_EQ(u16(connect, 52), host.unitPort());
    // The host prints ids as 16 hex digits with leading zeros, here 0011223344550030; without the
    // padding the line would not match.
    const QString id = QStringLiteral("%1").arg(UnitId, 16, 16, QLatin1Char('0'));
    EXPECT_TRUE(host.waitForLine(QStringLiteral("join remote %1 2").arg(id)));
    EXPECT_TRUE(host.waitForLine(QStringLiteral("join monitor %1 1").arg(id)));
}

// A rack's assigned slots go to the table and the table to DAW A; without a Dante interface
// no subscription confirms a slot, so the list is empty.
TEST_F(DocumentLinksTest, AssignedRackSlotsAreReportedToDawA)
{
    connectBoth();
    // The low 16 bits are 0x0050, which is 80, the model registered on the next line.
    constexpr quint64 RackId = 0x0a0000000005'0050;
    registerOnline(RackId, 80, 96, 1);
    doc->assignRackSlots(RackId, 3, 10);
    int first = 0;
    int second = 0;
    {
        std::lock_guard locker(doc->lock());
        doc->headAmpSlots().findRackSlots(RackId, first, second);
    }
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 10);
    ASSERT_TRUE(host.waitForFrame(17, 2));
    const QByteArray table = host.framesOf(17, 2).front().bytes;
    EXPECT_EQ(u64(table, 20), doc->ownId());
    // The word at offset 28 is the number of table entries.
    EXPECT_EQ(u16(table, 28), 0);
}

// The whole road: a workgroup file names the host and the unit, their presence gets
// them registered and connected, and the host links the unit.
TEST_F(DocumentLinksTest, LoadedWorkgroupIsRegisteredAndLinkedByPresence)
{
    // The port is 0 although the peers are running, so the real ports have to come from their
    // presence datagrams.
    registerOnline(LinkedDawId, 3, 0, 0);
    registerOnline(UnitId, 48, 64, 0);
    FileManager files(nullptr, doc.get());
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    files.writeWorkgroupFile(&file);
    {
        // Both lists are emptied so that just the file can bring the members back.
        std::lock_guard locker(doc->lock());
        doc->registeredMembers().clear();
        doc->loadedMembers().clear();
    }
    // Writing left the buffer at its end; reading has to start at the beginning.
    file.seek(0);
    files.readWorkgroupFile(&file);
    ASSERT_EQ(doc->loadedMembers().count(), 2);

    // The listener uses the document through a plain pointer. As a local object it is gone before
    // TearDown releases the document.
    Heartbeat heartbeat(doc.get());
    // The loaded list is applied after both peers have been heard, since registering them depends
    // on their presence.
    ASSERT_TRUE(waitUntil([&] {
        bool host = false;
        bool fader = false;
        doc->findAnyMember(LinkedDawId, true, &host);
        doc->findAnyMember(UnitId, true, &fader);
        return host && fader;
    }));
    doc->applyLoadedList(false);

    ASSERT_TRUE(host.waitForFrame(1, 8, 1, 20000));
    ASSERT_TRUE(host.waitForFrame(16, 2, 1, 20000));
    ASSERT_TRUE(unit.waitForFrame(1, 11));
    ASSERT_TRUE(unit.waitForFrame(16, 5));
    QByteArray connect = unit.framesOf(1, 11).front().bytes;
    EXPECT_EQ(u64(connect, 20), doc->ownId());
    EXPECT_EQ(u16(connect, 52), host.unitPort());
    const QString id = QStringLiteral("%1").arg(UnitId, 16, 16, QLatin1Char('0'));
    EXPECT_TRUE(host.waitForLine(QStringLiteral("join remote %1 2").arg(id)));
    EXPECT_TRUE(host.waitForLine(QStringLiteral("join monitor %1 1").arg(id)));
    // In the end the unit's record carries the document's own id as its workgroup.
    EXPECT_EQ(doc->findAnyMember(UnitId, false).workgroupID, doc->ownId());
}

TEST_F(DocumentLinksTest, IndicatorsKvmTextAndIsolateReachTheUnit)
{
    connectBoth();
    std::vector<SerialSetupEntry> setups(4);
    // The text holds backslash escapes as typed, seven characters in all. They are turned into
    // bytes when sent: "abc", a carriage return and a line feed make the five bytes expected
    // below.
    setups[0].ports[0] = QStringLiteral("abc\\r\\n");
    doc->setSerialSetups(setups);
    locked([&](WorkgroupMember* fader) {
        fader->remoteState = 3;
        // Marking the current indicators as already sent gives the updates below a known starting
        // point, so the recorded frames stem from the steps of this test.
        fader->sentIndicators = fader->indicators;
    });
    doc->setCommonDaw(1);
    locked([&](WorkgroupMember*) { doc->updateDawIndicators(); }); // DAW A online, not followed
    locked([&](WorkgroupMember*) {
        doc->registeredMembers().findMemberById(LinkedDawId)->unitState = 0;
        doc->updateDawIndicators(); // DAW A offline
        // The host is put back online without an update, so this change shows first in the update
        // after setCommonDaw(0).
        doc->registeredMembers().findMemberById(LinkedDawId)->unitState = 3;
    });
    doc->setCommonDaw(0);
    locked([&](WorkgroupMember*) { doc->updateDawIndicators(); }); // DAW A followed
    ASSERT_TRUE(unit.waitForFrame(16, 9, 3));
    // Two bytes for each step: 82 FF for online but not followed, 02 00 for offline and 02 FF for
    // followed.
    EXPECT_EQ(indicatorBytes(), QByteArray("\x82\xFF\x02\x00\x02\xFF", 6));

    // The DAW the unit already follows: only the KVM text goes out.
    locked([&](WorkgroupMember*) { doc->unitKey(UnitId, 2, 0); });
    ASSERT_TRUE(unit.waitForFrame(16, 12));
    QByteArray serial = unit.framesOf(16, 12).front().bytes;
    // The length at offset 28 counts the five bytes that start at offset 32.
    EXPECT_EQ(u16(serial, 28), 5);
    EXPECT_EQ(serial.mid(32, 5), QByteArray("abc\r\n"));

    // This key reaches the host as a 16/0 frame with the unit's function number, 64, and gives the
    // unit a fourth indicator frame.
    locked([&](WorkgroupMember*) { doc->unitKey(UnitId, 0, 0); });
    ASSERT_TRUE(host.waitForFrame(16, 0));
    EXPECT_EQ(u16(host.framesOf(16, 0).front().bytes, 28), 64);
    ASSERT_TRUE(unit.waitForFrame(16, 9, 4));
    EXPECT_EQ(indicatorBytes().mid(6), QByteArray("\x80\xFF", 2));
    // The key must not close the remote link, which would show as a 1/13 frame at the host.
    EXPECT_TRUE(host.framesOf(1, 13).empty());
}

TEST_F(DocumentLinksTest, FirmwareUploadWaitsForTheRemoteClose)
{
    connectBoth();
    FirmwareDialog dialog;
    // The state is set by hand so that the unit counts as linked, which makes the update close the
    // link before the upload may start.
    locked([&](WorkgroupMember* fader) { fader->remoteState = 3; });
    doc->prepareFirmwareUpdate(UnitId, &dialog);
    ASSERT_TRUE(host.waitForFrame(1, 13));
    ASSERT_TRUE(waitUntil([&] { return dialog.uploads == 1; }));
    // The monitor close that nobody waited for starts no second upload.
    ASSERT_TRUE(host.waitForFrame(16, 7));
    // This wait is expected to run out, so its result is dropped; the check after it is what
    // counts.
    waitUntil([&] { return dialog.uploads > 1; }, 500);
    EXPECT_EQ(dialog.uploads, 1);

    FirmwareDialog quiet;
    // With both links down there is no close to wait for. The event is posted at once, and a
    // single delivery of posted events is enough to see it.
    locked([&](WorkgroupMember* fader) { fader->remoteState = 0; fader->monitorState = 0; });
    doc->prepareFirmwareUpdate(UnitId, &quiet);
    QCoreApplication::sendPostedEvents(&quiet);
    EXPECT_EQ(quiet.uploads, 1);
}

// The firmware reports of a unit, as the property dialog gets them.
class FirmwareReports : public QObject {
public:
    void customEvent(QEvent* event) override
    {
        receiveHandedOffEvent(event);
        if (event->type() == crewlink::FirmUpdateStatusEvent::kType)
            cancelAllowed.push_back(static_cast<crewlink::FirmUpdateStatusEvent*>(event)->cancelAllowed());
        if (event->type() == crewlink::FirmUpdateReplyEvent::kType)
            results.push_back(static_cast<crewlink::FirmUpdateReplyEvent*>(event)->result);
    }
    std::vector<bool> cancelAllowed;
    std::vector<quint16> results;
};

// The unit fetches the served file with a TFTP client, then reports a status and the end.
TEST_F(DocumentLinksTest, UnitFetchesTheServedFirmwareAndReportsTheEnd)
{
    // A second unit of the same model, distinct from the one the fixture started. The id must
    // equal the --id argument given to the simulator below.
    constexpr quint64 FetcherId = 0x0011223344660030ull;
    QTemporaryDir served;
    QTemporaryDir fetched;
    const QString name = QStringLiteral("JLX100_LEDCAL_1.BIN");
    QFile file(served.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With TFTP's default blocks of 512 bytes this makes 512 + 512 + 476, so the transfer takes
    // several blocks and ends with a short one.
    const QByteArray image(1500, 'f');
    file.write(image);
    file.close();
    SimPeer fetcher;
    ASSERT_TRUE(fetcher.start(SIM_UNIT, { "--interface", "cl0", "--interval", "200", "--id", "0x0011223344660030", "--fetch-to", fetched.path() }));
    registerOnline(FetcherId, 48, 65, fetcher.port());
    {
        std::lock_guard locker(doc->lock());
        doc->openManagementSession(FetcherId, doc->registeredMembers().findMemberById(FetcherId));
    }
    ASSERT_TRUE(fetcher.waitForFrame(1, 15));

    QString error;
    // The server has to be up before the update is started, because the unit fetches the file in
    // response.
    ASSERT_TRUE(doc->startTftp(served.filePath(name), served.path(), QString(), error)) << error.toStdString();
    FirmwareReports reports;
    ASSERT_TRUE(doc->startFirmwareUpdate(FetcherId, name, &reports));
    // The end is reported after the whole transfer, hence the longer limit. On a failure the
    // peer's own output is printed.
    ASSERT_TRUE(waitUntil([&] { return !reports.results.empty(); }, 30000)) << fetcher.lines().join('\n').toStdString();
    EXPECT_EQ(reports.results, std::vector<quint16> { crewlink::FirmUpdateReplyEvent::Completed });
    // Exactly one status arrives, and it does not allow cancelling.
    EXPECT_EQ(reports.cancelAllowed, std::vector<bool> { false });
    EXPECT_TRUE(fetcher.waitForLine(QStringLiteral("fetched ") + name));
    QFile copy(fetched.filePath(name));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), image);
    // The server is stopped before the temporary folder it serves is removed at the end of the
    // test.
    doc->tftpServer().stop();
}

TEST_F(DocumentLinksTest, UnregisteringClosesLinksAndFreesTheUnit)
{
    connectBoth();
    doc->unregisterMember(UnitId);
    ASSERT_TRUE(host.waitForFrame(1, 13));
    // The first 1/15 frame came from connectBoth(), so the second is awaited and the last one is
    // read. Its workgroup id of 0 sets the unit free.
    ASSERT_TRUE(unit.waitForFrame(1, 15, 2));
    EXPECT_EQ(u64(unit.framesOf(1, 15).back().bytes, 20), 0u);
    ASSERT_TRUE(unit.waitForFrame(1, 2));
    EXPECT_EQ(doc->removedIds(), std::vector<quint64> { UnitId });
}

TEST_F(DocumentLinksTest, ThreeFailedConnectsThenSilence)
{
    // No peer listens on this port, so the connects cannot succeed.
    registerOnline(UnitId, 48, 64, freePort());
    std::vector<quintptr> results;
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::lock_guard locker(doc->lock());
        WorkgroupMember* fader = doc->registeredMembers().findMemberById(UnitId);
        results.push_back(doc->openManagementSession(UnitId, fader));
        // Dropping the session after each attempt makes the next call try again instead of finding
        // one that is still open.
        doc->dropSession(UnitId, fader, false);
    }
    // The result is the number of the attempt; from the fourth call on it is 0, which means that
    // no further connect is made.
    EXPECT_EQ(results, (std::vector<quintptr> { 1, 2, 3, 0, 0 }));
    std::lock_guard locker(doc->lock());
    EXPECT_FALSE(doc->registeredMembers().findMemberById(UnitId)->reconnectFailed);
}

TEST_F(DocumentLinksTest, DeletionEventOfAGoneSessionDoesNothing)
{
    auto* session = doc->createSession(UnitId, 48, 256, false);
    // The order is the point of the test: the event is posted while the session lives and
    // delivered after it has been deleted. The document may compare the pointer with its sessions
    // but must not follow it.
    postHandedOffEvent(doc.get(), new DeleteKWSession(session));
    delete session;
    QCoreApplication::sendPostedEvents(doc.get());
}

} // namespace
