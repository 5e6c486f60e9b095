/*
 * Turns a project's line-based text into host objects: tracks, mixer channels, ports, markers,
 * stored values and view settings. Text comes from loadFile, or straight to load, which cuts it
 * into lines and hands each one to statement; that splits the line into a Statement and acts on
 * its keyword, calling the other methods for the longer cases. State lives in the Host's own
 * objects, so a line can refer just to what exists by then: a folder, a marker track or an input
 * port has to come before the line that names it. The first bad line ends the load with its number
 * and reason, and what the lines before it built stays.
 */
#include "host/program/HostProjectFile.h"

#include "host/core/Host.h"
#include "host/objects/HostNumberText.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/project/HostProjectZoom.h"
#include "host/values/HostValueStore.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/sections/HostChannelEq.h"
#include "host/mixer/channels/HostChannelSends.h"
#include "host/mixer/sections/HostChannelInserts.h"
#include "host/mixer/sections/HostChannelPanner.h"
#include "host/tracks/HostMarkerEvent.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/channels/HostQuickControlDestinations.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/mixer/controlroom/HostSpeakerControls.h"
#include "host/tracks/HostTrackEvents.h"
#include "host/tracks/HostTrackNode.h"
#include "host/objects/HostTexts.h"

#include "platform/files/File.h"
#include "platform/files/FileSystem.h"

#include "base/core/string/String.h"

#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostProject.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

using namespace Quillmark;

