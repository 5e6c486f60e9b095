// sim_stagebox --address A [--family voa|qvm] [--inputs N] [--name NAME]: one SCP unit on
// A:49280. Prints "ready A:49280", then "connected", "rx LINE" for every line it takes and
// "closed" when a connection ends. Commands on standard input, each answered "ok" (or "no"):
// "error COUNT" (the next COUNT commands fail), "crlf on|off", "silence on|off",
// "muted on|off", "runmode MODE", "store PATH CH NUMBER", "notify PATH CH NUMBER" (sent as
// "NOTIFY set PATH CH 0 NUMBER"), "send TEXT" (TEXT as it stands, \n and \r for line ends,
// \q for a double quote), "close" (ends the connection), "quit".
#include "sim/stagebox/SimStageBox.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kScpPort = 49280;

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
    int connection = -1;

    void sendText(const std::string& text) const
    {
        if (connection >= 0 && !text.empty())
            [[maybe_unused]]
            ssize_t sent = ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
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
            sendText(text);
            return !text.empty();
        } else if (verb == "send") {
            sendText(unescape(rest));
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
    std::string address = "127.0.0.2";
    std::string name = "Voa-S stage";
    auto family = sim::SimStageBox::Family::Voa;
    int inputs = 8;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--address")
            address = argv[i + 1];
        else if (option == "--family")
            family = std::strcmp(argv[i + 1], "qvm") == 0 ? sim::SimStageBox::Family::Qvm : sim::SimStageBox::Family::Voa;
        else if (option == "--inputs")
            inputs = std::atoi(argv[i + 1]);
        else if (option == "--name")
            name = argv[i + 1];
    }
    const int listener = listenOn(address.c_str());
    if (listener < 0) {
        std::fprintf(stderr, "sim_stagebox: cannot listen on %s:%d\n", address.c_str(), kScpPort);
        return 1;
    }
    sim::SimStageBox box(family, name, inputs);
    Server server { box };
    std::printf("ready %s:%d\n", address.c_str(), kScpPort);
    std::fflush(stdout);
    std::string commands;
    std::string received;
    for (;;) {
        pollfd waits[3] = { { STDIN_FILENO, POLLIN, 0 }, { listener, POLLIN, 0 }, { server.connection, POLLIN, 0 } };
        ::poll(waits, server.connection >= 0 ? 3 : 2, -1);
        if (waits[1].revents & POLLIN) {
            const int accepted = ::accept(listener, nullptr, nullptr);
            if (accepted >= 0) {
                server.closeConnection();
                server.connection = accepted;
                received.clear();
                std::printf("connected\n");
            }
        }
        if (server.connection >= 0 && (waits[2].revents & (POLLIN | POLLHUP | POLLERR))) {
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
