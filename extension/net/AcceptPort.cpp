/*
 * Opens a listener on an interface's first free port and wraps it in its owner; the thread starts
 * once the port is held, so a failed search discards it unstarted.
 */
#include "extension/net/AcceptPort.h"

#include "extension/net/TCPThread.h"

using namespace Quillmark;

std::unique_ptr<AcceptPort> AcceptPort::listen(NetworkInterfaceList& interfaces, CommunicationThread* handler,
    uint64 interfaceId)
{
    auto listener = std::make_unique<TCPThread>(interfaces, handler);
    if (!listener->listenOnFirstFreePort(interfaceId))
        return nullptr;
    listener->start();
    return std::make_unique<AcceptPort>(std::move(listener));
}

AcceptPort::AcceptPort(std::unique_ptr<TCPThread> listener)
    : m_listener(std::move(listener))
{
}

// Defined here because deleting the listener needs TCPThread's full type.
AcceptPort::~AcceptPort() = default;

int32 AcceptPort::port() const
{
    return m_listener->port();
}
