// A simulated DAW host's workgroup side, as the console extension presents it.
#include "sim/common/Listener.h"
#include "sim/common/Options.h"
#include "sim/dawhost/SimDawHost.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kHelp = R"(usage: sim_dawhost [options]
A simulated DAW host for the workgroup program.
  --model N           presence model (default 3)
  --id HEX            device id (default 0x00aabbccddee0003)
  --name TEXT         nickname in presence (default "Host")
  --port N            TCP port of the workgroup session (default 0: a free port)
  --unit-port N       TCP port on which units join (default 0: a free port)
  --interface NAME    send presence to ff02::1 port 50000 on this interface
  --presence-to ADDR  send presence to this IPv6 address instead
  --presence-port N   UDP port of presence (default 50000)
  --interval MS       presence period (default 2000)
  --record FILE       append a line per session event, frame, acknowledgement and join
  --slot-list D:S=C,...  once a management session opens, send the head-amp slot list
                      naming Dante device D with slot S starting at receive channel C
                      (from 0) for each pair
  --ask-slots         then ask for the head-amp slot table
  --help              this text
Prints "port N unit-port M" once listening.
)";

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
        unsigned slot = 0;
        unsigned channel = 0;
        if (std::sscanf(text.substr(start, end - start).c_str(), "%u=%u", &slot, &channel) != 2 || slot > 255
            || channel > 255)
            return false;
        settings.slots.emplace_back(static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(channel));
        start = end + 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    sim::Options options;
    bool parsed = options.parse(argc, argv,
        { "model", "id", "name", "port", "unit-port", "interface", "presence-to",
            "presence-port", "interval", "record", "slot-list" },
        { "help", "ask-slots" });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_dawhost", kHelp))
        return *code;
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

    sim::SimDawHost::Settings settings;
    settings.modelId = static_cast<std::uint16_t>(options.number("model", 3));
    settings.deviceId = options.number("id", 0x00aabbccddee0003ull);
    std::string name = options.text("name", "Host");
    settings.name = std::u16string(name.begin(), name.end());
    settings.unitPort = units->port();
    if (!readSlotList(options.text("slot-list"), settings)) {
        std::fputs("sim_dawhost: --slot-list wants DEVICE:SLOT=CHANNEL,...\n", stderr);
        return 2;
    }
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
