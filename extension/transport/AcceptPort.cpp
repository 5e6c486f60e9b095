/*
 * Takes over the listener's TCPThread, handed in by unique_ptr.
 */
#include "extension/transport/AcceptPort.h"

#include "extension/transport/TCPThread.h"

AcceptPort::AcceptPort(std::unique_ptr<TCPThread> listener)
    : m_listener(std::move(listener))
{
}

AcceptPort::~AcceptPort() = default;
