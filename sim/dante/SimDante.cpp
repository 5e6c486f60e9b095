#include "sim/dante/SimDante.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <tuple>
#include <unistd.h>

namespace sim {

namespace {

constexpr std::uint16_t kVersion = 0x2729; // 2.7.41
constexpr std::size_t kHeader = 10;
constexpr std::size_t kRecords = 12;

enum : std::uint16_t {
    kDeviceInfo = 0x1000,
    kNames = 0x1002,
    kNamesExtended = 0x1003,
    kProperties = 0x1100,
    kAvailability = 0x1102,
    kTxChannels = 0x2000,
    kTxLabels = 0x2010,
    kTxChannelValues = 0x2032,
    kTxFlows = 0x2200,
    kRxChannels = 0x3000,
    kRxFlows = 0x3200,
    kRename = 0x3001,
    kSubscribe = 0x3010,
    kUnsubscribe = 0x3014,
    kDeviceValues = 0x3300,
};

constexpr std::uint16_t kSuccess = 0x0001;
constexpr std::uint16_t kNotSupported = 0x0031;
constexpr std::uint16_t kMoreRecords = 0x8112;

constexpr std::uint32_t kRate = 48000;
// Device info: the extended names query and the transmit channel values are answered;
// the device has a friendly name of its own.
constexpr std::uint16_t kCapabilityNames = 0x0100;
constexpr std::uint16_t kCapabilityTxValues = 0x0200;
constexpr std::uint32_t kNameFlagFriendly = 0x20000;
// The slots a flow has at least; the one transmit flow has one per transmit channel.
constexpr std::uint16_t kFlowSlots = 4;
constexpr std::uint32_t kRouterVersion = 0x04010200; // 4.1.2
constexpr int kAnnounceSeconds = 5;

constexpr std::uint16_t kPropertyText = 0x8021;
constexpr std::uint16_t kAvailable[] = { 0x8204, 0x8205, 0x0210, 0x0211, 0x8301, 0x8302, 0x8306, 0x8304, 0x0310,
    0x0311, 0x0303, 0x8021, 0x00F0, 0x0022, 0x0201, 0x8060 };

// Properties whose value travels as a 32-bit number behind an offset.
bool isWideProperty(std::uint16_t id)
{
    switch (id) {
    case 0x8060:
    case 0x8204:
    case 0x8205:
    case 0x8301:
    case 0x8302:
    case 0x8304:
    case 0x8306:
        return true;
    default:
        return false;
    }
}

// A response header for the request, with the body to follow.
Bytes header(const Bytes& request, std::uint16_t result)
{
    Bytes out;
    put16(out, kVersion);
    put16(out, 0);
    put16(out, get16(request, 4));
    put16(out, get16(request, 6));
    put16(out, result);
    return out;
}

Bytes finish(Bytes message)
{
    set16(message, 2, static_cast<std::uint16_t>(message.size()));
    return message;
}

// A string at an offset from the message's start; empty when absent or unterminated.
std::string stringAt(const Bytes& message, std::uint16_t offset)
{
    if (offset == 0 || offset >= message.size())
        return {};
    std::string text;
    for (std::size_t i = offset; i < message.size(); ++i) {
        if (message[i] == 0)
            return text;
        text += static_cast<char>(message[i]);
    }
    return {};
}

// Appends text to the heap of message and answers its offset.
std::uint16_t addString(Bytes& message, const std::string& text)
{
    if (text.empty())
        return 0;
    auto offset = static_cast<std::uint16_t>(message.size());
    message.insert(message.end(), text.begin(), text.end());
    message.push_back(0);
    return offset;
}

// The first id a range query asks for (a single id is written as (0, id)).
std::uint16_t firstAsked(const Bytes& request)
{
    if (request.size() < kRecords + 4 || request[11] == 0)
        return 1;
    std::uint16_t first = get16(request, kRecords);
    return first ? first : get16(request, kRecords + 2);
}

} // namespace

SimDante::SimDante(Config config)
    : m_config(std::move(config))
    , m_rx(m_config.rxChannels)
{
    for (std::size_t i = 0; i < m_rx.size(); ++i) {
        m_rx[i].name = "In " + std::to_string(i + 1);
        if (m_config.feedingDevice.empty())
            continue;
        m_rx[i].txChannel = std::to_string(i + 1);
        m_rx[i].device = m_config.feedingDevice;
    }
    for (std::size_t i = 0; i < m_rx.size() && i < m_config.subscriptions.size(); ++i)
        std::tie(m_rx[i].txChannel, m_rx[i].device) = m_config.subscriptions[i];
}

SimDante::~SimDante()
{
    for (int socket : m_sockets)
        close(socket);
}

bool SimDante::start()
{
    if (!openSocket("127.0.0.1"))
        return false;
    if (!m_config.address.empty() && !openSocket(m_config.address))
        return false;
    if (!m_config.servicesFolder.empty()) {
        m_adverts = std::make_unique<DanteAdverts>(m_config.servicesFolder,
            DanteAdverts::Device {
                m_config.name, m_config.host, m_config.port, m_config.txChannels, kRate, m_config.model, m_config.id });
        if (!m_adverts->write()) {
            std::fprintf(stderr, "sim_dante: cannot write the adverts into %s\n", m_config.servicesFolder.c_str());
            return false;
        }
    }
    if (!m_config.sapInterface.empty()) {
        std::string origin = m_config.address.empty() ? "127.0.0.1" : m_config.address;
        m_sap = std::make_unique<SapAnnouncer>(
            SapAnnouncer::Stream { m_config.name, origin, "239.69.0.1", m_config.port, m_config.txChannels });
        if (!m_sap->open(m_config.sapInterface) || !m_sap->announce())
            return false;
    }
    return true;
}

bool SimDante::openSocket(const std::string& address)
{
    int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(m_config.port);
    if (socket < 0 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1
        || bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        std::perror(("sim_dante: bind " + address).c_str());
        if (socket >= 0)
            close(socket);
        return false;
    }
    socklen_t size = sizeof local;
    getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
    m_config.port = ntohs(local.sin_port);
    m_sockets.push_back(socket);
    return true;
}

void SimDante::run(int input)
{
    std::vector<pollfd> entries;
    entries.push_back({ input, POLLIN, 0 });
    for (int socket : m_sockets)
        entries.push_back({ socket, POLLIN, 0 });
    // SIGTERM, blocked by the caller, is let in only while waiting.
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, nullptr, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    const timespec interval { kAnnounceSeconds, 0 };
    auto nextAnnouncement = std::chrono::steady_clock::now() + std::chrono::seconds(kAnnounceSeconds);
    std::string pending;
    for (;;) {
        int ready = ppoll(entries.data(), entries.size(), &interval, &waitMask);
        if (ready < 0)
            break;
        if (m_sap && std::chrono::steady_clock::now() >= nextAnnouncement) {
            m_sap->announce();
            nextAnnouncement = std::chrono::steady_clock::now() + std::chrono::seconds(kAnnounceSeconds);
        }
        if (entries[0].revents) {
            char buffer[256];
            ssize_t got = read(input, buffer, sizeof buffer);
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                if (pending.compare(0, end, "lose") == 0)
                    m_loseNext = true;
            }
        }
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].revents & POLLIN)
                serve(entries[i].fd);
        }
    }
    if (m_sap)
        m_sap->withdraw();
}

