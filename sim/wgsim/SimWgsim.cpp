/*
 * Acts as the client of a workgroup host's management session and records what it sends and
 * receives, a line for each. run takes the host from a presence datagram or from the settings,
 * connects and hands the connection to serve. serve reads answers on the calling thread while
 * other threads send keep-alives and run the command file; a further one watches presence. Answers
 * gather in m_received under m_receivedLock, where await looks for them. When reading ends, serve
 * sets m_done, which the other threads test, and joins its own before the connection goes away.
 */
#include "sim/wgsim/SimWgsim.h"

#include "sim/common/CommandFile.h"
#include "sim/common/WorkgroupMessages.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace sim {

namespace {

std::string wgsimHex16(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

std::string wgsimHex64(std::uint64_t value)
{
    // Sixteen digits and the terminator take 17 of the 20 bytes. The cast gives %llx the type it
    // reads, whatever std::uint64_t is on the platform.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

SimWgsim::SimWgsim(Settings settings, Recorder& recorder)
    : m_settings(std::move(settings))
    , m_recorder(recorder)
{
}

// watchPresence compares these lines to decide whether anything changed, so a field left out here
// is also one whose changes go unrecorded.
std::string SimWgsim::presenceLine(const PresenceInfo& info)
{
    std::string nickname;
    // Each unit outside ASCII becomes one '?', so a character stored as a surrogate pair gives
    // two.
    for (char16_t unit : info.name)
        nickname.push_back(unit < 0x80 ? char(unit) : '?');
    return "presence kind=" + std::to_string(info.modelId) + " device=" + wgsimHex64(info.deviceId)
        + " workgroup=" + wgsimHex64(info.workgroupId) + " name=" + info.shortName + " nickname=" + nickname
        + " state=" + wgsimHex16(info.stateWord) + " port=" + std::to_string(info.tcpPort)
        + " interrupt=" + wgsimHex16(info.secondStateWord) + " remote=" + std::to_string(info.remoteList.size())
        + " monitor=" + std::to_string(info.monitorList.size());
}

int SimWgsim::openPresenceSocket()
{
    int socket = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    // Lets other sockets on this machine that set the same option share the presence port.
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The zeroed address is the unspecified one, so datagrams are taken on every interface.
    sockaddr_in6 local {};
    local.sin6_family = AF_INET6;
    local.sin6_port = htons(m_settings.presencePort);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(socket);
        return -1;
    }
    ipv6_mreq group {};
    ::inet_pton(AF_INET6, "ff02::1", &group.ipv6mr_multiaddr);
    // Index 0 leaves the choice of the interface to the system.
    group.ipv6mr_interface = m_settings.interface.empty() ? 0 : ::if_nametoindex(m_settings.interface.c_str());
    ::setsockopt(socket, IPPROTO_IPV6, IPV6_JOIN_GROUP, &group, sizeof group);
    return socket;
}

std::string SimWgsim::awaitHost(int socket, std::uint16_t& port)
{
    Bytes buffer(2048);
    for (;;) {
        sockaddr_in6 sender {};
        // recvfrom overwrites the size, so it is set anew for each datagram.
        socklen_t size = sizeof sender;
        ssize_t received = ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
        // The empty string is the sign of failure that run tests for.
        if (received < 0)
            return {};
        std::optional<PresenceInfo> info = parsePresence(Bytes(buffer.begin(), buffer.begin() + received));
        // A datagram that is no presence, or that gives port 0, offers nothing to connect to. The
        // wait goes on, with no time limit.
        if (!info || info->tcpPort == 0)
            continue;
        // Kept so that watchPresence does not record the same line again.
        m_lastPresence = presenceLine(*info);
        m_recorder.line(m_lastPresence);
        char text[INET6_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET6, &sender.sin6_addr, text, sizeof text);
        port = info->tcpPort;
        // A link-local address is only reachable together with its interface, so the scope goes
        // along, as in "fe80::1%2".
        return std::string(text) + "%" + std::to_string(sender.sin6_scope_id);
    }
}

// Lines for the presence datagrams that differ from the one before.
void SimWgsim::watchPresence(int socket)
{
    Bytes buffer(2048);
    while (!m_done.load()) {
        pollfd wait { socket, POLLIN, 0 };
        // The 200 ms limit lets the loop see m_done; blocked in recv it would hold up the join in
        // run.
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        ssize_t received = ::recv(socket, buffer.data(), buffer.size(), 0);
        if (received <= 0)
            continue;
        std::optional<PresenceInfo> info = parsePresence(Bytes(buffer.begin(), buffer.begin() + received));
        // One line is remembered for all senders: two devices that send in turn are recorded each
        // time.
        if (!info || presenceLine(*info) == m_lastPresence)
            continue;
        m_lastPresence = presenceLine(*info);
        m_recorder.line(m_lastPresence);
    }
}

void SimWgsim::serve(Connection& connection)
{
    // Sent before the threads start, so that the request is the first message of the session,
    // ahead of commands and keep-alives.
    send(connection, workgroup::managementRequest(m_settings.workgroupId, 256, m_settings.hostRole),
        "1/0 workgroup=" + wgsimHex64(m_settings.workgroupId) + " role=" + std::to_string(m_settings.hostRole));
    std::thread keeping([this, &connection] { keepAlive(connection); });
    std::thread commands([this, &connection] { runCommands(connection); });
    // Ends when the host closes the connection, a read fails or runCommands shuts the connection
    // down.
    while (std::optional<Bytes> frame = connection.readFrame())
        received(workgroup::answerLine(*frame));
    m_recorder.line("closed");
    m_done.store(true);
    m_receivedChanged.notify_all();
    keeping.join();
    commands.join();
    // Tested only after the commands thread is joined: that thread is the one that sets
    // m_interrupt, so no lock is needed.
    if (m_interrupt) {
        // What the host sends on the interrupt connection as the management session ends
        // still arrives: the connection ends once it has been quiet for a moment.
        awaitQuietInterrupt();
        m_interrupt->shutdown();
    }
    // Comes after the shutdown, which gets the reader out of readFrame.
    if (m_interruptReader.joinable())
        m_interruptReader.join();
}

void SimWgsim::awaitQuietInterrupt()
{
    std::unique_lock lock(m_receivedLock);
    // A round with no new line ends the wait. A line that arrives cuts its round short, and after
    // ten rounds, 2 s at the longest, the wait ends even if lines keep coming.
    for (int round = 0; round < 10; ++round) {
        const std::size_t seen = m_received.size();
        m_receivedChanged.wait_for(lock, std::chrono::milliseconds(200));
        if (m_received.size() == seen)
            return;
    }
}

void SimWgsim::keepAlive(Connection& connection)
{
    if (m_settings.keepAliveMs == 0)
        return;
    while (!m_done.load()) {
        // Sleeping in steps of 50 ms lets the thread notice the end of the session. The period is
        // thereby rounded up to a multiple of 50: 120 ms takes three steps, 150 ms.
        for (unsigned waited = 0; waited < m_settings.keepAliveMs && !m_done.load(); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!m_done.load() && connection.write(workgroup::bare(0, 1)))
            m_recorder.line("sent 0/1");
    }
}

void SimWgsim::send(Connection& connection, const Bytes& message, const std::string& what)
{
    // A failed write leaves no line. As the line follows the write, an answer read on another
    // thread can be recorded ahead of it.
    if (connection.write(message))
        m_recorder.line("sent " + what);
}

void SimWgsim::received(const std::string& line)
{
    // Recorded before await can find it, so that a "seen" line comes after the line it refers to.
    m_recorder.line(line);
    std::lock_guard lock(m_receivedLock);
    m_received.push_back(line);
    m_receivedChanged.notify_all();
}

bool SimWgsim::await(const std::string& text)
{
    std::unique_lock lock(m_receivedLock);
    auto found = [this, &text] {
        // m_awaited persists between calls, so each line is tested by one await only. After lines
        // A and B, awaiting B passes both, and a later await of A looks only at what comes next.
        // An await that times out has used up the lines it tested as well.
        for (; m_awaited < m_received.size(); ++m_awaited) {
            if (m_received[m_awaited].find(text) != std::string::npos) {
                ++m_awaited;
                return true;
            }
        }
        return m_done.load();
    };
    // The end of the session stops the wait early and makes the result false.
    return m_receivedChanged.wait_for(lock, std::chrono::seconds(10), found) && !m_done.load();
}

void SimWgsim::runCommands(Connection& connection)
{
    if (m_settings.commandsPath.empty())
        return;
    // A bad command is recorded and does not itself end the session.
    auto run = [this, &connection](const std::string& line) {
        if (!runCommand(connection, line))
            m_recorder.line("bad command " + line);
    };
    // Written on the commands thread, which serve joins, so it can be read without a lock once run
    // has returned.
    m_commandsRefusal = runCommandFile(m_settings.commandsPath, m_done, run);
    // Commands that cannot be read end the session.
    if (!m_commandsRefusal.empty())
        connection.shutdown();
}

bool SimWgsim::runCommand(Connection& connection, const std::string& line)
{
    const CommandLine command = CommandLine::parse(line);
    const std::string& name = command.name;
    const std::string& rest = command.rest;
    const std::vector<std::uint64_t>& numbers = command.numbers;
    // Plain requests are tried first; a name or a count of numbers that requestOf does not accept
    // falls through to the commands below.
    if (std::optional<Bytes> message = requestOf(name, numbers, rest)) {
        send(connection, *message, line);
        return true;
    }
    if (name == "interrupt")
        return openInterrupt();
    // Without an interrupt connection these two names reach the end and count as bad commands.
    // "takeover" sends the same message as "close", but on the interrupt connection.
    if ((name == "takeover" || name == "interrupt-close") && m_interrupt) {
        send(*m_interrupt, workgroup::bare(1, name == "takeover" ? 2 : 6), line);
        return true;
    }
    if (name == "await") {
        // Text not seen is a result, not a bad command, so true is returned in both cases.
        m_recorder.line(await(rest) ? "seen " + rest : "not seen " + rest);
        return true;
    }
    if (name != "wait" || numbers.size() != 1)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(numbers[0]));
    return true;
}

std::optional<Bytes> SimWgsim::requestOf(
    const std::string& name, const std::vector<std::uint64_t>& numbers, const std::string& text) const
{
    const std::uint64_t id = m_settings.workgroupId;
    // The index is not checked, so each use must stand behind a test of numbers.size(). Only the
    // low 16 bits are kept: 65536 becomes 0.
    auto word = [&numbers](std::size_t index) { return static_cast<std::uint16_t>(numbers[index]); };
    const bool monitor = name.ends_with("-monitor");
    if ((name == "announce" || name == "announce-monitor") && numbers.size() == 2)
        return workgroup::announce(monitor, id, numbers[0], word(1));
    if ((name == "withdraw" || name == "withdraw-monitor") && numbers.size() == 1)
        return workgroup::withdraw(monitor, word(0));
    if (name == "isolate" && numbers.size() == 2)
        return workgroup::isolate(id, word(0), static_cast<std::uint8_t>(numbers[1]));
    if (name == "workgroup" && numbers.size() == 1)
        return workgroup::setWorkgroupId(numbers[0]);
    if (name == "nickname")
        return workgroup::setNickname(id, std::u16string(text.begin(), text.end()));
    if (name == "identify" && numbers.size() == 1)
        return workgroup::identify(word(0));
    if (name == "headamp-request")
        return workgroup::bare(17, 1);
    // "1 2 3 4" gives the pairs (1, 2) and (3, 4), and three numbers are refused. No numbers at
    // all pass the test and send an empty list.
    if (name == "headamp-list" && numbers.size() % 2 == 0) {
        std::vector<std::pair<std::uint8_t, std::uint8_t>> entries;
        for (std::size_t i = 0; i < numbers.size(); i += 2)
            entries.emplace_back(static_cast<std::uint8_t>(numbers[i]), static_cast<std::uint8_t>(numbers[i + 1]));
        return workgroup::headAmpList(id, entries);
    }
    if (name == "close")
        return workgroup::bare(1, 2);
    return std::nullopt;
}

bool SimWgsim::openInterrupt()
{
    // m_interrupt is not reset when its connection closes, so a session gets one interrupt
    // connection and a second "interrupt" is a bad command.
    if (m_interrupt)
        return false;
    std::string failure;
    std::optional<int> connected = Connection::connectTo(m_host, m_port, &failure);
    if (!connected) {
        // The false result adds a "bad command" line after this one.
        m_recorder.line("interrupt could not connect: " + failure);
        return false;
    }
    m_interrupt = std::make_unique<Connection>(*connected);
    send(*m_interrupt, workgroup::interruptRequest(m_settings.workgroupId), "interrupt 1/4");
    m_interruptReader = std::thread([this] {
        // These answers join those of the management session in one list; the prefix lets an await
        // tell them apart.
        while (std::optional<Bytes> frame = m_interrupt->readFrame())
            received("interrupt " + workgroup::answerLine(*frame));
        // Goes to the recorder alone, not through received, so an await cannot match it.
        m_recorder.line("interrupt closed");
    });
    return true;
}

int SimWgsim::run()
{
    int socket = -1;
    // With an address in the settings no presence socket is opened, so nothing is watched during
    // the session either.
    if (!m_settings.connectAddress) {
        socket = openPresenceSocket();
        if (socket < 0) {
            std::fprintf(stderr, "sim_wgsim: cannot listen for presence on port %u: %s\n",
                unsigned(m_settings.presencePort), std::strerror(errno));
            return 1;
        }
        m_host = awaitHost(socket, m_port);
        if (m_host.empty()) {
            std::fprintf(stderr, "sim_wgsim: the wait for a host's presence failed: %s\n", std::strerror(errno));
            ::close(socket);
            return 1;
        }
    } else {
        m_host = *m_settings.connectAddress;
        m_port = m_settings.connectPort;
    }
    std::string failure;
    std::optional<int> connected = Connection::connectTo(m_host, m_port, &failure);
    if (!connected) {
        std::fprintf(stderr, "sim_wgsim: could not connect to %s port %u: %s\n", m_host.c_str(), unsigned(m_port),
            failure.c_str());
        if (socket >= 0)
            ::close(socket);
        return 1;
    }
    m_recorder.line("connected " + m_host + " port=" + std::to_string(m_port));
    std::thread watch;
    if (socket >= 0)
        watch = std::thread([this, socket] { watchPresence(socket); });
    Connection connection(*connected);
    serve(connection);
    // Ends because serve has set m_done.
    if (watch.joinable())
        watch.join();
    // Closed only after the watching thread is joined, since that thread polls this descriptor.
    if (socket >= 0)
        ::close(socket);
    return 0;
}

} // namespace sim
