// The TFTP server's handling of a transfer's packets: the input is a run of packets, each
// one length byte then its bytes. The first, and any that comes when no transfer runs,
// reaches the server's port (requests, unknown opcodes); the others reach the running
// transfer (acknowledgements of any block, data, errors, further requests). The folder
// serves a file of three blocks, an archive's entry that is extracted on request, and
// links planted to a file and to a folder. Resend timers never run: only the packets act.
#include "crewlink/net/Sender.h"
#include "crewlink/net/TFTPServer.h"
#include "crewlink/net/TftpArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Lists the names the folder serves besides the main file; extraction writes the entry.
class FuzzArchive : public crewlink::TftpArchive {
public:
    QStringList entryNames(const QString&) override { return { "cal.bin", "link.bin", "dir/main.bin" }; }
    bool extract(const QString&, const QString& name, const QString& folder) override
    {
        QFile file(folder + name);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(700, 'c')) == 700;
    }
};

struct Served {
    Served()
    {
        QFile main(folder.path() + "/main.bin");
        main.open(QIODevice::WriteOnly);
        main.write(QByteArray(1300, 'm'));
        main.close();
        QFile::link(folder.path() + "/main.bin", folder.path() + "/link.bin");
        QFile::link(folder.path(), folder.path() + "/dir");
        QFile archiveFile(folder.path() + "/update.zip");
        archiveFile.open(QIODevice::WriteOnly);
        server.setArchive(&archive);
        server.setFiles(folder.path() + "/main.bin", folder.path(), folder.path() + "/update.zip");
        peer.bind(QHostAddress(QHostAddress::LocalHostIPv6), 0);
    }

    QTemporaryDir folder;
    FuzzArchive archive;
    crewlink::TFTPServer server;
    QUdpSocket peer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "tftp-fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    static Served served;
    const QHostAddress peer(QHostAddress::LocalHostIPv6);
    const quint16 peerPort = served.peer.localPort();
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        QByteArray packet(reinterpret_cast<const char*>(data + at + 1), static_cast<int>(length));
        at += 1 + length;
        if (crewlink::Sender* transfer = served.server.transfer(peer, peerPort))
            transfer->receive(packet);
        else
            served.server.receive(packet, peer, peerPort);
        // An ended transfer is deleted before the next packet, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    served.server.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (served.peer.hasPendingDatagrams())
        served.peer.receiveDatagram();
    // What an extraction left behind is deleted with its transfer.
    if (QFile::exists(served.folder.path() + "/cal.bin"))
        std::abort();
    return 0;
}
