#pragma once

#include "host/mixer/channels/HostMixerChannels.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <string>

namespace Quillmark {
class FUnknown;
class UValue;
class UpdateHandler;
} // namespace Quillmark

namespace hostsim {

class HostChannelBus;
class HostDeviceDependencies;
class HostGainProperty;
class HostQuickControls;
class HostRoutingTest;
class HostObject;
class HostPortList;
class HostProject;
class HostTrackNode;
class HostMonitorSources;

// The host's mixer, kept in the host's object tree: "Mixer", whose children are the channels
// in mixer order, which keeps the selection mode and whose value "selected" is the index of
// the channel last selected (0 when made, told to its dependents but not recorded); "PLX
// Mixer" with the value "faderScale" (2.0 when made), which is also its gain property
// (IMixerGainProperty, HostGainProperty), "listenPos" (0-1) and "soloDisplay" and
// "listenDisplay", on while any channel is soloed (listened), and which, set to 0, clear every
// channel's "solo" ("listen"); "PLX Control Room" with "disableControlRoom" (0-1),
// "blendshiftor:presetSelect" (0-3) and its "Channels" ("ControlRoomChannel" and
// "HeadphoneChannel", each with "volume", the first also with "enableAlertDim"); the
// control-room output, which "PLX Mixer" hands out (IMixerControlRoom) and which is in no
// object's children, with its bus and the value "ioChanged" (0 when made). The control room's
// monitors are its "SpeakerOutChannel" channels, made by addSpeakerOutput, each routing its
// speakers to ports; its "outputSelect" (made on first use) chooses one of them.
// A channel has the values "volume" (the fader curve of HostGainConverter over 0 to the
// volume maximum of the mixer's scale, unity by default; a MIDI channel's is the MIDI volume
// from -1, none sent, to 127, 100 by default), "name", "colorspec" (UColorValue,
// 0xAARRGGBB with the alpha it was given), "selected", "solo", "mute", "listen", "soloDefeat" and "allMeter" (0-1) (addTrackSwitches
// adds "monitor", "recordEnable", "readEnable" and "writeEnable"), and the parts
// "meter" (HostMeterSource: two meters, one on a MIDI channel), "Panner" ("Plain Placer": "panX", "panX2", "stereoPanType", "pannerType"), "Inserts" and
// the five channel effect slots, each with "effectType" (0 = none). A channel's identifier
// is its type, its title its name; it has a channel strip (HostChannelStrip) over its parts.
// Each channel but an input or output channel is a track of the project's track list. Main
// thread only.
class HostMixer {
public:
    static constexpr const char* kMixer = "Mixer";
    static constexpr const char* kMixerObject = "PLX Mixer";
    static constexpr const char* kControlRoom = "PLX Control Room";
    static constexpr const char* kChannels = "Channels";
    static constexpr const char* kControlRoomChannel = "ControlRoomChannel";
    static constexpr const char* kHeadphoneChannel = "HeadphoneChannel";
    static constexpr const char* kSpeakerOutChannel = "SpeakerOutChannel";
    static constexpr const char* kStudioChannel = "StudioChannel";
    static constexpr const char* kTalkbackChannel = "TalkbackChannel";
    static constexpr const char* kAlertDim = "enableAlertDim";
    static constexpr const char* kDisableControlRoom = "disableControlRoom";
    static constexpr const char* kPresetSelect = "blendshiftor:presetSelect";
    static constexpr const char* kListenPos = "listenPos";
    static constexpr const char* kSoloDisplay = "soloDisplay";
    static constexpr const char* kListenDisplay = "listenDisplay";
    static constexpr const char* kOutputSelect = "outputSelect";
    // "outputSelect" chooses one of this many monitors, 0 first.
    static constexpr int kMostMonitors = 4;
    // "returnSelect" chooses one of this many external returns, 0 first.
    static constexpr int kMostReturns = 6;
    static constexpr int kMonitorSources = 8;
    static constexpr int kStudioProxies = 4;
    static constexpr const char* kControlRoomOutput = "Control Room Output";
    static constexpr const char* kIoChanged = "ioChanged";
    static constexpr const char* kFaderScale = "faderScale";
    // The "faderScale" of scale 0; every other number is scale 1.
    static constexpr float kStandardFaderScale = 2.0f;

    static constexpr const char* kAudioChannel = "AudioChannel";
    static constexpr const char* kMidiChannel = "MidiChannel";
    static constexpr const char* kSynth = "Synth";
    static constexpr const char* kSamplerChannel = "SamplerChannel";
    static constexpr const char* kVcaChannel = "VCAChannel";
    // A MIDI channel's routing values (Host::addMidiPorts).
    static constexpr const char* kMidiInput = "input";
    static constexpr const char* kMidiOutput = "output";
    static constexpr const char* kInputChannel = "InputChannel";
    static constexpr const char* kOutputChannel = "OutputChannel";
    // A MIDI channel's volume.
    static constexpr float kMidiVolumeMinimum = -1;
    static constexpr float kMidiVolumeMaximum = 127;
    static constexpr float kMidiVolumeDefault = 100;
    // A MIDI channel's pan, 0 (left) to 127, and its centre.
    static constexpr const char* kMidiPan = "pan";
    static constexpr Quillmark::int32 kMidiPanMaximum = 127;
    static constexpr Quillmark::int32 kMidiPanCentre = 64;

