// A simulated Dante device: "sim_dante --name dev1 --host dev1.local [--friendly NAME]
// [--address 10.77.0.2] [--port N] [--tx N] [--rx N] [--page N] [--services DIR] [--sap ADDRESS]
// [--model CODE] [--id HEX] [--feed DEVICE] [--subscribe CHANNEL@DEVICE,...]" (the advertised
// model code, "ABC" by default, and device id, 0011223344556677 by default; with
// "--feed" each receive channel N starts subscribed to transmit channel "N" of DEVICE, with
// "--subscribe" receive channel N to the Nth CHANNEL@DEVICE instead).
// Prints "ready <port>" once it serves ("--page N": N channels or labels per answer, more
// following on "more records"); reads commands from standard input and ends with
// it or with SIGTERM (withdrawing its SAP announcement).
#include "sim/common/Options.h"
#include "sim/dante/SimDante.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kHelp = R"(usage: sim_dante --name NAME [options]
A simulated Dante device. Prints "ready PORT" once it serves; reads commands from standard
input and ends with it or with SIGTERM (withdrawing its SAP announcement).
  --name NAME               the device's name
  --friendly NAME           its friendly name
  --host HOST               its host name (default NAME.local)
  --address A               the address it serves on
  --port N                  its port, 0 to 65535 (default 0: a free one)
  --tx N, --rx N            its transmit and receive channels, 0 to 255 (default 2 each)
  --page N                  N channels or labels per answer, 0 to 255, more on "more records"
                            (default 0: all)
  --services DIR            the avahi services folder its adverts go to
  --sap ADDRESS             announce its stream by SAP on that interface
  --model CODE              the advertised model code (default ABC)
  --id HEX                  the device id, up to 16 hex digits (default 0011223344556677)
  --feed DEVICE             each receive channel N subscribed to transmit channel "N" of DEVICE
  --subscribe CHANNEL@DEVICE,...
                            receive channel N subscribed to the Nth CHANNEL@DEVICE instead
  --help                    this text
)";

// A channel count goes into the answers as a byte.
constexpr sim::Options::Range kChannels { "a channel count", 0, 255, sim::NumberBase::DecimalOrHex };
constexpr sim::Options::Range kPage { "a count of records (0 for all)", 0, 255, sim::NumberBase::DecimalOrHex };

// Interrupts the serving loop's wait, which then ends.
void stop(int)
{
}

// "05@StageA,In 2@StageB" as (channel, device) pairs; false for an entry without both.
bool subscriptionsOf(const std::string& list, std::vector<std::pair<std::string, std::string>>& subscriptions)
{
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string entry = list.substr(start, end - start);
        const std::size_t at = entry.find('@');
        if (at == 0 || at == std::string::npos || at + 1 == entry.size())
            return false;
        subscriptions.emplace_back(entry.substr(0, at), entry.substr(at + 1));
        start = end + 1;
    }
    return true;
}

// The id as the adverts write it, 16 hex digits.
std::string idText(std::uint64_t id)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::text("name").needed(), Spec::text("friendly"), Spec::text("host"), Spec::text("address"),
            Spec::number("port", sim::Options::kPortOrFree), Spec::number("tx", kChannels),
            Spec::number("rx", kChannels), Spec::text("services"), Spec::text("sap"), Spec::number("page", kPage),
            Spec::text("model"), Spec::number("id", sim::Options::kHexNumber), Spec::text("feed"),
            Spec::text("subscribe") });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_dante", kHelp))
        return *code;
    sim::SimDante::Config config;
    config.name = options.text("name");
    config.friendlyName = options.text("friendly");
    config.host = options.text("host", config.name + ".local");
    config.address = options.text("address");
    config.port = static_cast<std::uint16_t>(options.number("port", 0));
    config.txChannels = static_cast<std::uint16_t>(options.number("tx", config.txChannels));
    config.rxChannels = static_cast<std::uint16_t>(options.number("rx", config.rxChannels));
    config.recordsPerAnswer = static_cast<std::uint16_t>(options.number("page", config.recordsPerAnswer));
    config.servicesFolder = options.text("services");
    config.sapInterface = options.text("sap");
    config.model = options.text("model", config.model);
    if (options.has("id"))
        config.id = idText(options.number("id"));
    config.feedingDevice = options.text("feed");
    if (!subscriptionsOf(options.text("subscribe"), config.subscriptions))
        return sim::refuseUse(
            "sim_dante", sim::Options::wrongValue("subscribe", options.text("subscribe"), "CHANNEL@DEVICE,..."));
    struct sigaction action { };
    action.sa_handler = stop;
    sigaction(SIGTERM, &action, nullptr);
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigprocmask(SIG_BLOCK, &terminate, nullptr);
    sim::SimDante device(config);
    if (!device.start())
        return 1;
    std::printf("ready %u\n", device.port());
    std::fflush(stdout);
    device.run(STDIN_FILENO);
    return 0;
}
