// A simulated console unit: a fader unit (model 48) or a master unit (model 16).
#include "sim/common/Listener.h"
#include "sim/common/Options.h"
#include "sim/unit/SimUnit.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <net/if.h>
#include <optional>
#include <pthread.h>
#include <thread>

namespace {

// The defaults named here are written a second time in main, where the options are read, so a
// change to one must be made in both places.
constexpr const char* kHelp = R"(usage: sim_unit [options]
A simulated console unit for the workgroup program.
  --model N           presence model, 0 to 65535: 48 fader unit (default), 16 master unit,
                      80 to 83 I/O rack; another joins a DAW host as a fader unit
  --id HEX            device id, up to 16 hex digits (default 0x0011223344550030 with the
                      model in the low bits)
  --name TEXT         device name in presence (default "Unit")
  --port N            TCP port for sessions, 0 to 65535 (default 0: a free port)
  --interface NAME    send presence to ff02::1 port 50000 on this interface
  --presence-to ADDR  send presence to this IPv6 address instead
  --presence-port N   UDP port of presence, 1 to 65535 (default 50000)
  --interval MS       presence period, 1 to 2147483647 (default 2000)
  --record FILE       append a line per session event and received frame, and "silent"
                      or "awake" as the unit falls silent or wakes
  --refuse            refuse management and interrupt sessions (0x9108)
  --led-bytes N       length of the LED calibration data, 0 to 65535 (default 4)
  --daw ADDR          join the unit session of a DAW host at this IPv6 address at once
  --daw-port N        the unit session's port, 1 to 65535
  --monitor           join its monitor session instead of its remote-control session
  --items N           control items each joined connection sends, 0 to 4294967295
                      (default 0)
  --drop N            number but do not send item N the first time, 0 to 65535 (default 0:
                      none)
  --keepalive MS      quiet time before a keep-alive item, 1 to 2147483647 (default 2000)
  --setup FILE        answer the DAW host's first hardware-setup document with this one
                      on the control connection (at most 1 MiB)
  --capture DIR       write each hardware-setup document of the DAW host to
                      DIR/setup-<port role>-<n>.xml
  --fetch-to DIR      fetch the file of a firmware update request over TFTP (curl) into
                      DIR, then report a status (3/1) and the end (3/3); without it the
                      update fails (result 3)
  --silent-after MS   fall silent this long after the start, 0 to 2147483647 (default 0:
                      never)
  --exit-after MS     end this long after the start, 0 to 2147483647 (default 0: never)
  --help              this text
Prints "port N" once listening. SIGUSR1 makes the unit fall silent (no presence, no
replies, nothing on its connections to a DAW host); a second SIGUSR1 wakes it.
)";

// SIGUSR1 stays blocked in every thread and is taken by the main loop alone
// (waitForToggle): a handler would run in whichever thread the signal meets, and a
// sanitizer that defers handlers to the thread's next call could hold it back for good
// in the thread blocked in accept().
sigset_t toggleSignals()
{
    // Blocking and waiting both use this set, and they must agree: sigtimedwait can only be relied
    // on for signals that are blocked.
    sigset_t toggles;
    sigemptyset(&toggles);
    sigaddset(&toggles, SIGUSR1);
    return toggles;
}

// Before any thread starts, so that every thread inherits the mask.
void blockToggles()
{
    const sigset_t toggles = toggleSignals();
    pthread_sigmask(SIG_BLOCK, &toggles, nullptr);
}

// Waits up to the time for a SIGUSR1; whether one came.
bool waitForToggle(std::chrono::milliseconds time)
{
    const sigset_t toggles = toggleSignals();
    // A timespec takes less than one second in its nanosecond part, so the time is split: 1500 ms
    // becomes 1 s and 500000000 ns, 20 ms becomes 0 s and 20000000 ns.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    const timespec timeout { static_cast<time_t>(seconds.count()),
        static_cast<long>(std::chrono::nanoseconds(time - seconds).count()) };
    // A timeout or an interrupted wait returns -1 and so counts as no signal. Pending signals of
    // this kind do not queue: two SIGUSR1 that arrive between two waits are taken as one toggle.
    return sigtimedwait(&toggles, nullptr, &timeout) == SIGUSR1;
}

