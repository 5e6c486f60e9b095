#include "sim/common/CommandFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <unistd.h>

namespace sim {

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

bool runCommandFile(
    const std::string& path, const std::atomic<bool>& stop, const std::function<void(const std::string&)>& run)
{
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    std::string pending;
    char buffer[256];
    while (!stop.load()) {
        pollfd wait { file, POLLIN, 0 };
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end = pending.find('\n'); end != std::string::npos && !stop.load(); end = pending.find('\n')) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty())
                run(line);
        }
    }
    ::close(file);
    // A last line without its line end still counts.
    if (!pending.empty() && !stop.load())
        run(pending);
    return true;
}

} // namespace sim
