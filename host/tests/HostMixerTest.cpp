/*
 * Checks the host's mixer and what surrounds it through the interfaces that a module uses:
 * channels and their values, gain and meter scales, the track list, quick controls, console
 * devices, the channel EQ and the control room's sources. A typical test adds channels to a fresh
 * Host, gets a service with lookupMixerService or an object with findMixerObject, writes a value
 * and then looks at three places: the value, the logs of the dependents and the lines of the
 * host's record. MixerWatcher plays the module's dependent and slot target, and expectedSlots
 * works out what its slots should show. Dependents are expected to be told during the write, so no
 * test here pumps the host.
 */
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/project/HostProject.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/sections/HostChannelEq.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/sections/HostEqResponse.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/consoles/HostConsoleStrip.h"
#include "host/mixer/faders/HostGainConverter.h"
#include "host/mixer/meters/HostMeterSource.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/controlroom/HostMonitorSources.h"
#include "host/parameters/HostParameterFocus.h"
#include "host/mixer/consoles/HostPopupSelector.h"
#include "host/mixer/sections/HostChannelInserts.h"
#include "host/mixer/channels/HostQuickControlDestinations.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/mixer/sections/HostRemoteMapping.h"
#include "host/core/HostProjectServices.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/trackmixer/IChannelSlotTarget.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IEQResponse.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/modules/trackmixer/IConsoleStrip.h"
#include "base/modules/trackmixer/IGainConverter.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerGainProperty.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSelectionMode.h"
#include "base/modules/trackmixer/IMonitorSourceList.h"
#include "base/modules/trackmixer/IMonitorSourceState.h"
#include "base/modules/trackmixer/IMixerUIControllerNotification.h"
#include "base/modules/trackmixer/IParameterFocus.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/modules/trackmixer/IPopupSelector.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/modules/trackmixer/ITrackParent.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;
using hostsim::Host;
using hostsim::HostConsoleDevice;
using hostsim::HostConsoleStrip;
using hostsim::HostMixer;
using hostsim::HostMixerObject;

