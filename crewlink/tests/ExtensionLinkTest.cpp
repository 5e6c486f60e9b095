// The workgroup program's core against the console extension itself, loaded by the
// simulated DAW host program on a veth pair: found by its presence, registered, joined by a
// management session that the presence keeps alive, and joined by the simulated fader unit
// that a loaded workgroup file links to it.
#include "document/CrewlinkDoc.h"
#include "document/DocumentSessionActions.h"
#include "document/FileManager.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceReceiver.h"
#include "presence/PresenceRecord.h"

#include "crewlink/net/tests/SimPeer.h"
#include "crewlink/net/tests/TestSupport.h"
#include "crewlink/net/tests/VethNamespace.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <tuple>
#include <set>
#include <utility>

using namespace crewlink::test;

namespace {

constexpr quint16 LumbraModel = 3;
constexpr quint16 FaderModel = 48;
constexpr quint64 FaderId = 0x0011223344550030ull;
// The extension ends a management session that hears nothing for this long.
constexpr int ExtensionSilenceMs = 6000;

// Hands the presence records on to the document and keeps the state words of the DAW
// hosts, as the datagrams carried them.
class PresenceTap : public PresenceReceiver {
public:
    explicit PresenceTap(CrewlinkDoc& document)
        : m_document(document)
    {
    }

    bool onPresence(const PresenceRecord& record) override
    {
        if (record.modelId == LumbraModel) {
            std::lock_guard locker(m_lock);
            m_hostId = record.deviceId;
            m_states.push_back(record.stateFlags);
        }
        return m_document.onPresence(record);
    }
    const NetworkInterfaceList& interfaceList() const override { return m_document.interfaceList(); }

    // The host heard last, 0 before any.
    quint64 hostId()
    {
        std::lock_guard locker(m_lock);
        return m_hostId;
    }
    // The state words heard since the last call.
    std::vector<quint16> takeStates()
    {
        std::lock_guard locker(m_lock);
        return std::exchange(m_states, {});
    }

private:
    CrewlinkDoc& m_document;
    std::mutex m_lock;
    quint64 m_hostId = 0;
    std::vector<quint16> m_states;
};

// Runs the host program in a network namespace of its own that waits for the link named
// first to be moved in, brings it up and starts the program with the remaining arguments.
constexpr const char* OwnLinkScript = "link=$1; shift\n"
                                      "for i in $(seq 200); do ip link show \"$link\" >/dev/null 2>&1 && break; sleep 0.05; done\n"
                                      "echo 0 >\"/proc/sys/net/ipv6/conf/$link/accept_dad\"\n"
                                      "ip link set lo up && ip link set \"$link\" up && exec \"$@\"\n";

// "studio-host" with the extension module, whose idle passes the test runs through the
// host's control socket every 20 ms, as a DAW's main loop would. With a link named, the host
// runs in a network namespace of its own that holds that link alone.
class ExtensionHost {
public:
    bool start(const QString& home, const QString& ownLink = {})
    {
        m_socketPath = home + "/control";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.remove("DISPLAY");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList arguments { STUDIO_HOST, "--control", m_socketPath, DESKBRIDGE_MODULE };
        if (ownLink.isEmpty())
            m_process.start(STUDIO_HOST, arguments.mid(1));
        else
            m_process.start("unshare", QStringList { "-n", "sh", "-c", OwnLinkScript, "sh", ownLink } + arguments);
        if (!ownLink.isEmpty() && !moveLinkIn(ownLink))
            return false;
        QByteArray output;
        if (!waitUntil([&] { return output.append(m_process.readAllStandardOutput()).contains("control "); }, 20000))
            return false;
        m_control.connectToServer(m_socketPath);
        if (!m_control.waitForConnected(5000))
            return false;
        // A pass is asked for once the one before it was answered: on a loaded machine a pass
        // can take longer than the period, and passes asked for at the timer's pace would
        // queue up in the socket ahead of "quit".
        QObject::connect(&m_control, &QLocalSocket::readyRead,
            [this] { m_unansweredPumps = std::max(0, m_unansweredPumps - int(m_control.readAll().count('\n'))); });
        QObject::connect(&m_pumps, &QTimer::timeout, [this] {
            if (m_unansweredPumps > 0)
                return;
            m_control.write("pump\n");
            ++m_unansweredPumps;
        });
        m_pumps.start(20);
        return true;
    }

    // Ends the host's modules and the program.
    bool quit()
    {
        m_pumps.stop();
        m_control.write("quit\n");
        m_control.flush();
        return m_process.waitForFinished(20000) && m_process.exitCode() == 0;
    }

    ~ExtensionHost()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    // Moves link into the namespace of the started host program, once it has one: a move
    // asked for before `unshare` made it would leave the link where it is.
    bool moveLinkIn(const QString& link)
    {
        if (!m_process.waitForStarted())
            return false;
        const std::string pid = std::to_string(m_process.processId());
        const auto ownNamespace = [&pid] {
            std::error_code error;
            return std::filesystem::read_symlink("/proc/" + pid + "/ns/net", error)
                != std::filesystem::read_symlink("/proc/self/ns/net", error);
        };
        return waitUntil(ownNamespace, 20000)
            && QProcess::execute("ip", { "link", "set", link, "netns", QString::fromStdString(pid) }) == 0;
    }