void SimDante::serve(int socket)
{
    Bytes request(1500);
    sockaddr_in peer {};
    socklen_t size = sizeof peer;
    ssize_t got = recvfrom(socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer), &size);
    if (got < static_cast<ssize_t>(kHeader))
        return;
    request.resize(static_cast<std::size_t>(got));
    Bytes response = answer(request);
    if (m_loseNext) {
        m_loseNext = false;
        return;
    }
    sendto(socket, response.data(), response.size(), 0, reinterpret_cast<sockaddr*>(&peer), size);
}

std::uint16_t SimDante::page(std::uint16_t& count) const
{
    if (m_config.recordsPerAnswer == 0 || count <= m_config.recordsPerAnswer)
        return kSuccess;
    count = m_config.recordsPerAnswer;
    return kMoreRecords;
}

Bytes SimDante::answer(const Bytes& request)
{
    switch (get16(request, 6)) {
    case kDeviceInfo:
        return deviceInfo(request);
    case kNames: {
        Bytes out = header(request, kSuccess);
        addString(out, m_config.name);
        return finish(out);
    }
    case kNamesExtended:
        return names(request);
    case kAvailability:
        return availability(request);
    case kProperties:
        return properties(request);
    case kDeviceValues:
        return deviceValues(request);
    case kTxChannels:
        return txChannels(request);
    case kTxChannelValues:
        return txChannelValues(request);
    case kTxLabels:
        return txLabels(request);
    case kTxFlows:
    case kRxFlows:
        return flows(request);
    case kRxChannels:
        return rxChannels(request);
    case kRename:
    case kSubscribe:
    case kUnsubscribe:
        return changeRx(request);
    default:
        return finish(header(request, kNotSupported));
    }
}

