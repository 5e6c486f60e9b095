#include "extension/net/AcceptPort.h"

#include "extension/net/TCPThread.h"

AcceptPort::AcceptPort(std::unique_ptr<TCPThread> listener)
    : m_listener(std::move(listener))
{
}

AcceptPort::~AcceptPort() = default;
