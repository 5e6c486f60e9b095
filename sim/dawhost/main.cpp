// A simulated DAW host's workgroup side, as the console extension presents it.
#include "sim/common/Listener.h"
#include "sim/common/Options.h"
#include "sim/dawhost/SimDawHost.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kHelp = R"(usage: sim_dawhost [options]
A simulated DAW host for the workgroup program.
  --model N           presence model, 0 to 65535 (default 3)
  --id HEX            device id, up to 16 hex digits (default 0x00aabbccddee0003)
  --name TEXT         nickname in presence (default "Host")
  --port N            TCP port of the workgroup session, 0 to 65535 (default 0: a free port)
  --unit-port N       TCP port on which units join, 0 to 65535 (default 0: a free port)
  --interface NAME    send presence to ff02::1 port 50000 on this interface
  --presence-to ADDR  send presence to this IPv6 address instead
  --presence-port N   UDP port of presence, 1 to 65535 (default 50000)
  --interval MS       presence period, 1 to 2147483647 (default 2000)
  --record FILE       append a line per session event, frame, acknowledgement and join
  --slot-list D:S=C,...  once a management session opens, send the head-amp slot list
                      naming Dante device D with slot S (0 to 255) starting at receive
                      channel C (0 to 255) for each pair
  --ask-slots         then ask for the head-amp slot table
  --help              this text
Prints "port N unit-port M" once listening.
)";

constexpr std::uint64_t kMostByte = std::numeric_limits<std::uint8_t>::max();

template<typename Serve>
void acceptForever(sim::Listener& listener, Serve serve)
{
    std::thread([&listener, serve] {
        for (;;) {
            int socket = listener.accept();
            if (socket < 0)
                return;
            std::thread([serve, socket] { serve(std::make_unique<sim::Connection>(socket)); }).detach();
        }
    }).detach();
}

// "DEVICE:SLOT=CHANNEL,..." into the settings; empty text sends no list.
bool readSlotList(const std::string& text, sim::SimDawHost::Settings& settings)
{
    if (text.empty())
        return true;
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string::npos)
        return false;
    settings.slotDevice = text.substr(0, colon);
    std::size_t start = colon + 1;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            return false;
        const std::optional<std::uint64_t> slot = sim::numberOf(pair.substr(0, equals), 0, kMostByte);
        const std::optional<std::uint64_t> channel = sim::numberOf(pair.substr(equals + 1), 0, kMostByte);
        if (!slot || !channel)
            return false;
        settings.slots.emplace_back(static_cast<std::uint8_t>(*slot), static_cast<std::uint8_t>(*channel));
        start = end + 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::number("model", sim::Options::kPresenceModel), Spec::number("id", sim::Options::kHexNumber),
            Spec::text("name"), Spec::number("port", sim::Options::kPortOrFree),
            Spec::number("unit-port", sim::Options::kPortOrFree), Spec::text("interface"), Spec::text("presence-to"),
            Spec::number("presence-port", sim::Options::kPort), Spec::number("interval", sim::Options::kPeriod),
            Spec::text("record"), Spec::text("slot-list"), Spec::flag("ask-slots") });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_dawhost", kHelp))
        return *code;
    sim::SimDawHost::Settings settings;
    if (!readSlotList(options.text("slot-list"), settings))
        return sim::refuseUse("sim_dawhost",
            sim::Options::wrongValue("slot-list", options.text("slot-list"),
                "DEVICE:SLOT=CHANNEL,... with SLOT and CHANNEL from 0 to 255"));
    std::optional<sim::Listener> session = sim::Listener::open(static_cast<std::uint16_t>(options.number("port", 0)));
    std::optional<sim::Listener> units = sim::Listener::open(static_cast<std::uint16_t>(options.number("unit-port", 0)));
    if (!session || !units) {
        std::fputs("sim_dawhost: cannot listen\n", stderr);
        return 1;
    }
    sim::PresenceSender::Target target { options.text("interface"), options.text("presence-to"),
        static_cast<std::uint16_t>(options.number("presence-port", 50000)) };
    std::optional<sim::PresenceSender> presence = sim::PresenceSender::open(target);
    if (target.isSet() && !presence) {
        std::fputs("sim_dawhost: cannot send presence\n", stderr);
        return 1;
    }

    settings.modelId = static_cast<std::uint16_t>(options.number("model", 3));
    settings.deviceId = options.number("id", 0x00aabbccddee0003ull);
    std::string name = options.text("name", "Host");
    settings.name = std::u16string(name.begin(), name.end());
    settings.unitPort = units->port();
    settings.askSlots = options.has("ask-slots");
    sim::Recorder recorder(options.text("record"));
    sim::SimDawHost host(settings, recorder);
    std::printf("port %u unit-port %u\n", session->port(), units->port());
    std::fflush(stdout);

    acceptForever(*session, [&host](std::unique_ptr<sim::Connection> c) { host.serveSession(std::move(c)); });
    acceptForever(*units, [&host](std::unique_ptr<sim::Connection> c) { host.serveUnit(std::move(c)); });

    auto interval = std::chrono::milliseconds(options.number("interval", 2000));
    for (;;) {
        if (presence)
            presence->send(sim::presenceDatagram(host.presence(session->port())));
        std::this_thread::sleep_for(interval);
    }
}
