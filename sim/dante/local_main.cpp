// The computer's local Dante services: "sim_dante_local [--cmm-port N] [--conmon-port N]
// [--conmon-version 0x1503] [--name PC] [--interface NAME:INDEX:ADDRESS]...
// [--device NAME:ID:PROCESS]... [--invalid]". Prints "ready" once both serve; reads commands
// from standard input (see LocalServices.h) and ends with it or with SIGTERM.
#include "sim/common/Options.h"
#include "sim/dante/LocalServices.h"

#include <arpa/inet.h>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kHelp = R"(usage: sim_dante_local [options]
The computer's local Dante services. Prints "ready" once both serve; reads commands from
standard input (see sim/dante/LocalServices.h) and ends with it or with SIGTERM.
  --cmm-port N              the port of the device management service, 1 to 65535
                            (default 8850)
  --conmon-port N           the port of the control and monitoring service, 1 to 65535
                            (default 8900)
  --conmon-version V        the version it reports, 0 to 0xffff (default 0x1503)
  --name PC                 the computer's device name
  --interface NAME:INDEX:ADDRESS
                            a network interface it reports, INDEX 1 to 4294967295 and an
                            IPv4 ADDRESS (repeatable)
  --device NAME:ID:PROCESS  a local device it reports, ID up to 16 hex digits and PROCESS
                            0 to 65535 (repeatable)
  --invalid                 reports a configuration that is not valid
  --help                    this text
)";

constexpr sim::Options::Range kVersion { "a version", 0, 0xffff, sim::NumberBase::DecimalOrHex };
constexpr const char* kInterfaceWanted = "NAME:INDEX:ADDRESS, INDEX from 1 to 4294967295 and an IPv4 ADDRESS";
constexpr const char* kDeviceWanted = "NAME:ID:PROCESS, ID up to 16 hex digits and PROCESS from 0 to 65535";
constexpr std::size_t kFields = 3;

// The fields of text between its colons.
std::vector<std::string> fieldsOf(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', start)) {
        fields.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// "NAME:INDEX:ADDRESS" as an interface; none when it is not one.
std::optional<sim::LocalServices::Interface> interfaceOf(const std::string& text)
{
    const std::vector<std::string> fields = fieldsOf(text);
    if (fields.size() != kFields)
        return std::nullopt;
    sim::LocalServices::Interface face;
    face.name = fields[0];
    const std::optional<std::uint64_t> index = sim::numberOf(fields[1], 1, std::numeric_limits<std::uint32_t>::max());
    if (!index || inet_pton(AF_INET, fields[2].c_str(), &face.address) != 1)
        return std::nullopt;
    face.index = static_cast<std::uint32_t>(*index);
    return face;
}

// "NAME:ID:PROCESS" as a device; none when it is not one.
std::optional<sim::LocalServices::Device> deviceOf(const std::string& text)
{
    const std::vector<std::string> fields = fieldsOf(text);
    if (fields.size() != kFields)
        return std::nullopt;
    sim::LocalServices::Device device;
    device.name = fields[0];
    const std::optional<std::uint64_t> id
        = sim::numberOf(fields[1], 0, std::numeric_limits<std::uint64_t>::max(), sim::NumberBase::Hex);
    const std::optional<std::uint64_t> process = sim::numberOf(fields[2], 0, std::numeric_limits<std::uint16_t>::max());
    if (!id || !process)
        return std::nullopt;
    // The id's bytes go out most significant first.
    for (std::size_t b = 0; b < sizeof device.id; ++b)
        device.id[b] = static_cast<std::uint8_t>(*id >> (8 * (sizeof device.id - 1 - b)));
    device.process = static_cast<std::uint16_t>(*process);
    return device;
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::number("cmm-port", sim::Options::kPort), Spec::number("conmon-port", sim::Options::kPort),
            Spec::number("conmon-version", kVersion), Spec::text("name"), Spec::text("interface").repeatable(),
            Spec::text("device").repeatable(), Spec::flag("invalid") });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_dante_local", kHelp))
        return *code;
    sim::LocalServices::Config config;
    config.cmmPort = static_cast<std::uint16_t>(options.number("cmm-port", config.cmmPort));
    config.conmonPort = static_cast<std::uint16_t>(options.number("conmon-port", config.conmonPort));
    config.conmonVersion = static_cast<std::uint16_t>(options.number("conmon-version", config.conmonVersion));
    config.deviceName = options.text("name", config.deviceName);
    config.invalidConfig = options.has("invalid");
    for (const std::string& text : options.texts("interface")) {
        const std::optional<sim::LocalServices::Interface> face = interfaceOf(text);
        if (!face)
            return sim::refuseUse("sim_dante_local", sim::Options::wrongValue("interface", text, kInterfaceWanted));
        config.interfaces.push_back(*face);
    }
    for (const std::string& text : options.texts("device")) {
        const std::optional<sim::LocalServices::Device> device = deviceOf(text);
        if (!device)
            return sim::refuseUse("sim_dante_local", sim::Options::wrongValue("device", text, kDeviceWanted));
        config.devices.push_back(*device);
    }
    sim::LocalServices services(config);
    if (!services.start())
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    services.run(STDIN_FILENO);
    return 0;
}
