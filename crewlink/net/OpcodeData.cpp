#include "crewlink/net/OpcodeData.h"

#include "crewlink/net/Sender.h"

#include <QtEndian>

namespace crewlink {

int OpcodeData::handle(const QByteArray& packet, Sender* sender)
{
    if (packet.size() < 2)
        return 4;
    quint16 block = qFromBigEndian<quint16>(packet.constData());
    if (block != static_cast<quint16>(sender->lastBlock() + 1))
        return 4;
    return 3;
}

} // namespace crewlink
