#include "sim/unit/SimUnit.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr std::uint16_t kRefused = 0x9108;
constexpr std::uint16_t kFailed = 0x8001;

// Port roles a unit opens to a DAW host: by unit kind, for the remote-control and the
// monitor session.
std::vector<std::uint8_t> portRoles(std::uint16_t modelId, bool monitor)
{
    if (modelId == 16)
        return monitor ? std::vector<std::uint8_t> { 3, 1, 2 } : std::vector<std::uint8_t> { 3, 1 };
    // An I/O unit joins the remote-control session alone, on port role 0.
    if (modelId >= 80 && modelId <= 83)
        return monitor ? std::vector<std::uint8_t> {} : std::vector<std::uint8_t> { 0 };
    return monitor ? std::vector<std::uint8_t> { 1 } : std::vector<std::uint8_t> { 1, 2 };
}

std::string addressText(const Bytes& frame, std::size_t offset)
{
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, frame.data() + offset, text, sizeof text);
    return text;
}

} // namespace

SimUnit::SimUnit(Settings settings, Recorder& recorder)
    : m_settings(std::move(settings))
    , m_recorder(recorder)
{
}

PresenceInfo SimUnit::presence(std::uint16_t tcpPort) const
{
    PresenceInfo info;
    info.modelId = m_settings.modelId;
    info.deviceId = m_settings.deviceId;
    info.workgroupId = m_workgroupId.load();
    info.shortName = m_settings.modelId == 16 ? "JMU" : "JLU";
    info.name = m_settings.name;
    info.stateWord = m_managementOpen.load() ? 3 : 0;
    info.tcpPort = tcpPort;
    return info;
}

void SimUnit::setSilent(bool silent)
{
    if (m_silent.exchange(silent) != silent)
        m_recorder.line(silent ? "silent" : "awake");
}

void SimUnit::serve(std::unique_ptr<Connection> connection)
{
    m_recorder.line("open");
    while (std::optional<Bytes> frame = connection->readFrame()) {
        m_recorder.line("frame " + std::to_string((*frame)[16]) + "/" + std::to_string((*frame)[17]) + " "
            + std::to_string(frame->size()) + " " + hex(*frame));
        if (!m_silent.load() && frame->size() >= 20)
            answer(*connection, *frame);
    }
    m_recorder.line("closed");
}

Bytes SimUnit::resultReply(std::uint8_t category, std::uint8_t command, std::uint16_t result) const
{
    Bytes reply = vkwpMessage(24, category, command);
    set16(reply, 20, result);
    return reply;
}

Bytes SimUnit::sessionReply(std::uint8_t command, std::uint16_t result) const
{
    Bytes reply = vkwpMessage(32, 1, command);
    set64(reply, 20, m_settings.deviceId);
    set16(reply, 28, result);
    return reply;
}

Bytes SimUnit::ledCalibration() const
{
    std::uint32_t length = static_cast<std::uint32_t>(m_settings.ledDataLength);
    Bytes reply = vkwpMessage((28 + length + 3) & ~3u, 16, 15);
    set32(reply, 12, 16 + length);
    set16(reply, 22, static_cast<std::uint16_t>(length));
    for (std::uint32_t i = 0; i < length; ++i)
        reply[28 + i] = static_cast<std::uint8_t>(i + 1);
    return reply;
}

void SimUnit::answer(Connection& connection, const Bytes& frame)
{
    std::uint8_t category = frame[16];
    std::uint8_t command = frame[17];
    std::uint16_t refusal = m_settings.refuse ? kRefused : 0;
    switch (category << 8 | command) {
    case 1 << 8 | 0:
        m_managementOpen.store(!m_settings.refuse);
        connection.write(sessionReply(1, refusal));
        return;
    case 1 << 8 | 2:
        m_managementOpen.store(false);
        connection.write(resultReply(1, 3, 0));
        return;
    case 1 << 8 | 4: connection.write(sessionReply(5, refusal)); return;
    case 1 << 8 | 6: connection.write(resultReply(1, 7, 0)); return;
    case 1 << 8 | 11: connection.write(resultReply(1, 12, joinDawOf(frame, false))); return;
    case 1 << 8 | 13: connection.write(resultReply(1, 14, 0)); return;
    case 1 << 8 | 15:
        m_workgroupId.store(get64(frame, 20));
        connection.write(resultReply(1, 16, 0));
        return;
    case 1 << 8 | 18: connection.write(resultReply(1, 19, 0)); return;
    case 16 << 8 | 0: {
        Bytes reply = resultReply(16, 1, 0);
        set16(reply, 22, get16(frame, 28));
        connection.write(reply);
        return;
    }
    case 16 << 8 | 5: connection.write(resultReply(16, 6, joinDawOf(frame, true))); return;
    case 16 << 8 | 7: connection.write(resultReply(16, 8, 0)); return;
    case 16 << 8 | 9: connection.write(resultReply(16, 10, 0)); return;
    case 16 << 8 | 12: connection.write(resultReply(16, 13, 0)); return;
    case 16 << 8 | 14: connection.write(ledCalibration()); return;
    case 3 << 8 | 0: updateFirmware(connection, frame); return;
    }
}

