#include "sim/common/CommandFile.h"

#include "sim/common/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <unistd.h>

namespace sim {

namespace {

// How long a wait for the next bytes lasts before it looks at the stop again.
constexpr int kPollPeriodMs = 200;

} // namespace

CommandLine CommandLine::parse(const std::string& line)
{
    CommandLine command;
    const std::size_t space = line.find(' ');
    command.name = line.substr(0, space);
    command.rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    std::istringstream words(command.rest);
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        command.numbers.push_back(std::strtoull(word.c_str(), &end, 0));
        if (*end != '\0') {
            command.numbers.clear();
            break;
        }
    }
    return command;
}

std::string runCommandFile(
    const std::string& path, const std::atomic<bool>& stop, const std::function<void(const std::string&)>& run)
{
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return Options::wantedBecause(Options::Kind::Stream, std::strerror(errno));
    std::string refusal;
    std::string pending;
    char buffer[256];
    while (!stop.load() && refusal.empty()) {
        pollfd wait { file, POLLIN, 0 };
        if (::poll(&wait, 1, kPollPeriodMs) <= 0)
            continue;
        ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            refusal = Options::wantedBecause(Options::Kind::Stream, std::strerror(errno));
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end = pending.find('\n'); end != std::string::npos && !stop.load(); end = pending.find('\n')) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty())
                run(line);
        }
        if (pending.size() > kMostCommandLine)
            refusal = Options::FileBound { "lines", kMostCommandLine }.wanted();
    }
    ::close(file);
    // A last line without its line end still counts.
    if (!pending.empty() && !stop.load() && refusal.empty())
        run(pending);
    return refusal;
}

} // namespace sim
