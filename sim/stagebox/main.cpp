// sim_stagebox --address A [--family voa|qvm] [--inputs N] [--name NAME]: one SCP unit on
// A:49280. Prints "ready A:49280", then "connected", "rx LINE" for every line it takes and
// "closed" when a connection ends. Commands on standard input, each answered "ok" (or "no"):
// "error COUNT" (the next COUNT commands fail), "crlf on|off", "silence on|off",
// "muted on|off", "runmode MODE", "store PATH CH NUMBER", "notify PATH CH NUMBER" (sent as
// "NOTIFY set PATH CH 0 NUMBER"), "send TEXT" (TEXT as it stands, \n and \r for line ends,
// \q for a double quote), "close" (ends the connection), "quit". "notify" and "send" answer
// "no" while no connection is open, as nothing was told (a notify still stores its number).
// With --discovery IFADDR it also joins the discovery group 239.192.0.64:54330 on the
// interface of IFADDR and answers every query for "_ulm-scp" by unicast to its source, from
// A, with an announcement of A, its hardware address and the family's maker and model
// ("query A:P" and "answered A:P"); "discovery off|on" makes it fall silent or answer again.
#include "sim/common/Options.h"
#include "sim/stagebox/SimStageBox.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* kHelp = R"(usage: sim_stagebox [--address A] [--family voa|qvm] [--inputs N] [--name NAME]
                    [--discovery IFADDR]
One SCP stage box on A:49280 (default 127.0.0.2, family voa, 8 inputs; N is 0 to 255).
Prints "ready A:49280", then "connected", "rx LINE" for every line it takes and "closed"
when a connection ends. With --discovery IFADDR it joins the discovery group
239.192.0.64:54330 on the interface of IFADDR and answers every query for "_ulm-scp" from A
("query A:P", "answered A:P"). Commands on standard input, each answered "ok" (or "no"):
  error COUNT               the next COUNT commands fail
  crlf on|off, silence on|off, muted on|off, runmode MODE
  store PATH CH NUMBER      a parameter's value
  notify PATH CH NUMBER     sent as "NOTIFY set PATH CH 0 NUMBER" ("no" without a connection)
  send TEXT                 TEXT as it stands, \n and \r for line ends, \q for a double quote
  close                     ends the connection
  discovery off|on          falls silent to queries or answers again
  quit
)";

constexpr sim::Options::Range kInputs { "a count of inputs", 0, 255, sim::NumberBase::DecimalOrHex };
constexpr std::uint64_t kDefaultInputs = 8;
// The two families' names for --family.
constexpr const char* kVoa = "voa";
constexpr const char* kQvm = "qvm";
constexpr int kScpPort = 49280;
constexpr int kDiscoveryPort = 54330;
constexpr const char* kDiscoveryGroup = "239.192.0.64";
constexpr const char* kServiceName = "_ulm-scp";
// Magic, length, flags, family, 16 address bytes, 6 hardware bytes, name length.
constexpr std::size_t kHeaderBytes = 31;
constexpr unsigned char kAnnouncementFlag = 0x80;

// A query of the discovery protocol for the service, else false.
bool isServiceQuery(const unsigned char* bytes, std::size_t count)
{
    const std::size_t nameLength = std::strlen(kServiceName);
    if (count < kHeaderBytes + nameLength + 2 || std::memcmp(bytes, "ZORP", 4) != 0)
        return false;
    const std::size_t length = (static_cast<std::size_t>(bytes[4]) << 8) | bytes[5];
    if (length + 6 > count || (bytes[6] & kAnnouncementFlag) != 0)
        return false;
    return bytes[30] == nameLength && std::memcmp(bytes + kHeaderBytes, kServiceName, nameLength) == 0;
}

