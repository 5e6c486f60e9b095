#include "FakeSessionActions.h"
#include "FakeWorkgroup.h"
#include "NetNamespace.h"

#include "document/CrewlinkDoc.h"
#include "document/CrewlinkEvents.h"
#include "presence/PresenceRecord.h"
#include "net/HandedOffEvent.h"

#include <QCoreApplication>

#include <net/if.h>

namespace {

constexpr quint64 FaderId = 0x0a0000000001'0030;
constexpr quint64 DawId = 0x0b0000000001'0003;
constexpr quint64 OtherProgram = 0x0c0000000001'0000;

// Counts the events posted to the main window.
class EventCounter : public QObject {
public:
    void customEvent(QEvent* event) override
    {
        receiveHandedOffEvent(event);
        types.push_back(event->type());
    }
    std::vector<QEvent::Type> types;
};

// A document on the veth pair of a fresh namespace; the first interface listed is selected.
class DocumentInNamespace {
public:
    DocumentInNamespace()
    {
        ready = makeVethPair() && waitForInterfaces();
        doc = std::make_unique<CrewlinkDoc>(&window);
        doc->setSessionActions(&sessions);
    }
    ~DocumentInNamespace() { doc.reset(); }

    PresenceRecord record(quint64 id, quint16 model, quint64 workgroup = 0, quint16 state = 0) const
    {
        PresenceRecord r;
        r.deviceId = id;
        r.macAddress = id >> 16;
        r.modelId = model;
        r.workgroupId = workgroup;
        r.stateFlags = state;
        r.deviceName = QStringLiteral("unit %1").arg(id, 0, 16);
        r.hostname = QStringLiteral("fe80:0000:0000:0000:0000:0000:0000:0001");
        r.tcpPort = 51000;
        r.scopeId = selectedScope();
        return r;
    }
    quint32 selectedScope() const { return doc->interfaceList().interfaceListSelectedScope(); }
    quint32 otherScope() const { return selectedScope() == if_nametoindex("v0") ? if_nametoindex("v1") : if_nametoindex("v0"); }
    WorkgroupMember* registered(quint64 id) { return doc->registeredMembers().findMemberById(id); }
    WorkgroupMember* seen(quint64 id) { return doc->enumeratedMembers().findMemberById(id); }
    void registerUnit(quint64 id, quint16 model, quint16 function)
    {
        WorkgroupMember member = makeMember(id, model);
        doc->registeredMembers().addMember(member, false, function);
    }

    bool ready = false;
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = { name };
    QCoreApplication app { argc, argv };
    EventCounter window;
    FakeSessionActions sessions;
    std::unique_ptr<CrewlinkDoc> doc;

private:
    static bool waitForInterfaces()
    {
        return eventually([] { return NetworkInterfaceList().interfaceListCount() >= 2; });
    }
};

}

