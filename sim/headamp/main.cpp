// sim_headamp [--unit ID ...]: serial head amps behind a pseudo-terminal. Prints
// "ready PATH" (the port to open), then "rx HEX" for every request it takes. Commands on
// standard input, each answered "ok": "fault split|double|checksum|stray|length|silence|none"
// (the next reply's fault), "set UNIT ARRAY CHANNEL BYTE" (a wire byte of array 0 gain,
// 1 phantom, 2 filter switch, 3 trim, 4 filter frequency), "change UNIT ARRAY CHANNEL BYTE"
// (as set, and the unit reports the new byte unasked, as after a turn on its own panel),
// "tell UNIT ARRAY" (the unit sends its answer to a read of the whole array unasked),
// "unplug", "quit".
#include "sim/common/Options.h"
#include "sim/headamp/SimHeadAmp.h"

#include <cstdio>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kHelp = R"(usage: sim_headamp [--unit ID ...]
Serial head amps (units ID, 1 to 255) behind a pseudo-terminal; without a unit none answers.
Prints "ready PATH" (the port to open), then "rx HEX" for every request it takes. Commands on
standard input, each answered "ok" (or "error LINE"):
  fault split|double|checksum|stray|length|silence|none
                            the next reply's fault
  set UNIT ARRAY CHANNEL BYTE
                            a wire byte of array 0 gain, 1 phantom, 2 filter switch,
                            3 trim, 4 filter frequency, channel 0 to 7
  change UNIT ARRAY CHANNEL BYTE
                            as set, and the unit reports the new byte unasked, as after a
                            turn on its own panel
  tell UNIT ARRAY           the unit sends its answer to a read of the whole array unasked
  unplug                    the port's far end goes
  quit                      ends it, as the end of the standard input does
)";

constexpr sim::Options::Range kUnitId { "a unit ID", 1, 255, sim::NumberBase::DecimalOrHex };

bool command(sim::SimHeadAmp& units, const std::string& line)
{
    static const std::map<std::string, sim::HeadAmpFault> kFaults {
        { "none", sim::HeadAmpFault::None },
        { "split", sim::HeadAmpFault::Split },
        { "double", sim::HeadAmpFault::Double },
        { "checksum", sim::HeadAmpFault::Checksum },
        { "stray", sim::HeadAmpFault::Stray },
        { "length", sim::HeadAmpFault::Length },
        { "silence", sim::HeadAmpFault::Silence },
    };
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "fault") {
        std::string name;
        words >> name;
        auto fault = kFaults.find(name);
        if (fault == kFaults.end())
            return false;
        units.setFault(fault->second);
    } else if (verb == "set" || verb == "change") {
        unsigned id = 0, array = 0, channel = 0, byte = 0;
        words >> id >> array >> channel >> byte;
        sim::HeadAmpUnit* unit = units.unit(static_cast<std::uint8_t>(id));
        if (!words || !unit || array > 4 || channel > 7)
            return false;
        unit->arrays[array][channel] = static_cast<std::uint8_t>(byte);
        if (verb == "change")
            units.report(*unit, static_cast<int>(array), static_cast<std::uint8_t>(channel));
    } else if (verb == "tell") {
        unsigned id = 0, array = 0;
        words >> id >> array;
        if (!words || !units.tell(static_cast<std::uint8_t>(id), static_cast<int>(array)))
            return false;
    } else if (verb == "unplug") {
        units.unplug();
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    sim::Options options;
    const bool parsed = options.parse(argc, argv, { sim::Options::Spec::number("unit", kUnitId).repeatable() });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_headamp", kHelp))
        return *code;
    std::vector<std::uint8_t> ids;
    for (std::uint64_t id : options.numbers("unit"))
        ids.push_back(static_cast<std::uint8_t>(id));
    sim::SimHeadAmp units(ids);
    if (!units.ok()) {
        std::fprintf(stderr, "sim_headamp: no pseudo-terminal\n");
        return 1;
    }
    std::printf("ready %s\n", units.path().c_str());
    std::fflush(stdout);
    std::string pending;
    std::size_t reported = 0;
    for (;;) {
        pollfd waits[2] = { { STDIN_FILENO, POLLIN, 0 }, { units.descriptor(), POLLIN, 0 } };
        ::poll(waits, units.descriptor() >= 0 ? 2 : 1, 20);
        units.serve();
        for (; reported < units.requests().size(); ++reported)
            std::printf("rx %s\n", units.requests()[reported].c_str());
        if (waits[0].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                return 0;
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::string line = pending.substr(0, end);
                if (line == "quit")
                    return 0;
                if (command(units, line))
                    std::printf("ok\n");
                else
                    std::printf("error %s\n", line.c_str());
            }
        }
        std::fflush(stdout);
    }
}
