#include "sim/dante/LocalServices.h"

#include "sim/common/NumberText.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {
namespace {

// DGCP2 and the CMM service.
constexpr std::uint16_t kCmmProtocol = 0x1001;
constexpr std::size_t kDgcpHeader = 20;
constexpr std::uint16_t kDgcpRequest = 0x000;
constexpr std::uint16_t kDgcpResponse = 0x001;
constexpr std::uint16_t kDgcpEvent = 0x002;
constexpr std::uint16_t kOpKeepalive = 0x0000;
constexpr std::uint16_t kOpConnect = 0x0001;
constexpr std::uint16_t kOpDisconnect = 0x0002;
constexpr std::uint16_t kOpOptions = 0x0100;
constexpr std::uint16_t kOpState = 0x0101;
constexpr std::uint16_t kOpSetConfig = 0x0110;
constexpr std::int64_t kCmmSilenceLimitMs = 31'000;
constexpr std::uint16_t kStatusReady = 1;
constexpr std::uint16_t kStatusInvalidConfig = 3;

// The local conmon protocol: little-endian 10-byte header.
constexpr std::size_t kCclHeader = 10;
constexpr std::uint16_t kCclResponse = 1;
constexpr std::uint16_t kCclEvent = 2;
constexpr std::uint16_t kCclInvalidSize = 4;
constexpr std::uint16_t kCclNull = 0x0000;
constexpr std::uint16_t kCclConnect = 0x0100;
constexpr std::uint16_t kCclSubscribe = 0x0310;
constexpr std::uint16_t kCclChannelMessage = 0x0510;
constexpr std::uint16_t kNewConnectLayout = 0x1400;
constexpr std::size_t kConnectResponseSize = 324;
constexpr std::size_t kInterfaceRecord = 36;
constexpr std::size_t kSubscriptionRecord = 72;
constexpr std::uint16_t kStatusChannel = 2;
constexpr std::uint16_t kVendorBodyVersion = 0x0726;
constexpr std::uint8_t kVendorId[8] = { 'D', 'A', 'N', 'T', 'E', 'K', 'I', 'T' };

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void le16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void le32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    le16(bytes, at, static_cast<std::uint16_t>(value));
    le16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t rle16(const Bytes& bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

void text(Bytes& bytes, std::size_t at, const std::string& value, std::size_t room)
{
    std::memcpy(bytes.data() + at, value.data(), std::min(value.size(), room - 1));
}

int openUdp(std::uint16_t port)
{
    int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "sim_dante_local: cannot bind 127.0.0.1:%u: %s\n", port, std::strerror(errno));
        if (socket >= 0)
            close(socket);
        return -1;
    }
    return socket;
}

