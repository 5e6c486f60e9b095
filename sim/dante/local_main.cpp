// The computer's local Dante services: "sim_dante_local [--cmm-port N] [--conmon-port N]
// [--conmon-version 0x1503] [--name PC] [--interface NAME:INDEX:ADDRESS]...
// [--device NAME:ID:PROCESS]... [--invalid]". Prints "ready" once both serve; reads commands
// from standard input (see LocalServices.h) and ends with it or with SIGTERM.
#include "sim/common/Options.h"
#include "sim/dante/LocalServices.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kHelp = R"(usage: sim_dante_local [options]
The computer's local Dante services. Prints "ready" once both serve; reads commands from
standard input (see sim/dante/LocalServices.h) and ends with it or with SIGTERM.
  --cmm-port N              the port of the device management service
  --conmon-port N           the port of the control and monitoring service
  --conmon-version V        the version it reports (default 0x1503)
  --name PC                 the computer's device name
  --interface NAME:INDEX:ADDRESS
                            a network interface it reports (repeatable)
  --device NAME:ID:PROCESS  a local device it reports (repeatable)
  --invalid                 reports a configuration that is not valid
  --help                    this text
)";

std::string field(const std::string& text, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find(':', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    return text.substr(start, text.find(':', start) - start);
}

} // namespace

int main(int argc, char** argv)
{
    if (sim::helpAsked(argc, argv, kHelp))
        return 0;
    sim::LocalServices::Config config;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--invalid") {
            config.invalidConfig = true;
            continue;
        }
        ++i;
        if (option == "--cmm-port") {
            config.cmmPort = static_cast<std::uint16_t>(std::stoul(value));
        } else if (option == "--conmon-port") {
            config.conmonPort = static_cast<std::uint16_t>(std::stoul(value));
        } else if (option == "--conmon-version") {
            config.conmonVersion = static_cast<std::uint16_t>(std::stoul(value, nullptr, 0));
        } else if (option == "--name") {
            config.deviceName = value;
        } else if (option == "--interface") {
            sim::LocalServices::Interface face;
            face.name = field(value, 0);
            face.index = static_cast<std::uint32_t>(std::stoul(field(value, 1)));
            inet_pton(AF_INET, field(value, 2).c_str(), &face.address);
            config.interfaces.push_back(face);
        } else if (option == "--device") {
            sim::LocalServices::Device device;
            device.name = field(value, 0);
            std::string id = field(value, 1);
            for (std::size_t b = 0; b < 8 && 2 * b + 1 < id.size(); ++b)
                device.id[b] = static_cast<std::uint8_t>(std::stoul(id.substr(2 * b, 2), nullptr, 16));
            device.process = static_cast<std::uint16_t>(std::stoul(field(value, 2)));
            config.devices.push_back(device);
        } else {
            std::fprintf(stderr, "sim_dante_local: unknown option %s\n%s", option.c_str(), kHelp);
            return 2;
        }
    }
    sim::LocalServices services(config);
    if (!services.start())
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    services.run(STDIN_FILENO);
    return 0;
}
