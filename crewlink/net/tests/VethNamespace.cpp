#include "crewlink/net/tests/VethNamespace.h"

#include "crewlink/net/tests/TestSupport.h"

#include <QFile>
#include <QNetworkInterface>
#include <QProcess>

#include <sched.h>

namespace crewlink::test {

namespace {

bool run(const QStringList& arguments)
{
    QProcess process;
    process.start("ip", arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void writeSysctl(const QString& path, const QByteArray& value)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(value);
}

} // namespace

bool enterVethNamespace()
{
    static bool entered = false;
    if (!entered) {
        if (::unshare(CLONE_NEWNET) != 0)
            return false;
        // Addresses without duplicate detection, so that they are usable at once.
        writeSysctl("/proc/sys/net/ipv6/conf/all/accept_dad", "0");
        writeSysctl("/proc/sys/net/ipv6/conf/default/accept_dad", "0");
        entered = run({ "link", "set", "lo", "up" });
    }
    // A test may have given one end away to a namespace that has ended since, which took
    // the pair with it: it is made again.
    if (!entered || QNetworkInterface::interfaceFromName("cl0").isValid())
        return entered;
    return run({ "link", "add", "cl0", "type", "veth", "peer", "name", "cl1" }) && run({ "link", "set", "cl0", "up" })
        && run({ "link", "set", "cl1", "up" })
        && waitUntil([] { return !linkLocalAddress("cl0").isEmpty() && !linkLocalAddress("cl1").isEmpty(); }, 5000);
}

QString linkLocalAddress(const QString& interface)
{
    for (const QNetworkAddressEntry& entry : QNetworkInterface::interfaceFromName(interface).addressEntries()) {
        QHostAddress address = entry.ip();
        if (address.protocol() == QAbstractSocket::IPv6Protocol && address.isLinkLocal())
            return QHostAddress(address.toIPv6Address()).toString();
    }
    return {};
}

int interfaceIndex(const QString& interface)
{
    return QNetworkInterface::interfaceIndexFromName(interface);
}

} // namespace crewlink::test