namespace {

using MixerLog = std::vector<std::string>;

// Service::iid is what is asked for and Service is what the untyped answer is cast to, so the two
// always agree. The reference that comes with the answer passes to the OPtr; a failed lookup gives
// an empty one.
template<class Service>
OPtr<Service> lookupMixerService(Host& host)
{
    void* found = nullptr;
    if (host.context().lookupService(Service::iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<Service*>(found));
}

// What a module would hold: a dependent of the update handler, a device dependent and a slot
// target, logging what it is told.
class MixerWatcher final : public FObject, public IDeviceDependent, public IChannelSlotTarget {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The two interfaces that this class adds are tried first; anything else is left to
        // FObject.
        if (answerInterface<IDeviceDependent>(iid, this, obj) || answerInterface<IChannelSlotTarget>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The sender is not logged, so one watcher cannot tell two objects apart. A test that watches
    // two of them uses a watcher for each.
    void update(FUnknown*, int32 message) override { log.push_back("update " + std::to_string(message)); }
    void notify(FUnknown* object, int32 code) override
    {
        // The query hands over a reference, released below once the name has been read. An object
        // that is no mixer object is logged as "?". Code 2 for channel "Ch 1" reads "device Ch 1
        // 2".
        IMixerObject* channel = queryInterfaceOf<IMixerObject>(object);
        log.push_back("device " + std::string(channel ? channel->getObjectName() : "?") + " " + std::to_string(code));
        if (channel)
            channel->release();
    }
    int32 getSlotCount() override { return HostConsoleDeviceSlots; }
    int32 takesSingleSlots() override { return 1; }
    tresult setSlotChannel(int32 slot, IMixerObject* channel, int32 flags) override
    {
        // Each slot is kept as text: the channel's name, "-" for no channel, and a "/" behind it
        // when the slot is hatched, so a hatched fifth channel reads "Ch 5/". The checked access
        // throws for a slot outside 0 to 15, so a device that goes past getSlotCount fails the
        // test.
        slots.at(static_cast<std::size_t>(slot)) = (channel ? channel->getObjectName() : std::string("-"))
            + (flags & kSlotHatched ? "/" : "");
        // Counts calls, not changes: a full assignment adds 16 even when every slot keeps its
        // channel.
        ++assignments;
        return kResultOk;
    }
    // Accepts the call but leaves the texts, so the slots go on showing the last assignment.
    tresult clearSlots() override { return kResultOk; }

    static constexpr int32 HostConsoleDeviceSlots = 16;
    MixerLog log;
    // The texts start empty. Since an assigned slot holds a name or "-", an empty one was never
    // assigned.
    std::vector<std::string> slots = std::vector<std::string>(HostConsoleDeviceSlots);
    int assignments = 0;
};

// A unit's notification of its console device: logs the codes.
class MixerClosingLog final : public FObject, public IMixerUIControllerNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMixerUIControllerNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult notify(FUnknown*, int32 code) override
    {
        // Keeps the code alone, so that a close with code 1 reads "closing 1".
        log.push_back("closing " + std::to_string(code));
        return kResultOk;
    }
    MixerLog log;
};

// Names count from one and indexes from zero: index 0 is "Ch 1", index 19 is "Ch 20".
std::string channelName(int index)
{
    return "Ch " + std::to_string(index + 1);
}

void addChannels(Host& host, int count)
{
    // The index as a factor gives the channels different colours: 0 for the first, 0x102030 for
    // the second, 0x204060 for the third.
    for (int index = 0; index < count; ++index)
        host.mixer().addChannel(channelName(index), HostMixer::kAudioChannel, 0x102030u * static_cast<uint32>(index));
}

IMixerObject* findMixerObject(Host& host, const char* name)
{
    // The query adds a reference, so the caller has to adopt the result; used as a bare pointer it
    // would never be released.
    return queryInterfaceOf<IMixerObject>(host.tree().findChild(name, 0));
}

// Walks from the mixer to a channel and on to its parts, as a module does that knows only names,
// and then looks at the two other roots, "PLX Mixer" and "PLX Control Room".
TEST(HostMixer, ObjectsAndChannelsAreFoundByNameWithTheirValuesAndParts)
{
    Host host;
    host.mixer().addChannel("Vocals", HostMixer::kAudioChannel, 0xFF0000);
    host.mixer().addChannel("Keys", HostMixer::kMidiChannel, 0x00FF00);

    OPtr<IMixerObject> channels = adoptRef(findMixerObject(host, "Mixer"));
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->countChildren(), 2);
    // Children and values are borrowed: they are used without adoptRef and belong to the object
    // that gave them, unlike the result of findMixerObject.
    IMixerObject* keys = channels->getChild(1);
    ASSERT_NE(keys, nullptr);
    EXPECT_STREQ(keys->getObjectName(), "Keys");
    EXPECT_STREQ(keys->getTypeName(), "MidiChannel");
    // Two channels have the indexes 0 and 1, so 2 is just past the end and gives null.
    EXPECT_EQ(channels->getChild(2), nullptr);
    // findValue and getValueName have to undo each other for a channel's own values: the name
    // leads to the value and the value back to the same name.
    for (const char* name : { "volume", "name", "colorspec", "selected", "solo", "mute", "listen", "soloDefeat",
             "allMeter" }) {
        IValue* value = keys->findValue(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_STREQ(keys->getValueName(value), name);
    }
    EXPECT_EQ(keys->findValue("missing"), nullptr);
    EXPECT_EQ(keys->getValueName(channels->getChild(0)->findValue("volume")), nullptr) << "another channel's value";
    // The channel was added with 0x00FF00; its value has FF as the alpha byte on top. The cast
    // makes the comparison unsigned, because with that byte set the number would be negative as an
    // int32.
    EXPECT_EQ(uint32(keys->findValue("colorspec")->getValue()), 0xFF00FF00u) << "0xAARRGGBB, opaque";
    EXPECT_EQ(keys->findValue("volume")->getFloatMin(), -1.0f) << "a MIDI volume";
    EXPECT_EQ(keys->findValue("volume")->getFloatMax(), 127.0f);
    ASSERT_NE(keys->findValue("pan"), nullptr) << "a MIDI pan";
    // 64 is the centre position in a MIDI pan's range from 0 to 127.
    EXPECT_EQ(keys->findValue("pan")->getValue(), 64);
    EXPECT_EQ(keys->findValue("pan")->getMax(), 127);
    char16 text[IValue::kTextSize] = {};
    keys->findValue("name")->getText(text);
    EXPECT_EQ(std::u16string(text), u"Keys");

    // The names are gathered and compared as one list, so their order is fixed too. The checks
    // below depend on it: child 0 is the panner and child 6 the "Channel Limiter Slot".
    std::vector<std::string> parts;
    for (int32 index = 0; index < keys->countChildren(); ++index)
        parts.push_back(keys->getChild(index)->getObjectName());
    EXPECT_EQ(parts, (std::vector<std::string> { "Panner", "Inserts", "Channel Gate Slot", "Channel Compressor Slot", "Channel EnvShaper Slot", "Channel Saturator Slot", "Channel Limiter Slot", "meter" }));
    IMixerObject* panner = keys->getChild(0);
    EXPECT_STREQ(panner->getTypeName(), "Plain Placer");
    for (const char* name : { "panX", "panX2", "stereoPanType", "pannerType" })
        EXPECT_NE(panner->findValue(name), nullptr) << name;
    EXPECT_EQ(panner->findValue("stereoPanType")->getValue(), 1) << "two positions combined";
    EXPECT_EQ(keys->getChild(6)->findValue("effectType")->getValue(), 0);

    OPtr<IMixerObject> mixer = adoptRef(findMixerObject(host, "PLX Mixer"));
    ASSERT_TRUE(mixer);
    // The scale a new host starts with; the converter's scale 0 belongs to it, while a fader scale
    // of 1.0 leads to the converter's scale 1.
    EXPECT_FLOAT_EQ(mixer->findValue("faderScale")->getFloatValue(), 2.0f);
    OPtr<IMixerObject> controlRoom = adoptRef(findMixerObject(host, "PLX Control Room"));
    ASSERT_TRUE(controlRoom);
    IMixerObject* crChannels = controlRoom->getChild(0);
    ASSERT_NE(crChannels, nullptr);
    EXPECT_STREQ(crChannels->getObjectName(), "Channels");
    ASSERT_EQ(crChannels->countChildren(), 2);
    EXPECT_STREQ(crChannels->getChild(0)->getObjectName(), "ControlRoomChannel");
    EXPECT_STREQ(crChannels->getChild(1)->getObjectName(), "HeadphoneChannel");
    EXPECT_NE(crChannels->getChild(1)->findValue("volume"), nullptr);
    EXPECT_NE(crChannels->getChild(0)->findValue("enableAlertDim"), nullptr);
}

// The monitor section's display values show whether any channel is soloed (listened), and
// cleared, clear them all.
TEST(HostMixer, SoloAndListenDisplaysFollowTheChannelsAndClearThem)
{
    Host host;
    HostMixerObject& kick = host.mixer().addChannel("Kick", HostMixer::kAudioChannel, 0);
    HostMixerObject& snare = host.mixer().addChannel("Snare", HostMixer::kAudioChannel, 0);
    UValue* soloDisplay = host.mixer().mixerObject().value("soloDisplay");
    UValue* listenDisplay = host.mixer().mixerObject().value("listenDisplay");
    // Two channels are soloed and only one of them is listened to, so that each display can be
    // told apart from the other and from a single channel's state.
    kick.value("solo")->setValueNotify(1, true);
    snare.value("solo")->setValueNotify(1, true);
    snare.value("listen")->setValueNotify(1, true);
    EXPECT_EQ(soloDisplay->getValue(), 1);
    EXPECT_EQ(listenDisplay->getValue(), 1);
    // A display that merely copied the last write would go to 0 here; it has to take the other
    // channels into account.
    kick.value("solo")->setValueNotify(0, true);
    EXPECT_EQ(soloDisplay->getValue(), 1) << "the snare is still soloed";
    // Writing the display works the other way round: its 0 goes out to the channels as the end of
    // every solo.
    soloDisplay->setValueNotify(0, true);
    EXPECT_EQ(snare.value("solo")->getValue(), 0);
    EXPECT_EQ(snare.value("listen")->getValue(), 1) << "listens stay";
    listenDisplay->setValueNotify(0, true);
    EXPECT_EQ(snare.value("listen")->getValue(), 0);
}

// The curve converts both ways consistently on both scales; unity sits where the fader
// expects it, and the plain volume at -50 dB is the fader's linear-branch constant.
TEST(HostMixer, GainConverterIsConsistentBothWaysOnBothScales)
{
    Host host;
    OPtr<IGainConverter> converter = lookupMixerService<IGainConverter>(host);
    ASSERT_TRUE(converter);
    // At unity gain the fader stands at about 0.798 of its travel on scale 0.
    EXPECT_NEAR(converter->unityGain(0), 0.7976539589442815, 1e-12);
    // What is expected of each scale: its number, the gain at the top of the travel, and the plain
    // volume that belongs to -50 dB. A top of 4 is about +12 dB, a top of 2 about +6 dB.
    struct Scale {
        int32 scale;
        double top;
        double linearBranchEnd;
    };
    for (const Scale& row : { Scale { 0, 4.0, 1486.2019 }, Scale { 1, 2.0, 2725.3418 } }) {
        SCOPED_TRACE(row.scale);
        EXPECT_NEAR(converter->gainFromNormalized(converter->unityGain(row.scale), row.scale), 1.0, 1e-12);
        EXPECT_NEAR(converter->gainFromNormalized(1.0, row.scale), row.top, 1e-12);
        EXPECT_EQ(converter->gainFromNormalized(0.0, row.scale), 0.0);
        // A position below the travel is held at its lower end and gives silence, not a negative
        // gain.
        EXPECT_EQ(converter->gainFromNormalized(-0.5, row.scale), 0.0);
        EXPECT_EQ(converter->normalizedFromGain(0.0, row.scale), 0.0);
        // A gain beyond the top is held at the end of the travel: on scale 0 the gain 8 gives 1.0,
        // just as 4 does.
        EXPECT_EQ(converter->normalizedFromGain(row.top * 2, row.scale), 1.0);
        // The points lie on both sides of -50 dB, where the curve's linear branch ends, and at
        // that point itself. The highest, 3.5 dB or a gain of about 1.5, still fits below the top
        // of scale 1.
        for (double decibels : { -80.0, -50.0, -10.0, 0.0, 3.5 }) {
            const double gain = std::pow(10.0, decibels / 20.0);
            // The tolerance grows with the gain, so that quiet levels are held to the same
            // relative precision: at -80 dB the gain is 0.0001 and only 1e-13 is allowed.
            EXPECT_NEAR(converter->gainFromNormalized(converter->normalizedFromGain(gain, row.scale), row.scale), gain,
                gain * 1e-9);
        }
        // The gain of -50 dB is 10 to the power -50/20, about 0.00316. Its position from 0 to 1 is
        // multiplied by the scale's largest volume to get the plain volume that the table gives.
        const double atMinus50 = converter->normalizedFromGain(std::pow(10.0, -2.5), row.scale);
        EXPECT_NEAR(atMinus50 * hostsim::HostGainConverter::volumeMaximum(row.scale), row.linearBranchEnd, 1e-6);
    }
}

// Follows one volume through an edit by a module, a setting in decibels by the host, and a change
// of the fader scale.
TEST(HostMixer, VolumeEditsAreRecordedAndItsDependentsToldAtOnce)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Bass", HostMixer::kAudioChannel, 0);
    IValue* volume = static_cast<IMixerObject&>(channel).findValue("volume");
    float defaultValue = 0;
    ASSERT_TRUE(volume->getFloatDefault(&defaultValue));
    EXPECT_NEAR(volume->getNormalized(), 0.7976539589442815, 1e-6) << "a new channel is at unity";
    EXPECT_FLOAT_EQ(volume->getFloatValue(), defaultValue);

    OPtr<MixerWatcher> watcher = adoptRef(new MixerWatcher);
    OPtr<IUpdateHandler> updates = lookupMixerService<IUpdateHandler>(host);
    updates->addDependent(volume, watcher.get());
    // Drops the lines left by making the channel, so that the lines checked by index below begin
    // at 0.
    host.record().clear();
    // A module brackets its writes with edit(true) and edit(false). The opening alone already
    // tells the dependents, with message 4, before the value's own message 1.
    volume->edit(true);
    volume->setNormalized(0.5f, true);
    EXPECT_EQ(watcher->log, (MixerLog { "update 4", "update 1" })) << "editing, then the value, without a pump";
    EXPECT_TRUE(volume->isEditing());
    volume->edit(false);
    ASSERT_EQ(host.record().lines().size(), 3u);
    EXPECT_EQ(host.record().lines()[0], "edit begin Mixer/Bass/volume");
    // A search with rfind at position 0 can match only the start of the line. The text after the
    // equals sign depends on the fader curve and is left out here.
    EXPECT_EQ(host.record().lines()[1].rfind("value Mixer/Bass/volume = ", 0), 0u);
    EXPECT_EQ(host.record().lines()[2], "edit end Mixer/Bass/volume");

    ASSERT_TRUE(host.mixer().setVolumeDecibels(channel, -10.0));
    OPtr<IGainConverter> converter = lookupMixerService<IGainConverter>(host);
    // Reads the level back the way a module would: position to gain by the converter, then gain to
    // decibels. Scale 0 is right as long as the fader scale has not been changed.
    EXPECT_NEAR(20 * std::log10(converter->gainFromNormalized(volume->getNormalized(), 0)), -10.0, 1e-4);
    host.mixer().setFaderScale(1.0f);
    // The position that meant -10 dB on scale 0 stays where it is and now stands for another gain.
    // The expected side does the same by hand: it takes the gain 10^-0.5, finds its position on
    // scale 0 and reads that position on scale 1.
    EXPECT_NEAR(20 * std::log10(converter->gainFromNormalized(volume->getNormalized(), 1)),
        20 * std::log10(converter->gainFromNormalized(converter->normalizedFromGain(std::pow(10.0, -0.5), 0), 1)),
        1e-4)
        << "the position stays; the range follows the scale";
    EXPECT_NEAR(volume->getFloatMax(), hostsim::HostGainConverter::volumeMaximum(1), 0.01);
    // With null in place of the object the watcher is taken off without naming the value it was
    // added to.
    updates->removeDependent(nullptr, watcher.get());
}

// A channel's "allMeter" reaches the same fraction of a display's meter; what lies outside
// 0-1 stays at the bottom or the top.
TEST(HostMixer, MeterScaleMapsTheMeterLevelOntoTheBarInOrder)
{
    Host host;
    OPtr<IMeterScale> scale = lookupMixerService<IMeterScale>(host);
    ASSERT_TRUE(scale);
    // The rows go below, through and above the range. NaN has a row of its own because it compares
    // false with every number, so a limit made of plain comparisons would let it through; it has
    // to give 0.
    const struct {
        double level;
        double fraction;
    } rows[] = { { -0.5, 0 }, { 0, 0 }, { 0.25, 0.25 }, { 0.8, 0.8 }, { 1, 1 }, { 3, 1 },
        { std::numeric_limits<double>::quiet_NaN(), 0 } };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(scale->fractionOfLevel(row.level, IMeterScale::kDisplayBar), row.fraction) << row.level;
}

// The panel's scales are linear in decibels between their ends; 0 dB sits below the top of
// each, and the display bar's scale still reads fractions.
TEST(HostMixer, MeterScaleMapsDecibelsOntoThePanelScales)
{
    Host host;
    OPtr<IMeterScale> scale = lookupMixerService<IMeterScale>(host);
    ASSERT_TRUE(scale);
    // The standard scale runs from -60 to +6 dB, 66 dB in all, so 0 dB sits at 60/66 or about
    // 0.91. The headroom scale runs from -80 to +12, 92 dB in all, which puts 0 dB at 80/92 or
    // about 0.87. Levels beyond an end stay at that end, and NaN goes to the bottom.
    const struct {
        int32 kind;
        double level;
        double fraction;
    } rows[] = { { IMeterScale::kPanelStandard, -60, 0 }, { IMeterScale::kPanelStandard, -100, 0 },
        { IMeterScale::kPanelStandard, 0, 60.0 / 66 }, { IMeterScale::kPanelStandard, 6, 1 },
        { IMeterScale::kPanelStandard, 20, 1 }, { IMeterScale::kPanelHeadroom, -80, 0 },
        { IMeterScale::kPanelHeadroom, 0, 80.0 / 92 }, { IMeterScale::kPanelHeadroom, 12, 1 },
        { IMeterScale::kPanelHeadroom, std::numeric_limits<double>::quiet_NaN(), 0 },
        { IMeterScale::kDisplayBar, 0.5, 0.5 } };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(scale->fractionOfLevel(row.level, row.kind), row.fraction) << row.kind << " " << row.level;
}

// A channel's part "meter" answers its meters: two on an audio channel, one on a MIDI one,
// each a level and a peak in decibels, "-oo" when silent. A new count tells the source's
// dependents and keeps the values it had.
TEST(HostMixer, AChannelsMeterPartHandsOutLevelAndPeakPerMeter)
{
    Host host;
    HostMixerObject& audio = host.mixer().addChannel("Keys", HostMixer::kAudioChannel, 0);
    HostMixerObject& midi = host.mixer().addChannel("Synth", HostMixer::kMidiChannel, 0);
    auto* meterPart = static_cast<IMixerObject*>(audio.part(hostsim::HostMeterSource::kPart));
    ASSERT_TRUE(meterPart);
    // The meters are a further interface of the channel's part, reached by a query on it and not
    // by a service lookup.
    OPtr<IMeterSource> source = adoptRef(queryInterfaceOf<IMeterSource>(meterPart));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->countMeters(), 2);
    EXPECT_EQ(hostsim::HostMeterSource::of(midi)->countMeters(), 1);
    // With two meters the valid indexes are 0 and 1; 2 and -1 lie just outside on either side and
    // give null.
    EXPECT_FALSE(source->getLevelValue(2));
    EXPECT_FALSE(source->getPeakValue(-1));

