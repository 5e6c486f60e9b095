#include "crewlink/net/OpcodeReadReq.h"

#include "crewlink/net/OpcodeAck.h"
#include "crewlink/net/Sender.h"

namespace crewlink {

int OpcodeReadReq::parse(const QByteArray& packet, QString& fileName, int& mode)
{
    int nameEnd = packet.indexOf('\0');
    if (nameEnd < 0)
        nameEnd = packet.size();
    if (nameEnd == 0)
        return 1;
    fileName = QString::fromLatin1(packet.constData(), nameEnd);
    int modeStart = std::min(nameEnd + 1, static_cast<int>(packet.size()));
    int modeEnd = packet.indexOf('\0', modeStart);
    if (modeEnd < 0)
        modeEnd = packet.size();
    QByteArray modeText = packet.mid(modeStart, modeEnd - modeStart).toLower();
    static const char* const modes[] = { "netascii", "octet", "mail" };
    for (int index = 0; index < 3; ++index) {
        if (modeText == modes[index]) {
            mode = index;
            return 0;
        }
    }
    return 5;
}

int OpcodeReadReq::handle(const QByteArray& packet, Sender* sender)
{
    QString fileName;
    int mode = 0;
    if (int error = parse(packet, fileName, mode))
        return error;
    return startTransfer(fileName, mode, sender);
}

int OpcodeReadReq::startTransfer(const QString& fileName, int mode, Sender* sender)
{
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    if (mode != Octet)
        openMode |= QIODevice::Text;
    if (!sender->openFile(fileName, openMode))
        return 2;
    sender->setLastBlock(0);
    return OpcodeAck::sendNextBlock(sender, 0);
}

} // namespace crewlink
