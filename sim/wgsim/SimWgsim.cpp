#include "sim/wgsim/SimWgsim.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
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

std::string SimWgsim::presenceLine(const PresenceInfo& info)
{
    std::string nickname;
    for (char16_t unit : info.name)
        nickname.push_back(unit < 0x80 ? char(unit) : '?');
    return "presence kind=" + std::to_string(info.modelId) + " device=" + wgsimHex64(info.deviceId)
        + " workgroup=" + wgsimHex64(info.workgroupId) + " name=" + info.shortName + " nickname=" + nickname
        + " state=" + wgsimHex16(info.stateWord) + " port=" + std::to_string(info.tcpPort)
        + " interrupt=" + wgsimHex16(info.secondStateWord) + " remote=" + std::to_string(info.remoteList.size())
        + " monitor=" + std::to_string(info.monitorList.size());
}

std::string SimWgsim::answerLine(const Bytes& frame)
{
    if (frame.size() < 20)
        return "answer short " + hex(frame);
    std::string line = "answer " + std::to_string(frame[16]) + "/" + std::to_string(frame[17]);
    if (frame.size() == 32 && frame[16] == 1 && (frame[17] == 1 || frame[17] == 5))
        return line + " device=" + wgsimHex64(get64(frame, 20)) + " result=" + wgsimHex16(get16(frame, 28));
    return line + " " + hex(Bytes(frame.begin() + 20, frame.end()));
}

int SimWgsim::openPresenceSocket()
{
    int socket = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in6 local {};
    local.sin6_family = AF_INET6;
    local.sin6_port = htons(m_settings.presencePort);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(socket);
        return -1;
    }
    ipv6_mreq group {};
    ::inet_pton(AF_INET6, "ff02::1", &group.ipv6mr_multiaddr);
    group.ipv6mr_interface = m_settings.interface.empty() ? 0 : ::if_nametoindex(m_settings.interface.c_str());
    ::setsockopt(socket, IPPROTO_IPV6, IPV6_JOIN_GROUP, &group, sizeof group);
    return socket;
}

std::string SimWgsim::awaitHost(int socket, std::uint16_t& port)
{
    Bytes buffer(2048);
    for (;;) {
        sockaddr_in6 sender {};
        socklen_t size = sizeof sender;
        ssize_t received = ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
        if (received < 0)
            return {};
        std::optional<PresenceInfo> info = parsePresence(Bytes(buffer.begin(), buffer.begin() + received));
        if (!info || info->tcpPort == 0)
            continue;
        m_lastState = info->stateWord;
        m_recorder.line(presenceLine(*info));
        char text[INET6_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET6, &sender.sin6_addr, text, sizeof text);
        port = info->tcpPort;
        return std::string(text) + "%" + std::to_string(sender.sin6_scope_id);
    }
}

// Lines for the presence datagrams whose management state word changed.
void SimWgsim::watchPresence(int socket)
{
    Bytes buffer(2048);
    while (!m_done.load()) {
        pollfd wait { socket, POLLIN, 0 };
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        ssize_t received = ::recv(socket, buffer.data(), buffer.size(), 0);
        if (received <= 0)
            continue;
        std::optional<PresenceInfo> info = parsePresence(Bytes(buffer.begin(), buffer.begin() + received));
        if (!info || info->stateWord == m_lastState)
            continue;
        m_lastState = info->stateWord;
        m_recorder.line(presenceLine(*info));
    }
}

void SimWgsim::serve(Connection& connection)
{
    Bytes request = vkwpMessage(34, 1, 0);
    set64(request, 20, m_settings.workgroupId);
    set16(request, 28, 256);
    set16(request, 32, static_cast<std::uint16_t>(m_settings.hostRole));
    connection.write(request);
    m_recorder.line("sent 1/0 workgroup=" + wgsimHex64(m_settings.workgroupId) + " role="
        + std::to_string(m_settings.hostRole));
    std::thread keepAlive([this, &connection] {
        if (m_settings.keepAliveMs == 0)
            return;
        while (!m_done.load()) {
            for (unsigned waited = 0; waited < m_settings.keepAliveMs && !m_done.load(); waited += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!m_done.load() && connection.write(vkwpMessage(20, 0, 1)))
                m_recorder.line("sent 0/1");
        }
    });
    while (std::optional<Bytes> frame = connection.readFrame())
        m_recorder.line(answerLine(*frame));
    m_recorder.line("closed");
    m_done.store(true);
    keepAlive.join();
}

int SimWgsim::run()
{
    int socket = openPresenceSocket();
    if (socket < 0)
        return 1;
    std::uint16_t port = 0;
    std::string host = awaitHost(socket, port);
    std::optional<int> connected = host.empty() ? std::nullopt : Connection::connectTo(host, port);
    if (!connected) {
        ::close(socket);
        return 1;
    }
    m_recorder.line("connected " + host + " port=" + std::to_string(port));
    std::thread watch([this, socket] { watchPresence(socket); });
    Connection connection(*connected);
    serve(connection);
    watch.join();
    ::close(socket);
    return 0;
}

} // namespace sim