    auto text = [](IValue* value) {
        char16 wide[IValue::kTextSize];
        value->getText(wide);
        return std::string(String(wide).narrowText());
    };
    IValue* level = source->getLevelValue(1);
    // A meter that was never set counts as silent, so its text is "-oo" and not "0.0".
    EXPECT_EQ(text(level), "-oo");
    OPtr<MixerWatcher> watcher = adoptRef(new MixerWatcher);
    OPtr<IUpdateHandler> updates = lookupMixerService<IUpdateHandler>(host);
    updates->addDependent(level, watcher.get());
    hostsim::HostMeterSource& meters = *hostsim::HostMeterSource::of(audio);
    // Sets the second meter's level and peak in one call; both texts have one decimal, so the -3
    // reads "-3.0".
    ASSERT_TRUE(meters.setMeter(1, -12.5f, -3));
    EXPECT_EQ(text(level), "-12.5");
    EXPECT_EQ(text(source->getPeakValue(1)), "-3.0");
    // The call changed two values, but the watcher hangs on the level alone and so hears one
    // update.
    EXPECT_EQ(watcher->log, MixerLog { "update 1" });
    // Index 2 is past the two meters and is refused; it does not make a new one.
    EXPECT_FALSE(meters.setMeter(2, 0, 0));

    OPtr<MixerWatcher> sourceWatcher = adoptRef(new MixerWatcher);
    updates->addDependent(source.get(), sourceWatcher.get());
    // Goes down to one meter and up to three, each of which tells the source's dependents once.
    // Meter 1 is out of reach in between, yet the same value object comes back, so a module that
    // held on to it still has the right one.
    meters.setCount(1);
    meters.setCount(3);
    EXPECT_EQ(sourceWatcher->log, (MixerLog { "update 1", "update 1" }));
    EXPECT_EQ(source->getLevelValue(1), level) << "kept over the smaller count";
    EXPECT_TRUE(source->getPeakValue(2));
    updates->removeDependent(nullptr, watcher.get());
    updates->removeDependent(nullptr, sourceWatcher.get());
}

// "Mixer"'s "selected" follows the channel last selected, without a line in the record.
TEST(HostMixer, TheMixersSelectedValueIsTheIndexOfTheChannelLastSelected)
{
    Host host;
    host.mixer().addChannel("Drums", HostMixer::kAudioChannel, 0);
    HostMixerObject& bass = host.mixer().addChannel("Bass", HostMixer::kAudioChannel, 0);
    HostMixerObject& keys = host.mixer().addChannel("Keys", HostMixer::kAudioChannel, 0);
    OPtr<IMixerObject> mixer = adoptRef(findMixerObject(host, "Mixer"));
    IValue* selected = mixer->findValue("selected");
    ASSERT_TRUE(selected);
    // The index is 0 before anything was selected, so 0 alone does not tell a module that the
    // first channel is selected.
    EXPECT_EQ(selected->getValue(), 0);
    keys.value("selected")->setValueNotify(1, true);
    EXPECT_EQ(selected->getValue(), 2);
    host.record().clear();
    bass.value("selected")->setValueNotify(1, true);
    // The order matters: Bass was selected last, and only then is Keys switched off. A value that
    // followed every write of "selected" would move here.
    keys.value("selected")->setValueNotify(0, true);
    EXPECT_EQ(selected->getValue(), 1) << "a deselection leaves it";
    // Bass and Keys leave lines of their own in the record, so each line is searched for the
    // mixer's path instead of expecting an empty record.
    for (const std::string& line : host.record().lines())
        EXPECT_EQ(line.find("Mixer/selected"), std::string::npos) << line;
}

// "PLX Mixer"'s gain property is its "faderScale"; a registered notification hears each new
// scale until it is removed.
TEST(HostMixer, TheGainPropertyFollowsTheFaderScaleAndTellsItsNotifications)
{
    // Keeps every setting it is told, which lets the test check the numbers and how often they
    // came; a reset of the mixer is accepted and not noted.
    class GainLog final : public FObject, public IMixerGainPropertyNotification {
        QM_REFCOUNT_METHODS(FObject)
    public:
        tresult queryInterface(const FUID& iid, void** obj) override
        {
            if (answerInterface<IMixerGainPropertyNotification>(iid, this, obj))
                return kResultOk;
            return FObject::queryInterface(iid, obj);
        }
        tresult onGainPropertyChanged(double setting) override
        {
            settings.push_back(setting);
            return kResultOk;
        }
        tresult onMixerReset(FUnknown*) override { return kResultOk; }
        std::vector<double> settings;
    };
    Host host;
    OPtr<IMixerObject> mixer = adoptRef(findMixerObject(host, "PLX Mixer"));
    // The gain property is another interface of the "PLX Mixer" object itself, so it is found by a
    // query on that object.
    OPtr<IMixerGainProperty> gain = adoptRef(queryInterfaceOf<IMixerGainProperty>(mixer.get()));
    ASSERT_TRUE(gain);
    double setting = 0;
    ASSERT_EQ(gain->getGainProperty(setting), kResultOk);
    EXPECT_EQ(setting, 2.0);
    OPtr<GainLog> log = adoptRef(new GainLog);
    EXPECT_EQ(gain->addGainPropertyNotification(log.get()), kResultOk);
    // The second registration is accepted but adds nothing: the change below is told once, and one
    // removal is enough, so the second removal answers kResultFalse.
    EXPECT_EQ(gain->addGainPropertyNotification(log.get()), kResultOk);
    host.mixer().setFaderScale(4.0f);
    EXPECT_EQ(log->settings, std::vector<double> { 4.0 }) << "told once";
    EXPECT_EQ(gain->removeGainPropertyNotification(log.get()), kResultOk);
    EXPECT_EQ(gain->removeGainPropertyNotification(log.get()), kResultFalse);
    host.mixer().setFaderScale(2.0f);
    // The scale did change back to 2.0, but the size stays 1 because the notification had been
    // removed.
    EXPECT_EQ(log->settings.size(), 1u);
}

// A module brackets its writes of "selected" with the selection mode it needs; the host
// records each mode set.
TEST(HostMixer, TheMixerKeepsItsSelectionModeAndRecordsEachChange)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Drums", HostMixer::kAudioChannel, 0);
    OPtr<IMixerObject> channels = adoptRef(findMixerObject(host, "Mixer"));
    OPtr<IMixerSelectionMode> mode = adoptRef(queryInterfaceOf<IMixerSelectionMode>(channels.get()));
    ASSERT_TRUE(mode);
    EXPECT_FALSE(adoptRef(queryInterfaceOf<IMixerSelectionMode>(static_cast<IMixerObject*>(&channel))))
        << "only the mixer keeps the mode";
    EXPECT_EQ(mode->getSelectionMode(), 0);
    host.record().clear();
    // The mode is read before it is changed and put back afterwards, as a module has to do, since
    // the mode belongs to the mixer and not to the caller.
    const int32 previous = mode->getSelectionMode();
    mode->setSelectionMode(2);
    EXPECT_EQ(mode->getSelectionMode(), 2);
    static_cast<IMixerObject&>(channel).findValue("selected")->setValueNotify(1, true);
    mode->setSelectionMode(previous);
    // The value's line has to stand between the two mode lines; that order shows which mode was in
    // force when the selection was written.
    EXPECT_EQ(host.record().lines(),
        (MixerLog { "selection mode Mixer = 2", "value Mixer/Drums/selected = On", "selection mode Mixer = 0" }));
}

// Watches one channel in two ways, as a device dependent that hears of any device and as an update
// dependent of that channel alone, and then takes the channel out.
TEST(HostMixer, RemovingAChannelTellsDeviceAndUpdateDependentsAndLeavesTheTrackList)
{
    Host host;
    addChannels(host, 2);
    HostMixerObject& first = *host.mixer().channel(0);
    OPtr<MixerWatcher> watcher = adoptRef(new MixerWatcher);
    OPtr<IDeviceDependencyService> dependents = lookupMixerService<IDeviceDependencyService>(host);
    OPtr<IUpdateHandler> updates = lookupMixerService<IUpdateHandler>(host);
    ASSERT_EQ(dependents->addDeviceDependent(watcher.get()), kResultOk);
    updates->addDependent(static_cast<IMixerObject*>(&first), watcher.get());

    // The reference named first must not be used after this line, as the test holds no count on
    // the channel.
    ASSERT_TRUE(host.mixer().removeChannel(first));
    // The device dependents are told first and the channel's own dependents after them. The first
    // entry contains the name "Ch 1", so the channel can still be asked for its name while it is
    // being removed.
    EXPECT_EQ(watcher->log, (MixerLog { "device Ch 1 2", "update 2" }));
    EXPECT_EQ(host.mixer().countChannels(), 1);
    // Making a channel also made a track for it; one track is left because the removal took that
    // track along.
    EXPECT_EQ(host.project().tracks().HostObject::countChildren(), 1);
    // The panner is a mixer object too, but a part and not a channel, so the mixer refuses to
    // remove it.
    EXPECT_FALSE(host.mixer().removeChannel(*host.mixer().channel(0)->part("Panner"))) << "not a channel";

    EXPECT_EQ(dependents->removeDeviceDependent(watcher.get()), kResultOk);
    // Once taken off, the watcher is unknown to the service, and a second removal answers
    // kResultFalse.
    EXPECT_EQ(dependents->removeDeviceDependent(watcher.get()), kResultFalse);
    updates->removeDependent(nullptr, watcher.get());
}