    static constexpr const char* kVolume = "volume";
    static constexpr const char* kQuickControlsPart = "Quick Controls";
    static constexpr const char* kName = "name";
    static constexpr const char* kColorSpec = "colorspec";
    static constexpr const char* kSelected = "selected";
    static constexpr const char* kSolo = "solo";
    static constexpr const char* kMute = "mute";
    static constexpr const char* kListen = "listen";
    static constexpr const char* kSoloDefeat = "soloDefeat";
    static constexpr const char* kMonitor = "monitor";
    static constexpr const char* kRecordEnable = "recordEnable";
    static constexpr const char* kReadEnable = "readEnable";
    static constexpr const char* kWriteEnable = "writeEnable";
    static constexpr const char* kAllMeter = "allMeter";
    // A track's channel is numbered from 1 in the order the tracks were made.
    static constexpr const char* kMixerIndex = "mixerIndex";

    static constexpr const char* kPanner = "Panner";
    static constexpr const char* kPlainPlacer = "Plain Placer";
    static constexpr const char* kInserts = "Inserts";
    static constexpr const char* kEffectType = "effectType";
    static constexpr int kEffectSlotCount = 5;
    static constexpr const char* kEffectSlots[kEffectSlotCount] = { "Channel Gate Slot", "Channel Compressor Slot",
        "Channel EnvShaper Slot", "Channel Saturator Slot", "Channel Limiter Slot" };

    // Adds its objects to root; the channels are tracks of project, whose dependents are told
    // (HostObject::kChanged) when a "colorspec" changes. updates is the host's update handler.
    HostMixer(HostObject& root, HostProject& project, Quillmark::UpdateHandler& updates,
        HostDeviceDependencies& dependents);
    ~HostMixer();
    HostMixer(const HostMixer&) = delete;
    HostMixer& operator=(const HostMixer&) = delete;

    // A new channel of type (kAudioChannel ...) named name, of colour (0xAARRGGBB; an alpha of 0,
    // a plain 0x00RRGGBB, is made opaque), at the end
    // of the mixer and of folder (the track list's root when null).
    HostMixerObject& addChannel(const std::string& name, const std::string& type, Quillmark::uint32 colour,
        HostTrackNode* folder = nullptr);
    // Gives channel the track switches "monitor", "recordEnable", "readEnable" and
    // "writeEnable" (0-1, off), which addChannel makes none of.
    static void addTrackSwitches(HostMixerObject& channel);
    // A new channel of type named name at the end of the mixer and of folder (none for an
    // input or output channel), with its channel strip but none of the values and parts that
    // addChannel gives.
    HostMixerObject& addEmptyChannel(const std::string& name, const std::string& type, HostTrackNode* folder = nullptr);
    // A new "Plain Placer" panner: "panX" and "panX2" centred, "stereoPanType" 1 (combined)
    // and "pannerType" 0.
    static Quillmark::OPtr<HostMixerObject> makePanner();
    // The bus of channel (its speaker arrangement and output routing), made on first use.
    static HostChannelBus& busOf(HostMixerObject& channel);
    // What object (a send slot, a rack instrument ...) feeds, made on first use.
    static HostRoutingTest& routingOf(HostMixerObject& object);
    // The quick controls of channel, on its "Quick Controls" part; both made on first use.
    static HostQuickControls& quickControlsOf(HostMixerObject& channel);