// The announcement of the box at address: maker, model and two more strings as payload.
std::string announcement(const in_addr& address, sim::SimStageBox::Family family)
{
    const bool voa = family == sim::SimStageBox::Family::Voa;
    std::string payload;
    for (const char* text : { voa ? "Ulmero" : "ZUX", voa ? "Voa-M" : "QVM-8", "1.0", "stage" }) {
        payload += static_cast<char>(std::strlen(text));
        payload += text;
    }
    std::string datagram = "ZORP";
    const std::size_t nameLength = std::strlen(kServiceName);
    const std::size_t length = kHeaderBytes + nameLength + 2 + payload.size() - 6;
    datagram += static_cast<char>(length >> 8);
    datagram += static_cast<char>(length & 0xff);
    datagram += static_cast<char>(kAnnouncementFlag);
    datagram += static_cast<char>(4);
    std::string bytes(16, '\0');
    std::memcpy(bytes.data(), &address, 4);
    datagram += bytes;
    const unsigned char* last = reinterpret_cast<const unsigned char*>(&address);
    datagram += std::string { 2, 0, 0, 0, 0, static_cast<char>(last[3]) };
    datagram += static_cast<char>(nameLength);
    datagram += kServiceName;
    datagram += static_cast<char>(payload.size() >> 8);
    datagram += static_cast<char>(payload.size() & 0xff);
    return datagram + payload;
}

// The socket that takes the queries (group and unicast) and the one the answers leave from.
struct Discovery {
    int queries = -1;
    int answers = -1;
    in_addr box {};
    bool silent = false;

    bool open(const char* boxAddress, const char* interfaceAddress)
    {
        in_addr group {};
        in_addr local {};
        if (::inet_pton(AF_INET, boxAddress, &box) != 1 || ::inet_pton(AF_INET, interfaceAddress, &local) != 1)
            return false;
        ::inet_pton(AF_INET, kDiscoveryGroup, &group);
        queries = ::socket(AF_INET, SOCK_DGRAM, 0);
        answers = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        ::setsockopt(queries, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in any {};
        any.sin_family = AF_INET;
        any.sin_port = htons(kDiscoveryPort);
        sockaddr_in from {};
        from.sin_family = AF_INET;
        from.sin_addr = box;
        const ip_mreq membership { group, local };
        return ::bind(queries, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0
            && ::setsockopt(queries, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0
            && ::bind(answers, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0;
    }
    void receive(sim::SimStageBox::Family family) const
    {
        unsigned char buffer[1500];
        sockaddr_in source {};
        socklen_t size = sizeof source;
        const ssize_t count = ::recvfrom(queries, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &size);
        if (count <= 0 || !isServiceQuery(buffer, static_cast<std::size_t>(count)))
            return;
        char text[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, &source.sin_addr, text, sizeof text);
        std::printf("query %s:%d\n", text, ntohs(source.sin_port));
        if (silent)
            return;
        const std::string datagram = announcement(box, family);
        if (::sendto(answers, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&source), sizeof source) > 0)
            std::printf("answered %s:%d\n", text, ntohs(source.sin_port));
    }
};

std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            out += text[at];
            continue;
        }
        const char next = text[++at];
        out += next == 'n' ? '\n' : next == 'r' ? '\r'
            : next == 'q'                       ? '"'
                                                : next;
    }
    return out;
}

struct Server {
    sim::SimStageBox& box;
    Discovery& discovery;
    int connection = -1;

    // False when no connection is open to take the text.
    bool sendText(const std::string& text) const
    {
        if (connection < 0)
            return false;
        if (!text.empty())
            [[maybe_unused]]
            ssize_t sent = ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
        return true;
    }
    void closeConnection()
    {
        if (connection < 0)
            return;
        ::close(connection);
        connection = -1;
        std::printf("closed\n");
    }
    bool command(const std::string& line)
    {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::string rest;
        std::getline(words >> std::ws, rest);
        std::istringstream args(rest);
        if (verb == "error") {
            int count = 0;
            args >> count;
            box.failNext(count);
        } else if (verb == "crlf" || verb == "silence" || verb == "muted") {
            const bool on = rest == "on";
            if (verb == "crlf")
                box.setCrLf(on);
            else if (verb == "silence")
                box.setSilent(on);
            else
                box.setMuted(on);
        } else if (verb == "discovery") {
            discovery.silent = rest == "off";
        } else if (verb == "runmode") {
            box.setRunMode(rest);
        } else if (verb == "store" || verb == "notify") {
            std::string path;
            int channel = 0;
            int number = 0;
            args >> path >> channel >> number;
            if (!args)
                return false;
            if (verb == "store")
                return box.store(path, channel, number);
            const std::string text = box.notify(path, channel, number);
            return !text.empty() && sendText(text);
        } else if (verb == "send") {
            return sendText(unescape(rest));
        } else if (verb == "close") {
            closeConnection();
        } else {
            return false;
        }
        return true;
    }
};

