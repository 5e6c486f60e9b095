// A simulated Dante device: "sim_dante --name dev1 --host dev1.local [--friendly NAME]
// [--address 10.77.0.2] [--port N] [--tx N] [--rx N] [--page N] [--services DIR] [--sap ADDRESS]
// [--model CODE] [--id HEX] [--feed DEVICE]" (the advertised model code, "ABC" by default,
// and device id, 0011223344556677 by default; with
// "--feed" each receive channel N starts subscribed to transmit channel "N" of DEVICE).
// Prints "ready <port>" once it serves ("--page N": N channels or labels per answer, more
// following on "more records"); reads commands from standard input and ends with
// it or with SIGTERM (withdrawing its SAP announcement).
#include "sim/common/Options.h"
#include "sim/dante/SimDante.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Interrupts the serving loop's wait, which then ends.
void stop(int)
{
}

} // namespace

int main(int argc, char** argv)
{
    sim::Options options;
    if (!options.parse(argc, argv, { "name", "friendly", "host", "address", "port", "tx", "rx", "services", "sap", "page", "model", "id", "feed" }, {})
        || !options.has("name")) {
        std::fprintf(stderr, "usage: sim_dante --name NAME [--friendly NAME] [--host HOST] [--address A] [--port N] "
                             "[--tx N] [--rx N] [--page N] [--services DIR] [--sap ADDRESS] [--model CODE] "
                             "[--id HEX] [--feed DEVICE]\n");
        return 2;
    }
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