namespace hostsim {

namespace {

// Bounds two things: the count of one ports statement (1 to 1024) and the port numbers that a
// channel's input or a control-room channel may name (0 to 1023).
constexpr int kMostPorts = 1024;
// The messages in statement spell this limit and the decibel limits out as plain text, so a
// changed value needs its message changed too.
constexpr int kMostInsertSlots = 16;
// The attribute of a marker's take.
constexpr const char* kTakeAttribute = "User:STR_MATakeNo";
constexpr double kMostDecibels = 24;
constexpr double kFewestDecibels = -144;
// The most effects a dynamics module offers.
constexpr long kMostDynamicsType = 3;
// The "panner" of a channel without one.
constexpr const char* kNoPanner = "none";

std::string trimmed(const std::string& text)
{
    // The carriage return is in the set so that lines ending in CR LF read like those ending in
    // LF, as getline leaves the CR on the line.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    // Once one character outside the set was found, find_last_not_of finds one too, so the length
    // is at least 1. Blanks inside the text stay.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A statement: its keyword, its name and its clauses by key (a clause without a value has
// an empty one).
struct Statement {
    std::string keyword;
    std::string name;
    std::map<std::string, std::string> clauses;

    bool has(const std::string& key) const { return clauses.count(key) != 0; }
    // Gives an empty text both for a clause that is not there and for one without a value. Where
    // the two differ, as for flags such as "locked" or "hidden", callers ask has instead.
    std::string clause(const std::string& key) const
    {
        const auto found = clauses.find(key);
        return found == clauses.end() ? "" : found->second;
    }
};

// Splits at the first space, then at each semicolon. "channel Lead Vox; volume -6; panner none"
// gives the keyword "channel", the name "Lead Vox" and the clauses volume "-6" and panner "none".
// A name may thus hold spaces, but neither a name nor a value can hold a semicolon. A keyword
// alone leaves the name empty and fails.
bool parseStatement(const std::string& line, Statement& statement)
{
    const size_t space = line.find(' ');
    statement.keyword = line.substr(0, space);
    std::stringstream rest(space == std::string::npos ? "" : line.substr(space + 1));
    std::string part;
    bool first = true;
    while (std::getline(rest, part, ';')) {
        part = trimmed(part);
        if (first) {
            statement.name = part;
            first = false;
            continue;
        }
        const size_t gap = part.find(' ');
        const std::string key = part.substr(0, gap);
        // An empty key comes from two semicolons in a row. A single semicolon at the very end
        // passes, because getline yields no empty last part. A repeated key is refused rather than
        // letting one value silently win.
        if (key.empty() || statement.clauses.count(key))
            return false;
        statement.clauses[key] = gap == std::string::npos ? "" : trimmed(part.substr(gap + 1));
    }
    return !statement.name.empty();
}

bool parseNumber(const std::string& text, double& number)
{
    // The finite check matters to the callers' range tests: comparisons with a NaN are false, so a
    // test such as "below the minimum or above the maximum" would let it through.
    return readsWhole(text, number) && std::isfinite(number);
}

// Both limits are included in the range.
bool parseInteger(const std::string& text, long minimum, long maximum, long& number)
{
    return readsWhole(text, number) && number >= minimum && number <= maximum;
}

// The destinations of a channel's sends, numbers with spaces between; false for none, too
// many or one out of range.
bool parseSends(const std::string& text, std::vector<int32>& destinations)
{
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        long destination = 0;
        // The size is tested before the push, so the list can reach kMostSends and the next word
        // fails. Order and duplicates are kept.
        if (!parseInteger(word, 0, HostChannelSends::kMostDestination, destination)
            || destinations.size() == size_t(HostChannelSends::kMostSends))
            return false;
        destinations.push_back(static_cast<int32>(destination));
    }
    return !destinations.empty();
}

// The menu places of a channel's quick controls, numbers with spaces between; false for
// none, too many or one that is no place.
bool parseQuickControls(const std::string& text, std::vector<long>& places)
{
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        long place = 0;
        // This is the coarse bound for a place, as no channel exists yet while the clause is
        // parsed. Whether the channel's own menu reaches that far is settled later by
        // chooseQuickControls.
        if (!parseInteger(word, 0, long(HostQuickControls::kMostDestinations), place)
            || places.size() == size_t(HostQuickControls::kQuickControlCount))
            return false;
        places.push_back(place);
    }
    return !places.empty();
}

// Quick control n of channel takes the destination at place n; false when a place is beyond
// the channel's menu.
bool chooseQuickControls(HostMixerObject& channel, const std::vector<long>& places)
{
    // The position in the list picks the control: "3 0 5" gives control 0 place 3, control 1 place
    // 0 and control 2 place 5, and leaves the later controls alone. An empty list succeeds.
    // Controls set before a failing place keep their new destination.
    HostQuickControls& controls = HostMixer::quickControlsOf(channel);
    for (size_t index = 0; index < places.size(); ++index) {
        if (!controls.choose(int32(index), int32(places[index])))
            return false;
    }
    return true;
}

// A marker's colour is red, green and blue only (0x00RRGGBB).
constexpr uint32 kMarkerColourMask = 0x00FFFFFF;

// RRGGBB (opaque) or AARRGGBB.
bool parseColour(const std::string& text, uint32& colour)
{
    return readsColour(text, colour);
}

// Names the count ports from first on: name itself for one port, else "name 1" to "name N".
void namePorts(HostPortList& ports, int32 first, int32 count, const std::string& name)
{
    for (int32 place = 0; place < count; ++place) {
        // Port numbers count from 0 but the names from 1: with first 4, count 2 and the name
        // "Mic", port 4 becomes "Mic 1" and port 5 "Mic 2".
        ports.setPortName(first + place, wideOf(count == 1 ? name : name + " " + std::to_string(place + 1)));
    }
}

// Why the file at path did not open for reading, as error says.
std::string whyUnopened(const std::string& path, const platform::SystemError& error)
{
    // Just the refusal of a non-regular file needs a second look at the path, to tell a folder
    // from the rest. If that look fails too, isFolder is not read and the general wording is used.
    if (error.code() != platform::kNotRegularFile)
        return error.text();
    platform::FileStatus status;
    const bool folder = !platform::fileStatus(path.c_str(), status).failed() && status.isFolder;
    return folder ? "it is a folder" : "it is no regular file";
}

} // namespace