Bytes SimDante::deviceInfo(const Bytes& request) const
{
    Bytes out = header(request, kSuccess);
    put16(out, kCapabilityNames | kCapabilityTxValues);
    put16(out, m_config.txChannels);
    put16(out, m_config.rxChannels);
    put16(out, 0);
    // A flow with more slots than these would be a routing mismatch to the querying stack,
    // which then opens the device again and again.
    put16(out, std::max(kFlowSlots, m_config.txChannels)); // slots per transmit flow
    put16(out, kFlowSlots); // slots per receive flow
    put16(out, 1); // transmit flows
    put16(out, 1); // receive flows
    put16(out, m_config.txChannels); // transmit labels, one per channel
    put16(out, 0);
    put16(out, 1); // interfaces
    put32(out, kNameFlagFriendly);
    return finish(out);
}

// The names block (default, second and friendly name) and the version block (the routing
// software's version bytes and the protocol version).
Bytes SimDante::names(const Bytes& request) const
{
    Bytes out = header(request, kSuccess);
    put16(out, 0);
    put16(out, 16); // the names block
    put16(out, 24); // the version block
    out.resize(40);
    set32(out, 28, kRouterVersion);
    set16(out, 32, kVersion);
    const std::string& friendly = m_config.friendlyName.empty() ? m_config.name : m_config.friendlyName;
    set16(out, 18, addString(out, m_config.name));
    set16(out, 22, addString(out, friendly));
    return finish(out);
}

// Every known property is readable; the first is writable too.
Bytes SimDante::availability(const Bytes& request) const
{
    Bytes out = header(request, kSuccess);
    out.push_back(static_cast<std::uint8_t>(std::size(kAvailable)));
    out.push_back(static_cast<std::uint8_t>(std::size(kAvailable)));
    for (std::uint16_t id : kAvailable) {
        put16(out, id);
        put16(out, id == kAvailable[0] ? 3 : 1);
    }
    return finish(out);
}

// Answers every property asked for: 16-bit ones as id & 0xFFF, 32-bit ones (through an
// offset) as 0x10000 | id, the text one as "Sim Dante".
Bytes SimDante::properties(const Bytes& request) const
{
    std::size_t count = request.size() > 11 ? request[11] : 0;
    Bytes out = header(request, kSuccess);
    out.push_back(static_cast<std::uint8_t>(count));
    out.push_back(static_cast<std::uint8_t>(count));
    out.resize(kRecords + 4 * count);
    for (std::size_t i = 0; i < count && kRecords + 2 * i + 2 <= request.size(); ++i) {
        std::uint16_t id = get16(request, kRecords + 2 * i);
        std::size_t record = kRecords + 4 * i;
        set16(out, record, id);
        if (id == kPropertyText) {
            set16(out, record + 2, addString(out, "Sim Dante"));
        } else if (isWideProperty(id)) {
            if (out.size() % 2)
                out.push_back(0);
            set16(out, record + 2, static_cast<std::uint16_t>(out.size()));
            put32(out, 0x10000u | id);
        } else {
            set16(out, record + 2, id & 0x0FFF);
        }
    }
    return finish(out);
}

