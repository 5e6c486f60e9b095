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
  --port N                  its port (default: a free one)
  --tx N, --rx N            its transmit and receive channels (default 2 each)
  --page N                  N channels or labels per answer, more on "more records"
  --services DIR            the avahi services folder its adverts go to
  --sap ADDRESS             announce its stream by SAP on that interface
  --model CODE              the advertised model code (default ABC)
  --id HEX                  the device id (default 0011223344556677)
  --feed DEVICE             each receive channel N subscribed to transmit channel "N" of DEVICE
  --subscribe CHANNEL@DEVICE,...
                            receive channel N subscribed to the Nth CHANNEL@DEVICE instead
  --help                    this text
)";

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

} // namespace

int main(int argc, char** argv)
{
    if (sim::helpAsked(argc, argv, kHelp))
        return 0;
    sim::Options options;
    if (!options.parse(argc, argv, { "name", "friendly", "host", "address", "port", "tx", "rx", "services", "sap", "page", "model", "id", "feed", "subscribe" }, {}))
        return sim::refuseUse("sim_dante", options.error());
    if (!options.has("name"))
        return sim::refuseUse("sim_dante", "--name is needed");
    sim::SimDante::Config config;
    config.name = options.text("name");
    config.friendlyName = options.text("friendly");
    config.host = options.text("host", config.name + ".local");
    config.address = options.text("address");
    config.port = static_cast<std::uint16_t>(options.number("port", 0));
    config.txChannels = static_cast<std::uint16_t>(options.number("tx", 2));
    config.rxChannels = static_cast<std::uint16_t>(options.number("rx", 2));
    config.recordsPerAnswer = static_cast<std::uint16_t>(options.number("page", 0));
    config.servicesFolder = options.text("services");
    config.sapInterface = options.text("sap");
    config.model = options.text("model", config.model);
    config.id = options.text("id", config.id);
    config.feedingDevice = options.text("feed");
    if (!subscriptionsOf(options.text("subscribe"), config.subscriptions)) {
        std::fprintf(stderr, "sim_dante: a subscription is CHANNEL@DEVICE\n");
        return 2;
    }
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