bool SimUnit::fetch(const std::string& address, std::uint16_t port, const std::string& name)
{
    // The name comes from the wire: it must stay a plain file name inside the folder.
    if (m_settings.fetchFolder.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    char interfaceName[IF_NAMESIZE] = {};
    std::string host = address;
    if (address.rfind("fe80:", 0) == 0 && m_settings.linkScope != 0 && ::if_indextoname(m_settings.linkScope, interfaceName) != nullptr)
        host += std::string("%25") + interfaceName;
    const std::string url = "tftp://[" + host + "]:" + std::to_string(port) + "/" + name;
    const std::string target = m_settings.fetchFolder + "/" + name;
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("curl", "curl", "--silent", "--show-error", "--max-time", "20", "--output", target.c_str(), url.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SimUnit::updateFirmware(Connection& connection, const Bytes& frame)
{
    if (frame.size() < 48)
        return;
    const std::string address = addressText(frame, 28);
    const std::uint16_t port = get16(frame, 44);
    std::string name(frame.begin() + 48, frame.end());
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    const bool fetched = fetch(address, port, name);
    m_recorder.line(std::string(fetched ? "fetched " : "fetch failed ") + name);
    if (fetched) {
        // A status: cancel not allowed, overall 100 %, no step, then its text.
        const std::string text = "Written " + name;
        Bytes status = vkwpMessage(static_cast<std::uint32_t>((28 + text.size() + 1 + 3) & ~std::size_t(3)), 3, 1);
        set16(status, 20, 0);
        status[22] = 0x80;
        status[24] = 1;
        status[26] = 100;
        status[27] = 0;
        std::memcpy(status.data() + 28, text.data(), text.size());
        connection.write(status);
    }
    connection.write(resultReply(3, 3, fetched ? 0 : 3));
}

std::uint16_t SimUnit::joinDawOf(const Bytes& frame, bool monitor)
{
    if (frame.size() < 60)
        return kFailed;
    std::string address = addressText(frame, 36);
    // A link-local address is reached through the interface the unit lives on.
    if (address.rfind("fe80:", 0) == 0 && m_settings.linkScope != 0)
        address.append(1, '%').append(std::to_string(m_settings.linkScope));
    return joinDaw(address, get16(frame, 52), monitor);
}

std::uint16_t SimUnit::joinDaw(const std::string& address, std::uint16_t port, bool monitor, std::string* failure)
{
    for (std::uint8_t role : portRoles(m_settings.modelId, monitor)) {
        std::optional<int> socket = Connection::connectTo(address, port, failure);
        m_recorder.line("connect " + address + " " + std::to_string(port) + (socket ? " ok" : " failed"));
        if (!socket)
            return kFailed;
        auto link = std::make_unique<UnitLink>(std::make_unique<Connection>(*socket), m_settings.deviceId, role,
            monitor, m_settings.link, m_silent, m_recorder);
        std::lock_guard lock(m_joinLock);
        m_links.push_back(std::move(link));
    }
    return 0;
}

std::string SimUnit::joinDawAwaited(const std::string& address, std::uint16_t port, bool monitor,
    std::chrono::milliseconds timeout)
{
    std::string why;
    if (joinDaw(address, port, monitor, &why) == 0 && !awaitJoined(timeout))
        why = "the host refused or did not answer within " + std::to_string(timeout.count()) + " ms";
    return why;
}

bool SimUnit::awaitJoined(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    std::lock_guard lock(m_joinLock);
    for (const std::unique_ptr<UnitLink>& link : m_links) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (!link->awaitJoined(std::max(left, std::chrono::milliseconds(0))))
            return false;
    }
    return !m_links.empty();
}

bool SimUnit::sendItem(bool monitor, std::uint8_t portRole, std::uint8_t type, const Bytes& payload)
{
    std::lock_guard lock(m_joinLock);
    for (const std::unique_ptr<UnitLink>& link : m_links) {
        if (link->isMonitor() == monitor && link->portRole() == portRole)
            return link->sendItem(type, payload);
    }
    return false;
}

} // namespace sim
