#include "NetNamespace.h"
#include "PresenceDatagram.h"

#include "app/CrewlinkCore.h"
#include "app/KwmFileNameReceiver.h"
#include "app/ProgramNames.h"
#include "app/SingleInstance.h"
#include "app/UpdateProgramCheck.h"
#include "document/CrewlinkDoc.h"
#include "document/FileManager.h"
#include "model/UserFolders.h"
#include "presence/Heartbeat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#ifndef SECOND_START_PROGRAM
#error "SECOND_START_PROGRAM names the helper program"
#endif

namespace {

// An application with the user's folders in a temporary home.
class StartUp : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    // Runs the event loop until the condition holds or the time is up.
    static bool runUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    int argc = 1;
    char name[8] = "test";
    char* argv[1] = { name };
    QTemporaryDir home;
    std::unique_ptr<QCoreApplication> app;
};

}

TEST_F(StartUp, OneInstancePerExecutable)
{
    EXPECT_EQ(SingleInstance::instanceName(QStringLiteral("/Tools/App")), QStringLiteral("toolsapp"));
    const QString first = home.path() + "/one/crewlink";
    const QString copy = home.path() + "/two/crewlink";
    SingleInstance running(first);
    ASSERT_TRUE(running.acquire());
    EXPECT_TRUE(running.lockFilePath().startsWith(home.path()));
    EXPECT_FALSE(SingleInstance(first).acquire());
    EXPECT_TRUE(SingleInstance(copy).acquire());
}

TEST_F(StartUp, FindsTheUpdateProgramByItsExactName)
{
    const QString updater = home.path() + "/" + UpdateProgramCheck::imageName();
    const QString lookAlike = home.path() + "/vamo64-d update program.exe";
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), updater));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), lookAlike));
    EXPECT_FALSE(UpdateProgramCheck::isUpdateProgramRunning());

    QProcess other;
    other.start(lookAlike, { QStringLiteral("30") });
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_FALSE(UpdateProgramCheck::isUpdateProgramRunning());
    QProcess process;
    process.start(updater, { QStringLiteral("30") });
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(UpdateProgramCheck::isUpdateProgramRunning());
    process.kill();
    process.waitForFinished();
    other.kill();
    other.waitForFinished();
    EXPECT_FALSE(UpdateProgramCheck::isUpdateProgramRunning());
}

TEST_F(StartUp, SecondStartHandsItsFileOver)
{
    auto receiver = std::make_unique<KwmFileNameReceiver>(nullptr);
    ASSERT_TRUE(receiver->isListening());
    EXPECT_EQ(QFileInfo(ProgramNames::handOverServerName()).permissions() & 0x0077, QFileDevice::Permissions());
    QStringList loaded;
    QObject::connect(receiver.get(), &KwmFileNameReceiver::loadScene, [&](const QString& file) { loaded << file; });
    int raised = 0;
    QObject::connect(receiver.get(), &KwmFileNameReceiver::signalRaiseWindow, [&] { ++raised; });

    const QString withBlanks = home.path() + "/my group file.VKWM";
    QFile file(withBlanks);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList cases[] = { { QStringLiteral("ignored"), withBlanks }, { home.path() + "/missing.VKWM" }, {} };
    for (const QStringList& arguments : cases) {
        QProcess second;
        second.start(QStringLiteral(SECOND_START_PROGRAM), arguments);
        ASSERT_TRUE(second.waitForStarted());
        ASSERT_TRUE(runUntil([&] { return second.state() == QProcess::NotRunning; }, 15000));
        EXPECT_EQ(second.exitCode(), 0);
    }
    EXPECT_EQ(loaded, QStringList { withBlanks });
    // Each start asks for the running window, also one without a file or with a missing one.
    EXPECT_EQ(raised, 3);

    // Without a running instance the second start ends on its own.
    receiver.reset();
    QProcess alone;
    alone.start(QStringLiteral(SECOND_START_PROGRAM), { withBlanks });
    ASSERT_TRUE(alone.waitForFinished(15000));
    EXPECT_EQ(alone.exitCode(), 0);
}

namespace {

void sendPresence(const QByteArray& bytes)
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::AnyIPv6), 0);
    socket.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("v1")));
    socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    QHostAddress allNodes(QStringLiteral("ff02::1"));
    allNodes.setScopeId(QStringLiteral("v1"));
    socket.writeDatagram(bytes, allNodes, Heartbeat::PresencePort);
}

}

TEST_F(StartUp, CoreRestoresTheSavedWorkgroupAfterTheFirstPresence)
{
    RUN_IN_NET_NAMESPACE();
    ASSERT_TRUE(makeVethPair());
    ASSERT_TRUE(eventually([] { return NetworkInterfaceList().interfaceListCount() >= 2; }));

    // The saved workgroup: one fader unit that is on the LAN and free.
    const quint64 faderId = 0x0211223344660030;
    QFile settings(settingsFilePath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("<WorkgroupSettingFile><Setup Nic_MacAddress=\"0000021122334455\"/><WorkgroupData>"
                   "<WorkgroupMember nickname=\"Fader\" deviceID=\"0211223344660030\" modelID=\"48\" categoryID=\"1\" functionID=\"64\" kind=\"2\"/>"
                   "</WorkgroupData></WorkgroupSettingFile>");
    settings.close();

    CrewlinkCore core(QString {});
    core.start();
    CrewlinkDoc& doc = *core.document();
    EXPECT_EQ(doc.interfaceList().interfaceListSelectedMac(), 0x021122334455u);
    // A datagram before the listener's socket is bound would be lost.
    ASSERT_TRUE(eventually([] { return udp6PortBound(Heartbeat::PresencePort); }));

    PresenceDatagram fader;
    fader.deviceId = faderId;
    const QByteArray datagram = fader.bytes();
    sendPresence(datagram);
    ASSERT_TRUE(runUntil([&] { return !doc.memberList(true).empty(); }, 5000));
    EXPECT_EQ(doc.memberList(true)[0].deviceID, faderId);

    ASSERT_TRUE(runUntil([&] { return core.isReady(); }, 10000));
    const auto registered = doc.memberList(false);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].functionID, 64);
    EXPECT_TRUE(doc.memberList(true).empty());

    // A flood of made-up ids is aged out like any silent unit.
    constexpr size_t FloodSize = 150;
    for (size_t i = 0; i < FloodSize; ++i) {
        PresenceDatagram spoof;
        spoof.deviceId = 0x0a00000000000030 + (quint64(i) << 16);
        sendPresence(spoof.bytes());
    }
    ASSERT_TRUE(runUntil([&] { return doc.memberList(true).size() >= FloodSize; }, 8000));
    for (int i = 0; i < CrewlinkDoc::PresenceCountdown; ++i)
        doc.presenceSweep();
    EXPECT_TRUE(doc.memberList(true).empty());

    // A file handed over by a second start replaces the workgroup.
    const QString handedOver = home.path() + "/studio.VKWM";
    QFile file(handedOver);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<CrewlinkFile><WorkgroupData><WorkgroupMember deviceID=\"0000000000070003\" modelID=\"3\" functionID=\"0\"/>"
               "</WorkgroupData></CrewlinkFile>");
    file.close();
    emit core.receiver()->loadScene(handedOver);
    const auto replaced = doc.memberList(false);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].deviceID, 0x70003u);
    EXPECT_TRUE(replaced[0].offline);
    EXPECT_TRUE(core.isReady());
}