int listenOn(const char* address)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0)
        return -1;
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(kScpPort);
    if (::inet_pton(AF_INET, address, &local.sin_addr) != 1
        || ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || ::listen(listener, 4) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::text("address"), Spec::text("family"), Spec::number("inputs", kInputs), Spec::text("name"),
            Spec::text("discovery") });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_stagebox", kHelp))
        return *code;
    const std::string address = options.text("address", "127.0.0.2");
    const std::string name = options.text("name", "Voa-S stage");
    const std::string familyName = options.text("family", kVoa);
    if (familyName != kVoa && familyName != kQvm)
        return sim::refuseUse("sim_stagebox", sim::Options::wrongValue("family", familyName, "voa or qvm"));
    const auto family = familyName == kQvm ? sim::SimStageBox::Family::Qvm : sim::SimStageBox::Family::Voa;
    const int inputs = static_cast<int>(options.number("inputs", kDefaultInputs));
    const std::string discoveryInterface = options.text("discovery");
    const int listener = listenOn(address.c_str());
    if (listener < 0) {
        std::fprintf(stderr, "sim_stagebox: cannot listen on %s:%d\n", address.c_str(), kScpPort);
        return 1;
    }
    Discovery discovery;
    if (!discoveryInterface.empty() && !discovery.open(address.c_str(), discoveryInterface.c_str())) {
        std::fprintf(stderr, "sim_stagebox: cannot answer discovery on %s\n", discoveryInterface.c_str());
        return 1;
    }
    sim::SimStageBox box(family, name, inputs);
    Server server { box, discovery };
    std::printf("ready %s:%d\n", address.c_str(), kScpPort);
    std::fflush(stdout);
    std::string commands;
    std::string received;
    for (;;) {
        pollfd waits[4] = { { STDIN_FILENO, POLLIN, 0 }, { listener, POLLIN, 0 }, { discovery.queries, POLLIN, 0 },
            { server.connection, POLLIN, 0 } };
        ::poll(waits, 4, -1);
        if (waits[2].revents & POLLIN)
            discovery.receive(family);
        if (waits[1].revents & POLLIN) {
            const int accepted = ::accept(listener, nullptr, nullptr);
            if (accepted >= 0) {
                server.closeConnection();
                server.connection = accepted;
                received.clear();
                std::printf("connected\n");
            }
        }
        if (server.connection >= 0 && (waits[3].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[4096];
            const ssize_t count = ::recv(server.connection, buffer, sizeof buffer, 0);
            if (count <= 0) {
                server.closeConnection();
            } else {
                received.append(buffer, static_cast<std::size_t>(count));
                for (std::size_t end; (end = received.find('\n')) != std::string::npos;) {
                    const std::string line = received.substr(0, end);
                    received.erase(0, end + 1);
                    std::printf("rx %s\n", line.c_str());
                    server.sendText(box.answer(line));
                }
            }
        }
        if (waits[0].revents & (POLLIN | POLLHUP)) {
            char buffer[1024];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0)
                break;
            commands.append(buffer, static_cast<std::size_t>(count));
            for (std::size_t end; (end = commands.find('\n')) != std::string::npos;) {
                const std::string line = commands.substr(0, end);
                commands.erase(0, end + 1);
                if (line == "quit")
                    return 0;
                std::printf("%s\n", server.command(line) ? "ok" : "no");
            }
        }
        std::fflush(stdout);
    }
    server.closeConnection();
    ::close(listener);
    return 0;
}
