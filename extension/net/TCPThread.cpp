#include "extension/net/TCPThread.h"

#include "base/core/thread/FLockGuard.h"
#include "extension/net/CommunicationThread.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/TransportClock.h"
#include "platform/system/DebugOutput.h"
#include "platform/network/Socket.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

using namespace Quillmark;

namespace {

// The ports that this process's listeners hold, by address: a port of the range that cannot
// be bound and is not among them is busy outside them (another program, a lingering
// connection).
struct HeldPorts {
    std::mutex lock;
    std::set<std::pair<std::string, int32>> ports;
};

HeldPorts& heldPorts()
{
    static HeldPorts theHeldPorts;
    return theHeldPorts;
}

} // namespace

TCPThread::TCPThread(NetworkInterfaceList& interfaces, CommunicationThread* handler)
    : FThread("TCPThread")
    , m_interfaces(interfaces)
    , m_handler(handler)
    , m_socket(std::make_unique<platform::Socket>())
{
}

TCPThread::~TCPThread()
{
    m_socket->close();
    if (m_port != 0) {
        HeldPorts& held = heldPorts();
        std::lock_guard<std::mutex> guard(held.lock);
        held.ports.erase({ m_node, m_port });
    }
    stop();
    waitDone(kStopWaitMs);
    waitDone(-1);
}

std::string TCPThread::nodeName(uint64 interfaceId)
{
    FLockGuard guard(&m_interfaces.lock());
    int32 index = m_interfaces.indexOf(interfaceId);
    const NetworkInterface* record = m_interfaces.at(index);
    if (!record)
        return {};
    return std::string(record->addressText.narrowText()) + "%" + std::to_string(record->interfaceIndex);
}

bool TCPThread::bindAndListen(const std::string& node, int32 port)
{
    std::optional<platform::Endpoint6> local = platform::resolveListeningEndpoint6(node.c_str(), static_cast<uint16>(port));
    return local && m_socket->bind6(*local) && m_socket->listen(kBacklog);
}

bool TCPThread::addressUsable(const std::string& node)
{
    std::optional<platform::Endpoint6> local = platform::resolveListeningEndpoint6(node.c_str(), 0);
    platform::Socket probe;
    return local && probe.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0) && probe.bind6(*local);
}

bool TCPThread::listenOnFirstFreePort(uint64 interfaceId)
{
    // An unknown interface has no address: listening on every address instead would open
    // the port to networks the extension does not serve.
    std::string node = nodeName(interfaceId);
    if (node.empty() || !m_socket->open(platform::kAddressFamilyInet6, platform::kSocketStream, 0))
        return false;
    for (int32 round = 0; round < kSearchRounds; ++round) {
        if (round > 0)
            TransportClock::sleep(kRoundPauseMs);
        // While the interface's address cannot be bound at all (not yet usable, or gone)
        // no port of the range can.
        if (!addressUsable(node))
            continue;
        if (takeFirstFreePort(node))
            return true;
    }
    m_socket->close();
    return false;
}

bool TCPThread::takeFirstFreePort(const std::string& node)
{
    // Binding and noting the port are one step under the lock, so that a port that one of
    // this process's listeners is taking is never taken for another program's.
    HeldPorts& held = heldPorts();
    std::lock_guard<std::mutex> guard(held.lock);
    int32 busyElsewhere = 0;
    for (int32 port = kFirstPort; port <= kLastPort; ++port) {
        if (bindAndListen(node, port)) {
            held.ports.insert({ node, port });
            m_node = node;
            m_port = port;
            m_portText = std::to_string(port);
            if (busyElsewhere != 0)
                reportBusyPort(node, busyElsewhere, port);
            return true;
        }
        if (busyElsewhere == 0 && held.ports.count({ node, port }) == 0)
            busyElsewhere = port;
    }
    return false;
}

void TCPThread::reportBusyPort(const std::string& node, int32 busyPort, int32 takenPort)
{
    char line[200];
    std::snprintf(line, sizeof line,
        "deskbridge: port %d of %s is busy outside this host's sessions; this session listens on port %d instead\n",
        static_cast<int>(busyPort), node.c_str(), static_cast<int>(takenPort));
    platform::debugOutput(line);
}

uint32 TCPThread::run()
{
    int32 retryPause = kFirstRetryPauseMs;
    while (!m_stop.load()) {
        platform::ErrorOr<int> accepted = m_socket->acceptConnection();
        if (m_stop.load()) {
            if (!accepted.isError())
                platform::Socket closing(accepted.value());
            break;
        }
        if (accepted.isError()) {
            // A connection that went away or descriptors short for a moment do not end
            // the listener; anything else does.
            if (accepted.error().kind() != platform::ErrorKind::Transient)
                break;
            m_retryWake.waitTimeout(TransportClock::period(retryPause));
            retryPause = std::min(retryPause * 2, kLastRetryPauseMs);
            continue;
        }
        retryPause = kFirstRetryPauseMs;
        m_handler->onAccept(std::make_unique<platform::Socket>(accepted.value()));
    }
    m_socket->close();
    return 0;
}

void TCPThread::stop()
{
    m_stop.store(true);
    m_retryWake.signal();
}
