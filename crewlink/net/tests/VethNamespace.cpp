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
    auto exists = [](const char* name) { return QNetworkInterface::interfaceFromName(name).isValid(); };
    if (!entered || (exists("cl0") && exists("cl1")))
        return entered;
    // A test gave one end away to a namespace that has ended since: the kernel takes the
    // pair away a little later, and only then can it be made again.
    if (!waitUntil([&] { return !exists("cl0") && !exists("cl1"); }))
        return false;
    return run({ "link", "add", "cl0", "type", "veth", "peer", "name", "cl1" }) && run({ "link", "set", "cl0", "up" })
        && run({ "link", "set", "cl1", "up" })
        && waitUntil([] { return !linkLocalAddress("cl0").isEmpty() && !linkLocalAddress("cl1").isEmpty(); });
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