// Reads the track list as a module does, from the project's object list down through the folders,
// and then checks which changes count as changes of the project.
TEST(HostMixer, TrackListHoldsFoldersAndColouredTracksAndAColourChangeIsTheProjectsChange)
{
    Host host;
    // The list built here: "Drums" holds "Toms" and "Kick", "Toms" holds "Tom", and "Lead" stands
    // at the top. Children keep the order in which they were added, so "Toms" is child 0 of
    // "Drums" and "Kick" is child 1.
    hostsim::HostTrackNode& folder = host.project().tracks().addFolder("Drums");
    hostsim::HostTrackNode& inner = folder.addFolder("Toms");
    HostMixerObject& kick = host.mixer().addChannel("Kick", HostMixer::kAudioChannel, 0x123456, &folder);
    HostMixerObject& tom = host.mixer().addChannel("Tom", HostMixer::kAudioChannel, 0xABCDEF, &inner);
    host.mixer().addChannel("Lead", HostMixer::kAudioChannel, 0x00FF00);

    OPtr<IHostObjectList> list = adoptRef(host.project().getObjectList(0));
    ASSERT_TRUE(list);
    OPtr<ITrackNode> root = adoptRef(queryInterfaceOf<ITrackNode>(list->getRoot()));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isFolder());
    // Only "Drums" and "Lead" stand directly under the root; the tracks inside folders are not
    // counted here.
    ASSERT_EQ(root->countChildren(), 2);
    ITrackNode* drums = root->getChild(0);
    ASSERT_TRUE(drums->isFolder());
    // A folder is a node without a channel, so code that goes through the list has to expect null
    // here.
    EXPECT_EQ(drums->getMixerChannel(), nullptr);
    OPtr<ITrackColor> folderColour = adoptRef(queryInterfaceOf<ITrackColor>(drums));
    EXPECT_FALSE(folderColour) << "a folder has no colour";
    ASSERT_EQ(drums->countChildren(), 2);
    EXPECT_EQ(drums->getChild(1)->getMixerChannel(), static_cast<IMixerObject*>(&kick));
    ITrackNode* tomTrack = drums->getChild(0)->getChild(0);
    ASSERT_NE(tomTrack, nullptr);
    EXPECT_EQ(tomTrack->getMixerChannel(), static_cast<IMixerObject*>(&tom));
    OPtr<ITrackColor> colour = adoptRef(queryInterfaceOf<ITrackColor>(tomTrack));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->getColor(list.get()), 0xABCDEFu);

    OPtr<MixerWatcher> watcher = adoptRef(new MixerWatcher);
    OPtr<IUpdateHandler> updates = lookupMixerService<IUpdateHandler>(host);
    // The watcher is added to the project and not to the track, because a colour change is told as
    // a change of the project.
    updates->addDependent(static_cast<IHostProject*>(&host.project()), watcher.get());
    // One call sets both places: the channel's "colorspec", where an alpha of FF is added, and the
    // colour of its track.
    ASSERT_TRUE(host.mixer().setColour(tom, 0x010203));
    EXPECT_EQ(uint32(tom.value("colorspec")->getValue()), 0xFF010203u);
    EXPECT_EQ(colour->getColor(list.get()), 0x010203u) << "the track's colour has no alpha";
    // The counterexample: muting changes a value of the channel only, so the project's dependents
    // must not hear of it and the log stays at one entry.
    static_cast<IMixerObject&>(kick).findValue("mute")->applyValue(1);
    EXPECT_EQ(watcher->log, (MixerLog { "update 1" })) << "only the colour change";
    updates->removeDependent(nullptr, watcher.get());
    // The top byte 40 is kept in the channel's value and left out of the track's colour, which
    // holds 24 bits.
    ASSERT_TRUE(host.mixer().setColour(tom, 0x40010203));
    EXPECT_EQ(uint32(tom.value("colorspec")->getValue()), 0x40010203u) << "a given alpha is kept";
    EXPECT_EQ(colour->getColor(list.get()), 0x010203u);
}

// A track tells the folders that hold it up to the top of the list, and its channel its
// number; a folder is collapsed (its "expanded" answers kResultFalse) until "expanded" is
// set to 1.
TEST(HostMixer, TracksTellTheirFoldersAndNumbersAndAFolderOpensByItsAttribute)
{
    Host host;
    hostsim::HostTrackNode& folder = host.project().tracks().addFolder("Drums");
    hostsim::HostTrackNode& inner = folder.addFolder("Toms");
    host.mixer().addChannel("Tom", HostMixer::kAudioChannel, 0xABCDEF, &inner);
    ITrackNode* track = inner.getChild(0);
    ASSERT_NE(track, nullptr);
    std::vector<ITrackNode*> folders;
    // Climbs from the track until there is no parent. Starting at "Tom" it meets "Toms" and then
    // "Drums", whose parent is null although the list has a root, so the number of steps is the
    // depth in folders. Every node on the way, folder or track, has to answer ITrackParent for the
    // climb to go on.
    for (ITrackNode* node = track; node;) {
        OPtr<TrackMixer::ITrackParent> parent = adoptRef(queryInterfaceOf<TrackMixer::ITrackParent>(node));
        ASSERT_TRUE(parent);
        node = parent->getParentTrack();
        if (node)
            folders.push_back(node);
    }
    EXPECT_EQ(folders, (std::vector<ITrackNode*> { &inner, &folder })) << "the root is no folder of the track";
    host.mixer().addChannel("Kick", HostMixer::kAudioChannel, 0x123456, &folder);
    // "Tom" was added first and has number 1. "Kick" is child 1 of "Drums", after the folder
    // "Toms", and has number 2. The numbers start at 1 and folders do not take one.
    for (auto [node, number] : { std::pair { track, 1 }, std::pair { folder.getChild(1), 2 } }) {
        OPtr<ITrackValues> values = adoptRef(queryInterfaceOf<ITrackValues>(node));
        ASSERT_TRUE(values && values->getSecondaryValues());
        IValue* index = values->getSecondaryValues()->findTrackValue(HostMixer::kMixerIndex);
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->getValue(), number) << "the channels of tracks are numbered in order";
    }

    OPtr<IHostAttributes> attributes = adoptRef(queryInterfaceOf<IHostAttributes>(static_cast<ITrackNode*>(&folder)));
    ASSERT_TRUE(attributes);
    VariantValue expanded;
    EXPECT_EQ(attributes->getAttribute(TrackMixer::ITrackParent::kExpanded, expanded), kResultFalse);
    expanded.type = VariantValue::kInteger;
    expanded.intValue = 1;
    ASSERT_EQ(attributes->setAttribute(TrackMixer::ITrackParent::kExpanded, expanded), kResultOk);
    VariantValue read;
    ASSERT_EQ(attributes->getAttribute(TrackMixer::ITrackParent::kExpanded, read), kResultOk);
    EXPECT_EQ(read.intValue, 1);
    // A stored 0 is answered like an attribute that was never set, with kResultFalse. A reader
    // therefore has to go by the result and not by the number in the variant.
    expanded.intValue = 0;
    attributes->setAttribute(TrackMixer::ITrackParent::kExpanded, expanded);
    EXPECT_EQ(attributes->getAttribute(TrackMixer::ITrackParent::kExpanded, read), kResultFalse);
}

// Gives the commands as lines of text and checks each reply, then the values, to see that only the
// accepted lines took effect.
TEST(HostMixer, LineCommandsSetAChannelsVolumeInDecibelsAndItsColour)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Lead Vox", HostMixer::kAudioChannel, 0);
    host.mixer().addChannel("Keys", HostMixer::kMidiChannel, 0);
    hostsim::HostControl control(host);
    struct Case {
        const char* line;
        const char* reply;
    };
    // "Lead Vox" contains a space, so the last word is the argument and what stands before it is
    // the name; "volume -10" thus has no name left. "nan" is refused although common number
    // parsers accept it. Keys is a MIDI channel whose volume runs up to 127 and is no gain. Seven
    // digits are as wrong as five, because a colour has six, or eight with alpha.
    for (const Case& entry : { Case { "volume Lead Vox -10", "ok\n" }, Case { "colour Lead Vox FF8000", "ok\n" },
             Case { "volume Nobody 0", "error no such channel\n" },
             Case { "volume Keys -10", "error the channel's volume is no gain\n" },
             Case { "colour Nobody 123456", "error no such channel\n" },
             Case { "volume Lead Vox loud", "error volume takes decibels\n" },
             Case { "volume Lead Vox nan", "error volume takes decibels\n" },
             Case { "volume -10", "error volume needs a channel and decibels\n" },
             Case { "colour Lead Vox 12345", "error colour takes six or eight hex digits\n" },
             Case { "colour Lead Vox 12345G", "error colour takes six or eight hex digits\n" },
             Case { "colour Lead Vox 8012345", "error colour takes six or eight hex digits\n" },
             Case { "colour Lead Vox ", "error colour needs a channel and a colour\n" } })
        EXPECT_EQ(control.execute(entry.line), entry.reply) << entry.line;
    IMixerObject& face = channel;
    OPtr<IGainConverter> converter = lookupMixerService<IGainConverter>(host);
    // The refused lines came after the accepted one, so -10 dB here also shows that none of them
    // touched the volume.
    EXPECT_NEAR(20 * std::log10(converter->gainFromNormalized(face.findValue("volume")->getNormalized(), 0)), -10.0,
        1e-4);
    // Six digits leave the alpha open, and it is filled with FF: FF8000 becomes FFFF8000.
    EXPECT_EQ(uint32(face.findValue("colorspec")->getValue()), 0xFFFF8000u);
    EXPECT_EQ(control.execute("colour Lead Vox 80FF8000"), "ok\n");
    EXPECT_EQ(uint32(face.findValue("colorspec")->getValue()), 0x80FF8000u) << "eight digits keep their alpha";
}