TEST(CrewlinkDoc, SeenUnitsAreListedAndExpire)
{
    RUN_IN_NET_NAMESPACE();
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    EXPECT_EQ(t.doc->ownId(), t.doc->interfaceList().interfaceListSelectedMac() << 16);
    EXPECT_NE(t.doc->ownId(), 0u);

    EXPECT_TRUE(t.doc->onPresence(t.record(FaderId, 48)));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(t.window.types, (std::vector<QEvent::Type> { CrewlinkEvents::LoadSettings }));
    ASSERT_NE(t.seen(FaderId), nullptr);
    EXPECT_EQ(t.seen(FaderId)->kind, WorkgroupMember::KindFree);
    EXPECT_EQ(t.seen(FaderId)->categoryID, 1);

    // Refused, unknown and matrix records are not listed; another interface never connects.
    t.doc->onPresence(t.record(0x1'0030, 48, 0, 4));
    PresenceRecord refusedLink = t.record(0x2'0030, 48);
    refusedLink.monitorList = { { 4, 0, 0x99 } };
    t.doc->onPresence(refusedLink);
    EXPECT_FALSE(t.doc->onPresence(t.record(0x3'0099, 99)));
    PresenceRecord elsewhere = t.record(0x4'0030, 48, t.doc->ownId());
    elsewhere.scopeId = t.otherScope();
    EXPECT_TRUE(t.doc->onPresence(elsewhere));
    EXPECT_EQ(t.doc->memberList(true).size(), 2u);
    EXPECT_EQ(t.sessions.count("connect", 0x4'0030), 0u);
    // The same unit of our workgroup heard on the selected interface gets a session.
    EXPECT_TRUE(t.doc->onPresence(t.record(0x4'0030, 48, t.doc->ownId())));
    EXPECT_EQ(t.sessions.count("connect", 0x4'0030), 1u);

    PresenceRecord owned = t.record(0x5'0010, 16, OtherProgram, 3);
    owned.remoteList = { { 3, 0, DawId } };
    EXPECT_TRUE(t.doc->onPresence(owned));
    EXPECT_EQ(t.seen(0x5'0010)->kind, WorkgroupMember::KindOwnedElsewhere);
    EXPECT_EQ(t.seen(0x5'0010)->remoteState, 3u);
    EXPECT_FALSE(t.doc->isUnitFree(0x5'0010, true));
    EXPECT_TRUE(t.doc->isUnitFree(FaderId, true));

    for (int i = 0; i < 29; ++i)
        t.doc->presenceSweep();
    EXPECT_NE(t.seen(FaderId), nullptr);
    t.doc->presenceSweep();
    EXPECT_EQ(t.seen(FaderId), nullptr);
    EXPECT_TRUE(t.doc->memberList(true).empty());
}

// 16,000 distinct senders, heard on both interfaces, leave the list at its bound with
// the latest found by id.
TEST(CrewlinkDoc, AFloodOfSendersStaysWithinTheBound)
{
    RUN_IN_NET_NAMESPACE();
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    for (quint64 index = 0; index < 16000; ++index) {
        PresenceRecord record = t.record(((index + 1) << 16) | 0x30, 48);
        if (index % 2 != 0)
            record.scopeId = t.otherScope();
        t.doc->onPresence(record);
    }
    EXPECT_EQ(t.doc->memberList(true).size(), size_t(EnumData::kMaxEntries));
    EXPECT_NE(t.seen((16000ull << 16) | 0x30), nullptr);
    EXPECT_EQ(t.seen((1ull << 16) | 0x30), nullptr);
}

TEST(CrewlinkDoc, RegisteredMembersFollowTheirPresence)
{
    RUN_IN_NET_NAMESPACE();
    FakeSession session; // outlives the document, which closes sessions when destroyed
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    const quint64 own = t.doc->ownId();

    // A free registered unit is connected; one held by another program is intercepted.
    t.registerUnit(FaderId, 48, 64);
    EXPECT_TRUE(t.doc->onPresence(t.record(FaderId, 48)));
    EXPECT_EQ(t.sessions.count("connect", FaderId), 1u);
    EXPECT_FALSE(t.registered(FaderId)->sessionFlag);
    EXPECT_TRUE(t.doc->onPresence(t.record(FaderId, 48, OtherProgram, 3)));
    EXPECT_EQ(t.sessions.count("intercept", FaderId), 1u);
    EXPECT_TRUE(t.registered(FaderId)->sessionFlag);

    // Our own unit: an open session acknowledges each datagram; a lost unit is dropped.
    t.registered(FaderId)->session = &session;
    t.registered(FaderId)->workgroupID = own;
    EXPECT_TRUE(t.doc->onPresence(t.record(FaderId, 48, own, 0x8000)));
    EXPECT_TRUE(t.registered(FaderId)->lost);
    EXPECT_EQ(session.acks, (std::vector<quint64> { own }));
    EXPECT_TRUE(t.doc->onPresence(t.record(FaderId, 48, own, 0)));
    EXPECT_EQ(t.sessions.count("drop", FaderId), 1u);
    EXPECT_FALSE(t.registered(FaderId)->lost);

    // A member waiting for hand-over that now reports another program goes back to the seen list.
    t.registered(FaderId)->handOver = true;
    EXPECT_TRUE(t.doc->onPresence(t.record(FaderId, 48, OtherProgram, 3)));
    EXPECT_EQ(t.registered(FaderId), nullptr);
    ASSERT_NE(t.seen(FaderId), nullptr);
    EXPECT_EQ(t.seen(FaderId)->kind, WorkgroupMember::KindOwnedElsewhere);
    EXPECT_FALSE(t.seen(FaderId)->handOver);
}

TEST(CrewlinkDoc, SilentRegisteredMembersKeepTheirEntryButLoseTheSession)
{
    RUN_IN_NET_NAMESPACE();
    FakeSession session;
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    t.registerUnit(FaderId, 48, 64);
    t.doc->onPresence(t.record(FaderId, 48, t.doc->ownId(), 3));
    WorkgroupMember* fader = t.registered(FaderId);
    fader->session = &session;
    fader->remoteState = 3;
    fader->disconnectRequest = true;
    t.doc->presenceSweep();
    EXPECT_EQ(t.sessions.count("drop-reset", FaderId), 1u);
    EXPECT_EQ(t.registered(FaderId)->session, nullptr);
    ASSERT_NE(t.registered(FaderId), nullptr);
    EXPECT_EQ(t.registered(FaderId)->unitState, 0u);
    EXPECT_EQ(t.registered(FaderId)->remoteState, 0u);
    EXPECT_EQ(t.registered(FaderId)->presenceCountdown, 0);

    // A fader whose remote link vanished gets its isolate and main-mode indicators reset.
    fader->session = &session;
    fader->remoteState = 3;
    fader->indicators = { 1, 1, 0, 0, 0 };
    PresenceRecord record = t.record(FaderId, 48, t.doc->ownId(), 3);
    EXPECT_TRUE(t.doc->onPresence(record));
    EXPECT_EQ(t.sessions.count("indicators", FaderId), 1u);
    EXPECT_EQ(fader->indicators[0], 0);
    EXPECT_EQ(fader->indicators[1], 0);

    // Destroying the document closes the sessions it still holds.
    t.doc.reset();
    EXPECT_EQ(session.disconnects.size(), 1u);
    EXPECT_EQ(t.sessions.count("delete", 0), 1u);
}

TEST(CrewlinkDoc, DawHostsOfOurWorkgroupGetTheirLinks)
{
    RUN_IN_NET_NAMESPACE();
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    const quint64 own = t.doc->ownId();
    t.registerUnit(DawId, 3, 0);
    PresenceRecord daw = t.record(DawId, 3, own, 3);
    daw.remoteList = { { 3, 0, FaderId }, { 0, 0, 0x77 } };
    daw.monitorList = { { 1, 0, FaderId } };
    EXPECT_TRUE(t.doc->onPresence(daw));
    EXPECT_EQ(t.sessions.count("daw-links", DawId), 1u);
    EXPECT_EQ(t.doc->dawRemotePeers(), (std::vector<quint64> { FaderId }));
    EXPECT_EQ(t.doc->dawMonitorPeers(), (std::vector<quint64> { FaderId }));
    EXPECT_TRUE(t.doc->onPresence(daw));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(std::count(t.window.types.begin(), t.window.types.end(), CrewlinkEvents::LoadSettings), 1);

    t.sessions.firmwareRunning = true;
    EXPECT_TRUE(t.doc->onPresence(daw));
    EXPECT_EQ(t.sessions.count("daw-links", DawId), 2u);

    // Another program's DAW host does not change our peers.
    PresenceRecord foreign = t.record(0x7'0001, 1, OtherProgram, 3);
    EXPECT_TRUE(t.doc->onPresence(foreign));
    EXPECT_EQ(t.doc->dawRemotePeers(), (std::vector<quint64> { FaderId }));

    int code = -1;
    EXPECT_FALSE(t.doc->dawSummary(code));
    EXPECT_EQ(code, 2);
}

TEST(CrewlinkDoc, MatrixProcessorsComeAndGo)
{
    RUN_IN_NET_NAMESPACE();
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    EXPECT_FALSE(t.doc->onPresence(t.record(0x1'0080, 128)));
    PresenceRecord elsewhere = t.record(0x2'0080, 128);
    elsewhere.scopeId = t.otherScope();
    EXPECT_FALSE(t.doc->onPresence(elsewhere));
    ASSERT_EQ(t.doc->tmx1Members().count(), 1);
    t.doc->tmx1Sweep();
    EXPECT_EQ(t.doc->tmx1Members().count(), 1);
    t.doc->tmx1Members().findMemberById(0x1'0080)->lastSeen = QDateTime::currentDateTimeUtc().addMSecs(-2001);
    t.doc->tmx1Sweep();
    EXPECT_TRUE(t.doc->tmx1Members().isEmpty());

    // A console unit linked to the chosen matrix shows the link state.
    t.doc->onPresence(t.record(0x1'0080, 128));
    t.doc->tmx1TargetId = 0x1'0080;
    t.registerUnit(FaderId, 48, 64);
    PresenceRecord fader = t.record(FaderId, 48, t.doc->ownId(), 3);
    fader.matrixEntryId = 0x1'0080;
    fader.matrixEntryState = 3;
    t.doc->onPresence(fader);
    EXPECT_EQ(t.registered(FaderId)->tmx1State, 2);
}

TEST(CrewlinkDoc, LoadedWorkgroupIsRegistered)
{
    RUN_IN_NET_NAMESPACE();
    DocumentInNamespace t;
    ASSERT_TRUE(t.ready);
    const quint64 freeTwin = 0x1'0030, busyTwin = 0x2'0030, ownedTwin = 0x3'0030, absent = 0x4'0010;
    t.doc->onPresence(t.record(freeTwin, 48));
    PresenceRecord busy = t.record(busyTwin, 48, OtherProgram, 3);
    busy.remoteList = { { 3, 0, DawId } };
    t.doc->onPresence(busy);
    t.doc->onPresence(t.record(ownedTwin, 48, OtherProgram, 0));

    MemberVector loaded;
    const std::pair<quint64, quint16> members[] = { { freeTwin, 64 }, { busyTwin, 65 }, { ownedTwin, 66 }, { absent, 32 } };
    for (const auto& [id, function] : members) {
        auto member = std::make_unique<WorkgroupMember>(makeMember(id, quint16(id & 0xffff), "m"));
        member->functionID = function;
        loaded.push_back(std::move(member));
    }
    t.doc->loadedMembers().replaceAll(std::move(loaded));

    QStringList busyNames, freeNames;
    EXPECT_TRUE(t.doc->busyLoadedMembers(busyNames, freeNames));
    EXPECT_EQ(busyNames.size(), 1);
    EXPECT_EQ(freeNames.size(), 1);

    t.doc->applyLoadedList(false);
    std::vector<quint64> ids;
    for (const auto& member : t.doc->memberList(false))
        ids.push_back(member.deviceID);
    EXPECT_EQ(ids, (std::vector<quint64> { freeTwin, absent }));
    EXPECT_TRUE(t.registered(absent)->offline);
    EXPECT_EQ(t.seen(freeTwin), nullptr);

    t.doc->applyLoadedList(true);
    EXPECT_NE(t.registered(ownedTwin), nullptr);
    EXPECT_EQ(t.registered(busyTwin), nullptr);
    EXPECT_NE(t.seen(busyTwin), nullptr);
}
