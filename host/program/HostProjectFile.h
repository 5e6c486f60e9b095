#pragma once

#include "host/mixer/channels/HostChannelDynamics.h"

#include <array>

#include <cstddef>
#include <string>
#include <vector>

namespace hostsim {

class Host;
class HostMixerObject;
class HostPort;
class HostProject;

// The small declarative project file that "studio-host --project FILE" reads: one
// statement a line, "#" starts a comment; a statement is a keyword, a name and then
// "; key value" clauses:
//   folder NAME [; in FOLDER]
//   channel NAME [; type TYPE] [; colour [AA]RRGGBB] [; volume DECIBELS] [; meter 0..1] [; in FOLDER]
//           [; input N [N ...]]                    (fed by the host's ports N, 0 first, input
//                                                  ports declared before, in that order; a
//                                                  "MidiChannel", "Synth" or "SamplerChannel"
//                                                  connects the MIDI ports, none at first)
//           [; sends D [D ...]]                    (up to 8 sends, send n going to destination
//                                                  D of HostChannelSends, 0 none)
//           [; dynamics T T T T T]                 (the strip's dynamics modules of
//                                                  addChannelDynamics, gate to limiter, with
//                                                  the effect types T, 0 none)
//           [; inserts COUNT]                      (COUNT insert slots, 1 to 16, the first
//                                                  holding a plug-in: addInsertSlots)
//           [; quick P [P ...]]                    (up to 8 quick controls, quick control n
//                                                  on the destination at place P of its
//                                                  menu, 0 none: the channel offers those of
//                                                  offerQuickControlDestinations)
//           [; panner TITLE]                       (a panner of setChannelPanner's kind TITLE
//                                                  in place of the "Plain Placer", or none
//                                                  for no panner)
//           [; speakers MASK]                      (the channel's bus arrangement, a hex mask
//                                                  of speaker bits)
//   track NAME ; kind KIND [; in FOLDER] [; locked]  (a track without a channel: "marker", "tempo" ...)
//   marker TRACK ; position SECONDS ; id NUMBER [; cycle] [; selected] [; end SECONDS]
//           [; name NAME] [; take TEXT] [; colour [AA]RRGGBB]
//                                                  (a cycle marker ends at end, its position
//                                                  unless given; take is the attribute
//                                                  "User:STR_MATakeNo"; no colour unless given)
//   active TRACK                                   (the project's active marker track)
//   tempo QUARTER_NOTES_A_MINUTE [; signature BEATS/NOTE]
//                                                  (the project's tempo, 1 to 999, and time
//                                                  signature, 4/4 unless given)
//   length SECONDS                                 (the latest time the transport locates to)
//   ports KIND ; count N [; input] [; hidden] [; merged] [; name NAME]
//                                                  (output ports unless input; merged:
//                                                  MIDI merged from several devices; NAME
//                                                  names one port, "NAME 1" ... several)
//   controlroom IDENTIFIER                         (a channel of the control room's "Channels";
//                                                  studio and talkback channels with the
//                                                  values of HostMixer::addCommunicationValues)
//   controlroom SpeakerOutChannel ; speakers MASK ; port N
//                                                  (a monitor: its speakers, a hex mask of
//                                                  speaker bits, routed lowest bit first to
//                                                  the output ports from N on; the control
//                                                  room then has "outputSelect", up to 4)
//   controlroom IDENTIFIER ; route MASK ; port N   (a channel of the control room, not a
//                                                  monitor, routed as a monitor's speakers)
//   speakers ARRANGEMENT                           (the control room's speaker controls of
//                                                  HostSpeakerControls, "5.1" ...)
//   store SECTION ; key KEY ; int N | text TEXT | name TEXT
//                                                  (a value of the host store, as a module
//                                                  stored it in an earlier run: a whole
//                                                  number, an 8-bit text or a UTF-16 name)
//   zoom LEFT_SECONDS ; right SECONDS              (the arrangement window's "leftTime" and
//                                                  "rightTime", the first minute unless given)
//   event TRACK ; start SECONDS ; end SECONDS [; colour [AA]RRGGBB]
//                                                  (an event of a track that is no marker
//                                                  track, as the overview shows it; the
//                                                  track's colour unless given)
// Every channel but a MIDI or VCA channel has the channel EQ of addChannelEq; every channel
// offers its quick controls the destinations of offerQuickControlDestinations.
// Names are the project's: a folder or track is found by name anywhere in the track list;
// "Markers" is the project's own marker track. The project is made active after a load.
class HostProjectFile {
public:
    // The most lines and bytes a file may have, a guard against runaway input.
    static constexpr int kMostLines = 10000;
    static constexpr std::size_t kMostBytes = 1 << 20;

    explicit HostProjectFile(Host& host)
        : m_host(host)
    {
    }

    // Adds what text declares to the host's project; false, with "line N: reason" in
    // error, at the first statement it cannot take (what came before stays).
    bool load(const std::string& text, std::string& error);
    // Reads the file at path and loads it; false with the reason in error, "wants a regular
    // file to read (REASON)" when it cannot be opened as one (a FIFO is not waited on) or read.
    bool loadFile(const std::string& path, std::string& error);

private:
    bool statement(const std::string& line, std::string& error);
    // The input ports that numbers (port numbers with spaces between) name, appended to
    // ports; false when there is none or one is not an input port of the host.
    bool inputPorts(const std::string& numbers, std::vector<HostPort*>& ports) const;
    // The five effect types that numbers name; false for another count or a number out of 0
    // to 3.
    static bool dynamicsTypes(const std::string& numbers, std::array<int, kDynamicsModuleCount>& types);
    // The project's tempo and, when given, its signature.
    bool timing(HostProject& project, const std::string& tempo, bool hasSignature, const std::string& signature,
        std::string& error);
    // The arrangement window from left to right, in seconds.
    static bool zoom(HostProject& project, const std::string& left, const std::string& right, std::string& error);
    // An event from start to end of track, coloured when colour is not empty.
    static bool trackEvent(HostProject& project, const std::string& track, const std::string& start,
        const std::string& end, const std::string& colour, std::string& error);
    // The channel's panner and bus speakers of parsed's "panner" and "speakers" clauses.
    bool channelPanner(HostMixerObject& channel, const std::string& panner, const std::string& speakers,
        std::string& error);
    // A channel of the control room, or with monitor a speaker output routed as speakers
    // and port say.
    bool controlRoomChannel(const std::string& identifier, bool monitor, const std::string& speakers,
        const std::string& port, std::string& error);

    // A channel of the control room other than a monitor, routed with the speaker bits of
    // route to the output ports from port on.
    bool routedControlRoomChannel(
        const std::string& identifier, const std::string& route, const std::string& port, std::string& error);

    // Puts value into the host store's section under key, as kind ("int", "text" or "name")
    // says.
    bool storedValue(const std::string& section, const std::string& key, const std::string& kind,
        const std::string& value, std::string& error);

    Host& m_host;
};

} // namespace hostsim
