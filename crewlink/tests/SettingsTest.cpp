#include "NetNamespace.h"

#include "model/NetworkInterfaceList.h"
#include "model/PassCodeProtector.h"
#include "model/ShellOpen.h"
#include "model/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <net/if.h>

namespace {

// Points the per-user folders at a temporary home for one test.
class TemporaryHome : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    }

    QTemporaryDir home;
};

bool waitForEntries(NetworkInterfaceList& list, int count)
{
    return eventually([&] { return list.interfaceListRefresh() && list.interfaceListCount() >= count; });
}

}

TEST_F(TemporaryHome, FoldersLieUnderTheUsersDataHome)
{
    const QString folder = appDataFolder();
    EXPECT_EQ(folder, home.path() + "/data/Ulmero/VORDA Crew Link");
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(settingsFilePath(), folder + "/kwm_setting.xml");

    EXPECT_TRUE(makePath(home.path() + "/a//b/../c/d"));
    EXPECT_TRUE(QDir(home.path() + "/a/c/d").exists());
    EXPECT_TRUE(makePath(home.path() + "/a/c/d"));
    QFile blocker(home.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_FALSE(makePath(home.path() + "/file/below"));
}

TEST_F(TemporaryHome, PassCodeIsSealedWithAUserOnlyKey)
{
    const QString keyPath = home.path() + "/key";
    PassCodeProtector protector(keyPath);
    const QString sealed = protector.protect(QStringLiteral("4711"));
    ASSERT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains(QStringLiteral("4711")));
    EXPECT_EQ(QFile(keyPath).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(PassCodeProtector(keyPath).unprotect(sealed), QStringLiteral("4711"));

    QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
    bytes[17] = char(bytes[17] ^ 1);
    EXPECT_EQ(protector.unprotect(QString::fromLatin1(bytes.toBase64())), QString());
    EXPECT_EQ(PassCodeProtector(home.path() + "/other").unprotect(sealed), QString());
    EXPECT_EQ(protector.unprotect(QStringLiteral("not base64 at all")), QString());
}

TEST(ShellOpen, LongPathsAreNotHandedOver)
{
    EXPECT_FALSE(shellOpenFile(QString(260, QLatin1Char('a'))));
    const QString name(260, QLatin1Char('a'));
    QString failure;
    EXPECT_FALSE(openProgramDocument(name, &failure));
    EXPECT_EQ(failure, QStringLiteral("Failed to load \"%1/%2\" document.").arg(QCoreApplication::applicationDirPath(), name));
}

TEST(NetworkInterfaceList, HostTextDropsTheScope)
{
    EXPECT_EQ(NetworkInterfaceList::hostTextOf("fe80::1%12"), QByteArray("fe80::1"));
    EXPECT_EQ(NetworkInterfaceList::hostTextOf("fe80::1"), QByteArray("fe80::1"));
    EXPECT_EQ(NetworkInterfaceList::hostTextOf("%eth0"), QByteArray());
}

TEST(NetworkInterfaceList, ListsLinkLocalAddressesOfAdaptersWithAMac)
{
    RUN_IN_NET_NAMESPACE();
    NetworkInterfaceList list;
    EXPECT_FALSE(list.interfaceListRefresh()); // loopback only
    EXPECT_EQ(list.interfaceListSelectedScope(), 0u);
    EXPECT_EQ(list.interfaceListSelectedMac(), 0u);
    EXPECT_EQ(list.interfaceListSelectedName(), QString());

    ASSERT_TRUE(makeVethPair());
    ASSERT_TRUE(shell("ip addr add fe80::ffff:ffff:fffd/64 dev v0 nodad && ip addr add fe80::1234/64 dev v1 nodad"
                      " && ip addr add 2001:db8::1/64 dev v1 nodad"));
    ASSERT_TRUE(waitForEntries(list, 3));
    EXPECT_EQ(list.interfaceListCount(), 3);

    const int v0 = list.interfaceListFindByMac(0x021122334455);
    ASSERT_GE(v0, 0);
    NetworkInterfaceEntry entry;
    ASSERT_TRUE(list.interfaceListAt(v0, entry));
    EXPECT_EQ(entry.hostText, QByteArray("fe80::11:22ff:fe33:4455"));
    EXPECT_EQ(entry.scopeId, if_nametoindex("v0"));
    EXPECT_EQ(entry.friendlyName, QStringLiteral("v0"));
    EXPECT_EQ(list.interfaceListFindByAddress(entry.address.data()), v0);
    EXPECT_FALSE(list.interfaceListAt(3, entry));
    EXPECT_FALSE(list.interfaceListAt(-1, entry));
    EXPECT_EQ(list.interfaceListFindByMac(0), -1);
    EXPECT_EQ(list.interfaceListFindByAddress(nullptr), -1);

    list.interfaceListSelect(v0);
    EXPECT_EQ(list.interfaceListSelectedScope(), if_nametoindex("v0"));
    EXPECT_EQ(list.interfaceListSelectedMac(), 0x021122334455u);
    list.interfaceListSelect(-1);
    EXPECT_EQ(list.interfaceListSelectedScope(), 0u);
}
