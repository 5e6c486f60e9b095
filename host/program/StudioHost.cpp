// The simulated host program: loads the modules named on its command line, lists what their
// factories tell of themselves and their classes, and starts their services. With
// "--control PATH" it then answers line commands on a Unix-domain socket at PATH until
// "quit" (see HostControl); with "--run" it pumps itself every 10 ms and prints each line of
// its record as it comes, until "quit" or the end of the process (Ctrl-C); with neither, it
// runs the idle passes until the modules are quiet and ends them. With
// "--head-amp-stand-in" the host lists a ready stand-in of the head-amp module's parameter
// accessor with one serial head amp serving the first of eight audio inputs. With
// "--demo-mixer" the active project has 16 named, coloured mixer channels, the first four in
// the track folder "Drums", each with its own volume and meter level and the track switches
// (HostMixer::addTrackSwitches); with "--project FILE" it has the project that FILE declares
// (HostProjectFile). With "--no-mixer" the host's object tree has no "Mixer", as in a
// project without a mixer, and no mixer channel is on a console device; it goes with neither
// of the two. "--audio-driver NAME" makes the audio device the driver of that name;
// with "--direct-monitoring" the audio driver makes the direct-monitoring objects of the
// modules' "ZEVO3" classes (HostDirectMonitorDriver). "--application NAME" makes the host
// play the product of that name, "Tessly" with its ADR controller (Host::setApplication).

#include "host/core/Host.h"
#include "host/modules/HostClassService.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/modules/HostModule.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/program/HostProjectFile.h"
#include "host/project/HostProjectRegistry.h"
#include "host/mixer/sections/HostChannelEq.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/channels/HostQuickControlDestinations.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/tracks/HostTrackNode.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostPort.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/files/FileSystem.h"
#include "platform/loop/EventLoop.h"
#include "platform/network/LocalLineListener.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

constexpr const char* kUsage = R"(usage: studio-host [options] MODULE...
The simulated DAW host: loads each module (a path, relative ones from the current folder),
lists its classes and starts its service.
  --control SOCKET     answers line commands on a Unix-domain socket at SOCKET until "quit";
                       "help" lists them; SOCKET is a new path or a socket that an ended
                       process left, anything else there is refused and left as it is
  --run                pumps the host every 10 ms and prints each line of its record as it
                       comes, with its time, until "quit" or Ctrl-C
  --demo-mixer         the active project has 16 named, coloured mixer channels
  --project FILE       the active project is the one FILE declares
  --no-mixer           the object tree has no "Mixer" (not with --demo-mixer or --project)
  --head-amp-stand-in  offers a ready head-amp accessor with one serial head amp
  --audio-driver NAME  the audio device is the driver of that name
  --direct-monitoring  the audio driver makes the direct-monitoring objects of the first
                       module that has "ZEVO3" classes, which the command "routes" calls
  --application NAME   the host plays the product of that name ("Tessly" has the ADR
                       controller, which the command "adr" drives)
  --help               this text
Without --control and --run the host runs until its modules are quiet and ends.
)";

// The host pumps itself this often with --run.
constexpr int kRunPeriodMs = 10;

struct Options {
    std::string controlPath;
    bool run = false;
    bool headAmpStandIn = false;
    bool demoMixer = false;
    bool noMixer = false;
    std::string projectPath;
    std::string audioDriver;
    bool directMonitoring = false;
    std::string application;
    bool help = false;
    std::vector<const char*> modules;
};

// The options that take a value and the flags, each with the field it sets.
constexpr std::pair<const char*, std::string Options::*> kValuedOptions[] = { { "--control", &Options::controlPath },
    { "--project", &Options::projectPath }, { "--audio-driver", &Options::audioDriver },
    { "--application", &Options::application } };
constexpr std::pair<const char*, bool Options::*> kFlags[] = { { "--run", &Options::run },
    { "--head-amp-stand-in", &Options::headAmpStandIn }, { "--direct-monitoring", &Options::directMonitoring },
    { "--demo-mixer", &Options::demoMixer }, { "--no-mixer", &Options::noMixer }, { "--help", &Options::help },
    { "-h", &Options::help } };

// Why the option at argv[i] cannot be taken, as "unknown option --x" or "--x needs a value";
// empty when it sets its field (i then at its value) or is a module.
std::string readOption(int argc, char** argv, int& i, Options& options)
{
    const std::string option = argv[i];
    for (const auto& [name, field] : kFlags) {
        if (option == name) {
            options.*field = true;
            return {};
        }
    }
    for (const auto& [name, field] : kValuedOptions) {
        if (option != name)
            continue;
        if (i + 1 >= argc)
            return option + " needs a value";
        options.*field = argv[++i];
        return {};
    }
    if (option.rfind("-", 0) == 0)
        return "unknown option " + option;
    options.modules.push_back(argv[i]);
    return {};
}

