// A simulated fader unit for a DAW host: joins the host's unit session and plays a command
// file of touches, fader moves, keys, encoders and cap-slider strokes, tracing what it sends
// and what the host answers, and writes the strips' display pictures as PNG files.
#include "sim/common/CommandFile.h"
#include "sim/common/Connection.h"
#include "sim/common/Options.h"
#include "sim/common/UnitWire.h"
#include "sim/faderunit/SimFaderUnit.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

namespace {

constexpr const char* kHelp = R"(usage: sim_faderunit --daw ADDR --daw-port N [options]
       sim_faderunit decode PACKETS-FILE TEXT-FILE
A simulated fader unit joined to a DAW host's unit session.
  --daw ADDR        the host's IPv6 address
  --daw-port N      the port of its unit session, 1 to 65535
  --monitor-port N  also join its monitor session on that port, 1 to 65535
  --index N         the unit's index 0 to 2 (device role 64 + N; default 0)
  --id HEX          unit key, up to 16 hex digits (default 0x0011223344550030 plus the
                    index in bits 24 to 31; the low 16 bits are the unit's kind, 0x0030 for
                    a fader unit)
  --commands FILE   run the file's lines once joined (a FIFO works), one command a line:
                      touch STRIP, release STRIP, move STRIP POSITION (0 to 1023),
                      switch AREA ELEMENT VALUE, encoder AREA ELEMENT STEPS,
                      capslider TIME LEVEL..., capswipe TIME FROM TO ITEMS GAP
                      (a finger from pad FROM/10 to TO/10, ITEMS items GAP ms apart,
                      then lifted), modifier BYTE | modifier off,
                      knob touch|release|push STRIP ROW, knob turn STRIP ROW DETENTS
                      (ROW 0 the upper knob, element 11; 1 the lower, element 14),
                      await fader STRIP [POSITION], await led AREA LED [R G B] [lit|dim],
                      await ring AREA ELEMENT, await picture STRIP, wait MS,
                      sheet NAME (the displays' sheet now, as DIR/unitN-sheet-NAME.png)
                    strips are 0 to 15 (area strip + 10); numbers decimal or 0x hex
  --timeout MS      how long an await waits, 0 to 2147483647 (default 10000)
  --exit-after MS   stay this long after the start, 0 to 2147483647 (default 0: end after
                    the commands; without commands run until SIGINT or SIGTERM)
  --record FILE     write the trace there instead of to the standard output
  --log FILE        write the session's own events (joins, frames) there
  --pictures DIR    write each strip's latest picture as DIR/unitN-strip-SS.png and a
                    sheet of all strips as DIR/unitN-sheet.png at the end
  --scale N         pixel size in the PNG files, 1 to 16 (default 4)
  --clock-origin US the trace's times count from this reading of the system's monotonic
                    clock, in microseconds (0 to 9223372036854775807), so that other
                    programs' times line up with them (default: from the start)
  --help            this text
The trace has a line per item sent or received: seconds since the start, the party (unit,
host, or sim for the simulator's own notes) and the meaning. Exits 0 when every command ran
and every await was seen, 2 when the commands cannot be read, 1 otherwise.
decode writes the meaning of each item of the host's packets in the file, a line each
("invalid" for what is no packet), a picture followed by its 39 rows ('#' lit, '.' dark).
)";

constexpr sim::Options::Range kIndex { "a unit index", 0, 2, sim::NumberBase::DecimalOrHex };
constexpr sim::Options::Range kScale { "a pixel size", 1, 16, sim::NumberBase::DecimalOrHex };

int decodeFaderPackets(const sim::Bytes& all, const char* textPath)
{
    std::ofstream text(textPath);
    const sim::FrameStream split = sim::splitFrames(all);
    for (const sim::Bytes& frame : split.frames) {
        std::optional<sim::VrcpPacket> packet = sim::parseVrcp(frame);
        if (!packet)
            text << "invalid\n";
        for (const sim::VrcmItem& item : packet ? packet->items : std::vector<sim::VrcmItem> {}) {
            std::optional<sim::SimFaderUnit::Reading> reading = sim::SimFaderUnit::read(item);
            text << (reading ? reading->meaning : "keep-alive") << '\n';
            for (int y = 0; reading && reading->picture && y < sim::MonoPicture::kHeight; ++y) {
                for (int x = 0; x < sim::MonoPicture::kWidth; ++x)
                    text << (reading->picture->isLit(x, y) ? '#' : '.');
                text << '\n';
            }
        }
    }
    if (!split.whole)
        text << "invalid\n";
    return text ? 0 : 1;
}

std::atomic<bool> s_faderUnitStop { false };

void onFaderUnitStop(int)
{
    s_faderUnitStop.store(true);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "decode") {
        sim::Bytes packets;
        if (std::optional<int> code = sim::Options::readNamedFile(
                "sim_faderunit", argv[2], packets, { "a recording of packets", sim::Connection::kMostRecording }))
            return *code;
        return decodeFaderPackets(packets, argv[3]);
    }
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::text("daw").needed(), Spec::number("daw-port", sim::Options::kPort).needed(),
            Spec::number("monitor-port", sim::Options::kPort), Spec::number("index", kIndex),
            Spec::number("id", sim::Options::kHexNumber), Spec::stream("commands"),
            Spec::number("timeout", sim::Options::kMilliseconds),
            Spec::number("exit-after", sim::Options::kMilliseconds), Spec::text("record"), Spec::text("log"),
            Spec::text("pictures"), Spec::number("scale", kScale),
            Spec::number("clock-origin", sim::Options::kClockReading) });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_faderunit", kHelp))
        return *code;
    sim::SimFaderUnit::Settings settings;
    const std::uint64_t index = options.number("index", 0);
    settings.index = static_cast<std::uint8_t>(index);
    // The index goes above the kind, which the host reads from the key's low 16 bits.
    settings.unitKey = options.number("id", settings.unitKey + (index << 24));
    settings.awaitTimeout = std::chrono::milliseconds(options.number("timeout", 10000));
    settings.picturesFolder = options.text("pictures");
    settings.scale = static_cast<int>(options.number("scale", static_cast<std::uint64_t>(settings.scale)));
    settings.sessionRecord = options.text("log");
    if (options.has("clock-origin")) {
        settings.traceOrigin = std::chrono::steady_clock::time_point(
            std::chrono::microseconds(options.number("clock-origin")));
    }
    const auto started = std::chrono::steady_clock::now();
    const auto exitAfter = std::chrono::milliseconds(options.number("exit-after", 0));

    std::signal(SIGINT, onFaderUnitStop);
    std::signal(SIGTERM, onFaderUnitStop);
    sim::Recorder trace(options.text("record", "/dev/stdout"));
    sim::SimFaderUnit unit(settings, trace);
    // Joins at the port of the option, saying on the error output why it could not.
    auto join = [&](const char* portOption, bool monitor) {
        const std::string daw = options.text("daw");
        const auto port = static_cast<std::uint16_t>(options.number(portOption));
        std::string failure;
        if (unit.join(daw, port, monitor, &failure))
            return true;
        std::fprintf(stderr, "sim_faderunit: could not join the DAW host %s port %u: %s\n", daw.c_str(), unsigned(port),
            failure.c_str());
        return false;
    };
    if (!join("daw-port", false) || (options.has("monitor-port") && !join("monitor-port", true)))
        return 1;
    // Why the commands could not be read to their end; empty when they were.
    std::string commandsRefusal;
    if (options.has("commands")) {
        commandsRefusal = sim::runCommandFile(
            options.text("commands"), s_faderUnitStop, [&unit](const std::string& line) { unit.runCommand(line); });
    }
    auto staying = [&] {
        if (s_faderUnitStop.load() || !commandsRefusal.empty())
            return false;
        if (exitAfter.count() > 0)
            return std::chrono::steady_clock::now() - started < exitAfter;
        return !options.has("commands");
    };
    while (staying())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    unit.traceKnobs();
    const bool written = unit.writePictures();
    if (!commandsRefusal.empty())
        return sim::refuseUse("sim_faderunit", sim::Options::wrongValue("commands", options.text("commands"), commandsRefusal));
    return written && unit.failures() == 0 ? 0 : 1;
}