Bytes SimDante::deviceValues(const Bytes& request) const
{
    Bytes out = header(request, kSuccess);
    put32(out, 0);
    put16(out, 0x0102);
    put16(out, 0x0304);
    return finish(out);
}

Bytes SimDante::txChannels(const Bytes& request) const
{
    constexpr std::size_t kSize = 8;
    std::uint16_t first = firstAsked(request);
    std::uint16_t count = first <= m_config.txChannels ? m_config.txChannels - first + 1 : 0;
    Bytes out = header(request, page(count));
    out.push_back(static_cast<std::uint8_t>(count));
    out.push_back(static_cast<std::uint8_t>(count));
    out.resize(kRecords + count * kSize);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::size_t record = kRecords + i * kSize;
        std::uint16_t id = first + i;
        set16(out, record, id);
        set16(out, record + 6, addString(out, "Out " + std::to_string(id)));
    }
    return finish(out);
}

// One value per transmit channel, each as a single-id range: 100 + id.
Bytes SimDante::txChannelValues(const Bytes& request) const
{
    Bytes out = header(request, kSuccess);
    out.push_back(static_cast<std::uint8_t>(m_config.txChannels));
    out.push_back(static_cast<std::uint8_t>(m_config.txChannels));
    for (std::uint16_t id = 1; id <= m_config.txChannels; ++id) {
        put16(out, 0);
        put16(out, id);
        put16(out, static_cast<std::uint16_t>(100 + id));
    }
    return finish(out);
}

// Label i names transmit channel i ("Label i"); every label asked for by the request's
// ranges is answered.
Bytes SimDante::txLabels(const Bytes& request) const
{
    constexpr std::size_t kSize = 6;
    std::vector<std::uint16_t> ids;
    std::size_t ranges = request.size() > 11 ? request[11] : 0;
    for (std::size_t i = 0; i < ranges && kRecords + (i + 1) * 4 <= request.size(); ++i) {
        std::uint16_t first = get16(request, kRecords + i * 4);
        std::uint16_t last = get16(request, kRecords + i * 4 + 2);
        for (std::uint16_t id = first ? first : last; id && id <= last && id <= m_config.txChannels; ++id)
            ids.push_back(id);
    }
    std::uint16_t count = static_cast<std::uint16_t>(ids.size());
    Bytes out = header(request, page(count));
    ids.resize(count);
    out.push_back(static_cast<std::uint8_t>(ids.size()));
    out.push_back(static_cast<std::uint8_t>(ids.size()));
    out.resize(kRecords + ids.size() * kSize);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::size_t record = kRecords + i * kSize;
        set16(out, record, ids[i]);
        set16(out, record + 2, ids[i]);
        set16(out, record + 4, addString(out, "Label " + std::to_string(ids[i])));
    }
    return finish(out);
}

