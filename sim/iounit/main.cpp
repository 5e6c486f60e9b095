// Simulated I/O racks for a DAW host: join its remote-control session, keep the
// hardware-setup documents the host sends them and trace its direct-monitoring commands.
#include "sim/common/Options.h"
#include "sim/iounit/SimIoUnit.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kHelp = R"(usage: sim_iounit --daw ADDR --daw-port N [options]
Simulated I/O racks joined to a DAW host's remote-control session.
  --daw ADDR          the host's IPv6 address
  --daw-port N        the port of its remote-control session, 1 to 65535
  --models LIST       one rack per model, comma-separated: 80, 81, 82, or 83 for the MADI
                      and Dante interface, at most 8 (default 80). Rack i has the device
                      role 96 + i and the unit key 0x0011223344550000 + (i << 16) + its model.
  --capture DIR       write each hardware-setup document the host sends rack i to
                      DIR/rack-<i>/setup-0-<n>.xml, and each direct-monitoring command to
                      DIR/rack-<i>/zvdm-<n>.bin
  --names LIST        the racks' names in their presence, comma-separated, which the host
                      takes for their Dante names (default "I/O rack N", "MADI and Dante
                      interface N")
  --interface NAME    send each rack's presence to ff02::1 port 50000 on this interface
                      every 2 s, from before the joins on
  --timeout MS        how long the joins may take, 0 to 2147483647 (default 10000)
  --exit-after MS     end this long after the start, 0 to 2147483647 (default 0: run until
                      SIGINT or SIGTERM)
  --record FILE       write the trace there instead of to the standard output
  --log FILE          write the sessions' own events (joins, frames) there
  --help              this text
The trace has a line per rack joined ("rack I key KEY role R joined"), per setup document
("rack I setup N bytes") and per direct-monitoring command ("rack I route COUNT RECORD..."
with each 8-byte record in hex, or "rack I close"; a batch of more than 256 records
or one whose count does not fit its bytes is said).
)";

constexpr std::uint16_t kPresencePort = 50000;
constexpr std::chrono::milliseconds kPresencePeriod { 2000 };

std::atomic<bool> s_ioUnitStop { false };

void onIoUnitStop(int)
{
    s_ioUnitStop.store(true);
}

std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> items;
    std::istringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ','))
        items.push_back(item);
    return items;
}

// The comma-separated models; empty when one is not a number.
std::vector<std::uint16_t> parseModels(const std::string& list)
{
    std::vector<std::uint16_t> models;
    for (const std::string& item : splitList(list)) {
        const std::optional<std::uint64_t> model = sim::numberOf(item, 0, std::numeric_limits<std::uint16_t>::max());
        if (!model)
            return {};
        models.push_back(static_cast<std::uint16_t>(*model));
    }
    return models;
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::text("daw").needed(), Spec::number("daw-port", sim::Options::kPort).needed(), Spec::text("models"),
            Spec::text("names"), Spec::text("interface"), Spec::text("capture"),
            Spec::number("timeout", sim::Options::kMilliseconds),
            Spec::number("exit-after", sim::Options::kMilliseconds), Spec::text("record"), Spec::text("log") });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_iounit", kHelp))
        return *code;
    sim::SimIoUnit::Settings settings;
    settings.models = parseModels(options.text("models", "80"));
    if (!sim::SimIoUnit::validModels(settings.models))
        return sim::refuseUse("sim_iounit",
            sim::Options::wrongValue("models", options.text("models"), "1 to 8 of 80, 81, 82 and 83, comma-separated"));
    for (const std::string& name : splitList(options.text("names")))
        settings.names.emplace_back(name.begin(), name.end());
    settings.captureFolder = options.text("capture");
    settings.awaitTimeout = std::chrono::milliseconds(options.number("timeout", 10000));
    settings.sessionRecord = options.text("log");
    const auto started = std::chrono::steady_clock::now();
    const auto exitAfter = std::chrono::milliseconds(options.number("exit-after", 0));

    std::signal(SIGINT, onIoUnitStop);
    std::signal(SIGTERM, onIoUnitStop);
    sim::Recorder trace(options.text("record", "/dev/stdout"));
    sim::SimIoUnit racks(settings, trace);
    std::optional<sim::PresenceSender> presence = options.has("interface")
        ? sim::PresenceSender::toInterface(options.text("interface"), kPresencePort)
        : std::nullopt;
    if (options.has("interface")) {
        if (!presence) {
            std::fprintf(stderr, "sim_iounit: no presence can go out on %s\n", options.text("interface").c_str());
            return 1;
        }
        racks.sendPresence(*presence);
    }
    const auto dawPort = static_cast<std::uint16_t>(options.number("daw-port"));
    if (std::string failure; !racks.join(options.text("daw"), dawPort, &failure)) {
        std::fprintf(stderr, "sim_iounit: could not join the DAW host %s port %u: %s\n", options.text("daw").c_str(),
            unsigned(dawPort), failure.c_str());
        return 1;
    }
    auto staying = [&] {
        return !s_ioUnitStop.load()
            && (exitAfter.count() == 0 || std::chrono::steady_clock::now() - started < exitAfter);
    };
    auto nextPresence = std::chrono::steady_clock::now() + kPresencePeriod;
    while (staying()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (presence && std::chrono::steady_clock::now() >= nextPresence) {
            racks.sendPresence(*presence);
            nextPresence += kPresencePeriod;
        }
    }
    return 0;
}
