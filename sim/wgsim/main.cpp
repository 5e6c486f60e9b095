// The workgroup program's side of a DAW host's workgroup session, as the console extension
// offers it: finds the host by its presence and opens a management session.
#include "sim/common/Connection.h"
#include "sim/common/Options.h"
#include "sim/common/Presence.h"
#include "sim/common/WorkgroupMessages.h"
#include "sim/wgsim/SimWgsim.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>

namespace {

constexpr const char* kHelp = R"(usage: sim_wgsim [options]
       sim_wgsim decode-presence DATAGRAM-FILE TEXT-FILE
       sim_wgsim encode-presence DATAGRAM-FILE [--id HEX] [--nickname TEXT]
       sim_wgsim decode-message MESSAGE-FILE TEXT-FILE
A simulated workgroup program for a DAW host's workgroup session.
  --workgroup HEX     workgroup id of the management request, up to 16 hex digits
                      (default 0x10)
  --role N            host role of the management request, 0 to 32767 (default 0)
  --presence-port N   UDP port of presence, 1 to 65535 (default 50000)
  --interface NAME    join ff02::1 on this interface (default: the system's choice)
  --keepalive MS      keep-alive period, 0 to 2147483647 (default 4000); 0 falls silent
                      once open
  --connect ADDR      connect to this IPv6 address instead of waiting for a presence
  --port N            the workgroup session's port at that address, 1 to 65535
  --commands FILE     run the file's lines once the session is asked for (a FIFO works)
  --record FILE       write the lines there instead of to the standard output
  --id HEX            with encode-presence: the device id, up to 16 hex digits (default
                      0x00aabbccddee0003)
  --nickname TEXT     with encode-presence: the nickname (default "Host")
  --help              this text
Writes a line per presence seen that differs from the one before, message sent and
message received, and "closed" when the session ends. Exits 0 once a session ended, 1 when
none could be opened, 2 when the commands cannot be read (which ends the session).
Commands, one a line (numbers decimal or 0x hex; the workgroup id is --workgroup's):
  announce KEY ROLE            1/8, the unit to the remote-control session
  announce-monitor KEY ROLE    16/2, the unit to the monitor session
  withdraw ROLE                1/13 (withdraw-monitor ROLE: 16/7)
  isolate ROLE MODE            16/0
  workgroup ID                 1/15, a new workgroup id
  nickname TEXT                1/18
  identify FLAG                2/0
  headamp-request              17/1
  headamp-list [ID CH]...      17/2
  close                        1/2, closes the management session
  interrupt                    opens an interrupt session (1/4) on a second connection
  takeover                     1/2 on the interrupt connection
  interrupt-close              1/6 on the interrupt connection
  await TEXT                   waits up to 10 s for a received line holding TEXT
  wait MS                      sleeps
decode-presence writes a datagram as that line; encode-presence writes a datagram of model 3
with the id and nickname; decode-message writes a message of the host as the line the
session records for it.
)";

constexpr sim::Options::Range kRole { "a host role", 0, std::numeric_limits<std::int16_t>::max(),
    sim::NumberBase::DecimalOrHex };

int decodePresence(const sim::Bytes& bytes, const char* textPath)
{
    std::optional<sim::PresenceInfo> info = sim::parsePresence(bytes);
    std::ofstream text(textPath);
    text << (info ? sim::SimWgsim::presenceLine(*info) : "invalid") << "\n";
    return text ? 0 : 1;
}

int decodeMessage(const sim::Bytes& bytes, const char* textPath)
{
    std::ofstream text(textPath);
    text << sim::workgroup::answerLine(bytes) << "\n";
    return text ? 0 : 1;
}

int encodePresence(const char* path, const sim::Options& options)
{
    sim::PresenceInfo info;
    info.modelId = 3;
    info.deviceId = options.number("id", 0x00aabbccddee0003ull);
    info.shortName = "Lumbra";
    std::string nickname = options.text("nickname", "Host");
    info.name = std::u16string(nickname.begin(), nickname.end());
    sim::Bytes bytes = sim::presenceDatagram(info);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 2 ? argv[1] : "";
    if ((mode == "decode-presence" || mode == "decode-message") && argc == 4) {
        const bool presence = mode == "decode-presence";
        const sim::Options::FileBound bound = presence
            ? sim::Options::FileBound { "a presence datagram", sim::kMostPresenceBytes }
            : sim::Options::FileBound { "a message", sim::Connection::kMostFrame };
        sim::Bytes bytes;
        if (std::optional<int> code = sim::Options::readNamedFile("sim_wgsim", argv[2], bytes, bound))
            return *code;
        return presence ? decodePresence(bytes, argv[3]) : decodeMessage(bytes, argv[3]);
    }
    using Spec = sim::Options::Spec;
    sim::Options options;
    int first = mode == "encode-presence" ? 2 : 0;
    const bool parsed = options.parse(argc - first, argv + first,
        { Spec::number("workgroup", sim::Options::kHexNumber), Spec::number("role", kRole),
            Spec::number("presence-port", sim::Options::kPort), Spec::text("interface"),
            Spec::number("keepalive", sim::Options::kMilliseconds), Spec::text("record"),
            Spec::number("id", sim::Options::kHexNumber), Spec::text("nickname"), Spec::text("connect"),
            Spec::number("port", sim::Options::kPort), Spec::stream("commands") });
    if (std::optional<int> code = options.earlyExit(parsed, "sim_wgsim", kHelp))
        return *code;
    if (mode == "encode-presence")
        return encodePresence(argv[2], options);
    sim::SimWgsim::Settings settings;
    settings.workgroupId = options.number("workgroup", 0x10);
    settings.hostRole = static_cast<std::int16_t>(options.number("role", 0));
    settings.presencePort = static_cast<std::uint16_t>(options.number("presence-port", 50000));
    settings.interface = options.text("interface");
    settings.keepAliveMs = static_cast<unsigned>(options.number("keepalive", 4000));
    if (options.has("connect"))
        settings.connectAddress = options.text("connect");
    settings.connectPort = static_cast<std::uint16_t>(options.number("port", 0));
    settings.commandsPath = options.text("commands");
    sim::Recorder recorder(options.text("record", "/dev/stdout"));
    sim::SimWgsim wgsim(settings, recorder);
    const int code = wgsim.run();
    if (!wgsim.commandsRefusal().empty())
        return sim::refuseUse("sim_wgsim", sim::Options::wrongValue("commands", settings.commandsPath, wgsim.commandsRefusal()));
    return code;
}