// "select" selects a channel as the host's user does: its "selected" and its track alone, so
// that a selected marker track and the channel selected before give way.
TEST(HostMixer, SelectCommandSelectsAChannelAndItsTrackAlone)
{
    Host host;
    IMixerObject& vox = host.mixer().addChannel("Lead Vox", HostMixer::kAudioChannel, 0);
    IMixerObject& keys = host.mixer().addChannel("Keys", HostMixer::kMidiChannel, 0);
    hostsim::HostTrackNode& tracks = host.project().tracks();
    hostsim::HostTrackNode& markers = tracks.addTrackOfKind(hostsim::HostTrackNode::kMarker, "Arrangement");
    // Prepares two selections that the command has to end: the marker track's, held by the track,
    // and the first channel's, held by its "selected" value.
    markers.setSelected(true);
    vox.findValue("selected")->setValueNotify(1, true);
    hostsim::HostControl control(host);
    // An unknown name is answered by an error; the valid command follows on the same host.
    EXPECT_EQ(control.execute("select Nobody"), "error no such channel\n");
    EXPECT_EQ(control.execute("select Keys"), "ok\n");
    EXPECT_EQ(keys.findValue("selected")->getValue(), 1);
    EXPECT_EQ(vox.findValue("selected")->getValue(), 0);
    // The mixer's own "selected" has to move along: Keys was added second, so its index is 1.
    EXPECT_EQ(static_cast<IMixerObject&>(host.mixer().channels()).findValue("selected")->getValue(), 1);
    EXPECT_TRUE(tracks.findTrack("Keys")->isSelected());
    EXPECT_FALSE(tracks.findTrack("Lead Vox")->isSelected());
    EXPECT_FALSE(markers.isSelected());
}

// A channel's volume reads and takes its text in decibels, as a DAW shows its faders, on the
// fader curve of the mixer's scale; the record and "get" give that text.
TEST(HostMixer, AVolumesTextIsItsGainInDecibels)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Bass", HostMixer::kAudioChannel, 0);
    IValue* volume = static_cast<IMixerObject&>(channel).findValue("volume");
    // Reads the text afresh at each call, so it always shows the volume as it is at that moment.
    const auto textOf = [volume] {
        char16 text[IValue::kTextSize] {};
        volume->getText(text);
        return std::string(String(text).narrowText());
    };
    // At unity a tiny rounding in the position can put the level a hair below zero, which plain
    // formatting would show as "-0.00"; the text has to be free of that sign.
    EXPECT_EQ(textOf(), "0.00") << "a new channel is at unity, not at -0.00";
    ASSERT_TRUE(host.mixer().setVolumeDecibels(channel, -10.0));
    EXPECT_EQ(textOf(), "-10.00");
    struct Case {
        const char16* text;
        const char* shown;
    };
    // The rows run one after another on the same volume. "6" leaves 6.00, and the two rows after
    // it must change nothing, so the same 6.00 is expected for text that is no number and for
    // "nan". "-oo" is taken as silence and shown the same way.
    for (const Case& entry : { Case { u"-6.5", "-6.50" }, Case { u"-oo", "-oo" }, Case { u"6", "6.00" },
             Case { u"loud", "6.00" }, Case { u"nan", "6.00" } }) {
        volume->setText(entry.text);
        EXPECT_EQ(textOf(), entry.shown) << String(entry.text).narrowText();
    }
    host.mixer().setFaderScale(1.0f);
    // Set after the scale was changed, since a change of scale keeps the position and so alters
    // the level. 3 dB lies below the top of this scale, which is about +6 dB.
    ASSERT_TRUE(host.mixer().setVolumeDecibels(channel, 3.0));
    EXPECT_EQ(textOf(), "3.00") << "on the other scale's curve";
    std::string text;
    ASSERT_TRUE(host.getValue("Mixer/Bass/volume", text));
    EXPECT_EQ(text, "3.00");
}

// The texts that a MixerWatcher's 16 slots should hold when the first shows the channel of index
// first: names below count, "-" from there on, and a "/" behind names whose index is below
// hatchedBefore. For (4, 20, 10) that is "Ch 5/" to "Ch 10/" and then "Ch 11" to "Ch 20". The
// default of -1 hatches nothing.
std::vector<std::string> expectedSlots(int first, int count, int hatchedBefore = -1)
{
    std::vector<std::string> slots;
    for (int slot = 0; slot < 16; ++slot) {
        const int index = first + slot;
        slots.push_back(index < count ? channelName(index) + (index < hatchedBefore ? "/" : "") : "-");
    }
    return slots;
}

// The parameter focus answers the value a test focused, and a mapping's reset empties all
// of its places, recorded.
TEST(HostMixer, TheParameterFocusAndAMappingsResetFollowTheTest)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Bass", HostMixer::kAudioChannel, 0);
    IValue* volume = static_cast<IMixerObject&>(channel).findValue("volume");
    OPtr<IParameterFocus> focus = lookupMixerService<IParameterFocus>(host);
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->currentValue(), nullptr);
    host.projectServices().parameterFocus().focus(volume);
    EXPECT_EQ(focus->currentValue(), volume);
    // Focusing null takes the focus away, after which a module finds no current value.
    host.projectServices().parameterFocus().focus(nullptr);
    EXPECT_EQ(focus->currentValue(), nullptr);

    hostsim::HostRemoteMapping& mapping = host.projectServices().remoteMappings().mappingOf(&channel);
    // One place is filled with place and the other with assign, so the reset is shown to empty
    // both kinds. Both use 0 as their second number, the same that reset is given.
    mapping.place(3, 0, volume, "Volume", 5);
    ASSERT_EQ(mapping.assign(7, 0, volume), kResultOk);
    EXPECT_EQ(mapping.reset(0), kResultOk);
    for (int32 slot : { 3, 7 })
        EXPECT_EQ(mapping.getAssignment(slot, 0, nullptr, nullptr, 0), nullptr) << slot;
    EXPECT_TRUE(host.record().contains("mapping reset Mixer/Bass 0"));
}

// A channel's quick controls live on its "Quick Controls" part, made once, and answer the
// values assigned, nothing for an empty or unknown place.
TEST(HostMixer, QuickControlsAnswerTheirAssignedValuesOnTheirPart)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Bass", HostMixer::kAudioChannel, 0);
    IValue* volume = static_cast<IMixerObject&>(channel).findValue("volume");
    HostMixer::quickControlsOf(channel).assign(3, volume);
    // Two calls give the same address: the controls are made by the first use and found by later
    // ones, so an assignment is not lost to a new object.
    EXPECT_EQ(&HostMixer::quickControlsOf(channel), &HostMixer::quickControlsOf(channel));
    HostMixerObject* part = channel.part("Quick Controls");
    ASSERT_TRUE(part);
    OPtr<IQuickControls> controls
        = adoptRef(queryInterfaceOf<IQuickControls>(static_cast<IMixerObject*>(part)));
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->getQuickControl(3), volume);
    // Place 0 exists but has no value; -1 and 8 lie on either side of the eight places 0 to 7. A
    // module sees null in each case.
    for (int32 index : { 0, -1, 8 })
        EXPECT_EQ(controls->getQuickControl(index), nullptr) << index;
    // Assigning null empties the place again.
    HostMixer::quickControlsOf(channel).assign(3, nullptr);
    EXPECT_EQ(controls->getQuickControl(3), nullptr);
}

// The titles of a menu level, a folder as "title/" followed by its own level in brackets, and
// the tags of its entries in the same order.
void describeMenu(IValueListItems* items, std::string& titles, std::vector<int32>& tags)
{
    // The test of items lets the recursion pass on whatever getSubList answers: a null level
    // counts as empty. Tags are collected for the entries only and not for folders, so a menu of
    // "None" and a folder with "Volume" and "Mute" gives "None,Channel/[Volume,Mute,]," and three
    // tags.
    for (int32 index = 0; items && index < items->countEntries(); ++index) {
        String title(items->getEntryTitle(index));
        // Converted to UTF-8 before it is read as narrow text, so that titles compare as
        // std::string.
        title.toMultiByte(kCodePageUtf8);
        titles += std::string(title.narrowText());
        if (items->getEntryKind(index) == IValueListItems::kSubList) {
            titles += "/[";
            describeMenu(items->getSubList(index), titles, tags);
            titles += "]";
        } else {
            tags.push_back(items->getEntryTag(index));
        }
        titles += ",";
    }
}

// Here n counts from 1, as the value names do, while the controls are numbered from 0:
// "QDestination2" belongs to control 1.
std::string destinationText(HostMixerObject& part, int n)
{
    String text;
    part.value("QDestination" + std::to_string(n))->toText(text);
    text.toMultiByte(kCodePageUtf8);
    return text.narrowText();
}

// Every quick control's "QuickDesMenu" lists "None" and the channel's destinations in their
// folders, each tagged with its place counted across the folders; writing a place there, as
// the host's user does, assigns the destination and names it in "QDestination"; a place the
// menu lacks changes nothing.
TEST(HostMixer, QuickControlsTakeTheDestinationChosenInTheirMenu)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Bass", HostMixer::kAudioChannel, 0);
    hostsim::addChannelEq(channel);
    hostsim::addInsertSlots(host.mixer().mixerObject(), channel, 1);
    hostsim::offerQuickControlDestinations(channel);
    hostsim::HostQuickControls& controls = HostMixer::quickControlsOf(channel);
    HostMixerObject* part = channel.part(HostMixer::kQuickControlsPart);
    ASSERT_NE(part, nullptr);
    OPtr<IValueList> menu = adoptRef(queryInterfaceOf<IValueList>(static_cast<IValue*>(part->value("QuickDesMenu8"))));
    ASSERT_TRUE(menu);
    std::string titles;
    std::vector<int32> tags;
    // The menu is read only after the EQ, an insert and the offer of destinations are in place,
    // since it has to list the parts that the channel then has.
    describeMenu(menu->getRootList(), titles, tags);
    EXPECT_EQ(titles,
        "None,Channel/[Volume,Mute,],EQ/[Band 1 On,Band 1 Gain,Band 1 Freq,Band 2 On,Band 2 Gain,Band 2 Freq,"
        "Band 3 On,Band 3 Gain,Band 3 Freq,Band 4 On,Band 4 Gain,Band 4 Freq,],Inserts/[Tape Echo/[Time,Feedback,"
        "Mix,Low Cut,High Cut,Wow,Flutter,Saturation,Age,Width,Ducking,Output,],],");
    // One for "None", two for the channel, twelve for the EQ as four bands of three, and twelve
    // for the insert's parameters make 27.
    ASSERT_EQ(tags.size(), 27u);
    // The tag of an entry is its place in the flat order across all folders, so a module can write
    // the tag back as its choice.
    for (size_t place = 0; place < tags.size(); ++place)
        EXPECT_EQ(tags[place], int32(place));
    EXPECT_EQ(controls.countPlaces(), 27);

    // The menus are numbered from 1, so this one sets quick control 1, the second.
    UValue* choice = part->value("QuickDesMenu2");
    // Takes the first child three times, starting at the inserts part, to reach the object that
    // holds the effect's parameters.
    IValue* time = static_cast<TrackMixer::IMixerObject*>(channel.part(HostMixer::kInserts))
                       ->getChild(0)
                       ->getChild(0)
                       ->getChild(0)
                       ->findValue("Time");
    ASSERT_NE(time, nullptr);
    // The rows depend on their order. Place 15 is "Time", because 0 is "None", 1 and 2 are the
    // channel's and 3 to 14 the EQ's. Place 27 is one past the last, so it must leave the mute
    // chosen before and the menu has to go back to showing 2. Place 0 clears the control.
    const struct {
        int32 place;
        IValue* assigned;
        const char* name;
        int32 shown;
    } cases[] = {
        { 15, time, "Tape Echo: Time", 15 },
        { 2, channel.value("mute"), "Channel: Mute", 2 },
        { 27, channel.value("mute"), "Channel: Mute", 2 },
        { 0, nullptr, "", 0 },
    };
    for (const auto& test : cases) {
        choice->setValueNotify(test.place, true);
        EXPECT_EQ(controls.getQuickControl(1), test.assigned) << test.place;
        EXPECT_EQ(destinationText(*part, 2), test.name) << test.place;
        EXPECT_EQ(choice->getValue(), test.shown) << test.place;
    }
    // The record shows the entry's own title, while "QDestination2" puts the folder's name in
    // front of it.
    EXPECT_TRUE(host.record().contains("value Mixer/Bass/Quick Controls/QuickDesMenu2 = Time"));

    // A value assigned by the host itself shows in the menu when it is a destination.
    controls.assign(4, channel.value("eqs:band2:gain"));
    // Places 3 to 5 belong to band 1 and 6 is "Band 2 On", which makes "Band 2 Gain" place 7.
    // Control 4 is the fifth, hence the names ending in 5.
    EXPECT_EQ(part->value("QuickDesMenu5")->getValue(), 7);
    EXPECT_EQ(destinationText(*part, 5), "EQ: Band 2 Gain");
    controls.assign(4, channel.value("colorspec"));
    // The colour is a value of the channel but no entry of the menu, so the menu falls back to
    // "None" and the name is empty.
    EXPECT_EQ(part->value("QuickDesMenu5")->getValue(), 0);
    EXPECT_EQ(destinationText(*part, 5), "");
}