// Without monitor the channel is added with its communication values, and speakers and port are
// ignored. With it, the identifier has to be the speaker output's, and the mask and first port are
// checked before anything is added, so a refused line leaves the control room as it was.
bool HostProjectFile::controlRoomChannel(
    const std::string& identifier, bool monitor, const std::string& speakers, const std::string& port, std::string& error)
{
    HostMixer& mixer = m_host.mixer();
    if (!monitor) {
        mixer.addCommunicationValues(mixer.addControlRoomChannel(identifier));
        return true;
    }
    uint64 mask = 0;
    long first = 0;
    // Sixteen hex digits fill the 64 bits of the mask, hence the length limit. A mask of 0 would
    // name no speaker and is refused. For example, speakers "3" and port "4" give a mask with the
    // two lowest bits set and first port 4.
    if (identifier != HostMixer::kSpeakerOutChannel || speakers.empty() || speakers.size() > 16
        || !readsWhole(speakers, mask, 16) || mask == 0 || !parseInteger(port, 0, kMostPorts - 1, first)) {
        error = "a monitor is a SpeakerOutChannel with its speakers (a hex mask) and its first port";
        return false;
    }
    // Outputs are asked for by index from 0, so one at the last index means that all places are
    // taken.
    if (mixer.speakerOutput(HostMixer::kMostMonitors - 1)) {
        error = "a control room has at most 4 monitors";
        return false;
    }
    HostMixer::routeSpeakers(mixer.addSpeakerOutput(), m_host.ports(), mask, static_cast<int>(first));
    mixer.outputSelect();
    return true;
}

// The counterpart of controlRoomChannel for channels other than monitors: it refuses the speaker
// output's identifier, which has to go through the speakers clause and its limit on monitors. The
// mask and port follow the same rules as there.
bool HostProjectFile::routedControlRoomChannel(
    const std::string& identifier, const std::string& route, const std::string& port, std::string& error)
{
    uint64 mask = 0;
    long first = 0;
    if (identifier == HostMixer::kSpeakerOutChannel || route.size() > 16 || !readsWhole(route, mask, 16) || mask == 0
        || !parseInteger(port, 0, kMostPorts - 1, first)) {
        error = "a routed channel is a control-room channel other than a monitor with its route (a hex mask) and its "
                "first port";
        return false;
    }
    HostMixer& mixer = m_host.mixer();
    HostMixerObject& channel = mixer.addControlRoomChannel(identifier);
    HostMixer::routeSpeakers(channel, m_host.ports(), mask, static_cast<int>(first));
    mixer.addCommunicationValues(channel);
    return true;
}

bool HostProjectFile::loadFile(const std::string& path, std::string& error)
{
    platform::FileOpenOptions options;
    options.read = true;
    // Never waits on a FIFO, and takes no folder for an empty project.
    options.regularOnly = true;
    platform::ErrorOr<int> file = platform::openFile(path.c_str(), options);
    if (file.isError()) {
        error = "wants a regular file to read (" + whyUnopened(path, file.error()) + ")";
        return false;
    }
    std::string text;
    char buffer[4096];
    // Declared outside the loop because the reason for a failed read is needed after the file is
    // closed.
    platform::SystemError failed;
    for (;;) {
        platform::ErrorOr<std::int64_t> read = platform::readFile(file.value(), buffer, sizeof buffer);
        failed = read.error();
        // Ends on a failed read, at the end of the file or once the text has passed the limit. As
        // the size is tested before the append, the text can exceed kMostBytes by at most one
        // buffer, which is enough for the check below to tell a file that is too long from one of
        // exactly kMostBytes.
        if (read.isError() || read.value() <= 0 || text.size() > kMostBytes)
            break;
        text.append(buffer, static_cast<size_t>(read.value()));
    }
    // Closed ahead of the two checks below, so that neither of their early returns leaves the
    // descriptor open.
    platform::closeFile(file.value());
    // A file that opens but whose reads fail (a process's memory file, a failing disk) is no
    // empty project.
    if (failed.failed()) {
        error = "wants a regular file to read (" + failed.text() + ")";
        return false;
    }
    if (text.size() > kMostBytes) {
        error = path + " is too long for a project file";
        return false;
    }
    return load(text, error);
}

