/*
 * Builds the mixer, its channels and its control room as trees of named values and parts, and
 * keeps linked values in step. Calls make or alter the objects; committed changes come back
 * through change listeners, which update the solo, listen and selection values or tell the
 * project. Starting values are written without notification. The fader scale is held in a value of
 * the mixer object, so that value must exist before a volume on the curve is made. Facets such as
 * a channel's bus or quick controls are made when first asked for.
 */
#include "host/mixer/channels/HostMixer.h"

#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostChannelDynamics.h"
#include "host/mixer/sections/HostChannelStrip.h"
#include "host/mixer/channels/HostDeviceDependencies.h"
#include "host/mixer/faders/HostGainConverter.h"
#include "host/mixer/faders/HostGainProperty.h"
#include "host/mixer/meters/HostMeterSource.h"
#include "host/mixer/meters/HostMeterText.h"
#include "host/mixer/controlroom/HostMixerControlRoom.h"
#include "host/mixer/faders/HostVolumeText.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/controlroom/HostMonitorSources.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/mixer/routing/HostRoutingTest.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/values/UColorValue.h"

#include <cmath>
#include <initializer_list>

using namespace Quillmark;

namespace hostsim {

namespace {

// The channel message that tells a channel's dependents it was removed.
constexpr int32 kChannelRemoved = 2;
// "stereoPanType" (1 combined, 2 balance; 0 and 3 draw no handle on the panel) and
// "pannerType" of a new panner: a plain stereo panner, its two positions combined, as the
// fader unit binds any type other than balance.
constexpr int32 kPanTypeCount = 4;
constexpr int32 kStereoCombined = 1;
// "colorspec" is 0xAARRGGBB, kept as given; a colour without alpha is made opaque.
constexpr uint32 kAlphaMask = 0xFF000000;
// The colour as "colorspec" keeps it.
uint32 withAlpha(uint32 colour)
{
    // 0x00336699 becomes 0xFF336699, while 0x80336699 stays half transparent. An alpha of 0
    // therefore cannot be kept: 0 itself turns into opaque black.
    return (colour & kAlphaMask) ? colour : kAlphaMask | colour;
}

// "ioChanged" counts the changes of the audio connections.
constexpr int32 kIoChangedMaximum = 0x7FFFFFFF;
// "Mixer"'s "selected" holds a channel's index.
constexpr int32 kSelectedIndexMaximum = 0x7FFF;
constexpr int32 kMixerIndexMaximum = 0x7FFF;
// The meters of an audio channel (a stereo pair); a MIDI channel has one.
constexpr int32 kAudioMeters = 2;

OPtr<HostMixerObject> makeMixerObject(const std::string& name, const std::string& type)
{
    return adoptRef(new HostMixerObject(name, type));
}

// The communication page's levels: the most, a cue's and the talkback's at the start.
constexpr int32 kMostCommunicationLevel = 100;
constexpr int32 kCueLevel = 70;
constexpr int32 kTalkbackLevel = 30;

void addOnOff(HostMixerObject& object, const char* name)
{
    object.addValue(name, adoptRef(new UValue));
}

// The range starts at 0, so initial / maximum is the start's normalised value: 0.5 of 1 gives 0.5.
// maximum must not be 0.
void addFloat(HostMixerObject& object, const char* name, float maximum, float initial)
{
    object.addValue(name, adoptRef(new UFloatDefValue(0, maximum, initial))).setNormalized(initial / maximum, false);
}

void addInteger(HostMixerObject& object, const char* name, int32 maximum, int32 initial)
{
    object.addValue(name, adoptRef(new UIntValue(0, maximum))).setValueNotify(initial, false);
}

// The volume of unity gain on the curve of scale.
float unityVolume(int32 scale)
{
    // The converter gives unity as a fraction of the fader's travel; multiplying by the maximum
    // turns it into a volume. A fraction of 0.5 on a range to 100, say, would give 50.
    return static_cast<float>(HostGainConverter().unityGain(scale) * HostGainConverter::volumeMaximum(scale));
}

// The volume's text in decibels on the curve of scale.
void giveVolumeText(UValue& volume, int32 scale)
{
    volume.setFormatter(OPtr<HostVolumeText>(adoptRef(new HostVolumeText(scale))).get());
}

// A volume at unity on the curve of scale, its default.
void addVolume(HostMixerObject& object, int32 scale)
{
    const auto maximum = static_cast<float>(HostGainConverter::volumeMaximum(scale));
    const float unity = unityVolume(scale);
    // Unity is given twice, since the value's default and its current value are set apart from
    // each other.
    UValue& volume = object.addValue(HostMixer::kVolume, adoptRef(new UFloatDefValue(0, maximum, unity)));
    volume.setFloatValue(unity, false);
    giveVolumeText(volume, scale);
}

// The facet of object that answers Interface, made by make and given to object when it has
// none yet.
template<class Interface, class Facet, class Make>
Facet& facetOf(HostMixerObject& object, Make make)
{
    // The query hands over a reference of its own, which adoptRef takes so that it is released on
    // return. The cast picks one base of the object to ask through.
    OPtr<Interface> existing = adoptRef(queryInterfaceOf<Interface>(static_cast<TrackMixer::IMixerObject*>(&object)));
    if (existing)
        return *static_cast<Facet*>(existing.get());
    // Facet is assumed from here on: the cast above is unchecked, so whatever answers Interface on
    // object has to be a Facet. The reference returned stays good through the object's hold on the
    // facet, not through this local pointer.
    OPtr<Facet> made = make();
    object.addFacet(static_cast<Interface*>(made.get()));
    return *made;
}

} // namespace

// Used for mixer channels and for send slots alike. The caller gets a new panner that belongs to
// no parent yet and has to add it as a part.
OPtr<HostMixerObject> HostMixer::makePanner()
{
    OPtr<HostMixerObject> panner = makeMixerObject(kPanner, kPlainPlacer);
    addFloat(*panner, "panX", 1, 0.5f);
    addFloat(*panner, "panX2", 1, 0.5f);
    addInteger(*panner, "stereoPanType", kPanTypeCount - 1, kStereoCombined);
    addInteger(*panner, "pannerType", kPanTypeCount - 1, 0);
    return panner;
}

HostMixer::HostMixer(HostObject& root, HostProject& project, UpdateHandler& updates, HostDeviceDependencies& dependents)
    : m_root(root)
    , m_project(project)
    , m_updates(updates)
    , m_dependents(dependents)
    , m_channels(adoptRef(new HostMixerChannels(kMixer, kMixer)))
    , m_mixerObject(makeMixerObject(kMixerObject, kMixerObject))
    , m_controlRoom(makeMixerObject(kControlRoom, kControlRoom))
    , m_controlRoomOutput(makeMixerObject(kControlRoomOutput, kControlRoomOutput))
{
    addInteger(*m_controlRoomOutput, kIoChanged, kIoChangedMaximum, 0);
    addInteger(*m_channels, kSelected, kSelectedIndexMaximum, 0);
    m_mixerObject->addFacet(
        static_cast<TrackMixer::IMixerControlRoom*>(adoptRef(new HostMixerControlRoom(*m_controlRoomOutput)).get()));
    // Must come before the control room's volumes below: addVolume is passed scale(), which reads
    // this value. The gain property is also built over it.
    UValue& faderScale = m_mixerObject->addValue(kFaderScale, adoptRef(new UFloatDefValue(0, 8, kStandardFaderScale)));
    faderScale.setFloatValue(kStandardFaderScale, false);
    m_gainProperty = adoptRef(new HostGainProperty(faderScale));
    m_mixerObject->addFacet(static_cast<TrackMixer::IMixerGainProperty*>(m_gainProperty.get()));
    addInteger(*m_mixerObject, kListenPos, 1, 0);
    addOnOff(*m_mixerObject, kSoloDisplay);
    addOnOff(*m_mixerObject, kListenDisplay);
    m_mixerObject->setChangeListener(
        [this](HostMixerObject&, const std::string& valueName) { mixerValueChanged(valueName); });
    addInteger(*m_controlRoom, kDisableControlRoom, 1, 0);
    addInteger(*m_controlRoom, kPresetSelect, 3, 0);
    HostMixerObject& channels = m_controlRoom->addPart(makeMixerObject(kChannels, kChannels));
    for (const char* name : { kControlRoomChannel, kHeadphoneChannel })
        addVolume(channels.addPart(makeMixerObject(name, name)), scale());
    addOnOff(*channels.part(kControlRoomChannel), kAlertDim);
    // The destructor takes out the same three objects, so one added to this list has to be added
    // there too.
    for (HostMixerObject* object : std::initializer_list<HostMixerObject*> { m_channels.get(), m_mixerObject.get(), m_controlRoom.get() })
        m_root.addChild(object->name(), static_cast<IHostObjectTree*>(object));
}

HostMixer::~HostMixer()
{
    // The root is only referred to, not owned, so what the constructor hung on it is taken off by
    // hand.
    for (HostMixerObject* object : std::initializer_list<HostMixerObject*> { m_channels.get(), m_mixerObject.get(), m_controlRoom.get() })
        m_root.removeChild(static_cast<IHostObjectTree*>(object));
}

// Such a channel gets no change listener and no "volume", "solo" or "selected" here, which is why
// the loops over the channels test each value for null before using it.
HostMixerObject& HostMixer::addEmptyChannel(const std::string& name, const std::string& type, HostTrackNode* folder)
{
    HostMixerObject& channel = makeChannel(name, type, folder);
    channelListChanged();
    return channel;
}

// Leaves telling the list's dependents to the caller, so that addChannel can finish the channel's
// values and parts first and the dependents hear of it once, complete.
HostMixerObject& HostMixer::makeChannel(const std::string& name, const std::string& type, HostTrackNode* folder)
{
    HostMixerObject& channel = m_channels->addPart(makeMixerObject(name, type));
    channel.setIdentifier(type);
    channel.setTitle(name);
    channel.addFacet(static_cast<TrackMixer::IChannelStrip*>(adoptRef(new HostChannelStrip(channel)).get()));
    // For an input or output channel folder is ignored, and the channel gets neither a track nor a
    // number.
    if (type != kInputChannel && type != kOutputChannel) {
        (folder ? *folder : m_project.tracks()).addTrack(channel);
        // The count only grows: after tracks 1, 2 and 3, removing 2 and adding another gives 4, so
        // a number is not used again and need not match the channel's place in the mixer.
        addInteger(channel, kMixerIndex, kMixerIndexMaximum, ++m_trackChannels);
    }
    return channel;
}

HostMixerObject& HostMixer::addChannel(const std::string& name, const std::string& type, uint32 colour,
    HostTrackNode* folder)
{
    HostMixerObject& channel = makeChannel(name, type, folder);
    // A MIDI volume is a plain number from -1 to 127 and not a point on the fader curve, so it
    // gets no decibel text, and gainVolume keeps it out of the decibel and scale code.
    if (type == kMidiChannel)
        channel.addValue(kVolume, adoptRef(new UFloatDefValue(kMidiVolumeMinimum, kMidiVolumeMaximum, kMidiVolumeDefault)))
            .setFloatValue(kMidiVolumeDefault, false);
    else
        addVolume(channel, scale());
    if (type == kMidiChannel)
        addInteger(channel, kMidiPan, kMidiPanMaximum, kMidiPanCentre);
    channel.addText(kName, name);
    // The value holds a signed number, so an opaque colour is stored as a negative one with the
    // same bits: 0xFF336699 is -13408615.
    channel.addValue(kColorSpec, adoptRef(new UColorValue)).setValueNotify(static_cast<int32>(withAlpha(colour)), false);
    for (const char* flag : { kSelected, kSolo, kMute, kListen, kSoloDefeat })
        addOnOff(channel, flag);
    addFloat(channel, kAllMeter, 1, 0);
    channel.addPart(makePanner());
    channel.addPart(makeMixerObject(kInserts, kInserts));
    // The index serves both calls, so the order of kEffectSlots has to match the order
    // makeDynamicsEffectType counts in, 0 the gate to 4 the limiter.
    for (int index = 0; index < kEffectSlotCount; ++index)
        channel.addPart(makeMixerObject(kEffectSlots[index], kEffectSlots[index]))
            .addValue(kEffectType, makeDynamicsEffectType(index));
    // The part comes first because the meter source is built over it and is then added to it as a
    // facet.
    HostMixerObject& meter = channel.addPart(makeMixerObject(HostMeterSource::kPart, HostMeterSource::kPart));
    meter.addFacet(static_cast<TrackMixer::IMeterSource*>(
        adoptRef(new HostMeterSource(meter, m_updates, type == kMidiChannel ? 1 : kAudioMeters)).get()));
    // Attached after the starting values, so that building a channel cannot run
    // channelValueChanged on a half-made one. The listener holds this mixer's address;
    // removeChannel clears it.
    channel.setChangeListener([this](HostMixerObject& object, const std::string& valueName) {
        channelValueChanged(object, valueName);
    });
    channelListChanged();
    return channel;
}

void HostMixer::addTrackSwitches(HostMixerObject& channel)
{
    for (const char* flag : { kMonitor, kRecordEnable, kReadEnable, kWriteEnable })
        addOnOff(channel, flag);
}

HostChannelBus& HostMixer::busOf(HostMixerObject& channel)
{
    return facetOf<TrackMixer::IChannelBus, HostChannelBus>(channel, [&] { return adoptRef(new HostChannelBus(channel)); });
}

// Adds its values without looking whether they are there, unlike addCommunicationValues, so it
// belongs before that call and not after it.
void HostMixer::addMonitorSection(int studios, int talkbackChannels, int returns)
{
    HostMixerObject& channels = *m_controlRoom->part(kChannels);
    const auto addChannels = [this](const char* identifier, int count, const char* value) {
        // Titles are numbered from 1: two studios become "StudioChannel1" and "StudioChannel2". A
        // count of 0 or less adds none.
        for (int number = 1; number <= count; ++number) {
            HostMixerObject& channel = addControlRoomChannel(identifier, identifier + std::to_string(number));
            // The external returns pass null and get no switch of their own.
            if (value)
                addOnOff(channel, value);
        }
    };
    addChannels(kStudioChannel, studios, kMute);
    addChannels(kTalkbackChannel, talkbackChannels, "talkbackEnable");
    addChannels("ExternalReturnChannel", returns, nullptr);
    for (const char* name : { "talkback", kMute, "applyRefVolume", "inputMixProxy", "inputExtReturnProxy" })
        addOnOff(*m_controlRoom, name);
    // The select value counts from 0 and the switches from 1, so its range of 0 to 5 stands beside
    // "returnSelect1" to "returnSelect6".
    addInteger(*m_controlRoom, "returnSelect", kMostReturns - 1, 0);
    for (int number = 1; number <= kMostReturns; ++number)
        addOnOff(*m_controlRoom, ("returnSelect" + std::to_string(number)).c_str());
    for (int number = 1; number <= kMonitorSources; ++number)
        addOnOff(*m_controlRoom, ("monitorSourceSelect" + std::to_string(number)).c_str());
    // Used without a test for null, as the constructor has made this part and the control-room
    // channel.
    HostMixerObject& headphones = *channels.part(kHeadphoneChannel);
    addOnOff(headphones, kMute);
    addOnOff(headphones, "inputMixProxy");
    for (int number = 1; number <= kStudioProxies; ++number)
        addOnOff(*channels.part(kControlRoomChannel), ("inputStudioProxy" + std::to_string(number)).c_str());
}

void HostMixer::addCommunicationValues(HostMixerObject& channel)
{
    // A negative level asks for an on/off switch, 0 and up for a level starting there. A value
    // already present keeps its setting, so calling this again changes nothing.
    const auto addMissing = [](HostMixerObject& object, const char* name, int32 level) {
        if (object.value(name))
            return;
        if (level < 0)
            addOnOff(object, name);
        else
            addInteger(object, name, kMostCommunicationLevel, level);
    };
    const std::string identifier = channel.getIdentifier();
    if (identifier == kStudioChannel) {
        addMissing(channel, "inputMergerSelected", -1);
        addMissing(channel, "volumeMerger", kCueLevel);
    }
    if (identifier != kTalkbackChannel)
        return;
    addMissing(channel, "talkbackEnable", -1);
    // These two belong to the control room and not to the channel, so a second talkback channel
    // finds them made and leaves them as they stand.
    addMissing(*m_controlRoom, "talkback", -1);
    addMissing(*m_controlRoom, "talkbackDim", kTalkbackLevel);
}

HostMixerObject& HostMixer::addControlRoomChannel(const std::string& identifier, const std::string& title)
{
    HostMixerObject& channel = m_controlRoom->part(kChannels)->addObject(identifier, title);
    if (identifier != kStudioChannel)
        return channel;
    // Carries the same name as a mixer channel's meter value but another range: decibels from
    // silence to the ceiling here, 0 to 1 there. It has to be set to silence explicitly.
    UValue& cue = channel.addValue(
        kAllMeter, adoptRef(new UFloatValue(HostMeterSource::kSilence, HostMeterSource::kCeiling)));
    cue.setFormatter(adoptRef(new HostMeterText).get());
    cue.setFloatValue(HostMeterSource::kSilence, false);
    return channel;
}

HostMonitorSources& HostMixer::monitorSources()
{
    // The member gives later calls the typed object directly, while the facet is how others find
    // it through the control room.
    if (!m_monitorSources) {
        m_monitorSources = adoptRef(new HostMonitorSources(kMonitorSources));
        m_controlRoom->addFacet(static_cast<TrackMixer::IMonitorSourceList*>(m_monitorSources.get()));
    }
    return *m_monitorSources;
}

HostMixerObject& HostMixer::addSpeakerOutput()
{
    return m_controlRoom->part(kChannels)->addObject(kSpeakerOutChannel);
}

HostMixerObject* HostMixer::speakerOutput(int index) const
{
    HostMixerObject& channels = *m_controlRoom->part(kChannels);
    int seen = 0;
    for (int32 place = 0; place < channels.countChildren(); ++place) {
        // The order of the tests matters: seen goes up only for a speaker output, so other
        // channels in between do not count. With children speaker, studio, speaker, index 1 gives
        // the third child. A negative index matches none and ends in null.
        HostMixerObject* channel = HostMixerObject::cast(channels.childAt(place));
        if (channel && std::string(channel->getIdentifier()) == kSpeakerOutChannel && seen++ == index)
            return channel;
    }
    return nullptr;
}

void HostMixer::routeSpeakers(HostMixerObject& channel, HostPortList& ports, uint64 mask, int first)
{
    // Ports follow the count of speakers and not their bit numbers. A mask of 1011 in binary with
    // first 2 sends speaker 1 to port 2, speaker 2 to port 3 and speaker 8 to port 4. Each round
    // clears the lowest set bit, and a mask of 0 adds no route.
    int port = first;
    for (uint64 bits = mask; bits != 0; bits &= bits - 1)
        busOf(channel).addOutputRoute(ports.port(port++), bits & (~bits + 1));
}

UValue& HostMixer::outputSelect()
{
    if (UValue* made = m_controlRoom->value(kOutputSelect))
        return *made;
    addInteger(*m_controlRoom, kOutputSelect, kMostMonitors - 1, 0);
    return *m_controlRoom->value(kOutputSelect);
}

bool HostMixer::selectMonitor(int index)
{
    // Tested before outputSelect() is called, since that call would make the value. With two
    // speaker outputs, 0 and 1 are taken and 2 is refused though it lies within the range.
    if (index < 0 || index >= kMostMonitors || !speakerOutput(index))
        return false;
    outputSelect().setValueNotify(index, true);
    return true;
}

HostRoutingTest& HostMixer::routingOf(HostMixerObject& object)
{
    return facetOf<TrackMixer::IRoutingTest, HostRoutingTest>(object, [] { return adoptRef(new HostRoutingTest); });
}

HostQuickControls& HostMixer::quickControlsOf(HostMixerObject& channel)
{
    // The part and its facet are looked up separately, so a part that exists without quick
    // controls is given them instead of being made twice.
    HostMixerObject* part = channel.part(kQuickControlsPart);
    HostMixerObject& controls = part ? *part : channel.addObject(kQuickControlsPart);
    return facetOf<TrackMixer::IQuickControls, HostQuickControls>(
        controls, [&] { return adoptRef(new HostQuickControls(controls)); });
}

bool HostMixer::removeChannel(HostMixerObject& channel)
{
    // Holds the channel through the calls below: taking it out of the mixer and the track list may
    // drop the last other references to it.
    IPtr<HostMixerObject> keep(&channel);
    if (!m_channels->removeChild(static_cast<IHostObjectTree*>(&channel)))
        return false;
    // Cleared before anyone is told, so that a dependent writing to the channel while letting go
    // of it no longer reaches this mixer.
    channel.setChangeListener(nullptr);
    m_project.tracks().removeTracksOf(channel);
    // Sent when the channel has already left the mixer and the tracks, so a dependent that looks
    // through either no longer finds it there.
    m_dependents.notifyAll(static_cast<TrackMixer::IMixerObject*>(&channel), IDeviceDependent::kRemoved);
    m_updates.triggerUpdates(static_cast<TrackMixer::IMixerObject*>(&channel), kChannelRemoved);
    channelListChanged();
    return true;
}

int HostMixer::countChannels() const
{
    // The qualified name calls HostObject's own count, whatever a derived class declares under
    // that name.
    return m_channels->HostObject::countChildren();
}

HostMixerObject* HostMixer::channel(int index) const
{
    return HostMixerObject::cast(m_channels->childAt(index));
}

HostMixerObject* HostMixer::findChannel(const std::string& name) const
{
    return m_channels->part(name);
}

UValue* HostMixer::gainVolume(HostMixerObject& channel)
{
    // The std::string makes this a comparison of text and not of addresses. The result is also
    // null for a channel made without a volume, so callers have one test for both cases.
    return channel.getTypeName() == std::string(kMidiChannel) ? nullptr : channel.value(kVolume);
}

bool HostMixer::setVolumeDecibels(HostMixerObject& channel, double decibels)
{
    UValue* volume = gainVolume(channel);
    if (!volume)
        return false;
    HostGainConverter converter;
    // Decibels become a linear gain first: 0 gives 1, -6 about 0.501 and 20 gives 10. The
    // converter then finds that gain's place on the curve of the current scale.
    const double normalized = converter.normalizedFromGain(std::pow(10.0, decibels / 20.0), scale());
    volume->setNormalized(static_cast<float>(normalized), true);
    return true;
}

bool HostMixer::setColour(HostMixerObject& channel, uint32 colour)
{
    UValue* colourValue = channel.value(kColorSpec);
    if (!colourValue)
        return false;
    colourValue->setValueNotify(static_cast<int32>(withAlpha(colour)), true);
    return true;
}

void HostMixer::selectChannel(HostMixerObject& chosen)
{
    m_project.tracks().selectOnlyTracksOf(chosen);
    // Goes in mixer order, so choosing channel 0 while channel 2 is selected turns 0 on before 2
    // goes off; for a moment both are on. Channels whose value is already right are not written,
    // and their dependents hear nothing.
    for (int index = 0; index < countChannels(); ++index) {
        UValue* selected = channel(index)->value(kSelected);
        const int32 wanted = channel(index) == &chosen ? 1 : 0;
        if (selected && selected->getValue() != wanted)
            selected->setValueNotify(wanted, true);
    }
}

void HostMixer::setFaderScale(float scaleNumber)
{
    // Has to be first: scale() reads this value, and the maximum, the unity and the texts below
    // all depend on it.
    m_mixerObject->value(kFaderScale)->setFloatValue(scaleNumber, true);
    m_gainProperty->changed();
    const auto maximum = static_cast<float>(HostGainConverter::volumeMaximum(scale()));
    const float unity = unityVolume(scale());
    for (int index = 0; index < countChannels(); ++index) {
        UValue* volume = gainVolume(*channel(index));
        if (!volume)
            continue;
        // Read before the range changes and written back after it. With ranges to 100 and then
        // 200, say, a volume of 50 is kept as 0.5 and becomes 100. The place on the fader is what
        // stays, not necessarily the gain.
        const float normalized = volume->getNormalized();
        volume->setFloatMax(maximum);
        volume->setFloatDefault(unity);
        volume->setNormalized(normalized, false);
        // The old text was made for the former curve, so each volume gets a new one.
        giveVolumeText(*volume, scale());
    }
}

int32 HostMixer::scale() const
{
    // An exact comparison works because 2.0 has an exact float form; 2.5 or 1.0 gives scale 1.
    return m_mixerObject->value(kFaderScale)->getFloatValue() == kStandardFaderScale ? 0 : 1;
}

void HostMixer::channelListChanged()
{
    m_updates.triggerUpdates(static_cast<TrackMixer::IMixerObject*>(m_channels.get()), HostObject::kChanged);
}

void HostMixer::channelValueChanged(HostMixerObject& changed, const std::string& valueName)
{
    if (valueName == kColorSpec)
        m_updates.triggerUpdates(static_cast<IHostProject*>(&m_project), HostObject::kChanged);
    else if (valueName == kSolo)
        showAnyOn(kSolo, kSoloDisplay);
    else if (valueName == kListen)
        showAnyOn(kListen, kListenDisplay);
    // The name is tested first, so a change of another value never reaches for "selected". Turning
    // a channel off leaves the mixer's index where it was.
    if (valueName != kSelected || changed.value(kSelected)->getValue() == 0)
        return;
    for (int index = 0; index < countChannels(); ++index) {
        // Written without notification, so this record of the last selected channel sets off no
        // further change.
        if (channel(index) == &changed)
            m_channels->value(kSelected)->setValueNotify(index, false);
    }
}

void HostMixer::mixerValueChanged(const std::string& valueName)
{
    const char* flag = nullptr;
    if (valueName == kSoloDisplay)
        flag = kSolo;
    else if (valueName == kListenDisplay)
        flag = kListen;
    UValue* display = flag ? m_mixerObject->value(valueName) : nullptr;
    // Only the change to 0 is a command. A display turned on by showAnyOn, or by hand, leaves the
    // channels alone.
    if (!display || display->getValue() != 0)
        return;
    for (int index = 0; index < countChannels(); ++index) {
        UValue* value = channel(index)->value(flag);
        // Each write can come back through channelValueChanged and showAnyOn. With two channels
        // soloed, clearing the first may turn the display on again, as the second is still on;
        // clearing that one turns it off. Skipping flags that are already 0 lets this come to an
        // end.
        if (value && value->getValue() != 0)
            value->setValueNotify(0, true);
    }
}

void HostMixer::showAnyOn(const char* flag, const char* display)
{
    bool any = false;
    // Stops at the first channel with the flag on; a mixer without channels counts as none on.
    for (int index = 0; index < countChannels() && !any; ++index) {
        UValue* value = channel(index)->value(flag);
        any = value && value->getValue() != 0;
    }
    UValue* shown = m_mixerObject->value(display);
    // Compares on with on, not the numbers, and writes only a real difference. Without this test
    // the display and the flags could keep setting each other off through the two listeners.
    if (shown && (shown->getValue() != 0) != any)
        shown->setValueNotify(any ? 1 : 0, true);
}

} // namespace hostsim