// Follows one device from its making through scrolling, changes of the channel list and zones to
// the removal of its target. The steps share one device and one target, so the scroll left by one
// step is where the next begins.
TEST(HostConsoleDevices, DevicesAreMadeOncePerNameAndAssignTheirSlotsFromTheScroll)
{
    Host host;
    addChannels(host, 20);
    OPtr<IConsoleDeviceService> service = lookupMixerService<IConsoleDeviceService>(host);
    OPtr<IConsoleDevice> device = adoptRef(service->getConsoleDevice("VORDA Sumdeck-1", u"VORDA Sumdeck-1", "JLU"));
    ASSERT_TRUE(device);
    // The wide name alone is enough to find the device again. A device belongs to the owner it was
    // made for, so the same name asked for by "Other" gives nothing, and neither does a call
    // without any name.
    OPtr<IConsoleDevice> again = adoptRef(service->getConsoleDevice(nullptr, u"VORDA Sumdeck-1", "JLU"));
    EXPECT_EQ(again.get(), device.get());
    EXPECT_FALSE(adoptRef(service->getConsoleDevice("VORDA Sumdeck-1", nullptr, "Other"))) << "another owner's";
    EXPECT_FALSE(adoptRef(service->getConsoleDevice(nullptr, nullptr, "JLU")));
    EXPECT_TRUE(host.record().contains("console device VORDA Sumdeck-1 made for JLU"));

    OPtr<MixerWatcher> target = adoptRef(new MixerWatcher);
    ASSERT_EQ(device->addSlotTarget(target.get()), kResultOk);
    // Adding a target assigns its slots within the call, so a new unit does not have to wait for
    // the next scroll.
    EXPECT_EQ(target->assignments, 16) << "all slots at once";
    EXPECT_EQ(target->slots, expectedSlots(0, 20));

    IValue* scroll = device->findValue("horizontalScroll");
    ASSERT_NE(scroll, nullptr);
    // 20 channels less 16 strips leave 4 as the furthest scroll.
    EXPECT_EQ(scroll->getMax(), 4) << "the last channel fills the last strip";
    scroll->setValueNotify(10, true);
    EXPECT_EQ(scroll->getValue(), 4);
    EXPECT_EQ(target->slots, expectedSlots(4, 20));
    // Free scroll lifts that limit: the same 10 that was cut to 4 before is now taken, and the
    // view shows channels 11 to 20 and six empty strips.
    device->enableFreeScroll(true);
    scroll->setValueNotify(10, true);
    EXPECT_EQ(target->slots, expectedSlots(10, 20));
    // Aligning fills the strips again by starting at index 4, while the scroll stays 10. The six
    // channels from index 4 to 9 lie before the scrolled view and are therefore hatched.
    device->alignChannels(true);
    EXPECT_EQ(target->slots, expectedSlots(4, 20, 10)) << "the strips before the view are hatched";
    device->alignChannels(false);

    host.mixer().addChannel(channelName(20), HostMixer::kAudioChannel, 0);
    EXPECT_EQ(target->slots, expectedSlots(10, 21)) << "a channel list change reassigns";
    // Takes out index 19, so "Ch 21" moves from index 20 to 19. With the view starting at 10 it is
    // shown in slot 9.
    host.mixer().removeChannel(*host.mixer().channel(19));
    EXPECT_EQ(target->slots[9], channelName(20));

    // Index 12 lies within the view that starts at 10, index 2 before it. testChannel answers 0
    // when the channel is in the zone asked for, and both are in the centre zone until they are
    // put elsewhere, whether in view or not.
    IMixerObject* shown = host.mixer().channel(12);
    IMixerObject* before = host.mixer().channel(2);
    EXPECT_EQ(device->testChannel(shown, "centerZone"), 0);
    EXPECT_EQ(device->testChannel(before, "centerZone"), 0) << "scrolled out of view is no zone";
    dynamic_cast<HostConsoleDevice&>(*device).setZone(before, "leftZone");
    // A channel is in one zone at a time: being in the left zone now takes it out of the centre
    // one.
    EXPECT_EQ(device->testChannel(before, "leftZone"), 0);
    EXPECT_NE(device->testChannel(before, "rightZone"), 0);
    EXPECT_NE(device->testChannel(before, "centerZone"), 0);
    EXPECT_NE(device->testChannel(shown, "hidden"), 0);

    const int beforeAddedAgain = target->assignments;
    ASSERT_EQ(device->addSlotTarget(target.get()), kResultOk);
    EXPECT_EQ(target->assignments, beforeAddedAgain + 16) << "added again, the target is assigned again";
    int assigned = target->assignments;
    // One scroll brings 16 calls and not 32, so a target that was added twice is still registered
    // once.
    scroll->setValueNotify(3, true);
    EXPECT_EQ(target->assignments, assigned + 16) << "and told once";
    assigned = target->assignments;
    ASSERT_EQ(device->removeSlotTarget(target.get()), kResultOk) << "and is still held once";
    EXPECT_EQ(device->removeSlotTarget(target.get()), kResultFalse);
    scroll->setValueNotify(0, true);
    EXPECT_EQ(target->assignments, assigned) << "a removed target hears nothing";
}

// A popup selector's listener: the closes it was told of.
class SelectorListener final : public FObject, public IPopupSelectorNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPopupSelectorNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Only the flags are kept. The tests read the number of entries as the number of times the
    // listener was told.
    void popupClosed(IPopupSelector*, int32 flags) override { closes.push_back(flags); }
    std::vector<int32> closes;
};

// The window's strips, selectors and remote calls are kept and recorded for the tests.
TEST(HostConsoleDevices, StripsSelectorsAndWindowCallsAreRecorded)
{
    Host host;
    OPtr<IConsoleDeviceService> service = lookupMixerService<IConsoleDeviceService>(host);
    OPtr<IConsoleDevice> device = adoptRef(service->getConsoleDevice("VORDA Sumdeck-1", u"VORDA Sumdeck-1", "JLU"));
    ASSERT_TRUE(device);
    // The strips are numbered 0 to 15; 16 and -1 are the nearest wrong numbers and give null.
    EXPECT_EQ(device->getStrip(16), nullptr);
    EXPECT_EQ(device->getStrip(-1), nullptr);
    IConsoleStrip* strip = device->getStrip(3);
    ASSERT_NE(strip, nullptr);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 4));
    EXPECT_EQ(strip->setKnobDisplay(1, value.get(), "SELECT", 1, 0), 0);
    // These calls answer 0 when they are carried out. A strip has the knobs 0 and 1, so knob 2 is
    // refused with 1.
    EXPECT_EQ(strip->setKnobDisplay(2, nullptr, nullptr, 0, 1), 1);
    strip->setKnobColour(1, 0xFFE63737);
    // Button 4 is refused with 1 while button 3 is accepted in the next call.
    EXPECT_EQ(strip->setButtonMode(0, 4, 1), 1);
    EXPECT_EQ(strip->setButtonColour(1, 3, 0xFF00FF00), 0);
    ASSERT_NE(strip->getKnobTouch(0), nullptr);
    EXPECT_NE(strip->getKnobTouch(0), strip->getKnobTouch(1));
    // Each of the two knobs has a touch value of its own; there is none for a third.
    EXPECT_EQ(strip->getKnobTouch(2), nullptr);
    // The interface only takes settings, so the test goes down to the host's class to read back
    // what the strip keeps. The cast holds because the device makes its strips of that class.
    auto& hostStrip = static_cast<HostConsoleStrip&>(*strip);
    EXPECT_EQ(hostStrip.knob(1).text, "SELECT");
    EXPECT_EQ(hostStrip.knob(1).colour, 0xFFE63737u);

    // A selector scrolls within the value's range and writes the choice when applied.
    EXPECT_EQ(device->createSelector(nullptr, 0), nullptr);
    OPtr<IPopupSelector> selector = adoptRef(device->createSelector(value.get(), 1));
    ASSERT_TRUE(selector);
    OPtr<SelectorListener> listener = adoptRef(new SelectorListener);
    selector->setListener(listener.get());
    selector->show();
    EXPECT_TRUE(selector->isOpen());
    // The value runs from 0 to 4 and stands at 0. The first step leads to 3; the second would lead
    // to 8 and is cut to 4, which closing with true then writes.
    selector->scroll(3);
    selector->scroll(5);
    selector->close(true);
    EXPECT_EQ(value->getValue(), 4);
    EXPECT_FALSE(selector->isOpen());
    // The module closed this selector itself and is not told of it; the listener is there for
    // closes by the user.
    EXPECT_TRUE(listener->closes.empty());

    // Dismissed by the user: the value stays, the listener hears it.
    OPtr<IPopupSelector> second = adoptRef(device->createSelector(value.get(), 0));
    second->setListener(listener.get());
    second->show();
    // Starts at the value's 4 and moves the choice to 2. The dismissal must throw that choice
    // away, which is why the value is expected to be 4 and not 2.
    second->scroll(-2);
    auto& hostDevice = static_cast<HostConsoleDevice&>(*device);
    // The host's last selector must be the one the test holds, because dismissing, the user's act,
    // is offered by the host's class and not by the interface.
    ASSERT_EQ(hostDevice.lastSelector(), second.get());
    hostDevice.lastSelector()->dismiss();
    EXPECT_EQ(value->getValue(), 4);
    EXPECT_EQ(listener->closes, std::vector<int32> { IPopupSelectorNotification::kClosedByUser });

    // The editor keeps its objects until closed.
    EXPECT_EQ(device->openEditor(nullptr, nullptr), 1);
    // Any object can play the plug-in here, so the listener is used once more. It is converted
    // through one of its bases to get a plain FUnknown.
    FUnknown* plugin = static_cast<IPopupSelectorNotification*>(listener.get());
    EXPECT_EQ(device->openEditor(plugin, nullptr), 0);
    FUnknown* first = nullptr;
    // Both variables start with the opposite of what is expected, null for the plug-in and a
    // pointer for the missing one, so the checks pass only if the call writes each of them.
    FUnknown* other = plugin;
    device->getEditorObjects(&first, &other);
    EXPECT_EQ(first, plugin);
    EXPECT_EQ(other, nullptr);
    device->closeEditor();
    // An output that is not wanted may be left null. The other still holds the plug-in from before
    // and has to be set back to null after the close.
    device->getEditorObjects(&first, nullptr);
    EXPECT_EQ(first, nullptr);
    device->showSection("eq");
    EXPECT_EQ(hostDevice.shownSection(), "eq");
    device->remoteButton(0, 12);
    device->remoteButton(1, 12);
    device->runAgent("ShowAll");
    device->viewMemory(7, true);
    device->viewMemory(2, false);

    const std::string prefix = "console device VORDA Sumdeck-1 ";
    // In a scroll line the first number is the step asked for and the second the place reached: 3
    // leads to 3, 5 is cut to 4, and -2 leads from 4 to 2. The refused selector without a value is
    // recorded as well. The lines are looked up one by one, so their order is not checked.
    for (const char* line : { "strip 3 knob 1 display \"SELECT\" value mode 1 style 0", "strip 3 knob 1 colour FFE63737",
             "strip 3 knob 1 button 3 colour FF00FF00", "create selector flag 1", "selector show at 0",
             "selector scroll 3 to 3", "selector scroll 5 to 4", "selector close choosing 4", "selector scroll -2 to 2",
             "selector close", "create selector flag 0 without value", "open editor", "close editor", "section eq",
             "button 12 press", "button 12 release", "agent ShowAll", "memory 7 store", "memory 2 recall" })
        EXPECT_TRUE(host.record().contains(prefix + line)) << line;
}