// The options of the command line; false, with the reason on the error output, when one
// is unknown or lacks its value.
bool readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string refused = readOption(argc, argv, i, options);
        if (!refused.empty()) {
            std::fprintf(stderr, "studio-host: %s\n", refused.c_str());
            return false;
        }
    }
    if (options.noMixer && (options.demoMixer || !options.projectPath.empty())) {
        std::fputs("studio-host: --no-mixer goes with neither --demo-mixer nor --project\n", stderr);
        return false;
    }
    return true;
}

std::string narrowText(const char16* text)
{
    std::string out;
    for (; *text; ++text)
        out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

void listModule(const char* path, const hostsim::HostModule& module)
{
    const FactoryInfoRecord& info = module.factoryInfo();
    std::printf("%s: vendor \"%.*s\", flags %d, %zu classes\n", path,
        static_cast<int>(sizeof info.vendor), info.vendor, info.flags, module.classes().size());
    for (const ClassInfoWideRecord& record : module.classes())
        std::printf("  %s \"%s\"\n", record.category, narrowText(record.name).c_str());
}

// Loads and lists one module; false when it cannot be loaded or its service does not start.
bool loadModule(hostsim::Host& host, const char* path)
{
    const std::size_t before = host.classes().modules().size();
    std::string error;
    const bool loaded = host.load(path, error);
    if (host.classes().modules().size() > before)
        listModule(path, *host.classes().modules().back());
    if (!loaded)
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return loaded;
}

// Prints the record's new lines, each after its time, as "record" answers them.
void printNewRecord(hostsim::HostControl& printer)
{
    const std::string lines = printer.execute("record");
    // The reply's block ends with an empty line, which is not printed.
    std::fwrite(lines.data(), 1, lines.size() - 1, stdout);
    std::fflush(stdout);
}

// What stands at a control socket's path that is kept, as its refusal names it.
const char* standingText(platform::PathEntry entry)
{
    switch (entry) {
    case platform::PathEntry::RegularFile: return "a regular file";
    case platform::PathEntry::Folder: return "a folder";
    case platform::PathEntry::SymbolicLink: return "a symbolic link";
    case platform::PathEntry::Fifo: return "a FIFO";
    case platform::PathEntry::Socket: return "a socket that a running process listens at";
    case platform::PathEntry::Device: return "a device";
    case platform::PathEntry::Nothing:
    case platform::PathEntry::Other: break;
    }
    return "a file of another kind";
}

// Says on the error output why the control socket cannot be made at path: what stands there
// (and is left as it is) or the system's reason.
void refuseControlPath(const std::string& path, const platform::SystemError& error)
{
    const std::string reason = error.kind() == platform::ErrorKind::Exists
        ? std::string(standingText(platform::pathEntryAt(path.c_str()))) + " stands there and is left as it is"
        : platform::errorText(error.code());
    std::fprintf(stderr, "studio-host: --control %s: wants a new path or a socket that an ended process left (%s)\n",
        path.c_str(), reason.c_str());
}

// Answers the control socket's commands (when a path is given) and, with run, pumps the host
// every kRunPeriodMs and prints its record as it grows, until "quit". The exit code: 0, 2 when
// the socket cannot be made at the path, 1 when the timer cannot be made.
int runLoop(hostsim::Host& host, const std::string& path, bool run)
{
    hostsim::HostControl control(host);
    hostsim::HostControl printer(host);
    platform::EventLoop& loop = platform::EventLoop::current();
    std::unique_ptr<platform::LocalLineListener> listener;
    if (!path.empty()) {
        auto listening = platform::LocalLineListener::listen(path, [&](const std::string& line) {
            std::string reply = control.execute(line);
            if (control.quitRequested())
                loop.stop();
            return reply;
        });
        if (listening.isError()) {
            refuseControlPath(path, listening.error());
            return 2;
        }
        listener = std::move(listening.value());
        std::printf("control %s\n", path.c_str());
    }
    std::fflush(stdout);
    if (run && loop.addTimer(kRunPeriodMs, [&] {
            host.pump();
            printNewRecord(printer);
        }) == 0) {
        std::fputs("studio-host: the 10 ms timer cannot be made\n", stderr);
        return 1;
    }
    loop.run();
    if (run)
        printNewRecord(printer);
    return 0;
}

// A ready head-amp accessor with one serial head amp on the block of the first eight audio
// inputs.
OPtr<hostsim::TestPramAccessor> offerHeadAmpStandIn(hostsim::Host& host)
{
    OPtr<hostsim::TestPramAccessor> headAmps = hostsim::TestPramAccessor::offer(host.classes(), host.updates());
    headAmps->setBlockUnit(headAmps->addSerialUnit(), 0);
    headAmps->setReady(true);
    host.ports().addPorts(8, IHostPort::kInput, IHostPort::kAudioKind);
    return headAmps;
}

// The demonstration's project: 16 channels with names and colours, made active.
void loadDemoMixer(hostsim::Host& host)
{
    struct DemoChannel {
        const char* name;
        uint32 colour;
    };
    static constexpr DemoChannel kDemoChannels[] = { { "Kick", 0xE53935 }, { "Snare", 0xD81B60 },
        { "Hi-Hat", 0x8E24AA }, { "Toms", 0x5E35B1 }, { "Bass", 0x3949AB }, { "Guitar L", 0x1E88E5 },
        { "Guitar R", 0x039BE5 }, { "Piano", 0x00ACC1 }, { "Organ", 0x00897B }, { "Strings", 0x43A047 },
        { "Brass", 0x7CB342 }, { "Synth", 0xC0CA33 }, { "Lead Vox", 0xFDD835 }, { "Backing", 0xFFB300 },
        { "Reverb", 0xFB8C00 }, { "Delay", 0xF4511E } };
    constexpr int kDrumChannels = 4;
    constexpr int kQuickControlChannels = 2;
    hostsim::HostTrackNode& drums = host.project().tracks().addFolder("Drums");
    int index = 0;
    for (const DemoChannel& channel : kDemoChannels) {
        hostsim::HostMixerObject& added = host.mixer().addChannel(channel.name, hostsim::HostMixer::kAudioChannel,
            channel.colour, index < kDrumChannels ? &drums : nullptr);
        // Faders spread from -4 dB down and meters climbing from strip to strip, so that each
        // strip shows something of its own.
        host.mixer().setVolumeDecibels(added, -4.0 - index);
        hostsim::HostMixer::addTrackSwitches(added);
        hostsim::addChannelEq(added);
        hostsim::offerQuickControlDestinations(added);
        // The first quick control of the first two channels: the Kick's on its equaliser's
        // first band switch, the Snare's on that band's gain, so that a knob has an on/off
        // value and a value of a wide range to take.
        if (index < kQuickControlChannels)
            hostsim::HostMixer::quickControlsOf(added).assign(
                0, added.value(index == 0 ? "eqs:band1:on" : "eqs:band1:gain"));
        added.value(hostsim::HostMixer::kAllMeter)->setFloatValue(static_cast<float>(0.25 + index * 0.04), false);
        ++index;
    }
    host.projects().activate(static_cast<IHostProject*>(&host.project()));
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.modules.empty() && options.controlPath.empty() && !options.run) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int result = 0;
    hostsim::Host host;
    if (!options.application.empty())
        host.setApplication(options.application, hostsim::HostContext::kApplicationVersion);
    OPtr<hostsim::TestPramAccessor> headAmps = options.headAmpStandIn ? offerHeadAmpStandIn(host) : nullptr;
    if (!options.audioDriver.empty())
        host.setAudioDevice(std::u16string(options.audioDriver.begin(), options.audioDriver.end()));
    if (options.demoMixer)
        loadDemoMixer(host);
    if (options.noMixer)
        host.tree().removeChild(static_cast<IHostObjectTree*>(&host.mixer().channels()));
    if (!options.projectPath.empty()) {
        std::string error;
        if (!hostsim::HostProjectFile(host).loadFile(options.projectPath, error)) {
            std::fprintf(stderr, "studio-host: --project %s: %s\n", options.projectPath.c_str(), error.c_str());
            return 2;
        }
    }
    for (const char* path : options.modules) {
        if (!loadModule(host, path))
            result = 1;
    }
    if (options.directMonitoring && !host.startDirectMonitorDriver()) {
        std::fputs("studio-host: no module makes a direct-monitoring object (\"ZEVO3\")\n", stderr);
        result = 1;
    }
    std::fflush(stdout);
    if (!options.controlPath.empty() || options.run) {
        const int loop = runLoop(host, options.controlPath, options.run);
        return loop != 0 ? loop : result;
    }
    host.runUntilQuiet();
    return result;
}
