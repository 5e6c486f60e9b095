// A simulated master unit for a DAW host: joins the host's remote-control and monitor
// sessions, plays a command file of keys, encoders, touches and mode changes, traces what it
// sends and what the host answers, and relays the panel's framebuffer tunnel to a local port
// for an RFB client.
#include "sim/common/CommandFile.h"
#include "sim/common/Options.h"
#include "sim/masterunit/SimMasterUnit.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

namespace {

constexpr const char* kHelp = R"(usage: sim_masterunit --daw ADDR --daw-port N --monitor-port N [options]
A simulated master unit joined to a DAW host's unit sessions.
  --daw ADDR          the host's IPv6 address
  --daw-port N        the port of its remote-control session, 1 to 65535
  --monitor-port N    the port of its monitor session, 1 to 65535
  --id HEX            unit key, up to 16 hex digits (default 0x0011223344550010; the low
                      16 bits are the unit's kind, 0x0010 for a master unit)
  --relay-port N      the relay's port on 127.0.0.1, 0 to 65535 (default 0: a free one)
  --relay-port-file F write the relay's port there once it listens
  --commands FILE     run the file's lines once joined (a FIFO works), one command a line:
                        switch AREA ELEMENT VALUE, encoder AREA ELEMENT STEPS,
                        touch AREA ELEMENT VALUE (each with an optional fourth
                        number, the modifier keys held: 4 the fine-drag key),
                        display-mode MODE, numpad MODE FLAG,
                        channel-function N (1 plug-in, 2 dynamics, 3 EQ: its DSP
                        sub-page key pressed and let go), eq-type-turn BAND STEPS,
                        eq-type-push BAND (the knob of the EQ tab's type list of band
                        1 to 4), await framebuffer, await led AREA ELEMENT,
                        await display-mode MODE, await keypad-focus VALUE,
                        await relay-closed, wait MS, key NAME... (keypad keys,
                        each pressed and let go: 0 to 9, ".", "+", "-", Delete,
                        BackSpace, Return, Escape, Right, Left, Insert; typed to
                        the panel once the tunnel's RFB session is open)
                      numbers decimal or 0x hex
  --timeout MS        how long an await waits, 0 to 2147483647 (default 10000)
  --exit-after MS     stay this long after the start, 0 to 2147483647 (default 0: end
                      after the commands; without commands run until SIGINT or SIGTERM)
  --record FILE       write the trace there instead of to the standard output
  --log FILE          write the session's own events (joins, frames) there
  --clock-origin US   the trace's times count from this reading of the system's monotonic
                      clock, in microseconds, 0 to 9223372036854775807 (default: from the
                      start)
  --help              this text
The relay is the RFB client of the host's framebuffer server through the tunnel (its bytes
go back as framebuffer data items on port role 3 of the monitor session) and keeps a copy of
the panel; RFB viewers on the relay port (vncviewer, gvncviewer, vncsnapshot -fps 1 ...)
are served from it, up to 3 at once and any number one after the other; one more is told
why it is refused. Their keys and pointer go to the panel.
Exits 0 when every command ran and every await was seen, 2 when the commands cannot be
read, 1 otherwise.
)";

std::atomic<bool> s_masterUnitStop { false };

void onMasterUnitStop(int)
{
    s_masterUnitStop.store(true);
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::text("daw").needed(), Spec::number("daw-port", sim::Options::kPort).needed(),
            Spec::number("monitor-port", sim::Options::kPort).needed(), Spec::number("id", sim::Options::kHexNumber),
            Spec::number("relay-port", sim::Options::kPortOrFree), Spec::text("relay-port-file"),
            Spec::stream("commands"), Spec::number("timeout", sim::Options::kMilliseconds),
            Spec::number("exit-after", sim::Options::kMilliseconds), Spec::text("record"), Spec::text("log"),
            Spec::number("clock-origin", sim::Options::kClockReading) });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_masterunit", kHelp))
        return *code;
    sim::SimMasterUnit::Settings settings;
    settings.unitKey = options.number("id", settings.unitKey);
    settings.awaitTimeout = std::chrono::milliseconds(options.number("timeout", 10000));
    settings.sessionRecord = options.text("log");
    if (options.has("clock-origin")) {
        settings.traceOrigin = std::chrono::steady_clock::time_point(
            std::chrono::microseconds(options.number("clock-origin")));
    }
    const auto started = std::chrono::steady_clock::now();
    const auto exitAfter = std::chrono::milliseconds(options.number("exit-after", 0));

    std::signal(SIGINT, onMasterUnitStop);
    std::signal(SIGTERM, onMasterUnitStop);
    sim::Recorder trace(options.text("record", "/dev/stdout"));
    sim::SimMasterUnit unit(settings, trace);
    // The relay listens before the join, so that a viewer may come as soon as the panel is up.
    const std::optional<std::uint16_t> relay
        = unit.openRelay(static_cast<std::uint16_t>(options.number("relay-port", 0)));
    if (!relay) {
        std::fputs("sim_masterunit: the relay port cannot be bound\n", stderr);
        return 1;
    }
    if (options.has("relay-port-file"))
        std::ofstream(options.text("relay-port-file")) << *relay << "\n";
    const auto dawPort = static_cast<std::uint16_t>(options.number("daw-port"));
    const auto monitorPort = static_cast<std::uint16_t>(options.number("monitor-port"));
    if (std::string failure; !unit.join(options.text("daw"), dawPort, monitorPort, &failure)) {
        std::fprintf(stderr, "sim_masterunit: could not join the DAW host %s ports %u and %u: %s\n",
            options.text("daw").c_str(), unsigned(dawPort), unsigned(monitorPort), failure.c_str());
        return 1;
    }
    // Why the commands could not be read to their end; empty when they were.
    std::string commandsRefusal;
    if (options.has("commands")) {
        commandsRefusal = sim::runCommandFile(
            options.text("commands"), s_masterUnitStop, [&unit](const std::string& line) { unit.runCommand(line); });
    }
    auto staying = [&] {
        if (s_masterUnitStop.load() || !commandsRefusal.empty())
            return false;
        if (exitAfter.count() > 0)
            return std::chrono::steady_clock::now() - started < exitAfter;
        return !options.has("commands");
    };
    while (staying())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!commandsRefusal.empty())
        return sim::refuseUse("sim_masterunit", sim::Options::wrongValue("commands", options.text("commands"), commandsRefusal));
    return unit.failures() == 0 ? 0 : 1;
}