// A knob's window shows its value as the value changes, until the knob shows another; a
// value both rows show stays watched while one of them shows it.
TEST(HostConsoleDevices, AStripRecordsWhatItsKnobsShowOfTheirChangingValues)
{
    Host host;
    OPtr<IConsoleDeviceService> service = lookupMixerService<IConsoleDeviceService>(host);
    OPtr<IConsoleDevice> device = adoptRef(service->getConsoleDevice("VORDA Sumdeck-1", u"VORDA Sumdeck-1", "JLU"));
    ASSERT_TRUE(device);
    IConsoleStrip* strip = device->getStrip(0);
    ASSERT_NE(strip, nullptr);
    OPtr<UIntValue> gain = adoptRef(new UIntValue(0, 60));
    // Makes the value tell its dependents during the write; the record is read right after each
    // one without a pump.
    gain->setImmediate(true);
    const std::string prefix = "console device VORDA Sumdeck-1 strip 0 ";
    ASSERT_EQ(strip->setKnobDisplay(0, gain.get(), "GAIN", 0, 0), 0);
    ASSERT_EQ(strip->setKnobDisplay(1, gain.get(), "GAIN", 0, 0), 0);
    gain->setValueNotify(24, true);
    EXPECT_TRUE(host.record().contains(prefix + "knob 0 shows 24 \"24\""));
    EXPECT_TRUE(host.record().contains(prefix + "knob 1 shows 24 \"24\""));
    // Empties one of the two rows. A strip that stopped watching the value now would miss the 40
    // on row 0, and one that never stopped would still record the 12 written after both rows are
    // empty.
    strip->setKnobDisplay(1, nullptr, nullptr, 0, 1);
    gain->setValueNotify(40, true);
    EXPECT_TRUE(host.record().contains(prefix + "knob 0 shows 40 \"40\"")) << "row 0 still shows the value";
    EXPECT_FALSE(host.record().contains(prefix + "knob 1 shows 40 \"40\""));
    strip->setKnobDisplay(0, nullptr, nullptr, 0, 1);
    gain->setValueNotify(12, true);
    EXPECT_FALSE(host.record().contains(prefix + "knob 0 shows 12 \"12\""));
}

// The line command scrolls a console device by its name, as the host's user scrolls its
// window; the scroll keeps to the device's range.
TEST(HostConsoleDevices, TheScrollCommandMovesADevicesWindowByItsName)
{
    Host host;
    addChannels(host, 40);
    OPtr<IConsoleDeviceService> service = lookupMixerService<IConsoleDeviceService>(host);
    OPtr<IConsoleDevice> device = adoptRef(service->getConsoleDevice("VORDA Sumdeck-2", u"VORDA Sumdeck-2", "JLU"));
    ASSERT_TRUE(device);
    OPtr<MixerWatcher> target = adoptRef(new MixerWatcher);
    ASSERT_EQ(device->addSlotTarget(target.get()), kResultOk);
    hostsim::HostControl control(host);
    struct Case {
        const char* line;
        const char* reply;
    };
    // The name contains a space, so the last word is the number and the rest the device; "scroll
    // 16" leaves no name. Only the first row may move the window.
    for (const Case& entry : { Case { "scroll VORDA Sumdeck-2 16", "ok\n" },
             Case { "scroll VORDA Sumdeck-9 16", "error no such console device\n" },
             Case { "scroll VORDA Sumdeck-2 -1", "error scroll takes a channel number from 0\n" },
             Case { "scroll VORDA Sumdeck-2 x", "error scroll takes a channel number from 0\n" },
             Case { "scroll 16", "error scroll needs a console device and a channel number\n" } })
        EXPECT_EQ(control.execute(entry.line), entry.reply) << entry.line;
    // Still at 16 after four refused lines.
    EXPECT_EQ(target->slots, expectedSlots(16, 40));
    // With 40 channels and 16 strips the furthest scroll is 24. The command accepts 30 and the
    // device cuts it, so the reply is "ok" all the same.
    EXPECT_EQ(control.execute("scroll VORDA Sumdeck-2 30"), "ok\n");
    EXPECT_EQ(target->slots, expectedSlots(24, 40)) << "the last channel fills the last strip";
    ASSERT_EQ(device->removeSlotTarget(target.get()), kResultOk);
}

