// The simulated host program: loads the modules named on its command line, lists what their
// factories tell of themselves and their classes, and starts their services. With
// "--control PATH" it then answers line commands on a Unix-domain socket at PATH until
// "quit" (see HostControl); without it, it runs the idle passes until the modules are quiet
// and ends them. With "--head-amp-stand-in" the host lists a ready stand-in of the head-amp
// module's parameter accessor with one serial head amp serving the first of eight audio
// inputs. With "--demo-mixer" the active project has 16 named, coloured mixer channels, the
// first four in the track folder "Drums", each with its own volume and meter level.

#include "host/Host.h"
#include "host/HostClassService.h"
#include "host/HostControl.h"
#include "host/HostModule.h"
#include "host/HostPortList.h"
#include "host/HostProject.h"
#include "host/HostProjectRegistry.h"
#include "host/mixer/HostMixer.h"
#include "host/mixer/HostMixerObject.h"
#include "host/mixer/HostTrackNode.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostPort.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/EventLoop.h"
#include "platform/LocalLineListener.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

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
    // A module is named by its absolute path: the host searches no folders for one.
    if (path[0] != '/') {
        std::fprintf(stderr, "%s: a module is named by its absolute path\n", path);
        return false;
    }
    const std::size_t before = host.classes().modules().size();
    std::string error;
    const bool loaded = host.load(path, error);
    if (host.classes().modules().size() > before)
        listModule(path, *host.classes().modules().back());
    if (!loaded)
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return loaded;
}

// Answers the control socket's commands until "quit"; false when the socket cannot be made.
bool runControlled(hostsim::Host& host, const std::string& path)
{
    hostsim::HostControl control(host);
    platform::EventLoop& loop = platform::EventLoop::current();
    auto listener = platform::LocalLineListener::listen(path, [&](const std::string& line) {
        std::string reply = control.execute(line);
        if (control.quitRequested())
            loop.stop();
        return reply;
    });
    if (listener.isError()) {
        std::fprintf(stderr, "%s: the control socket cannot be made: %s\n", path.c_str(),
            platform::errorText(listener.error().code()).c_str());
        return false;
    }
    std::printf("control %s\n", path.c_str());
    std::fflush(stdout);
    loop.run();
    return true;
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
    hostsim::HostTrackNode& drums = host.project().tracks().addFolder("Drums");
    int index = 0;
    for (const DemoChannel& channel : kDemoChannels) {
        hostsim::HostMixerObject& added = host.mixer().addChannel(channel.name, hostsim::HostMixer::kAudioChannel,
            channel.colour, index < kDrumChannels ? &drums : nullptr);
        // Faders spread from -4 dB down and meters climbing from strip to strip, so that each
        // strip shows something of its own.
        host.mixer().setVolumeDecibels(added, -4.0 - index);
        added.value(hostsim::HostMixer::kAllMeter)->setFloatValue(static_cast<float>(0.25 + index * 0.04), false);
        ++index;
    }
    host.projects().activate(static_cast<IHostProject*>(&host.project()));
}

} // namespace

int main(int argc, char** argv)
{
    std::string controlPath;
    bool headAmpStandIn = false;
    bool demoMixer = false;
    std::vector<const char*> modules;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--control") == 0 && i + 1 < argc)
            controlPath = argv[++i];
        else if (std::strcmp(argv[i], "--head-amp-stand-in") == 0)
            headAmpStandIn = true;
        else if (std::strcmp(argv[i], "--demo-mixer") == 0)
            demoMixer = true;
        else
            modules.push_back(argv[i]);
    }
    if (modules.empty() && controlPath.empty()) {
        std::fprintf(stderr, "usage: studio-host [--control SOCKET] [--head-amp-stand-in] [--demo-mixer] MODULE...\n");
        return 2;
    }
    int result = 0;
    hostsim::Host host;
    OPtr<hostsim::TestPramAccessor> headAmps = headAmpStandIn ? offerHeadAmpStandIn(host) : nullptr;
    if (demoMixer)
        loadDemoMixer(host);
    for (const char* path : modules) {
        if (!loadModule(host, path))
            result = 1;
    }
    std::fflush(stdout);
    if (!controlPath.empty())
        return runControlled(host, controlPath) ? result : 1;
    host.runUntilQuiet();
    return result;
}
