#include "crewlink/net/OpcodeAck.h"

#include "crewlink/net/Sender.h"
#include "crewlink/net/TFTPServer.h"

#include <QtEndian>

namespace crewlink {

int OpcodeAck::handle(const QByteArray& packet, Sender* sender)
{
    if (packet.size() < 2)
        return 4;
    quint16 block = qFromBigEndian<quint16>(packet.constData());
    if (block == static_cast<quint16>(sender->lastBlock() - 1)) {
        sender->resend();
        return 0;
    }
    if (block != sender->lastBlock())
        return 0;
    if (!sender->isFileOpen()) {
        sender->server()->removeSender(sender);
        return 0;
    }
    return sendNextBlock(sender, block);
}

int OpcodeAck::sendNextBlock(Sender* sender, quint16 block)
{
    QByteArray data;
    if (!sender->readBlock(data))
        return 1;
    quint16 next = static_cast<quint16>(block + 1);
    QByteArray packet(4, '\0');
    qToBigEndian<quint16>(3, packet.data());
    qToBigEndian<quint16>(next, packet.data() + 2);
    packet += data;
    sender->send(packet);
    sender->setLastBlock(next);
    return 0;
}

} // namespace crewlink