constexpr sim::Options::Range kLedBytes { "a byte count", 0, std::numeric_limits<std::uint16_t>::max(),
    sim::NumberBase::DecimalOrHex };
// The upper bounds of this range and the next are the limits of the types main casts the values
// to, so those casts lose nothing.
constexpr sim::Options::Range kItems { "a count of items", 0, std::numeric_limits<std::uint32_t>::max(),
    sim::NumberBase::DecimalOrHex };
constexpr sim::Options::Range kItemNumber { "an item number (0 for none)", 0, std::numeric_limits<std::uint16_t>::max(),
    sim::NumberBase::DecimalOrHex };

// 1 << 20 is 1048576 bytes, the 1 MiB that the help text promises; the two must be changed
// together.
constexpr sim::Options::FileBound kSetupDocument { "a setup document", 1 << 20, 1 };

// The setup document's bytes; the exit code 2, after its refusal, when the file cannot be
// read, is empty or is longer than kSetupDocument allows.
std::optional<int> readSetupDocument(const std::string& path, sim::Bytes& document)
{
    // An empty result means the file was read and document is filled. Any other text says what was
    // wanted and goes into the refusal.
    const std::string wanted = sim::Options::readWhole(path, document, kSetupDocument);
    if (wanted.empty())
        return std::nullopt;
    return sim::refuseUse("sim_unit", sim::Options::wrongValue("setup", path, wanted));
}

std::u16string toUtf16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

