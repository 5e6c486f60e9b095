/*
 * Runs one line of text as a command on the host and answers the reply as text. execute splits off
 * the first word and hands the rest to the method of that command, which checks its argument
 * before it acts, so a malformed line changes nothing. A reply is "ok", "error" with a reason, or
 * the text asked for; listings of several lines end with an empty line. Between calls only the
 * wish to quit and the place reached in the record are kept.
 */
#include "host/program/HostControl.h"

#include "host/core/Host.h"
#include "host/core/HostADRController.h"
#include "host/core/HostContext.h"
#include "host/windows/HostDeviceMenu.h"
#include "host/audio/HostDirectMonitorDriver.h"
#include "host/windows/HostFileSelector.h"
#include "host/objects/HostNumberText.h"
#include "host/objects/HostRecord.h"
#include "host/values/HostValueStore.h"
#include "host/windows/HostWindowService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/parameters/HostMixerObject.h"
#include "host/objects/HostObject.h"
#include "host/objects/HostTexts.h"

#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <sstream>
#include <vector>

using namespace Quillmark;

namespace hostsim {

namespace {

// The last, empty line closes the text as it closes the other listings. Commands are matched by
// literals in execute, so a new one needs a branch there and a line here.
constexpr const char* kHelp = "load PATH             loads a module (a relative path from the host's folder)\n"
                              "set PATH VALUE        sets the attribute at PATH to the line's last word\n"
                              "get PATH              the attribute at PATH, or a mixer value (Mixer/Kick/volume)\n"
                              "pump [N]              N idle passes (1 when not given)\n"
                              "volume CHANNEL DB     sets the mixer channel's volume in decibels\n"
                              "colour CHANNEL [AA]RRGGBB sets the mixer channel's colour\n"
                              "select CHANNEL        selects the mixer channel and its track alone\n"
                              "scroll DEVICE N       scrolls the console device's window to mixer channel N (0 first)\n"
                              "monitor N             switches the control room's outputSelect to monitor N (1 first)\n"
                              "routes N [GAIN]       the audio driver asks for N direct-monitoring routes\n"
                              "device CLASS          chooses the device-menu entry of the module class CLASS\n"
                              "file [PATH]           the next file dialog chooses PATH (none: it is cancelled)\n"
                              "shot PATH             writes the window opened last that is open as a PNG file\n"
                              "value PATH N...       sets the window's value at PATH (pages/name) to each N in turn\n"
                              "value PATH            the text of the window's value at PATH\n"
                              "type PATH TEXT        sets the window's value at PATH from TEXT as its field's user types it\n"
                              "menu PATH             the entries of the window's menu value at PATH, a line each\n"
                              "choose PATH N         chooses the entry at flat position N of the window's menu value at PATH\n"
                              "stored SECTION/KEY    the host store's entry KEY of SECTION: its UTF-16 text, else its value\n"
                              "stagebox N            the stage box the head-amp module publishes on input N\n"
                              "adr NAME TEXT         sets the ADR controller's value NAME to TEXT\n"
                              "adr TRACK [CHANNEL]   makes CHANNEL (none: no channel) the ADR track TRACK\n"
                              "adr close             the ADR controller closes\n"
                              "dump                  the object tree, then the record\n"
                              "record                the record's lines since the last record, with their times\n"
                              "quit                  ends the host\n"
                              "help                  this text\n"
                              "\n";

std::string errorReply(const std::string& why)
{
    return "error " + why + "\n";
}

// The line split at its first blank into the command and the rest.
void splitCommand(const std::string& line, std::string& command, std::string& argument)
{
    // "volume Kick -6" gives "volume" and "Kick -6". Without a blank the whole line is the
    // command, and a second blank in a row stays at the front of the argument.
    const std::size_t blank = line.find(' ');
    command = line.substr(0, blank);
    argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

// The argument split at its last blank into a channel name and a word; false when either
// is empty.
bool splitChannelWord(const std::string& argument, std::string& channel, std::string& word)
{
    // The search runs from the end because a channel name may hold blanks: "Lead Vox -6.5" gives
    // "Lead Vox" and "-6.5". A trailing blank leaves no word and is refused.
    const std::size_t blank = argument.rfind(' ');
    if (blank == std::string::npos || blank == 0 || blank + 1 == argument.size())
        return false;
    channel = argument.substr(0, blank);
    word = argument.substr(blank + 1);
    return true;
}

// The parameters of a stage box as the head-amp module's accessor names them, per family.
struct StageBoxParam {
    // The word that stands before the parameter's number in the reply of stagebox.
    const char* name;
    // The accessor's number for the parameter; it has a meaning only within its own family, hence
    // one table for each.
    Quillmark::int32 kind;
};
constexpr StageBoxParam kVoaParams[] = { { "gain", PRAM::kVoaGain }, { "phantom", PRAM::kVoaPhantomPower },
    { "highpass", PRAM::kVoaHighPassOn }, { "frequency", PRAM::kVoaHighPassFrequency },
    { "compensation", PRAM::kVoaGainCompensationOn }, { "compensation-gain", PRAM::kVoaCompensationGain } };
// This family has no row for "frequency", so its reply never holds that word. The order of the
// rows is the order of the reply.
constexpr StageBoxParam kQvmParams[] = { { "gain", PRAM::kQvmGain }, { "phantom", PRAM::kQvmPhantomPower },
    { "highpass", PRAM::kQvmHighPassOn }, { "compensation", PRAM::kQvmGainCompensationOn },
    { "compensation-gain", PRAM::kQvmCompensationGain } };

// The head-amp module's parameter accessor among the objects the host made, or null.
PRAM::IPRAM_PrmAccessor3* headAmpAccessor(const HostObject& tree)
{
    // Only the direct children of tree are asked, and the first that answers the interface is
    // taken.
    for (int index = 0; index < tree.countChildren(); ++index) {
        void* view = nullptr;
        FUnknown* child = tree.childAt(index);
        if (child && child->queryInterface(PRAM::IPRAM_PrmAccessor3::iid, &view) == kResultOk && view) {
            // The reference that the query added is given back at once, so the caller gets a
            // borrowed pointer and must not release it.
            static_cast<FUnknown*>(view)->release();
            return static_cast<PRAM::IPRAM_PrmAccessor3*>(view);
        }
    }
    return nullptr;
}

} // namespace

std::string HostControl::execute(const std::string& line)
{
    std::string command;
    std::string argument;
    splitCommand(line, command, argument);
    if (command == "load")
        return load(argument);
    if (command == "set")
        return set(argument);
    if (command == "get")
        return get(argument);
    if (command == "pump")
        return pump(argument);
    if (command == "volume")
        return volume(argument);
    if (command == "colour")
        return colour(argument);
    if (command == "select")
        return select(argument);
    if (command == "scroll")
        return scroll(argument);
    if (command == "monitor")
        return monitor(argument);
    if (command == "device")
        return device(argument);
    if (command == "shot")
        return shot(argument);
    if (command == "type")
        return typeWindowText(argument);
    if (command == "menu")
        return windowMenu(argument);
    if (command == "choose")
        return chooseWindowMenuEntry(argument);
    if (command == "stored")
        return stored(argument);
    if (command == "value")
        return windowValue(argument);
    if (command == "file")
        return file(argument);
    if (command == "routes")
        return routes(argument);
    if (command == "stagebox")
        return stageBox(argument);
    if (command == "adr")
        return adr(argument);
    // Commands that take no argument match only without one: "dump all" falls through to the
    // unknown command reply.
    if (command == "dump" && argument.empty())
        return dump();
    if (command == "record" && argument.empty())
        return recordSinceLast();
    if (command == "help" && argument.empty())
        return kHelp;
    if (command == "quit" && argument.empty()) {
        // Only the flag is set here, so the caller still gets its reply before anything ends.
        m_quit = true;
        return "ok\n";
    }
    return errorReply("unknown command");
}

std::string HostControl::load(const std::string& argument)
{
    if (argument.empty())
        return errorReply("load needs a module's path");
    std::string why;
    // The whole rest of the line is the path, blanks included. On failure the reason comes from
    // the host.
    return m_host.load(argument, why) ? "ok\n" : errorReply(why);
}

std::string HostControl::set(const std::string& argument)
{
    // The last blank divides the two, so a path may hold blanks and a value may not: "set
    // Mixer/Lead Vox/volume 0.5" sets "0.5". A trailing blank is accepted here and sets the empty
    // text.
    const std::size_t blank = argument.rfind(' ');
    if (blank == std::string::npos || blank == 0)
        return errorReply("set needs a path and a value");
    return m_host.setValue(argument.substr(0, blank), argument.substr(blank + 1)) ? "ok\n"
                                                                                  : errorReply("no such object");
}

std::string HostControl::get(const std::string& argument)
{
    std::string text;
    // The path is passed on as it came, even when empty. stored also ends here for entries it
    // cannot read as text.
    return m_host.getValue(argument, text) ? HostRecord::printable(text) + "\n" : errorReply("no such attribute");
}

std::string HostControl::pump(const std::string& argument)
{
    int count = 1;
    if (!argument.empty()) {
        // The passes run inside this call and the reply waits for the last one, hence the upper
        // limit. 0 is allowed and runs none.
        if (!readsWhole(argument, count) || count < 0 || count > kMaximumPumps)
            return errorReply("pump takes a count from 0 to " + std::to_string(kMaximumPumps));
    }
    for (int pass = 0; pass < count; ++pass)
        m_host.pump();
    return "ok\n";
}

std::string HostControl::volume(const std::string& argument)
{
    std::string name;
    std::string word;
    if (!splitChannelWord(argument, name, word))
        return errorReply("volume needs a channel and decibels");
    double decibels = 0;
    // Infinity and NaN are refused here, before the mixer is asked for anything.
    if (!readsWhole(word, decibels) || !std::isfinite(decibels))
        return errorReply("volume takes decibels");
    HostMixerObject* channel = m_host.mixer().findChannel(name);
    if (!channel)
        return errorReply("no such channel");
    // The channel exists at this point, so a failure is about its volume value and gets a reason
    // of its own.
    return m_host.mixer().setVolumeDecibels(*channel, decibels) ? "ok\n" : errorReply("the channel's volume is no gain");
}

std::string HostControl::colour(const std::string& argument)
{
    std::string name;
    std::string word;
    // The colour is the last word, so the channel's name may hold blanks, as for volume.
    if (!splitChannelWord(argument, name, word))
        return errorReply("colour needs a channel and a colour");
    std::uint32_t argb = 0;
    if (!readsColour(word, argb))
        return errorReply("colour takes six or eight hex digits");
    HostMixerObject* channel = m_host.mixer().findChannel(name);
    if (!channel)
        return errorReply("no such channel");
    m_host.mixer().setColour(*channel, argb);
    return "ok\n";
}

std::string HostControl::select(const std::string& argument)
{
    // The whole argument is the name, so "select Lead Vox" needs no quotes.
    HostMixerObject* channel = m_host.mixer().findChannel(argument);
    if (!channel)
        return errorReply("no such channel");
    m_host.mixer().selectChannel(*channel);
    return "ok\n";
}

std::string HostControl::adr(const std::string& argument)
{
    HostADRController* controller = m_host.adrController();
    // A closed controller counts as none, so a second "adr close" answers this error.
    if (!controller || controller->isClosed())
        return errorReply("the host has no ADR controller");
    // This is compared with the whole argument before it is split; "adr close now" would instead
    // look for a value named "close".
    if (argument == "close") {
        controller->close();
        return "ok\n";
    }
    std::string name;
    std::string text;
    splitCommand(argument, name, text);
    if (name == HostADRController::kGuideTrack || name == HostADRController::kMAndETrack) {
        // No text after the track's name means no channel, and the null is passed on to setTrack.
        HostMixerObject* channel = text.empty() ? nullptr : m_host.mixer().findChannel(text);
        // A name that finds nothing is also null here; without this check a misspelt channel would
        // clear the track.
        if (!text.empty() && !channel)
            return errorReply("no such channel");
        controller->setTrack(name, channel);
        return "ok\n";
    }
    // The two track names are handled above, so they never reach this lookup.
    UValue* value = controller->value(name);
    if (!value)
        return errorReply("the ADR controller has no value of that name");
    String wide;
    wide.assignUtf8(text.c_str());
    value->setText(wide.wideText());
    return "ok\n";
}

std::string HostControl::monitor(const std::string& argument)
{
    int number = 0;
    if (!readsWhole(argument, number) || number < 1)
        return errorReply("monitor takes a monitor's number from 1");
    // Users count monitors from 1 and the mixer from 0: "monitor 1" selects 0.
    return m_host.mixer().selectMonitor(number - 1) ? "ok\n" : errorReply("no such monitor");
}

std::string HostControl::device(const std::string& argument)
{
    if (argument.empty())
        return errorReply("device takes a class name");
    // An entry that opens no window is still a success, and the reply tells the two apart. Only a
    // missing entry leaves the switch for the error below.
    switch (m_host.deviceMenu().choose(argument)) {
    case HostDeviceMenu::Result::kWindow:
        return "ok window\n";
    case HostDeviceMenu::Result::kNoWindow:
        return "ok no window\n";
    case HostDeviceMenu::Result::kNoEntry:
        break;
    }
    return errorReply("no device-menu entry of that class");
}

std::string HostControl::shot(const std::string& argument)
{
    if (argument.empty())
        return errorReply("shot takes a file path");
    // The picture is of the front window, so the reply depends on which windows are open when the
    // command runs.
    return m_host.context().getWindowService().writeFrontWindowPicture(argument) ? "ok\n"
                                                                                 : errorReply("no window to write");
}

std::string HostControl::windowValue(const std::string& argument)
{
    // Words are split at white space, so unlike set this command takes no path with blanks. "value
    // pages/gain 1 2 3" gives the path and the numbers 1, 2 and 3.
    std::istringstream words(argument);
    std::string path;
    words >> path;
    std::vector<int32> numbers;
    for (std::string word; words >> word;) {
        int number = 0;
        // Every word is read before the window is touched, so one bad number at the end keeps the
        // earlier ones from being set.
        if (!readsWhole(word, number))
            return errorReply("value takes a path and whole numbers");
        numbers.push_back(number);
    }
    if (path.empty())
        return errorReply("value takes a path and whole numbers");
    // A path alone asks for the text; with at least one number the same command sets the value.
    if (numbers.empty()) {
        std::string text;
        return m_host.context().getWindowService().frontWindowValueText(path, text) ? HostRecord::printable(text) + "\n"
                                                                                    : errorReply("no such window value");
    }
    return m_host.context().getWindowService().setFrontWindowValue(path, numbers) ? "ok\n"
                                                                                  : errorReply("no such window value");
}

std::string HostControl::typeWindowText(const std::string& argument)
{
    // The first blank divides here, the reverse of set: the text may hold blanks and may be empty,
    // the path may not hold any.
    const std::size_t blank = argument.find(' ');
    if (blank == std::string::npos || blank == 0)
        return errorReply("type takes a path and a text");
    return m_host.context().getWindowService().typeFrontWindowText(argument.substr(0, blank), argument.substr(blank + 1))
        ? "ok\n"
        : errorReply("no such window value");
}

std::string HostControl::windowMenu(const std::string& argument)
{
    std::vector<std::string> entries;
    if (argument.empty() || !m_host.context().getWindowService().frontWindowMenuEntries(argument, entries))
        return errorReply("no such window menu");
    std::string reply;
    for (const std::string& entry : entries)
        reply += HostRecord::printable(entry) + "\n";
    // A menu without entries answers just the empty line, which differs from the error for a menu
    // that is not there.
    return reply + "\n";
}

std::string HostControl::chooseWindowMenuEntry(const std::string& argument)
{
    // The position is the last word, so the path may hold blanks. Whether the position exists is
    // left to the window service.
    const std::size_t blank = argument.rfind(' ');
    int position = 0;
    if (blank == std::string::npos || blank == 0 || !readsWhole(argument.substr(blank + 1), position))
        return errorReply("choose takes a path and an entry's position");
    return m_host.context().getWindowService().chooseFrontWindowMenuEntry(argument.substr(0, blank), position)
        ? "ok\n"
        : errorReply("no such window menu entry");
}

std::string HostControl::stored(const std::string& argument)
{
    // Only the first slash divides: "A/B/C" is the key "B/C" in section "A". Both sides must hold
    // something.
    const std::size_t slash = argument.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == argument.size())
        return errorReply("stored takes a section and a key (SECTION/KEY)");
    char16 text[kStoredTextUnits] {};
    // An entry that cannot be read as text is no error yet: it is looked up as an attribute below
    // Host::kSettings, and only if that fails too does the reply become the error of get.
    if (m_host.values().getString16(argument.substr(0, slash).c_str(), argument.substr(slash + 1).c_str(), text,
            kStoredTextUnits)
        != kResultOk)
        return get(std::string(Host::kSettings) + "/" + argument);
    return HostRecord::printable(utf8Of(text)) + "\n";
}

std::string HostControl::file(const std::string& argument)
{
    // The answer waits in a queue for a dialog, so this command has to come before the one that
    // opens it.
    m_host.fileSelector().queueAnswer(argument);
    return "ok\n";
}

std::string HostControl::routes(const std::string& argument)
{
    HostDirectMonitorDriver* driver = m_host.directMonitorDriver();
    if (!driver)
        return errorReply("the host has no direct-monitoring driver");
    const std::size_t blank = argument.find(' ');
    int count = 0;
    double gain = 1;
    // The gain is read only when a blank follows the count; "routes 4" leaves it at 1. Both
    // numbers are checked before the driver's routes change.
    if (!readsWhole(argument.substr(0, blank), count) || count < 0 || count > kMostRoutes
        || (blank != std::string::npos && (!readsWhole(argument.substr(blank + 1), gain) || !std::isfinite(gain))))
        return errorReply("routes takes a count from 0 to " + std::to_string(kMostRoutes) + " and a gain");
    std::vector<DirectMonitorRoute> made;
    // The first number runs fastest: with S for kRouteSpread, route 0 is (0, 0), route S - 1 is (S
    // - 1, 0) and route S is (0, 1). From route S * S on the pairs repeat.
    for (int n = 0; n < count; ++n)
        made.push_back({ uint32(n % kRouteSpread), uint32(n / kRouteSpread % kRouteSpread), float(gain) });
    // A count of 0 still reaches the driver, with an empty list. The time stamp it answers goes
    // into the record rather than the reply.
    const DirectMonitorRequest answered = driver->setRoutes(std::move(made));
    m_host.record().add("direct monitoring " + std::to_string(count) + " routes, time stamp "
        + std::to_string(answered.timeStampHigh) + " " + std::to_string(answered.timeStampLow));
    return "ok\n";
}

std::string HostControl::stageBox(const std::string& argument)
{
    int input = 0;
    if (!readsWhole(argument, input) || input < 0)
        return errorReply("stagebox takes an input's number from 0");
    PRAM::IPRAM_PrmAccessor3* accessor = headAmpAccessor(m_host.tree());
    if (!accessor)
        return errorReply("the host has no head-amp module");
    const bool voa = accessor->isVoaUnit(input);
    // An input without a stage box is an ordinary answer, not an error, so a caller can go through
    // the inputs and skip those that say "none".
    if (!voa && !accessor->isQVMUnit(input))
        return "none\n";
    std::string out = voa ? "voa" : "qvm";
    // The tables differ in length, 6 rows and 5, so both become spans to give the conditional one
    // type.
    for (const StageBoxParam& param : voa ? std::span<const StageBoxParam>(kVoaParams) : std::span<const StageBoxParam>(kQvmParams)) {
        IValue* value = voa ? accessor->getVoaParamValue(input, param.kind) : accessor->getQVMParamValue(input, param.kind);
        // A parameter the accessor has no value for is left out with its name, so a reader must go
        // by the names and not by position.
        if (value)
            out += std::string(" ") + param.name + " " + std::to_string(value->getValue());
    }
    return out + "\n";
}

std::string HostControl::scroll(const std::string& argument)
{
    std::string name;
    std::string word;
    if (!splitChannelWord(argument, name, word))
        return errorReply("scroll needs a console device and a channel number");
    int first = 0;
    // The number counts from 0 and is passed on unchanged, unlike that of monitor. There is no
    // upper limit here, as the number of channels is not looked at.
    if (!readsWhole(word, first) || first < 0)
        return errorReply("scroll takes a channel number from 0");
    HostConsoleDevice* device = m_host.consoleDevices().findDevice(name);
    if (!device)
        return errorReply("no such console device");
    device->setScroll(first);
    return "ok\n";
}

std::string HostControl::dump()
{
    std::string out = m_host.dumpTree();
    out += "Record\n";
    // The place that recordSinceLast has reached is not moved, so lines shown here still come with
    // the next "record".
    for (const std::string& line : m_host.record().lines())
        out += "  " + line + "\n";
    return out + "\n";
}

std::string HostControl::recordSinceLast()
{
    const HostRecord& record = m_host.record();
    // A record cleared since the last read is read from its start; lines dropped before
    // they were read are left out.
    if (m_recordRead > record.added())
        m_recordRead = 0;
    // With 10 lines read, 25 the first kept and 40 added, reading goes on at 25 and gives 15
    // lines.
    m_recordRead = std::max(m_recordRead, record.firstKept());
    std::string out;
    // The member itself is the loop's counter and ends at added(), so a second call with nothing
    // new answers only the empty line.
    for (; m_recordRead < record.added(); ++m_recordRead) {
        const double seconds = std::chrono::duration<double>(record.time(m_recordRead).time_since_epoch()).count();
        // A time such as 1700000000.123456 takes 17 characters, 19 with the blank and the end
        // mark, so 32 leaves room.
        char time[32];
        std::snprintf(time, sizeof time, "%.6f ", seconds);
        out += time + record.line(m_recordRead) + "\n";
    }
    return out + "\n";
}

} // namespace hostsim