// Two devices are linked, scrolled, parted, hidden and closed in turn. The scroll left by each
// step is what the next one starts from.
TEST(HostConsoleDevices, LinkedDevicesScrollAsOneConsoleAndClosingTellsTheNotifications)
{
    Host host;
    addChannels(host, 40);
    OPtr<IConsoleDeviceService> service = lookupMixerService<IConsoleDeviceService>(host);
    OPtr<IConsoleDevice> first = adoptRef(service->getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
    OPtr<IConsoleDevice> second = adoptRef(service->getConsoleDevice("VORDA Sumdeck-2", nullptr, "JLU"));
    OPtr<MixerWatcher> left = adoptRef(new MixerWatcher);
    OPtr<MixerWatcher> right = adoptRef(new MixerWatcher);
    first->addSlotTarget(left.get());
    second->addSlotTarget(right.get());
    OPtr<MixerClosingLog> firstClosing = adoptRef(new MixerClosingLog);
    OPtr<MixerClosingLog> secondClosing = adoptRef(new MixerClosingLog);
    first->addNotification(firstClosing.get());
    second->addNotification(secondClosing.get());
    EXPECT_TRUE(service->isStandalone(first.get()));

    // The order of the arguments is the order of the windows: the second device goes on where the
    // first ends, 16 channels further.
    ASSERT_EQ(service->linkDevices(first.get(), second.get()), kResultOk);
    EXPECT_EQ(service->linkDevices(first.get(), first.get()), kInvalidArgument);
    EXPECT_FALSE(service->isStandalone(second.get()));
    EXPECT_EQ(right->slots, expectedSlots(16, 40));
    // Linked devices share one scroll value. At 3 the first shows from index 3 and the second from
    // 3 + 16 = 19.
    first->findValue("horizontalScroll")->setValueNotify(3, true);
    EXPECT_EQ(second->findValue("horizontalScroll")->getValue(), 3);
    EXPECT_EQ(left->slots, expectedSlots(3, 40));
    EXPECT_EQ(right->slots, expectedSlots(19, 40));
    // Together they have 32 strips for 40 channels, so the shared scroll is cut from 20 to 8. The
    // windows then show the indexes 8 to 23 and 24 to 39, which the record counts from 1 as 9 to
    // 24 and 25 to 40.
    first->findValue("horizontalScroll")->setValueNotify(20, true);
    EXPECT_EQ(second->findValue("horizontalScroll")->getValue(), 8) << "the last window ends at the last channel";
    EXPECT_EQ(right->slots, expectedSlots(24, 40));
    EXPECT_TRUE(host.record().contains("console device VORDA Sumdeck-1 shows channels 9 to 24"));
    EXPECT_TRUE(host.record().contains("console device VORDA Sumdeck-2 shows channels 25 to 40"));

    // Parted, the second device keeps the scroll of 8 but loses its offset of 16, so its strips
    // jump from index 24 to index 8.
    ASSERT_EQ(service->makeStandalone(second.get()), kResultOk);
    EXPECT_TRUE(service->isStandalone(first.get())) << "a link of one is none";
    EXPECT_EQ(right->slots, expectedSlots(8, 40));
    // The same 20 that the link cut to 8 is within reach of a single device, whose limit is 40 -
    // 16 = 24.
    second->findValue("horizontalScroll")->setValueNotify(20, true);
    EXPECT_EQ(right->slots, expectedSlots(20, 40)) << "alone, the window scrolls on to the last bank";
    first->findValue("horizontalScroll")->setValueNotify(3, true);
    ASSERT_EQ(service->showOnMonitor(second.get(), 1), kResultOk);
    EXPECT_EQ(service->showOnMonitor(second.get(), -1), kInvalidArgument);
    EXPECT_TRUE(host.record().contains("console device VORDA Sumdeck-2 on monitor 1"));

    // Only takes the window away. The device stays registered and keeps its targets, so it can
    // still be found, scrolled and shown on a monitor again.
    ASSERT_EQ(service->removeWindow(first.get()), kResultOk);
    EXPECT_TRUE(firstClosing->log.empty()) << "the unit's own removal tells nothing";
    EXPECT_FALSE(host.consoleDevices().findDevice("VORDA Sumdeck-1")->isWindowOpen());
    first->findValue("horizontalScroll")->setValueNotify(5, true);
    EXPECT_EQ(left->slots, expectedSlots(5, 40)) << "a closed window still assigns, for a unit that comes back";
    EXPECT_EQ(service->showOnMonitor(first.get(), 0), kResultOk);
    EXPECT_TRUE(host.consoleDevices().findDevice("VORDA Sumdeck-1")->isWindowOpen());
    EXPECT_EQ(service->removeWindow(nullptr), kResultFalse);
    // This is the close from the host's side: it tells the device's notifications and takes the
    // device out of the service, where the unit's own removeWindow does neither.
    EXPECT_TRUE(host.consoleDevices().closeDevice("VORDA Sumdeck-2"));
    EXPECT_EQ(secondClosing->log, (MixerLog { "closing 1" }));
    EXPECT_EQ(host.consoleDevices().countDevices(), 1);
    EXPECT_EQ(service->showOnMonitor(second.get(), 0), kResultFalse) << "an ended device is no longer registered";
    OPtr<IConsoleDevice> made = adoptRef(service->getConsoleDevice("VORDA Sumdeck-2", nullptr, "JLU"));
    // The comparison is meaningful because the old device is still held by second; had it been
    // freed, the new one could lie at the same address.
    EXPECT_NE(made.get(), second.get()) << "a closed device is made anew";
}

// Reads the EQ as a module's display does, as columns of a curve, and then checks that the values
// behind the curve are the channel's own.
TEST(HostMixer, TheChannelEqDrawsItsBandsTheBypassAndTheInputFilterAsCurves)
{
    Host host;
    HostMixerObject& channel = host.mixer().addChannel("Vocals", HostMixer::kAudioChannel, 0);
    hostsim::addChannelEq(channel);
    OPtr<IChannelStrip> strip = adoptRef(queryInterfaceOf<IChannelStrip>(static_cast<IMixerObject*>(&channel)));
    ASSERT_TRUE(strip);
    // The EQ is asked for by name as a child of the channel's strip, so it has to be added to the
    // channel before this line.
    OPtr<IEQBandResponse> eq = adoptRef(queryInterfaceOf<IEQBandResponse>(strip->getStripChild("Channel EQ")));
    ASSERT_TRUE(eq);
    constexpr int32 kColumns = 575;
    std::vector<float> curve(kColumns);
    // Band 2 at 500 Hz and 12 dB reaches half the display's range at its own column only.
    channel.value("eqs:band2:gain")->setFloatValue(12, false);
    ASSERT_EQ(eq->getResponse(kColumns, curve.data()), kResultOk);
    const auto peak = std::max_element(curve.begin(), curve.end());
    EXPECT_NEAR(*peak, 0.5f, 0.01f);
    // Turns the column of the peak back into its frequency. The peak can only fall on a whole
    // column, so the result may miss 500 Hz by a little.
    EXPECT_NEAR(hostsim::HostEqResponse::frequencyAt(int32(peak - curve.begin()), kColumns), 500, 15);
    float frequency = 0;
    float gain = 0;
    // Bands are counted from 0 here, so 1 is the band whose values are named "band2".
    ASSERT_EQ(eq->getBandPoint(1, frequency, gain), kResultOk);
    EXPECT_FLOAT_EQ(frequency, 500);
    EXPECT_FLOAT_EQ(gain, 12);
    ASSERT_EQ(eq->getBandResponse(1, kColumns, curve.data()), kResultOk);
    EXPECT_NEAR(*std::max_element(curve.begin(), curve.end()), 0.5f, 0.01f);
    // There are four bands, 0 to 3, and 4 is the first wrong index.
    EXPECT_EQ(eq->getBandPoint(4, frequency, gain), kInvalidArgument);
    // Bypassed, the EQ is flat; its single bands are not.
    channel.value("eqs:bypass")->setValueNotify(1, false);
    ASSERT_EQ(eq->getResponse(kColumns, curve.data()), kResultOk);
    EXPECT_EQ(*std::max_element(curve.begin(), curve.end()), 0.0f);
    // The analyser holds curve 1 above curve 0.
    std::vector<float> held(kColumns);
    ASSERT_EQ(eq->getSpectrum(0, kColumns, curve.data()), kResultOk);
    ASSERT_EQ(eq->getSpectrum(1, kColumns, held.data()), kResultOk);
    // One column in the display stands for the whole curve in this comparison.
    EXPECT_GT(held[100], curve[100]);
    // There are two curves, 0 and 1; any other number is answered with kInvalidArgument.
    EXPECT_EQ(eq->getSpectrum(2, kColumns, curve.data()), kInvalidArgument);

    // The module, a part of the channel, holds the channel's EQ values under its own names:
    // a write through it is the channel's, recorded under the channel's name.
    HostMixerObject* module = channel.part("Channel EQ");
    ASSERT_NE(module, nullptr);
    IMixerObject& moduleFace = *module;
    // Each pair gives the name in the module and the name in the channel. Both must lead to the
    // same value object, and asked for its name the module has to answer with its own, so one
    // value has two names depending on which object is asked.
    for (const auto& [own, channels] : { std::pair { "band2:gain", "eqs:band2:gain" }, { "band4:q", "eqs:band4:q" },
             { "band1:on", "eqs:band1:on" }, { "band3:type", "eqs:band3:type" }, { "bypass", "eqs:bypass" } }) {
        EXPECT_EQ(moduleFace.findValue(own), static_cast<IMixerObject&>(channel).findValue(channels)) << own;
        EXPECT_STREQ(moduleFace.getValueName(moduleFace.findValue(own)), own);
    }
    host.record().clear();
    moduleFace.findValue("band2:gain")->applyValue(6);
    // Written through the module and recorded once, under the channel's path: the value belongs to
    // the channel and the module only refers to it.
    EXPECT_EQ(host.record().lines(), (std::vector<std::string> { "value Mixer/Vocals/eqs:band2:gain = 6.0000" }));

    // The input filter's low cut falls below its frequency; it has no bands.
    HostMixerObject& filter = channel.addObject("InputFilter");
    filter.addValue("lowCutOn", adoptRef(new UIntValue(0, 1))).setValueNotify(1, false);
    // Sets the cut at 200 Hz, well above the lowest column and far below the highest, so the two
    // ends of the curve show the cut and the untouched range.
    filter.addValue("lowCutFreq", adoptRef(new UIntValue(0, 20000))).setValueNotify(200, false);
    hostsim::HostEqResponse cut(filter, hostsim::HostEqResponse::kInputFilter);
    OPtr<IEQBandResponse> noBands = adoptRef(queryInterfaceOf<IEQBandResponse>(static_cast<IEQResponse*>(&cut)));
    EXPECT_FALSE(noBands);
    ASSERT_EQ(cut.getResponse(kColumns, curve.data()), kResultOk);
    // On this display 0.5 stands for 12 dB, so the lowest column lies more than 12 dB down, while
    // the highest is exactly 0.
    EXPECT_LT(curve[0], -0.5f);
    EXPECT_EQ(curve[kColumns - 1], 0.0f);
}

} // namespace

// The control room answers its monitor sources, at most one per source switch, with their
// names (cut to the room given) and availability; a change of a source's flag tells its
// dependents.
TEST(HostMixer, TheControlRoomAnswersItsMonitorSources)
{
    Host host;
    IMixerObject* room = static_cast<IMixerObject*>(&host.mixer().controlRoom());
    // The list comes into being with the first call of monitorSources() below; until then the room
    // does not answer the interface, and a module has to cope with that.
    EXPECT_EQ(queryInterfaceOf<IMonitorSourceList>(room), nullptr) << "no list before the host makes one";
    hostsim::HostMonitorSources& sources = host.mixer().monitorSources();
    // Fills all the places and gives the sources the states 0 and 1 in turn, so that index 1
    // starts with state 1.
    for (int32 n = 0; n < HostMixer::kMonitorSources; ++n)
        ASSERT_NE(sources.addSource("Source " + std::to_string(n + 1), n % 2), nullptr);
    // Every place is taken, so a further source is refused with null.
    EXPECT_EQ(sources.addSource("Ninth", 0), nullptr);
    const OPtr<IMonitorSourceList> list = adoptRef(queryInterfaceOf<IMonitorSourceList>(room));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->countSources(), HostMixer::kMonitorSources);
    EXPECT_EQ(list->getSource(HostMixer::kMonitorSources), nullptr);
    EXPECT_EQ(list->getSource(-1), nullptr);
    const OPtr<IMonitorSourceState> second = adoptRef(queryInterfaceOf<IMonitorSourceState>(list->getSource(1)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getSourceState(), 1);

    // Room for five characters includes the terminating zero, so "Source 1" is cut to the four
    // letters "Sour".
    char16 name[5] = {};
    EXPECT_EQ(list->getDisplayName(0, name, 5), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Sour");
    char16 whole[32] = {};
    // Index 7 is the eighth source; names count from one.
    EXPECT_EQ(list->getDisplayName(7, whole, 32), kResultOk);
    EXPECT_EQ(std::u16string(whole), u"Source 8");
    EXPECT_EQ(list->getDisplayName(8, whole, 32), kResultFalse);
    // With no room at all not even the terminating zero fits, so the call answers kResultFalse
    // instead of an empty name.
    EXPECT_EQ(list->getDisplayName(0, whole, 0), kResultFalse);

    const OPtr<MixerWatcher> watcher = adoptRef(new MixerWatcher);
    sources.source(1)->addDependent(watcher.get());
    // The source already has state 1, so this write changes nothing and tells nobody. Only the 0
    // after it is a change, which makes the single update in the log.
    sources.source(1)->setSourceState(1);
    sources.source(1)->setSourceState(0);
    sources.source(1)->removeDependent(watcher.get());
    EXPECT_EQ(watcher->log, (MixerLog { "update 1" }));
    EXPECT_EQ(second->getSourceState(), 0);
}
