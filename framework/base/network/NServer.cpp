#include "base/network/NServer.h"

#include "platform/network/Socket.h"
#include "base/objects/sockets/HostNameLookUp.h"
#include "base/objects/sockets/NStream.h"

namespace Quillmark {

QM_REGISTER_CLASS(NServer, &CmObject::metaClassRecord);

NServer::NServer(uint16 port, int32 protocol, uint32 bindAddress)
    : m_port(port)
    , m_protocol(protocol)
    , m_bindAddress(bindAddress)
{
    m_socket.create(platform::kAddressFamilyInet, platform::kSocketStream, protocol);
}

NServer::NServer(const NServer& other)
    : CmObject(other)
    , m_hostName(other.m_hostName)
    , m_addressText(other.m_addressText)
    , m_port(other.m_port)
    , m_protocol(other.m_protocol)
    , m_bindAddress(other.m_bindAddress)
    , m_state(other.m_state.load())
{
}

NServer::~NServer()
{
    close();
}

CmObject* NServer::clone() const
{
    return new NServer(*this);
}

bool NServer::listen(int32 backlog)
{
    return bindAndListen(backlog, m_port, m_port);
}

bool NServer::listenOnFreePort(int32 backlog, uint16 lowestPort, uint16 highestPort)
{
    if (lowestPort > highestPort)
        return false;
    if (m_port < lowestPort || m_port > highestPort)
        m_port = lowestPort;
    return bindAndListen(backlog, lowestPort, highestPort);
}

bool NServer::bindAndListen(int32 backlog, uint16 lowestPort, uint16 highestPort)
{
    if (!m_socket.isValid())
        return false;
    m_state = kStateBinding;
    uint32 candidates = uint32(highestPort - lowestPort) + 1;
    uint16 port = m_port;
    bool bound = false;
    for (uint32 i = 0; i < candidates && !bound; ++i) {
        bound = m_socket.bind(port, m_bindAddress) == 0;
        if (!bound)
            port = port == highestPort ? lowestPort : uint16(port + 1);
    }
    if (!bound || m_socket.listen(backlog) != 0) {
        close();
        return false;
    }
    m_port = port;
    m_state = kStateListening;
    return true;
}

NStream* NServer::accept()
{
    NSocket* accepted = m_socket.accept(false);
    return accepted ? new NStream(accepted) : nullptr;
}

void NServer::close()
{
    m_socket.close();
    m_state = kStateClosed;
}

uint16 NServer::getPort()
{
    uint32 address = 0;
    uint16 port = 0;
    if (m_socket.getLocalAddress(address, &port) != 0)
        return 0;
    m_port = port;
    return port;
}

String NServer::getAddressText()
{
    if (m_addressText.isEmpty())
        lookUpHost();
    return m_addressText;
}

String NServer::getHostName()
{
    if (m_hostName.isEmpty())
        lookUpHost();
    return m_hostName;
}

void NServer::lookUpHost()
{
    m_addressText.assign("");
    if (!hostNameLookUpAllowed())
        return;
    uint32 address = 0;
    uint16 port = 0;
    if (m_socket.getLocalAddress(address, &port) != 0)
        return;
    m_port = port;
    std::optional<std::string> name = platform::hostNameOfAddress(address);
    if (!name)
        return;
    m_hostName.assign(name->c_str());
    NSocket::addressText(address, m_addressText);
}

} // namespace Quillmark
