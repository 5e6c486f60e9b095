// A simulated Dante device: "sim_dante --name dev1 --host dev1.local [--address 10.77.0.2]
// [--port N] [--tx N] [--rx N] [--services DIR]". Prints "ready <port>" once it serves;
// reads commands from standard input and ends with it.
#include "sim/common/Options.h"
#include "sim/dante/SimDante.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    sim::Options options;
    if (!options.parse(argc, argv, { "name", "host", "address", "port", "tx", "rx", "services" }, {})
        || !options.has("name")) {
        std::fprintf(stderr, "usage: sim_dante --name NAME [--host HOST] [--address A] [--port N] [--tx N] [--rx N] "
                             "[--services DIR]\n");
        return 2;
    }
    sim::SimDante::Config config;
    config.name = options.text("name");
    config.host = options.text("host", config.name + ".local");
    config.address = options.text("address");
    config.port = static_cast<std::uint16_t>(options.number("port", 0));
    config.txChannels = static_cast<std::uint16_t>(options.number("tx", 2));
    config.rxChannels = static_cast<std::uint16_t>(options.number("rx", 2));
    config.servicesFolder = options.text("services");
    sim::SimDante device(config);
    if (!device.start())
        return 1;
    std::printf("ready %u\n", device.port());
    std::fflush(stdout);
    device.run(STDIN_FILENO);
    return 0;
}