bool HostProjectFile::load(const std::string& text, std::string& error)
{
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    bool loaded = true;
    while (loaded && std::getline(lines, line)) {
        // Blank lines and comment lines count as well, so the number in a message is the line's
        // number in the text.
        if (++number > kMostLines) {
            error = "line " + std::to_string(number) + ": too many lines";
            loaded = false;
            break;
        }
        // A "#" starts a comment wherever it stands, so names and values cannot hold one and
        // colours are written without it. With no "#", find gives npos and substr keeps the whole
        // line.
        line = trimmed(line.substr(0, line.find('#')));
        std::string reason;
        if (!line.empty() && !statement(line, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            loaded = false;
        }
    }
    // Runs after a failed load too, with the project holding what the lines before the bad one
    // made.
    m_host.projects().activate(static_cast<IHostProject*>(&m_host.project()));
    return loaded;
}

// Sets the tempo before it looks at the signature, so a bad signature fails the line with the new
// tempo already in place. Without a signature clause the project keeps the signature it has.
bool HostProjectFile::timing(HostProject& project, const std::string& tempo, bool hasSignature,
    const std::string& signature, std::string& error)
{
    double quarterNotes = 0;
    if (!parseNumber(tempo, quarterNotes) || !project.setTempo(quarterNotes)) {
        error = "a tempo is quarter notes a minute from 1 to 999";
        return false;
    }
    if (!hasSignature)
        return true;
    const size_t slash = signature.find('/');
    long beats = 0;
    long note = 0;
    // "6/8" gives 6 beats and the note 8. The range test bounds the two numbers, and setSignature
    // has the last word: a note value of 3 passes the range, so refusing it is up to that call.
    if (slash == std::string::npos || !parseInteger(signature.substr(0, slash), 1, HostProject::kMostBeats, beats)
        || !parseInteger(signature.substr(slash + 1), 1, HostProject::kShortestNote, note)
        || !project.setSignature({ static_cast<int32>(beats), static_cast<int32>(note) })) {
        error = "a signature is beats (1 to 64) / a note value (1, 2, 4 ... 32)";
        return false;
    }
    return true;
}

// The kind decides the form in which the value is stored: 8-bit text for "text", wide text for
// "name", a number otherwise. The caller has already made sure that kind is one of its three
// words.
bool HostProjectFile::storedValue(const std::string& section, const std::string& key, const std::string& kind,
    const std::string& value, std::string& error)
{
    HostValueStore& store = m_host.values();
    if (kind == "text")
        return store.setString(section.c_str(), key.c_str(), value.c_str()) == kResultOk;
    if (kind == "name")
        return store.setString16(section.c_str(), key.c_str(), wideOf(value).c_str()) == kResultOk;
    int32 number = 0;
    if (!readsWhole(value, number)) {
        error = "a stored int is a whole number of 32 bits";
        return false;
    }
    store.setInt(section, key, number);
    return true;
}

bool HostProjectFile::inputPorts(const std::string& numbers, std::vector<HostPort*>& ports) const
{
    std::istringstream words(numbers);
    std::string word;
    while (words >> word) {
        long number = 0;
        // A number out of range and a number without a port both end up as null here, so one test
        // below covers them along with ports of the wrong direction. On failure ports may already
        // hold the earlier ones, and the caller drops the list.
        HostPort* port = parseInteger(word, 0, kMostPorts - 1, number) ? m_host.ports().port(static_cast<int32>(number)) : nullptr;
        if (!port || port->getDirection() != IHostPort::kInput)
            return false;
        ports.push_back(port);
    }
    return !ports.empty();
}

bool HostProjectFile::dynamicsTypes(const std::string& numbers, std::array<int, kDynamicsModuleCount>& types)
{
    std::istringstream words(numbers);
    std::string word;
    size_t count = 0;
    while (words >> word) {
        long number = 0;
        // The count is tested before types is written to, so a word too many fails instead of
        // writing past the array. Too few words fail at the end: each module needs its type, with
        // 0 allowed.
        if (count == types.size() || !parseInteger(word, 0, kMostDynamicsType, number))
            return false;
        types[count++] = static_cast<int>(number);
    }
    return count == types.size();
}

// An empty panner or empty speakers means "leave as it is". The mask is checked before the channel
// is touched, but an unknown panner kind is found after the speakers were entered on the bus, and
// that entry stays.
bool HostProjectFile::channelPanner(
    HostMixerObject& channel, const std::string& panner, const std::string& speakers, std::string& error)
{
    uint64 mask = 0;
    if (!speakers.empty() && (speakers.size() > 16 || !readsWhole(speakers, mask, 16) || mask == 0)) {
        error = "a channel's speakers are a hex mask of speaker bits";
        return false;
    }
    if (mask != 0)
        HostMixer::busOf(channel).addSpeakerEntry(mask);
    if (panner == kNoPanner)
        removeChannelPanner(channel);
    else if (!panner.empty() && !setChannelPanner(channel, panner)) {
        error = "no panner of the kind " + panner;
        return false;
    }
    return true;
}

bool HostProjectFile::statement(const std::string& line, std::string& error)
{
    Statement parsed;
    if (!parseStatement(line, parsed)) {
        error = "a statement is a keyword, a name and \"; key value\" clauses, each key once";
        return false;
    }
    HostProject& project = m_host.project();
    HostTrackNode* folder = &project.tracks();
    // Resolved before the keyword is looked at, so a wrong folder fails any statement that carries
    // the clause. Without it, new tracks go to the project's root.
    if (parsed.has("in")) {
        folder = project.tracks().findTrack(parsed.clause("in"));
        if (!folder || !folder->isFolder()) {
            error = "no folder " + parsed.clause("in");
            return false;
        }
    }
    if (parsed.keyword == "folder") {
        folder->addFolder(parsed.name);
        return true;
    }
    if (parsed.keyword == "channel") {
        // The clauses from here on are parsed into locals before addChannel runs, so a bad one
        // leaves no half-made channel behind. The panner, the speakers and the menu limit of the
        // quick controls need the channel itself and are checked after it exists; if they fail,
        // the channel stays.
        const std::string type = parsed.has("type") ? parsed.clause("type") : HostMixer::kAudioChannel;
        uint32 colour = 0xFF808080;
        if (parsed.has("colour") && !parseColour(parsed.clause("colour"), colour)) {
            error = "a colour is six or eight hexadecimal digits";
            return false;
        }
        double decibels = 0;
        double meter = 0;
        // Without the clause decibels is 0, which passes the range test, and the volume is then
        // not set at all further down.
        if ((parsed.has("volume") && !parseNumber(parsed.clause("volume"), decibels))
            || decibels < kFewestDecibels || decibels > kMostDecibels) {
            error = "a volume is decibels from -144 to 24";
            return false;
        }
        if ((parsed.has("meter") && !parseNumber(parsed.clause("meter"), meter)) || meter < 0 || meter > 1) {
            error = "a meter is a number from 0 to 1";
            return false;
        }
        long insertCount = 0;
        if (parsed.has("inserts") && !parseInteger(parsed.clause("inserts"), 1, kMostInsertSlots, insertCount)) {
            error = "inserts are a number of insert slots from 1 to 16";
            return false;
        }
        std::vector<HostPort*> sources;
        if (parsed.has("input") && !inputPorts(parsed.clause("input"), sources)) {
            error = "an input is the number of an input port (0 first), or several with spaces between";
            return false;
        }
        std::vector<int32> sends;
        if (parsed.has("sends") && !parseSends(parsed.clause("sends"), sends)) {
            error = "sends are up to 8 destinations from 0 to 6, with spaces between";
            return false;
        }
        std::vector<long> quick;
        if (parsed.has("quick") && !parseQuickControls(parsed.clause("quick"), quick)) {
            error = "quick controls are up to 8 places of the destination menu, 0 none, with spaces between";
            return false;
        }
        std::array<int, kDynamicsModuleCount> dynamics {};
        if (parsed.has("dynamics") && !dynamicsTypes(parsed.clause("dynamics"), dynamics)) {
            error = "dynamics are five effect types from 0 to 3, gate to limiter";
            return false;
        }
        // The root is passed as a null folder, so a channel without "in" and one inside a folder
        // take the same call.
        HostMixerObject& channel
            = m_host.mixer().addChannel(parsed.name, type, colour, folder == &project.tracks() ? nullptr : folder);
        for (HostPort* source : sources)
            HostMixer::busOf(channel).addInput(source);
        if (type == HostMixer::kMidiChannel || type == HostMixer::kSynth || type == HostMixer::kSamplerChannel)
            m_host.addMidiPorts(channel);
        if (type != HostMixer::kMidiChannel && type != HostMixer::kVcaChannel)
            addChannelEq(channel);
        if (!sends.empty())
            HostChannelSends::add(channel, sends);
        if (parsed.has("dynamics"))
            addChannelDynamics(m_host.mixer().channels(), channel, dynamics);
        if (insertCount > 0)
            addInsertSlots(m_host.mixer().channels(), channel, int(insertCount));
        if (parsed.has("volume"))
            m_host.mixer().setVolumeDecibels(channel, decibels);
        // Unlike the volume, the meter is written without its clause too, as 0. A channel that has
        // no such value gives null and is skipped.
        if (UValue* level = channel.value(HostMixer::kAllMeter))
            level->setFloatValue(static_cast<float>(meter), false);
        if ((parsed.has("panner") || parsed.has("speakers"))
            && !channelPanner(channel, parsed.clause("panner"), parsed.clause("speakers"), error))
            return false;
        // Has to come before the choice below, which picks destinations by their place in the
        // menu.
        offerQuickControlDestinations(channel);
        if (!chooseQuickControls(channel, quick)) {
            error = "a quick control's place is beyond the channel's destination menu";
            return false;
        }
        return true;
    }
    if (parsed.keyword == "track") {
        if (parsed.clause("kind").empty()) {
            error = "a track has a kind";
            return false;
        }
        folder->addTrackOfKind(parsed.clause("kind"), parsed.name).setLocked(parsed.has("locked"));
        return true;
    }
    // Looked up for each keyword that gets this far, though just "marker" and "active" use it, so
    // null is no error yet. The active marker track is compared first and wins over a track of the
    // same name in the tree.
    HostTrackNode* markers
        = parsed.name == project.activeMarkerTrack().name() ? &project.activeMarkerTrack() : project.tracks().findTrack(parsed.name);
    if (parsed.keyword == "marker" || parsed.keyword == "active") {
        if (!markers || markers->kind() != HostTrackNode::kMarker) {
            error = "no marker track " + parsed.name;
            return false;
        }
        if (parsed.keyword == "active") {
            project.setActiveMarkerTrack(*markers);
            return true;
        }
        double position = 0;
        long id = 0;
        if (!parseNumber(parsed.clause("position"), position) || !parseInteger(parsed.clause("id"), 0, 100000, id)) {
            error = "a marker has a position and an id";
            return false;
        }
        // Without an end clause the marker ends where it starts, and an end equal to the position
        // is accepted as well.
        double end = position;
        if (parsed.has("end") && (!parseNumber(parsed.clause("end"), end) || end < position)) {
            error = "a marker's end is a number from its position on";
            return false;
        }
        uint32 colour = 0;
        if (parsed.has("colour") && !parseColour(parsed.clause("colour"), colour)) {
            error = "a colour is six or eight hexadecimal digits";
            return false;
        }
        HostMarkerEvent& event = markers->addEvent(
            parsed.has("cycle") ? HostMarkerEvent::kRange : HostMarkerEvent::kMarker, position, static_cast<int32>(id));
        event.select(nullptr, parsed.has("selected"));
        event.setEnd(end);
        // The parsed colour carries an alpha that the event's colour has no room for: "FF8040"
        // reads as 0xFFFF8040 and is set as 0x00FF8040.
        event.setColour(colour & kMarkerColourMask);
        // The statement's own name is the track's, so the marker's name comes from a clause and is
        // empty without one. It is converted from UTF-8 because the event takes wide text.
        String name;
        name.assignUtf8(parsed.clause("name").c_str());
        event.setName(name.wideText());
        if (parsed.has("take"))
            event.setAttributeText(kTakeAttribute, parsed.clause("take"));
        return true;
    }
    if (parsed.keyword == "tempo")
        return timing(project, parsed.name, parsed.has("signature"), parsed.clause("signature"), error);
    if (parsed.keyword == "length") {
        double seconds = 0;
        if (!parseNumber(parsed.name, seconds) || seconds < 0) {
            error = "a length is seconds from 0 on";
            return false;
        }
        project.setLength(seconds);
        return true;
    }
    if (parsed.keyword == "ports") {
        long count = 0;
        if (!parseInteger(parsed.clause("count"), 1, kMostPorts, count)) {
            error = "a count of ports from 1 to 1024";
            return false;
        }
        HostPortList& ports = m_host.ports();
        // Read before addPorts, since the count so far is the number of the first new port: with 8
        // ports there, two more become 8 and 9.
        const int32 first = ports.countPorts();
        ports.addPorts(static_cast<int32>(count), parsed.has("input") ? IHostPort::kInput : IHostPort::kOutput,
            parsed.name, parsed.has("hidden"), parsed.has("merged"));
        if (parsed.has("name"))
            namePorts(ports, first, static_cast<int32>(count), parsed.clause("name"));
        return true;
    }
    // Has to stand before the general "controlroom" case, which would take the line and ignore the
    // route. A line with both route and speakers counts as routed.
    if (parsed.keyword == "controlroom" && parsed.has("route"))
        return routedControlRoomChannel(parsed.name, parsed.clause("route"), parsed.clause("port"), error);
    if (parsed.keyword == "controlroom")
        return controlRoomChannel(parsed.name, parsed.has("speakers"), parsed.clause("speakers"), parsed.clause("port"), error);
    if (parsed.keyword == "speakers") {
        HostSpeakerControls::add(m_host.mixer().controlRoom(), parsed.name);
        return true;
    }
    if (parsed.keyword == "store") {
        std::vector<std::string> kinds;
        // Collects the kinds that are present, so that none and more than one are refused by the
        // same test. Presence is enough: "text" without a value stores an empty text.
        for (const char* kind : { "int", "text", "name" }) {
            if (parsed.has(kind))
                kinds.push_back(kind);
        }
        if (parsed.clause("key").empty() || kinds.size() != 1) {
            error = "a stored value has a key and one of int, text or name";
            return false;
        }
        return storedValue(parsed.name, parsed.clause("key"), kinds.front(), parsed.clause(kinds.front()), error);
    }
    if (parsed.keyword == "zoom")
        return zoom(project, parsed.name, parsed.clause("right"), error);
    if (parsed.keyword == "event")
        return trackEvent(project, parsed.name, parsed.clause("start"), parsed.clause("end"), parsed.clause("colour"), error);
    error = "unknown statement " + parsed.keyword;
    return false;
}

bool HostProjectFile::zoom(HostProject& project, const std::string& left, const std::string& right, std::string& error)
{
    double leftSeconds = 0;
    double rightSeconds = 0;
    // The right time has to lie strictly after the left one, so the zoom spans some time. Both are
    // checked before either is set.
    if (!parseNumber(left, leftSeconds) || !parseNumber(right, rightSeconds) || leftSeconds < 0
        || rightSeconds <= leftSeconds) {
        error = "a zoom is a left time in seconds from 0 on and a right time after it";
        return false;
    }
    project.zoom().left().setTime(leftSeconds, HostTimeValue::kNotify);
    project.zoom().right().setTime(rightSeconds, HostTimeValue::kNotify);
    return true;
}

bool HostProjectFile::trackEvent(HostProject& project, const std::string& track, const std::string& start,
    const std::string& end, const std::string& colour, std::string& error)
{
    HostTrackNode* node = project.tracks().findTrack(track);
    // Marker tracks are refused because their events carry an id and come from the "marker"
    // statement instead.
    if (!node || node->kind() == HostTrackNode::kMarker) {
        error = "no track " + track + " that holds events";
        return false;
    }
    HostTrackEvents::Event event { 0, 0, 0 };
    if (!parseNumber(start, event.start) || !parseNumber(end, event.end) || event.start < 0 || event.end < event.start) {
        error = "an event has a start in seconds from 0 on and an end from its start on";
        return false;
    }
    // An empty colour leaves the event's colour at 0. A given one keeps its alpha here, unlike a
    // marker's.
    if (!colour.empty() && !parseColour(colour, event.colour)) {
        error = "a colour is six or eight hexadecimal digits";
        return false;
    }
    node->trackEvents().add(event);
    return true;
}

} // namespace hostsim