// One flow each way (id 1, 48 kHz, no interface address). The transmit flow carries every
// transmit channel and is named "tx1" by its flow information; the receive flow's one slot
// feeds receive channel 1, and its flow information makes it a multicast flow with its
// protocol information. A query from beyond id 1 gets no flow.
Bytes SimDante::flows(const Bytes& request) const
{
    bool transmit = get16(request, 6) == kTxFlows;
    Bytes out = header(request, kSuccess);
    if (firstAsked(request) > 1) {
        out.push_back(0);
        out.push_back(0);
        return finish(out);
    }
    out.push_back(1);
    out.push_back(1);
    put16(out, static_cast<std::uint16_t>(kRecords + 2));
    std::uint16_t slots = transmit ? m_config.txChannels : 1;
    for (std::uint16_t word : { 1, 0, 0, 48000, 24, 0, 0 })
        put16(out, static_cast<std::uint16_t>(word));
    put16(out, slots);
    if (transmit) {
        for (std::uint16_t id = 1; id <= slots; ++id)
            put16(out, id);
        std::size_t infoOffset = out.size();
        put16(out, 0);
        set16(out, infoOffset, static_cast<std::uint16_t>(out.size()));
        // A counted block of three words: the count, a spare word, the name's offset.
        out.push_back(3);
        out.push_back(0);
        put16(out, 0);
        std::size_t nameOffset = out.size();
        put16(out, 0);
        set16(out, nameOffset, addString(out, "tx1"));
        return finish(out);
    }
    put16(out, 2); // bitmap size
    std::size_t slotOffset = out.size();
    put16(out, 0);
    std::size_t infoOffset = out.size();
    put16(out, 0);
    set16(out, slotOffset, static_cast<std::uint16_t>(out.size()));
    put16(out, 0x0001); // receive channel 1
    // Flow information: flags, active interfaces, a 32-bit value whose low half is the size
    // in words (8), the protocol kind (3) and the offset of the protocol information.
    set16(out, infoOffset, static_cast<std::uint16_t>(out.size()));
    for (std::uint16_t word : { 0, 1, 0, 0, 0, 8, 3 })
        put16(out, static_cast<std::uint16_t>(word));
    put16(out, static_cast<std::uint16_t>(out.size() + 2));
    // Protocol information: three words, flag 1 and its 16-bit value.
    out.push_back(3);
    out.push_back(0);
    put16(out, 1);
    put16(out, 5004);
    return finish(out);
}

Bytes SimDante::rxChannels(const Bytes& request) const
{
    constexpr std::size_t kSize = 20;
    std::uint16_t first = firstAsked(request);
    std::uint16_t count = first <= m_rx.size() ? static_cast<std::uint16_t>(m_rx.size() - first + 1) : 0;
    Bytes out = header(request, page(count));
    out.push_back(static_cast<std::uint8_t>(count));
    out.push_back(static_cast<std::uint8_t>(count));
    out.resize(kRecords + count * kSize);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::size_t record = kRecords + i * kSize;
        const RxChannel& channel = m_rx[first - 1 + i];
        set16(out, record, first + i);
        set16(out, record + 6, addString(out, channel.txChannel));
        set16(out, record + 8, addString(out, channel.device));
        set16(out, record + 10, addString(out, channel.name));
        out[record + 12] = 1;
        out[record + 13] = 1;
        set16(out, record + 14, channel.device.empty() ? 0 : 1);
    }
    return finish(out);
}

// Rename (channel, name), subscribe (channel, transmit channel, device) and unsubscribe
// (a range of channels).
Bytes SimDante::changeRx(const Bytes& request)
{
    std::uint16_t opcode = get16(request, 6);
    std::size_t count = request.size() > 11 ? request[11] : 0;
    std::size_t size = opcode == kSubscribe ? 6 : 4;
    for (std::size_t i = 0; i < count && kRecords + (i + 1) * size <= request.size(); ++i) {
        std::size_t record = kRecords + i * size;
        if (opcode == kUnsubscribe) {
            std::uint16_t first = get16(request, record);
            std::uint16_t last = get16(request, record + 2);
            for (std::uint16_t id = first ? first : last; id && id <= last && id <= m_rx.size(); ++id)
                m_rx[id - 1].txChannel.clear(), m_rx[id - 1].device.clear();
            continue;
        }
        std::uint16_t id = get16(request, record);
        if (id == 0 || id > m_rx.size())
            return finish(header(request, 0x0003));
        RxChannel& channel = m_rx[id - 1];
        if (opcode == kRename) {
            std::string name = stringAt(request, get16(request, record + 2));
            channel.name = name.empty() ? "In " + std::to_string(id) : name;
        } else {
            channel.txChannel = stringAt(request, get16(request, record + 2));
            channel.device = stringAt(request, get16(request, record + 4));
        }
    }
    Bytes out = header(request, kSuccess);
    out.push_back(0);
    out.push_back(0);
    return finish(out);
}

} // namespace sim