    // A new monitor: a "SpeakerOutChannel" at the end of the control room's "Channels",
    // routed nowhere.
    HostMixerObject& addSpeakerOutput();
    // The control room's index-th (0 first) "SpeakerOutChannel", or null.
    HostMixerObject* speakerOutput(int index) const;
    // Routes channel's speakers of mask, lowest bit first, each to the next of ports from
    // first on (a port the list lacks is routed as none).
    static void routeSpeakers(HostMixerObject& channel, HostPortList& ports, Quillmark::uint64 mask, int first);
    // The control room's "outputSelect", 0 to kMostMonitors - 1 (0 when made), made on first
    // use.
    Quillmark::UValue& outputSelect();
    // Sets "outputSelect" to index (notifying); false, changing nothing, when the control
    // room has no speaker output at index or index is kMostMonitors or more.
    bool selectMonitor(int index);
    // A new channel of the control room of that identifier and title (addObject); a studio
    // (kStudioChannel) has its cue meter "allMeter" (decibels from HostMeterSource::kSilence,
    // silent when made, to HostMeterSource::kCeiling, its text HostMeterText's).
    HostMixerObject& addControlRoomChannel(const std::string& identifier, const std::string& title = "");
    // Gives the control room its monitor section, for the master unit's keys: studios
    // "StudioChannel" channels with "mute" (and their cue meters), talkbackChannels "TalkbackChannel" channels with
    // "talkbackEnable" and returns "ExternalReturnChannel" channels; the control room's
    // "talkback", "mute", "applyRefVolume", "inputMixProxy" and "inputExtReturnProxy" (0-1),
    // "returnSelect" (0 to kMostReturns - 1) with the switches "returnSelect1" to
    // "returnSelect6" and "monitorSourceSelect1" to "monitorSourceSelect8"; the headphone
    // channel's "mute" and "inputMixProxy" and the control-room channel's "inputStudioProxy1" to
    // "inputStudioProxy4". Called once.
    void addMonitorSection(int studios, int talkbackChannels, int returns);
    // Gives channel, a channel of the control room, the values of the communication page,
    // each only when missing: a "StudioChannel" its cue selector "inputMergerSelected" (off)
    // and its cue level "volumeMerger" (0 to 100, at 70); a "TalkbackChannel" its
    // "talkbackEnable" (off), and the control room its "talkback" and its talkback level
    // "talkbackDim" (0 to 100, at 30). Any other channel is left as it is.
    void addCommunicationValues(HostMixerObject& channel);
    // The control room's monitor sources (IMonitorSourceList), at most kMonitorSources,
    // made empty on first use.
    HostMonitorSources& monitorSources();

    // Takes channel out of the mixer and the track list, then tells the device dependents
    // (IDeviceDependent::kRemoved) and the channel's update-handler dependents (message 2).
    // False when it is not a channel of the mixer.
    bool removeChannel(HostMixerObject& channel);
    int countChannels() const;
    // The channel at index in mixer order, or null.
    HostMixerObject* channel(int index) const;
    // The first channel of that name, or null.
    HostMixerObject* findChannel(const std::string& name) const;

    // Sets the channel's "volume" to the gain of decibels (notifying); false for a channel
    // without one or whose volume is no gain (a MIDI channel).
    bool setVolumeDecibels(HostMixerObject& channel, double decibels);
    // Sets the channel's "colorspec" to colour (0xAARRGGBB, an alpha of 0 made opaque; notifying).
    bool setColour(HostMixerObject& channel, Quillmark::uint32 colour);
    // Selects channel alone, as the host's user does: its "selected" on and every other
    // channel's off (notifying those that change), its track the one selected node of the
    // track list.
    void selectChannel(HostMixerObject& channel);
    // Sets "faderScale" (notifying its dependents and the gain property's notifications); every
    // audio channel's volume keeps its normalised value over the new scale's range.
    void setFaderScale(float scale);
    // 0 for kStandardFaderScale, else 1.
    Quillmark::int32 scale() const;

    HostMixerChannels& channels() const { return *m_channels; }
    HostMixerObject& mixerObject() const { return *m_mixerObject; }
    HostMixerObject& controlRoom() const { return *m_controlRoom; }
    HostMixerObject& controlRoomOutput() const { return *m_controlRoomOutput; }
    HostGainProperty& gainProperty() const { return *m_gainProperty; }

private:
    // A channel with its strip and track, told to nobody.
    HostMixerObject& makeChannel(const std::string& name, const std::string& type, HostTrackNode* folder);
    // The channel's volume when it is a gain (not a MIDI channel's), or null.
    static Quillmark::UValue* gainVolume(HostMixerObject& channel);
    // Tells the dependents of the mixer's object "Mixer" that its channel list changed.
    void channelListChanged();
    // A channel's committed value change: a "colorspec" change is the project's change, a
    // "solo" or "listen" change shows in the display value, and a "selected" turned on makes
    // the channel "Mixer"'s "selected" one.
    void channelValueChanged(HostMixerObject& changed, const std::string& valueName);
    // "soloDisplay" or "listenDisplay" set to 0 clears that flag of every channel.
    void mixerValueChanged(const std::string& valueName);
    // Sets the display value to whether any channel has flag on.
    void showAnyOn(const char* flag, const char* display);

    HostObject& m_root;
    HostProject& m_project;
    Quillmark::UpdateHandler& m_updates;
    HostDeviceDependencies& m_dependents;
    Quillmark::OPtr<HostMixerChannels> m_channels;
    Quillmark::OPtr<HostMixerObject> m_mixerObject;
    Quillmark::OPtr<HostMixerObject> m_controlRoom;
    Quillmark::OPtr<HostMonitorSources> m_monitorSources;
    Quillmark::OPtr<HostMixerObject> m_controlRoomOutput;
    Quillmark::OPtr<HostGainProperty> m_gainProperty;
    // The channels made with a track so far.
    Quillmark::int32 m_trackChannels = 0;
};

} // namespace hostsim