    QString m_socketPath;
    QProcess m_process;
    QLocalSocket m_control;
    QTimer m_pumps;
    int m_unansweredPumps = 0;
};

class ExtensionLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        if (!enterVethNamespace())
            GTEST_SKIP() << "network namespaces are not permitted here";
        ASSERT_TRUE(home.isValid());
        doc = std::make_unique<CrewlinkDoc>(nullptr);
        actions = std::make_unique<DocumentSessionActions>(*doc);
        doc->setSessionActions(actions.get());
        ASSERT_NE(doc->selectedScope(), 0);
    }

    void TearDown() override
    {
        doc.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir home;
    std::unique_ptr<CrewlinkDoc> doc;
    std::unique_ptr<DocumentSessionActions> actions;
};

// The extension in the host announces itself; once registered, the workgroup program opens
// the management session, which the presence shows open (0x0003) and, answered by the
// program's keep-alive, never silent (0x8003) through more than the extension's silence
// limit.
TEST_F(ExtensionLinkTest, ExtensionIsFoundByItsPresenceAndKeptJoined)
{
    ExtensionHost host;
    ASSERT_TRUE(host.start(home.path()));
    PresenceTap tap(*doc);
    Heartbeat presence(&tap);
    auto enumerated = [&] {
        std::lock_guard locker(doc->lock());
        return doc->enumeratedMembers().findMemberById(tap.hostId()) != nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return tap.hostId() != 0 && enumerated(); }, 20000));
    EXPECT_EQ(tap.takeStates().back(), 0);
    ASSERT_TRUE(doc->registerMember(tap.hostId(), true, 0));

    ASSERT_TRUE(waitUntil([&] {
        const std::vector<quint16> states = tap.takeStates();
        return !states.empty() && states.back() == 0x0003;
    },
        20000));
    std::set<quint16> states;
    QElapsedTimer joined;
    joined.start();
    waitUntil([&] {
        for (quint16 state : tap.takeStates())
            states.insert(state);
        return joined.elapsed() > ExtensionSilenceMs + 3000;
    },
        ExtensionSilenceMs + 5000);
    EXPECT_EQ(states, std::set<quint16> { 0x0003 });
    EXPECT_TRUE(host.quit());
}

// A workgroup file names the extension's host as DAW A and a fader unit; once both are
// found by their presence and registered, the extension is asked for the unit (1/8), the
// unit is told the port of the answer (1/11) and joins it on both its connections, each
// answered once the host's idle passes ran.
TEST_F(ExtensionLinkTest, LoadedWorkgroupLinksAFaderUnitThatJoinsTheExtension)
{
    // The extension serves presence on each of its links, and a unit only on the link of its
    // management session: on cl1 alone, the workgroup program knows it by one address.
    ExtensionHost host;
    ASSERT_TRUE(host.start(home.path(), "cl1"));
    // A document that knows cl0 alone.
    actions.reset();
    doc = std::make_unique<CrewlinkDoc>(nullptr);
    actions = std::make_unique<DocumentSessionActions>(*doc);
    doc->setSessionActions(actions.get());
    SimPeer unit;
    ASSERT_TRUE(unit.start(SIM_UNIT, { "--interface", "cl0", "--interval", "200", "--keepalive", "500" }));
    PresenceTap tap(*doc);
    Heartbeat presence(&tap);
    auto enumerated = [&](quint64 id) {
        std::lock_guard locker(doc->lock());
        return doc->enumeratedMembers().findMemberById(id) != nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return tap.hostId() != 0 && enumerated(tap.hostId()) && enumerated(FaderId); }, 20000));
    const quint64 hostId = tap.hostId();

    // The workgroup file as the program writes it for the two members, read back.
    {
        std::lock_guard locker(doc->lock());
        for (const auto& [id, model, function] :
            { std::tuple<quint64, quint16, quint16> { hostId, LumbraModel, 0 }, { FaderId, FaderModel, 64 } }) {
            WorkgroupMember member;
            member.deviceID = id;
            member.modelID = model;
            member.categoryID = model < 16 ? 0 : 1;
            member.protocolVersion = 256;
            member.linkVersion = 2;
            member.setHostname(linkLocalAddress("cl0"));
            member.setNickname(QStringLiteral("member %1").arg(function));
            doc->registeredMembers().addMember(member, false, function);
        }
    }
    FileManager files(nullptr, doc.get());
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    files.writeWorkgroupFile(&file);
    {
        std::lock_guard locker(doc->lock());
        doc->registeredMembers().clear();
        doc->loadedMembers().clear();
    }
    file.seek(0);
    files.readWorkgroupFile(&file);
    ASSERT_EQ(doc->loadedMembers().count(), 2);
    doc->applyLoadedList(false);

    ASSERT_TRUE(unit.waitForFrame(1, 11, 1, 30000));
    const QByteArray connect = unit.framesOf(1, 11).front().bytes;
    EXPECT_EQ(qFromBigEndian<quint64>(connect.constData() + 20), doc->ownId());
    // Both connections go to the port of the 1/11.
    const QRegularExpression joinedPort(
        QStringLiteral("^connect \\S+ %1 ok$").arg(qFromBigEndian<quint16>(connect.constData() + 52)));
    EXPECT_TRUE(waitUntil([&] { return unit.lines().filter(joinedPort).size() == 2; }))
        << unit.lines().join('\n').toStdString();
    EXPECT_TRUE(unit.waitForLine("link 1 vrsm 1 0")) << unit.lines().join('\n').toStdString();
    EXPECT_TRUE(unit.waitForLine("link 2 vrsm 1 0")) << unit.lines().join('\n').toStdString();
    EXPECT_TRUE(host.quit());
}

} // namespace