int main(int argc, char** argv)
{
    using Spec = sim::Options::Spec;
    sim::Options options;
    const bool parsed = options.parse(argc, argv,
        { Spec::number("model", sim::Options::kPresenceModel), Spec::number("id", sim::Options::kHexNumber),
            Spec::text("name"), Spec::number("port", sim::Options::kPortOrFree), Spec::text("interface"),
            Spec::text("presence-to"), Spec::number("presence-port", sim::Options::kPort),
            Spec::number("interval", sim::Options::kPeriod), Spec::text("record"), Spec::number("led-bytes", kLedBytes),
            Spec::text("daw"), Spec::number("daw-port", sim::Options::kPort), Spec::number("items", kItems),
            Spec::number("drop", kItemNumber), Spec::number("keepalive", sim::Options::kPeriod),
            Spec::number("silent-after", sim::Options::kMilliseconds),
            Spec::number("exit-after", sim::Options::kMilliseconds), Spec::file("setup"), Spec::text("capture"),
            Spec::text("fetch-to"), Spec::flag("refuse"), Spec::flag("monitor") });
    // Leaves with the given code before any file is read or socket opened.
    if (std::optional<int> code = options.earlyExit(parsed, "sim_unit", kHelp))
        return *code;
    sim::SimUnit::Settings settings;
    settings.modelId = static_cast<std::uint16_t>(options.number("model", 48));
    // Needs modelId from the line above: model 48 is 0x30, which makes the default
    // 0x0011223344550030, so units of different models get different default ids. An id given on
    // the command line is taken whole, without the model.
    settings.deviceId = options.number("id", 0x0011223344550000ull | settings.modelId);
    settings.name = toUtf16(options.text("name", "Unit"));
    settings.refuse = options.has("refuse");
    settings.ledDataLength = options.number("led-bytes", 4);
    // Without the option linkScope keeps the value Settings gives it. if_nametoindex returns 0 for
    // a name the system does not know.
    if (options.has("interface"))
        settings.linkScope = ::if_nametoindex(options.text("interface").c_str());
    settings.fetchFolder = options.text("fetch-to");
    settings.link.items = static_cast<std::uint32_t>(options.number("items", 0));
    settings.link.dropItem = static_cast<std::uint16_t>(options.number("drop", 0));
    settings.link.keepAlive = std::chrono::milliseconds(options.number("keepalive", 2000));
    settings.link.captureFolder = options.text("capture");
    // Read before the port is opened, so a bad file ends the program with code 2 while nothing is
    // listening yet. Failures to listen, to send presence or to join end it with 1.
    if (options.has("setup")) {
        if (std::optional<int> code = readSetupDocument(options.text("setup"), settings.link.setupDocument))
            return *code;
    }

    std::optional<sim::Listener> listener = sim::Listener::open(static_cast<std::uint16_t>(options.number("port", 0)));
    if (!listener) {
        std::fputs("sim_unit: cannot listen\n", stderr);
        return 1;
    }
    sim::PresenceSender::Target target { options.text("interface"), options.text("presence-to"),
        static_cast<std::uint16_t>(options.number("presence-port", 50000)) };
    std::optional<sim::PresenceSender> presence = sim::PresenceSender::open(target);
    // Presence is optional: with neither an interface nor an address the unit runs without it.
    // Only a target that was asked for and cannot be opened is an error.
    if (target.isSet() && !presence) {
        std::fputs("sim_unit: cannot send presence\n", stderr);
        return 1;
    }

    // Must come before the port is printed. SIGUSR1 ends a process that neither blocks nor handles
    // it, so a caller that signals right after reading the port would otherwise kill the unit.
    blockToggles();
    sim::Recorder recorder(options.text("record"));
    sim::SimUnit unit(settings, recorder);
    // Asked of the listener rather than the options, since port 0 lets the system choose. Presence
    // and the printed line both need the real number.
    std::uint16_t port = listener->port();
    std::printf("port %u\n", port);
    // Standard output to a pipe is buffered in blocks; without the flush a program waiting for
    // this line would not see it.
    std::fflush(stdout);

    // The times of both options count from here, on a clock that changes to the system time do not
    // move.
    const auto started = std::chrono::steady_clock::now();
    const auto silentAfter = std::chrono::milliseconds(options.number("silent-after", 0));
    const auto exitAfter = std::chrono::milliseconds(options.number("exit-after", 0));
    int toggles = 0;
    // Silent for an odd number of toggles, or once silentAfter has passed; from then on the
    // toggles no longer matter. Only the main thread calls this and changes toggles, so a plain
    // int is enough.
    auto silent = [&] {
        return toggles % 2 == 1
            || (silentAfter.count() > 0 && std::chrono::steady_clock::now() - started >= silentAfter);
    };
    // joinDaw returns 0 on success. It comes before the accepting thread starts, so that returning
    // from main here destroys the listener and the unit while no detached thread started by main
    // refers to them.
    if (std::string failure; options.has("daw")
        && unit.joinDaw(options.text("daw"), static_cast<std::uint16_t>(options.number("daw-port", 0)),
               options.has("monitor"), &failure)
            != 0) {
        std::fprintf(stderr, "sim_unit: could not join the DAW host %s port %u: %s\n", options.text("daw").c_str(),
            unsigned(options.number("daw-port", 0)), failure.c_str());
        return 1;
    }

    // The detached threads refer to main's locals. These stay alive because main does not return
    // after this point: the loop below has no way out but _Exit.
    std::thread([&] {
        for (;;) {
            int socket = listener->accept();
            // A failed accept ends this thread alone; presence and the connections already served
            // go on.
            if (socket < 0)
                return;
            // Each connection gets its own thread, so a long session does not keep the next one
            // from being accepted. The socket is captured by value, because the variable is gone
            // when the pass ends.
            std::thread([&unit, socket] { unit.serve(std::make_unique<sim::Connection>(socket)); }).detach();
        }
    }).detach();

    auto interval = std::chrono::milliseconds(options.number("interval", 2000));
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        // Set before the first presence, so that the presence test below works on the current
        // state.
        unit.setSilent(silent());
        if (presence && !unit.isSilent())
            presence->send(sim::presenceDatagram(unit.presence(port)));
        // Added to the planned time, not to the present one, so that delays do not add up: with
        // 2000 ms, a send that takes 30 ms still leaves the next one due at 2000.
        next += interval;
        while (std::chrono::steady_clock::now() < next) {
            // Waiting in slices of 20 ms bounds how late silentAfter and exitAfter are noticed,
            // while a signal ends its slice at once. With an interval of 5 ms one slice overshoots
            // several periods, and the outer loop then sends without waiting until next has caught
            // up.
            if (waitForToggle(std::chrono::milliseconds(20)))
                ++toggles;
            // Repeated in each slice, so that a change takes effect without waiting for the next
            // presence.
            unit.setSilent(silent());
            // The threads that serve connections are left to the end of the process.
            if (exitAfter.count() > 0 && std::chrono::steady_clock::now() - started >= exitAfter)
                std::_Exit(0);
        }
    }
}