// The CMM configuration tree: nodes of big-endian 16-bit words, each after its count;
// texts and byte blocks are nodes counted in bytes, padded to an even length.
class Tree {
public:
    std::size_t node(std::size_t words)
    {
        std::size_t at = m_bytes.size();
        put16(m_bytes, static_cast<std::uint16_t>(words));
        m_bytes.resize(m_bytes.size() + 2 * words, 0);
        return at;
    }
    void word(std::size_t node, std::size_t index, std::uint16_t value) { set16(m_bytes, node + 2 + 2 * index, value); }
    void block(std::size_t parent, std::size_t index, const std::uint8_t* data, std::size_t size)
    {
        std::size_t at = m_bytes.size();
        put16(m_bytes, static_cast<std::uint16_t>(size));
        m_bytes.insert(m_bytes.end(), data, data + size);
        if (size & 1)
            m_bytes.push_back(0);
        word(parent, index, static_cast<std::uint16_t>(at));
    }
    void text(std::size_t parent, std::size_t index, const std::string& value)
    {
        block(parent, index, reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
    }
    void u32(std::size_t parent, std::size_t index, std::uint32_t value)
    {
        std::size_t child = node(2);
        word(child, 0, static_cast<std::uint16_t>(value >> 16));
        word(child, 1, static_cast<std::uint16_t>(value));
        word(parent, index, static_cast<std::uint16_t>(child));
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// An interface of the options: its name, a MAC address from its index, its key (the
// index as value, 7 as number).
void writeInterface(Tree& tree, std::size_t list, std::size_t slot, const LocalServices::Interface& face)
{
    std::size_t entry = tree.node(4);
    tree.word(list, slot, static_cast<std::uint16_t>(entry));
    tree.text(entry, 0, face.name);
    const std::uint8_t mac[6] = { 0x02, 0, 0, 0, 0, static_cast<std::uint8_t>(face.index) };
    tree.block(entry, 1, mac, sizeof mac);
    tree.u32(entry, 2, face.index);
    tree.word(entry, 3, 7);
}

// Reads a text node of the tree at a word of a node; empty when it is not there.
std::string readText(const Bytes& body, std::size_t node, std::size_t index)
{
    std::size_t offset = get16(body, node + 2 + 2 * index);
    std::size_t length = get16(body, offset);
    if (offset == 0 || offset + 2 + length > body.size())
        return {};
    return std::string(body.begin() + static_cast<long>(offset) + 2, body.begin() + static_cast<long>(offset + 2 + length));
}

volatile std::sig_atomic_t g_stop = 0;

void onTerm(int)
{
    g_stop = 1;
}

} // namespace

LocalServices::LocalServices(Config config)
    : m_config(std::move(config))
{
    m_status = m_config.invalidConfig ? kStatusInvalidConfig : kStatusReady;
    if (!m_config.invalidConfig && !m_config.interfaces.empty())
        m_current.push_back(m_config.interfaces.front().name);
}

LocalServices::~LocalServices()
{
    if (m_cmm >= 0)
        close(m_cmm);
    if (m_conmon >= 0)
        close(m_conmon);
}

bool LocalServices::openCmm()
{
    m_cmm = openUdp(m_config.cmmPort);
    m_cmmPeer = {};
    return m_cmm >= 0;
}

bool LocalServices::openConmon()
{
    m_conmon = openUdp(m_config.conmonPort);
    m_conmonPeer = {};
    return m_conmon >= 0;
}

bool LocalServices::start()
{
    return openCmm() && openConmon();
}

void LocalServices::sendTo(int socket, const Peer& peer, const Bytes& message)
{
    if (socket < 0 || !peer.known)
        return;
    sendto(socket, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(peer.address), peer.length);
}

Bytes LocalServices::cmmHeader(std::uint16_t length, std::uint16_t seqnum, std::uint16_t opcode,
    std::uint16_t result) const
{
    Bytes header;
    put16(header, kCmmProtocol);
    put16(header, length);
    put16(header, seqnum);
    put16(header, opcode);
    put16(header, result);
    header.resize(kDgcpHeader, 0);
    return header;
}

Bytes LocalServices::cmmOptions() const
{
    Tree tree;
    std::size_t list = tree.node(m_config.interfaces.size());
    for (std::size_t i = 0; i < m_config.interfaces.size(); ++i)
        writeInterface(tree, list, i, m_config.interfaces[i]);
    return tree.bytes();
}

Bytes LocalServices::cmmState() const
{
    Tree tree;
    std::size_t root = tree.node(5);
    tree.word(root, 0, m_status);
    tree.text(root, 1, m_config.deviceName);
    std::size_t config = tree.node(2);
    tree.word(root, 2, static_cast<std::uint16_t>(config));
    std::size_t list = tree.node(m_current.size());
    tree.word(config, 0, static_cast<std::uint16_t>(list));
    for (std::size_t i = 0; i < m_current.size(); ++i) {
        for (const Interface& face : m_config.interfaces) {
            if (face.name == m_current[i])
                writeInterface(tree, list, i, face);
        }
    }
    std::size_t processes = tree.node(1);
    tree.word(root, 4, static_cast<std::uint16_t>(processes));
    std::size_t process = tree.node(3);
    tree.word(processes, 0, static_cast<std::uint16_t>(process));
    tree.text(process, 0, "Dante Controller");
    tree.u32(process, 1, 1);
    return tree.bytes();
}

void LocalServices::cmmEvent(std::uint16_t opcode, const Bytes& body)
{
    Bytes message = cmmHeader(static_cast<std::uint16_t>(kDgcpHeader + body.size()), m_cmmSeqnum++, opcode, kDgcpEvent);
    message.insert(message.end(), body.begin(), body.end());
    sendTo(m_cmm, m_cmmPeer, message);
}

void LocalServices::setCurrentFromRequest(const Bytes& body)
{
    // Request [value, interface configuration, lock]; configuration [list, value].
    std::size_t config = get16(body, 4);
    if (config == 0)
        return;
    std::size_t list = get16(body, config + 2);
    std::size_t count = get16(body, list);
    m_current.clear();
    for (std::size_t i = 0; i < count && i < 2; ++i) {
        std::size_t entry = get16(body, list + 2 + 2 * i);
        std::string name = readText(body, entry, 0);
        if (!name.empty())
            m_current.push_back(name);
    }
    m_status = m_current.empty() ? kStatusInvalidConfig : kStatusReady;
}

void LocalServices::serveCmm()
{
    std::uint8_t buffer[1472];
    Peer from;
    from.length = sizeof from.address;
    ssize_t size = recvfrom(m_cmm, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(from.address), &from.length);
    if (size < static_cast<ssize_t>(kDgcpHeader))
        return;
    Bytes request(buffer, buffer + size);
    if (get16(request, 0) != kCmmProtocol || get16(request, 2) != request.size())
        return;
    from.known = true;
    from.lastHeard = nowMs();
    m_cmmPeer = from;
    std::uint16_t seqnum = get16(request, 4);
    std::uint16_t opcode = get16(request, 6);
    Bytes body;
    if (opcode == kOpSetConfig) {
        setCurrentFromRequest(Bytes(request.begin() + kDgcpHeader, request.end()));
        body = cmmState();
    }
    Bytes answer = cmmHeader(static_cast<std::uint16_t>(kDgcpHeader + body.size()), seqnum, opcode, kDgcpResponse);
    answer.insert(answer.end(), body.begin(), body.end());
    sendTo(m_cmm, m_cmmPeer, answer);
    if (opcode == kOpConnect) {
        cmmEvent(kOpOptions, cmmOptions());
        cmmEvent(kOpState, cmmState());
    } else if (opcode == kOpDisconnect) {
        m_cmmPeer = {};
    }
    (void)kOpKeepalive;
    (void)kDgcpRequest;
}

Bytes LocalServices::conmonHeader(std::uint16_t version, std::size_t size, std::uint16_t seqnum, std::uint16_t opcode,
    std::uint16_t status) const
{
    Bytes message(size, 0);
    le16(message, 0, version);
    le16(message, 2, static_cast<std::uint16_t>(size));
    le16(message, 4, seqnum);
    le16(message, 6, opcode);
    le16(message, 8, status);
    return message;
}

Bytes LocalServices::conmonConnectResponse(const Bytes& request) const
{
    std::size_t count = std::min<std::size_t>(m_config.interfaces.size(), 2);
    std::size_t size = kConnectResponseSize + kInterfaceRecord * count;
    Bytes message = conmonHeader(m_config.conmonVersion, size, rle16(request, 4), kCclConnect, kCclResponse);
    text(message, 12, m_config.deviceName, 32);
    message[300] = 0x5C;
    le16(message, 308, static_cast<std::uint16_t>(getpid()));
    le16(message, 310, static_cast<std::uint16_t>(count));
    le16(message, 312, kInterfaceRecord);
    le16(message, 314, kConnectResponseSize);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = kConnectResponseSize + kInterfaceRecord * i;
        le32(message, at, m_config.interfaces[i].index);
        le16(message, at + 8, 1);
        message[at + 10] = 0x02;
        message[at + 15] = static_cast<std::uint8_t>(m_config.interfaces[i].index);
        std::memcpy(message.data() + at + 20, &m_config.interfaces[i].address, 4);
    }
    return message;
}

Bytes LocalServices::conmonSubscribeResponse(const Bytes& request) const
{
    // Subscribe: channel type at 10, the port at 12 (from 0x1100), then the device name.
    std::size_t nameAt = rle16(request, 0) < 0x1100 ? 12 : 14;
    std::string name;
    for (std::size_t i = nameAt; i < request.size() && request[i]; ++i)
        name.push_back(static_cast<char>(request[i]));
    const Device* device = nullptr;
    for (const Device& each : m_config.devices) {
        if (strcasecmp(each.name.c_str(), name.c_str()) == 0)
            device = &each;
    }
    std::size_t count = device ? 1 : 0;
    Bytes message = conmonHeader(m_conmonClientVersion, 16 + kSubscriptionRecord * count, rle16(request, 4),
        kCclSubscribe, kCclResponse);
    le16(message, 10, static_cast<std::uint16_t>(count));
    le16(message, 12, 1);
    if (device) {
        std::size_t at = 16;
        le16(message, at, 1);
        le16(message, at + 2, rle16(request, 10));
        text(message, at + 4, device->name, 33);
        std::memcpy(message.data() + at + 36, device->id, 8);
        le16(message, at + 44, device->process);
        le16(message, at + 46, 0x0002);
    }
    return message;
}

void LocalServices::serveConmon()
{
    std::uint8_t buffer[6940];
    Peer from;
    from.length = sizeof from.address;
    ssize_t size
        = recvfrom(m_conmon, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(from.address), &from.length);
    if (size < static_cast<ssize_t>(kCclHeader))
        return;
    Bytes request(buffer, buffer + size);
    if (rle16(request, 2) != request.size())
        return;
    from.known = true;
    from.lastHeard = nowMs();
    std::uint16_t version = rle16(request, 0);
    std::uint16_t opcode = rle16(request, 6);
    Bytes answer;
    if (opcode == kCclConnect) {
        if (version >= kNewConnectLayout && m_config.conmonVersion < kNewConnectLayout) {
            answer = conmonHeader(m_config.conmonVersion, kCclHeader, rle16(request, 4), opcode, kCclInvalidSize);
        } else {
            m_conmonClientVersion = version;
            m_conmonPeer = from;
            answer = conmonConnectResponse(request);
        }
        sendTo(m_conmon, from, answer);
        return;
    }
    if (opcode == kCclSubscribe)
        answer = conmonSubscribeResponse(request);
    else if ((rle16(request, 8) & 0xF000) == 0)
        answer = conmonHeader(version, kCclHeader, rle16(request, 4), opcode, kCclResponse);
    if (!answer.empty())
        sendTo(m_conmon, from, answer);
    (void)kCclNull;
}

bool LocalServices::inject(const std::string& name, std::uint16_t type, std::uint32_t value1, std::uint32_t value2)
{
    const Device* device = nullptr;
    for (const Device& each : m_config.devices) {
        if (each.name == name)
            device = &each;
    }
    if (!device || !m_conmonPeer.known)
        return false;
    // The vendor body: version, type, a 32-bit word, then the type's fields.
    Bytes body(20, 0);
    set16(body, 0, kVendorBodyVersion);
    set16(body, 2, type);
    if (type == 0x80 || type == 0x84) {
        set16(body, 10, 1);
        set32(body, 12, value1);
        set32(body, 16, value2);
    } else if (type == 0x100) {
        set16(body, 14, static_cast<std::uint16_t>(value1));
    }
    std::size_t conmonSize = 24 + body.size();
    Bytes message = conmonHeader(m_conmonClientVersion, 16 + conmonSize, 0, kCclChannelMessage, kCclEvent);
    le16(message, 10, kStatusChannel);
    le16(message, 12, 1);
    message[15] = 2;
    Bytes conmon;
    put16(conmon, 0x0001);
    put16(conmon, static_cast<std::uint16_t>(conmonSize));
    put16(conmon, ++m_conmonSeqnum);
    put16(conmon, device->process);
    conmon.insert(conmon.end(), device->id, device->id + 8);
    conmon.insert(conmon.end(), kVendorId, kVendorId + 8);
    conmon.insert(conmon.end(), body.begin(), body.end());
    std::memcpy(message.data() + 16, conmon.data(), conmon.size());
    sendTo(m_conmon, m_conmonPeer, message);
    return true;
}

bool LocalServices::command(const std::string& line)
{
    std::istringstream words(line);
    std::string service;
    std::string verb;
    words >> service >> verb;
    if (service == "conmon" && verb == "stop") {
        close(m_conmon);
        m_conmon = -1;
        return true;
    }
    if (service == "conmon" && verb == "start")
        return m_conmon >= 0 || openConmon();
    if (service == "cmm" && verb == "stop") {
        close(m_cmm);
        m_cmm = -1;
        return true;
    }
    if (service == "cmm" && verb == "start")
        return m_cmm >= 0 || openCmm();
    if (service == "cmm" && (verb == "invalid" || verb == "ready" || verb == "current")) {
        m_current.clear();
        std::string name;
        while (verb == "current" && words >> name)
            m_current.push_back(name);
        if (verb == "ready" && !m_config.interfaces.empty())
            m_current.push_back(m_config.interfaces.front().name);
        m_status = m_current.empty() ? kStatusInvalidConfig : kStatusReady;
        cmmEvent(kOpState, cmmState());
        return true;
    }
    if (service == "inject") {
        std::string type;
        std::uint32_t value1 = 0;
        std::uint32_t value2 = 0;
        words >> type >> value1 >> value2;
        const std::optional<std::uint64_t> typeNumber = numberOf(type, 0, std::numeric_limits<std::uint16_t>::max());
        return typeNumber && inject(verb, static_cast<std::uint16_t>(*typeNumber), value1, value2);
    }
    return false;
}

void LocalServices::run(int input)
{
    struct sigaction action { };
    action.sa_handler = onTerm;
    sigaction(SIGTERM, &action, nullptr);
    std::string pending;
    bool inputOpen = true;
    while (!g_stop && inputOpen) {
        pollfd entries[3] = { { input, POLLIN, 0 }, { m_cmm, POLLIN, 0 }, { m_conmon, POLLIN, 0 } };
        if (poll(entries, 3, 250) < 0 && errno != EINTR)
            return;
        if (m_cmmPeer.known && nowMs() - m_cmmPeer.lastHeard > kCmmSilenceLimitMs)
            m_cmmPeer = {};
        if (m_cmm >= 0 && (entries[1].revents & POLLIN))
            serveCmm();
        if (m_conmon >= 0 && (entries[2].revents & POLLIN))
            serveConmon();
        if (!(entries[0].revents & (POLLIN | POLLHUP)))
            continue;
        char chunk[256];
        ssize_t got = read(input, chunk, sizeof chunk);
        if (got <= 0) {
            inputOpen = false;
            continue;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::printf("%s\n", command(pending.substr(0, end)) ? "ok" : "error");
            std::fflush(stdout);
        }
    }
}

} // namespace sim
