/*
 * Runs one TCP connection from open to close on its own thread, with a second thread for sending.
 * run connects and hands over to receiveLoop, which creates the sender, collects the incoming
 * bytes and takes the sender down when the stream ends. queue and takeReceived share m_lock with
 * that loop, and the atomic flags report its state without the lock.
 */
#include "headamp/scp/PRAM_SCPSocketThread.h"

#include "base/core/thread/FLockGuard.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace PRAM {

PRAM_SCPSocketThread::PRAM_SCPSocketThread(const char8* name, const char8* senderName, std::string address)
    : FThread(name)
    , m_address(std::move(address))
    , m_senderName(senderName)
{
}

PRAM_SCPSocketThread::~PRAM_SCPSocketThread()
{
    QM_ASSERT(!m_running.load(), "the owner waits for the SCP socket thread before deleting it");
}

uint32 PRAM_SCPSocketThread::run()
{
    uint32 result = 0;
    const std::optional<std::uint32_t> address = platform::parseIPv4Address(m_address.c_str());
    if (!m_socket.open(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp))
        result = kNoSocket;
    else if (!address || !m_socket.connect({ *address, kScpPort }))
        result = kNoConnection;
    else
        receiveLoop();
    m_socket.close();
    m_running.store(false);
    return result;
}

void PRAM_SCPSocketThread::receiveLoop()
{
    {
        FLockGuard guard(&m_lock);
        m_sender = std::make_unique<PRAM_SCPSenderThread>(m_senderName, m_socket);
        m_sender->start();
    }
    m_connected.store(true);
    char buffer[kReceiveSize];
    while (!m_socket.isClosed()) {
        const int count = m_socket.receive(buffer, kReceiveSize);
        if (count <= 0) {
            // A socket already closed on this side is no receive failure: closeSocket was called,
            // or the sender failed, which is picked up after the wait below.
            if (!m_socket.isClosed())
                m_receiveFailed.store(true);
            break;
        }
        FLockGuard guard(&m_lock);
        m_received.append(buffer, static_cast<std::size_t>(count));
    }
    m_connected.store(false);
    std::unique_ptr<PRAM_SCPSenderThread> sender;
    {
        FLockGuard guard(&m_lock);
        // Once moved out, queue finds no sender and drops its bytes. The wait happens without the
        // lock, so callers of queue and takeReceived are not held up by a sender that is still
        // finishing.
        sender = std::move(m_sender);
    }
    sender->stop();
    sender->waitDone(-1);
    if (sender->failed())
        m_receiveFailed.store(true);
}

void PRAM_SCPSocketThread::startConnection()
{
    // Set before start because run clears it at its end; set afterwards, it could overwrite the
    // false of a thread that had already finished.
    m_running.store(true);
    start();
    if (!getHandle())
        m_running.store(false);
}

bool PRAM_SCPSocketThread::lost() const
{
    return m_receiveFailed.load();
}

void PRAM_SCPSocketThread::queue(const std::string& bytes)
{
    FLockGuard guard(&m_lock);
    if (m_connected.load() && m_sender)
        m_sender->queue(bytes);
}

void PRAM_SCPSocketThread::takeReceived(std::string& bytes)
{
    FLockGuard guard(&m_lock);
    bytes += m_received;
    m_received.clear();
}

} // namespace PRAM
