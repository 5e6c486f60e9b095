#include "crewlink/net/Opcode.h"

#include "crewlink/net/TFTPServer.h"

namespace crewlink {

Opcode::Opcode(TFTPServer* server)
    : QObject(server)
    , m_server(server)
{
}

} // namespace crewlink
