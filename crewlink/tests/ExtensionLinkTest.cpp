// The workgroup program's core against the console extension itself, loaded by the
// simulated DAW host program on a veth pair: found by its presence, registered, joined by a
// management session that the presence keeps alive.
#include "document/CrewlinkDoc.h"
#include "document/DocumentSessionActions.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceReceiver.h"
#include "presence/PresenceRecord.h"

#include "crewlink/net/tests/TestSupport.h"
#include "crewlink/net/tests/VethNamespace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <utility>

using namespace crewlink::test;

namespace {

constexpr quint16 LumbraModel = 3;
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

// "studio-host" with the extension module, whose idle passes the test runs through the
// host's control socket every 20 ms, as a DAW's main loop would.
class ExtensionHost {
public:
    bool start(const QString& home)
    {
        m_socketPath = home + "/control";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.remove("DISPLAY");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(STUDIO_HOST, { "--control", m_socketPath, DESKBRIDGE_MODULE });
        QByteArray output;
        if (!waitUntil([&] { return output.append(m_process.readAllStandardOutput()).contains("control "); }, 20000))
            return false;
        m_control.connectToServer(m_socketPath);
        if (!m_control.waitForConnected(5000))
            return false;
        QObject::connect(&m_pumps, &QTimer::timeout, [this] {
            m_control.write("pump\n");
            m_control.readAll();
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
    QString m_socketPath;
    QProcess m_process;
    QLocalSocket m_control;
    QTimer m_pumps;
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

} // namespace
