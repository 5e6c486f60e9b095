/*
 * Loads short project texts with HostProjectFile and checks what they leave in a Host, or which
 * message they are refused with. No state passes between tests: each builds its own Host, and the
 * last one builds a Host per table row. A text expected to load is asserted with its error
 * streamed in, so a refusal ends the test with the message before later code reaches for objects
 * that were not made. The results are read back through the host's mixer, tracks, ports, projects
 * and value store. Some tests then act on the loaded host, by a marker window call, a control
 * command or a value set, and check what changed.
 */
#include "host/core/Host.h"
#include "host/program/HostControl.h"
#include "host/project/HostMarkerWindow.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/program/HostProjectFile.h"
#include "host/project/HostProjectRegistry.h"
#include "host/core/HostProjectServices.h"
#include "host/objects/HostRecord.h"
#include "host/values/HostValueStore.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/sections/HostChannelInserts.h"
#include "host/tracks/HostMarkerEvent.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/mixer/routing/HostRoutingList.h"
#include "host/mixer/routing/HostSpeakerArrangement.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostMarkerSelection.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectZoom.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/trackmixer/ITrackEvents.h"
#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/modules/trackmixer/IMarkerEventInfo.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using hostsim::Host;
using hostsim::HostProjectFile;

namespace {

// One text combines many statement kinds, so this also shows that they work together in a single
// load. Names stand before their use: folder Band before the channel and track in it, track Song
// before its marker and the active statement.
TEST(HostProjectFile, BuildsTheProjectItDeclares)
{
    Host host;
    std::string error;
    // The adjacent literals join into one string, so each needs its own \n; without it two
    // statements would run together on one line. The first line, begun with #, adds nothing to the
    // counts below.
    ASSERT_TRUE(HostProjectFile(host).load("# a project\n"
                                           "folder Band\n"
                                           "channel Kick; colour E53935; volume -4; meter 0.5; in Band\n"
                                           "channel Reverb; type FxChannel\n"
                                           "channel Main; type OutputChannel; colour 80102030\n"
                                           "track Song; kind marker; in Band; locked\n"
                                           "marker Song; position 8; id 2; cycle; end 12; name Chorus; selected\n"
                                           "active Song\n"
                                           "ports audio; count 4; hidden\n"
                                           "controlroom StudioChannel\n"
                                           "tempo 90; signature 6/8\n"
                                           "length 300\n",
        error))
        << error;
    // The StudioChannel declared by the controlroom line is not among these three; it is reached
    // below through controlRoom().
    EXPECT_EQ(host.mixer().countChannels(), 3);
    // A file's six digits are an opaque colour; the channel's value carries the alpha.
    EXPECT_EQ(uint32(host.mixer().channel(0)->value("colorspec")->getValue()), 0xFFE53935u);
    // A channel without a colour still reads as opaque, alpha FF over 808080. Markers and track
    // events differ: theirs read as 0 when none is given.
    EXPECT_EQ(uint32(host.mixer().channel(1)->value("colorspec")->getValue()), 0xFF808080u) << "no colour: grey";
    // The first pair of the eight digits is the alpha: 80102030 is alpha 80 over the colour
    // 102030.
    EXPECT_EQ(uint32(host.mixer().channel(2)->value("colorspec")->getValue()), 0x80102030u) << "eight digits keep their alpha";
    // The FX channel and the output channel must have the EQ too, though the text asks for it on
    // none of the three.
    for (int index : { 0, 1, 2 })
        EXPECT_NE(host.mixer().channel(index)->part("Channel EQ"), nullptr) << "the channel EQ of " << index;
    hostsim::HostTrackNode* song = host.project().tracks().findTrack("Song");
    ASSERT_NE(song, nullptr);
    // Comparing addresses proves that the active track is the very object findTrack returns, not
    // another one of the same name.
    EXPECT_EQ(&host.project().activeMarkerTrack(), song);
    ASSERT_EQ(song->countEvents(), 1);
    // The cycle clause makes the marker a "range", and so its end clause counts.
    EXPECT_EQ(song->event(0)->kind(), "range");
    EXPECT_TRUE(song->event(0)->isSelected());
    EXPECT_DOUBLE_EQ(song->event(0)->getEnd(nullptr), 12);
    EXPECT_EQ(std::u16string(song->event(0)->getName()), u"Chorus");
    // The lock refuses a later addMarker, yet the marker line, which follows the locked track's
    // line, did put its marker in during the load.
    EXPECT_EQ(song->addMarker(1, 1), kResultFalse) << "locked";
    // A channel of the default type does get a track: another test finds Vox by its channel's
    // name.
    EXPECT_EQ(host.project().tracks().findTrack("Main"), nullptr) << "an output channel has no track";
    // A count of 4 gives ports 0 to 3, so this is the last one, and the hidden clause must have
    // reached it.
    EXPECT_TRUE(host.ports().port(3)->isHidden());
    hostsim::HostMixerObject* studio = host.mixer().controlRoom().part("Channels")->part("StudioChannel");
    ASSERT_NE(studio, nullptr);
    std::string cue;
    EXPECT_TRUE(studio->valueText("allMeter", cue)) << "a studio has its cue meter";
    EXPECT_EQ(cue, "-oo");
    // The cast gives both sides the same interface type, so that the comparison is between
    // pointers to the same base of the project.
    EXPECT_EQ(host.projects().getActiveProject(), static_cast<IHostProject*>(&host.project()));
    EXPECT_DOUBLE_EQ(host.project().tempo(), 90);
    // The signature is a clause of the tempo line; 6/8 is split at the slash into 6 beats of note
    // value 8.
    EXPECT_EQ(host.project().signature().beats, 6);
    EXPECT_EQ(host.project().signature().note, 8);
    EXPECT_DOUBLE_EQ(host.project().getLength(), 300);
}

// A stereo monitor on ports 0-1 and a 5.1 one on ports 2-7, which the control command
// "monitor" chooses by number, and a studio channel routed to ports 6-7, which is no monitor.
// A marker's end, name, take and colour; the marker window lists the active track's events
// and selects one alone.
TEST(HostProjectFile, MarkersTellTheirDetailsAndTheMarkerWindowSelectsOne)
{
    Host host;
    std::string error;
    // Only the first marker has the cycle clause. The second has an end as well, which the checks
    // below use to show that an end alone makes no range.
    ASSERT_TRUE(HostProjectFile(host).load("track Song; kind marker\n"
                                           "marker Song; position 8; id 2; cycle; end 16; name Verse; take 3b; colour 3366CC\n"
                                           "marker Song; position 20; id 5; end 30; selected\n"
                                           "active Song\n",
        error))
        << error;
    hostsim::HostTrackNode& song = host.project().activeMarkerTrack();
    ASSERT_EQ(song.countEvents(), 2);
    // The cast names the interface the query starts from. adoptRef takes over the reference the
    // query returns, so the pointer releases it when the test ends.
    OPtr<TrackMixer::IMarkerEventInfo> cycle = adoptRef(queryInterfaceOf<TrackMixer::IMarkerEventInfo>(
        static_cast<TrackMixer::IProjectObject*>(song.event(0))));
    ASSERT_TRUE(cycle);
    EXPECT_EQ(std::u16string(cycle->getName()), u"Verse");
    EXPECT_EQ(cycle->getEnd(&song), 16);
    // A marker's colour comes back as its six digits alone, with no alpha added, whereas the same
    // form on a channel reads with FF in front.
    EXPECT_EQ(song.event(0)->getColor(nullptr), 0x3366CCu);
    // The text says position 20 and end 30, but without cycle the end is not used, so 20 comes
    // back.
    EXPECT_EQ(song.event(1)->getEnd(&song), 20) << "a position marker ends where it stands";
    EXPECT_EQ(song.event(1)->getColor(nullptr), 0u);
    VariantValue take;
    // The take is read as text, since a value such as 3b is not a number.
    ASSERT_EQ(song.event(0)->getAttribute("User:STR_MATakeNo", take), kResultOk);
    EXPECT_EQ(std::string(take.string8), "3b");
    // A marker without a take clause reports kResultFalse instead of an empty text.
    EXPECT_EQ(song.event(1)->getAttribute("User:STR_MATakeNo", take), kResultFalse);

    // The window takes the project as a plain FUnknown with each call, so a caller can ask about
    // any project it holds, or pass none.
    IHostMarkerSelection& window = host.projectServices().markerWindow();
    FUnknown* project = static_cast<IHostProject*>(&host.project());
    ASSERT_EQ(window.countMarkers(project), 2);
    EXPECT_EQ(window.getMarker(project, 1), static_cast<TrackMixer::IProjectObject*>(song.event(1)));
    // The text loaded the second marker as selected, so this call has to both select index 0 and
    // clear index 1.
    EXPECT_EQ(window.selectMarker(project, 0), kResultOk);
    EXPECT_TRUE(song.event(0)->isSelected());
    EXPECT_FALSE(song.event(1)->isSelected()) << "selected alone";
    // The record names the marker by its id, not by its index: index 0 is the marker with id 2.
    EXPECT_EQ(host.record().lines().back(), "marker window select 2");
    // Two markers have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(window.selectMarker(project, 2), kInvalidArgument);
    // Without a project the window counts nothing instead of failing.
    EXPECT_EQ(window.countMarkers(nullptr), 0);
}

// Monitors are numbered in the order of their SpeakerOutChannel lines. The studio channel stands
// between the two on purpose here: it must take no number, so the 5.1 monitor is the second, not
// the third.
TEST(HostProjectFile, DeclaresTheControlRoomsMonitorsThatTheMonitorCommandSwitches)
{
    Host host;
    std::string error;
    // Masks are hexadecimal and each set bit takes one port, counted up from the first port. 3 has
    // two bits, so port 0 gives 0 and 1, and port 6 gives 6 and 7; 3F has six bits, so port 2
    // gives 2 to 7. The studio thus shares ports 6 and 7 with the second monitor, which the load
    // accepts.
    ASSERT_TRUE(HostProjectFile(host).load("ports audio; count 8\n"
                                           "controlroom SpeakerOutChannel; speakers 3; port 0\n"
                                           "controlroom StudioChannel; route 3; port 6\n"
                                           "controlroom SpeakerOutChannel; speakers 3F; port 2\n",
        error))
        << error;
    hostsim::HostMixerObject* studio = host.mixer().controlRoom().part("Channels")->part("StudioChannel");
    ASSERT_NE(studio, nullptr);
    // The caller makes the list and getOutputRouting fills it. adoptRef takes the reference a new
    // object starts with, so it is not counted twice.
    OPtr<hostsim::HostRoutingList> studioRoutes = adoptRef(new hostsim::HostRoutingList);
    ASSERT_EQ(hostsim::HostMixer::busOf(*studio).getOutputRouting(studioRoutes.get()), kResultOk);
    ASSERT_EQ(studioRoutes->countEntries(), 2);
    // Entry 1 is the second bit of the route, so its port is 6 + 1.
    EXPECT_EQ(studioRoutes->getPort(1), static_cast<IHostPort*>(host.ports().port(7)));
    // The index counts from 0, so 1 is the second monitor.
    hostsim::HostMixerObject* surround = host.mixer().speakerOutput(1);
    ASSERT_NE(surround, nullptr);
    // Three controlroom lines give two monitors, so there is nothing at index 2.
    EXPECT_EQ(host.mixer().speakerOutput(2), nullptr);
    OPtr<hostsim::HostRoutingList> routes = adoptRef(new hostsim::HostRoutingList);
    ASSERT_EQ(hostsim::HostMixer::busOf(*surround).getOutputRouting(routes.get()), kResultOk);
    ASSERT_EQ(routes->countEntries(), 6);
    // Entry n pairs port n + 2 with the speaker bit n: the last one, entry 5, is port 7 with mask
    // 0x20.
    for (int32 entry = 0; entry < 6; ++entry) {
        EXPECT_EQ(routes->getPort(entry), static_cast<IHostPort*>(host.ports().port(entry + 2))) << entry;
        // The 1 is widened before the shift so that the expected mask has the full 64 bits of a
        // speaker mask.
        EXPECT_EQ(routes->getSpeakerMask(entry), uint64(1) << entry) << entry;
    }
    // Held as a reference, so each later read sees what the commands have done to it. It counts
    // from 0, while the command counts from 1.
    UValue& select = host.mixer().outputSelect();
    EXPECT_EQ(select.getValue(), 0);
    hostsim::HostControl control(host);
    // The rows run in order on one host and build on each other. The first moves the selection to
    // 1, and the three refused commands must leave it there; the last row then proves that the
    // command can still switch back.
    const struct {
        const char* line;
        const char* reply;
        int32 selected;
    } steps[] = {
        { "monitor 2", "ok\n", 1 },
        { "monitor 3", "error no such monitor\n", 1 },
        { "monitor 0", "error monitor takes a monitor's number from 1\n", 1 },
        { "monitor two", "error monitor takes a monitor's number from 1\n", 1 },
        { "monitor 1", "ok\n", 0 },
    };
    // The whole reply is compared, with its newline, and the selection is checked after a refusal
    // as well as after a success.
    for (const auto& step : steps) {
        EXPECT_EQ(control.execute(step.line), step.reply) << step.line;
        EXPECT_EQ(select.getValue(), step.selected) << step.line;
    }
}

// Channels fed by one or several of the host's input ports, which their input routing lists
// in the file's order.
TEST(HostProjectFile, RoutesAChannelFromAnInputPort)
{
    Host host;
    std::string error;
    // The two ports lines differ in the input clause, and only input ports can feed a channel. The
    // double space in "input 5  2" is there to show that several spaces separate as one does.
    ASSERT_TRUE(HostProjectFile(host).load("ports audio; count 2\n"
                                           "ports audio; count 8; input\n"
                                           "channel Vox; input 3\n"
                                           "channel Mic; type InputChannel; input 5  2\n"
                                           "channel Bass\n",
        error))
        << error;
    // The ports are listed as the file orders them, so Mic expects 5 before 2; a sorted list would
    // fail.
    const struct {
        const char* channel;
        std::vector<int32> ports;
    } fed[] = { { "Vox", { 3 } }, { "Mic", { 5, 2 } } };
    for (const auto& expected : fed) {
        hostsim::HostMixerObject* channel = host.mixer().findChannel(expected.channel);
        ASSERT_NE(channel, nullptr) << expected.channel;
        OPtr<hostsim::HostRoutingList> inputs = adoptRef(new hostsim::HostRoutingList);
        ASSERT_EQ(hostsim::HostMixer::busOf(*channel).getInputRouting(inputs.get()), kResultOk);
        // Asserted before the loop, so that the loop does not ask for entries the list does not
        // have.
        ASSERT_EQ(inputs->countEntries(), static_cast<int32>(expected.ports.size())) << expected.channel;
        for (size_t index = 0; index < expected.ports.size(); ++index)
            EXPECT_EQ(inputs->getPort(static_cast<int32>(index)), static_cast<IHostPort*>(host.ports().port(expected.ports[index])))
                << expected.channel << " " << index;
    }
    hostsim::HostMixerObject* bass = host.mixer().findChannel("Bass");
    ASSERT_NE(bass, nullptr);
    // Without an input clause the bus has no inputs at all; no port is chosen in its place.
    EXPECT_EQ(hostsim::HostMixer::busOf(*bass).countInputs(), 0);
}

// A channel's dynamics: each slot of its strip with "on", its effect type named by the loaded
// effect, and its module with the parameters of the slot's effects, "preset" and "bypass";
// a preset chosen from the slot's list loads into the module.
TEST(HostProjectFile, GivesAChannelItsDynamicsModules)
{
    Host host;
    std::string error;
    // The five numbers follow the strip's order: gate, compressor, envelope shaper, saturator,
    // limiter. Each picks an effect within its own slot, so the same number means different
    // effects: 2 is Valve Squeeze in the compressor and Loudlift in the limiter. 0 loads none.
    ASSERT_TRUE(HostProjectFile(host).load("channel Vox; dynamics 1 2 0 3 2\nchannel Bass\n", error)) << error;
    hostsim::HostMixerObject* vox = host.mixer().findChannel("Vox");
    ASSERT_NE(vox, nullptr);
    // The rows stand in the order of the numbers in the dynamics clause, so each effect can be
    // read against its number: 1, 2, 0, 3, 2.
    const struct {
        const char* slot;
        const char* module;
        const char* effect;
        int32 parameterId;
    } modules[] = {
        { "Channel Gate Slot", "Channel Gate", "Quietkeeper", 4243 },
        { "Channel Compressor Slot", "Channel Compressor", "Valve Squeeze", 4250 },
        { "Channel EnvShaper Slot", "Channel EnvShaper", "No Effect", 4235 },
        { "Channel Saturator Slot", "Channel Saturator", "Valve Warmth", 4213 },
        { "Channel Limiter Slot", "Channel Limiter", "Loudlift", 5240 },
    };
    for (const auto& expected : modules) {
        hostsim::HostMixerObject* slot = vox->part(expected.slot);
        hostsim::HostMixerObject* module = vox->part(expected.module);
        ASSERT_NE(slot, nullptr) << expected.slot;
        ASSERT_NE(module, nullptr) << expected.module;
        std::string text;
        EXPECT_TRUE(slot->valueText("effectType", text));
        EXPECT_EQ(text, expected.effect);
        // This holds for the envelope shaper too: its slot is on although its number is 0 and it
        // has no effect.
        EXPECT_EQ(slot->value("on")->getValue(), 1);
        // The envelope shaper's module must hold its parameter even with no effect loaded, so the
        // parameters do not depend on the number chosen.
        EXPECT_NE(module->findValueById(expected.parameterId), nullptr) << expected.module;
        EXPECT_NE(module->value("bypass"), nullptr);
    }
    // The parameter is also found by its name, colon included, straight from the module.
    EXPECT_NE(vox->part("Channel Compressor")->findValue("Comp:Threshold"), nullptr);
    ASSERT_NE(vox->part("Strips"), nullptr);
    EXPECT_EQ(vox->part("Strips")->value("bypass")->getValue(), 0);
    EXPECT_EQ(host.mixer().channels().value("askDiscardPlugin")->getValue(), 1);
    // The choice is made on the slot, but the preset is read from the module. The pump in between
    // gives the host its turn to carry it over, so the check does not rely on this happening
    // within the call that sets the value.
    vox->part("Channel Saturator Slot")->value("soundshelfPresetSyncronous")->setValueNotify(2, true);
    host.pump();
    EXPECT_EQ(vox->part("Channel Saturator")->value("preset")->getValue(), 2);

    hostsim::HostMixerObject* bass = host.mixer().findChannel("Bass");
    ASSERT_NE(bass, nullptr);
    // The slots are part of a channel without dynamics as well; the modules are not.
    EXPECT_EQ(bass->part("Channel Gate"), nullptr) << "no dynamics unless declared";
    std::string number;
    EXPECT_TRUE(bass->part("Channel Gate Slot")->valueText("effectType", number));
    // The text tells the two cases apart: a slot never declared reads "0", while one declared with
    // the number 0 reads "No Effect".
    EXPECT_EQ(number, "0");
}

// An inserts clause gives the channel its insert slots, the first with a plug-in: its effect
// type tells the plug-in's name, and its "Parameters" hold the parameters, which know their
// owner.
TEST(HostProjectFile, GivesAChannelInsertSlotsWithAPlugIn)
{
    Host host;
    std::string error;
    // The number is a count of slots, from 1 to 16, not a choice of plug-in.
    ASSERT_TRUE(HostProjectFile(host).load("channel Kick; inserts 2\n", error)) << error;
    hostsim::HostMixerObject* kick = host.mixer().findChannel("Kick");
    ASSERT_NE(kick, nullptr);
    hostsim::HostMixerObject* inserts = kick->part(hostsim::HostMixer::kInserts);
    ASSERT_NE(inserts, nullptr);
    ASSERT_EQ(inserts->countChildren(), 2);
    TrackMixer::IMixerObject* slot = inserts->getChild(0);
    IValue* effect = slot->findValue("effectType");
    ASSERT_NE(effect, nullptr);
    // The braces fill the buffer with zeros, so it is a valid empty text even if getText writes
    // nothing.
    char16 text[IValue::kTextSize] {};
    effect->getText(text);
    EXPECT_EQ(std::u16string(text), u"Tape Echo");
    // Asserted because the next line goes through this child without a check.
    ASSERT_EQ(slot->countChildren(), 1);
    // Two steps down: the slot's one child is the plug-in, and the plug-in's first child holds the
    // parameters.
    TrackMixer::IMixerObject* parameters = slot->getChild(0)->getChild(0);
    ASSERT_NE(parameters, nullptr);
    // The expected count is taken from the plug-in's own table, so a parameter added there needs
    // no change here.
    EXPECT_EQ(parameters->countValues(), int32(std::size(hostsim::kTapeEchoParameters)));
    OPtr<IExtendedValue> parameter = adoptRef(queryInterfaceOf<IExtendedValue>(parameters->findValue("Feedback")));
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->getOwner(), static_cast<FUnknown*>(parameters));
}

// A channel's quick controls take the destinations at the places of its menu that the file
// names; those it does not name stay unassigned.
TEST(HostProjectFile, PutsAChannelsQuickControlsOnTheDestinationsItNames)
{
    Host host;
    std::string error;
    // Place 15 exists only because of the inserts clause: without an insert the menu is shorter,
    // and "quick 15" is refused, as the last test checks. The first control thus gets a plug-in
    // parameter, the second nothing (0), the third place 4, and the fourth is not named.
    ASSERT_TRUE(HostProjectFile(host).load("channel Kick; inserts 1; quick 15 0 4\n", error)) << error;
    hostsim::HostMixerObject* kick = host.mixer().findChannel("Kick");
    ASSERT_NE(kick, nullptr);
    hostsim::HostQuickControls& controls = hostsim::HostMixer::quickControlsOf(*kick);
    char16 text[IValue::kTextSize] {};
    IValue* first = controls.getQuickControl(0);
    ASSERT_NE(first, nullptr);
    // The plug-in's parameters answer this interface, so a successful query shows where the
    // control points.
    OPtr<IExtendedValue> parameter = adoptRef(queryInterfaceOf<IExtendedValue>(first));
    ASSERT_NE(parameter, nullptr) << "a plug-in's parameter";
    hostsim::HostMixerObject* part = kick->part(hostsim::HostMixer::kQuickControlsPart);
    // These names count from 1, so QDestination1 belongs to getQuickControl(0).
    part->value("QDestination1")->getText(text);
    EXPECT_EQ(std::u16string(text), u"Tape Echo: Time");
    EXPECT_EQ(controls.getQuickControl(1), nullptr);
    // The control returns the channel's own value, the same pointer and not a copy, so a change
    // through one is a change to the other.
    EXPECT_EQ(controls.getQuickControl(2), kick->value("eqs:band1:gain"));
    EXPECT_EQ(controls.getQuickControl(3), nullptr);
}

// The control room's studio and talkback channels come with the communication page's cue
// selectors and levels, the talkback switch and the control room's talkback level.
TEST(HostProjectFile, GivesTheControlRoomsStudioAndTalkbackChannelsTheirCommunicationValues)
{
    Host host;
    std::string error;
    // Two studio channels, one with a route and one bare, show that the communication values do
    // not depend on a route.
    ASSERT_TRUE(HostProjectFile(host).load(
        "controlroom StudioChannel; route 3; port 0\ncontrolroom StudioChannel\ncontrolroom TalkbackChannel\n", error))
        << error;
    hostsim::HostMixerObject& room = host.mixer().controlRoom();
    hostsim::HostMixerObject* channels = room.part(hostsim::HostMixer::kChannels);
    int studios = 0;
    for (int index = 0; index < channels->countChildren(); ++index) {
        // The children come as a general type, so the cast may give null; the test for it must
        // stand first in the condition below, before the identifier is read.
        hostsim::HostMixerObject* channel = hostsim::HostMixerObject::cast(channels->childAt(index));
        // Made a std::string so that the characters are compared; two plain C strings would
        // compare by address.
        if (!channel || std::string(channel->getIdentifier()) != hostsim::HostMixer::kStudioChannel)
            continue;
        ++studios;
        ASSERT_NE(channel->value("inputMergerSelected"), nullptr);
        EXPECT_EQ(channel->value("inputMergerSelected")->getValue(), 0);
        ASSERT_NE(channel->value("volumeMerger"), nullptr);
        EXPECT_EQ(channel->value("volumeMerger")->getValue(), 70);
    }
    // Without this count the loop would pass even if it found no studio channel at all.
    EXPECT_EQ(studios, 2);
    hostsim::HostMixerObject* talkback = channels->part(hostsim::HostMixer::kTalkbackChannel);
    ASSERT_NE(talkback, nullptr);
    EXPECT_NE(talkback->value("talkbackEnable"), nullptr);
    // The talkback values belong to the room, while talkbackEnable belongs to the talkback
    // channel.
    EXPECT_NE(room.value("talkback"), nullptr);
    ASSERT_NE(room.value("talkbackDim"), nullptr);
    EXPECT_EQ(room.value("talkbackDim")->getValue(), 30);
}

// Values a module stored in the host store in an earlier run, read back as the module reads
// them, each only in its own kind.
TEST(HostProjectFile, PutsStoredValuesIntoTheHostStore)
{
    Host host;
    std::string error;
    // Each line gives one value in one of three kinds: int, 8-bit text, or name, which is read
    // back in 16 bits. The bytes C3 A4 are the UTF-8 form of U+00E4. The k after them is no
    // hexadecimal digit and so ends the escape; a letter from a to f would be taken into it.
    ASSERT_TRUE(HostProjectFile(host).load("store Rack Store; key Entry; int -2\n"
                                           "store Rack Store; key BUS1_CLASSNAME; text SpeakerOutChannel\n"
                                           "store Rack Store; key BUS1_NAME; name Sp\xC3\xA4ker 5.1\n",
        error))
        << error;
    IHostValueStore& store = host.values();
    // Starts at 0, which differs from the stored -2, so the check shows that getInt wrote it.
    int32 entries = 0;
    EXPECT_EQ(store.getInt("Rack Store", "Entry", &entries), kResultOk);
    EXPECT_EQ(entries, -2);
    char8 text[64] {};
    EXPECT_EQ(store.getString("Rack Store", "BUS1_CLASSNAME", text, 64), kResultOk);
    EXPECT_STREQ(text, "SpeakerOutChannel");
    char16 name[64] {};
    EXPECT_EQ(store.getString16("Rack Store", "BUS1_NAME", name, 64), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Sp\u00E4ker 5.1");
    // The key exists, but as a text; the lookup fails instead of converting.
    EXPECT_NE(store.getInt("Rack Store", "BUS1_CLASSNAME", &entries), kResultOk) << "a text is no int";
}

// A channel's sends go to the destinations given, their "outputBus" texts the entries'
// titles; the control room gets its speaker controls of the arrangement named.
TEST(HostProjectFile, GivesAChannelItsSendsAndTheControlRoomItsSpeakerControls)
{
    Host host;
    std::string error;
    // The number 0 still makes a slot, so three numbers give three children. The speakers
    // statement takes an arrangement by name, 5.1; the speakers clause of a channel takes a hex
    // mask instead and refuses that same text.
    ASSERT_TRUE(HostProjectFile(host).load("channel Kick; sends 1 4 0\nspeakers 5.1\n", error)) << error;
    hostsim::HostMixerObject* sends = host.mixer().channel(0)->part("Sends");
    ASSERT_NE(sends, nullptr);
    ASSERT_EQ(sends->countChildren(), 3);
    // The titles for the numbers 1, 4 and 0, in the order of the clause.
    const char* texts[] = { "Main Out", "Delay", "No Bus" };
    for (int32 n = 0; n < 3; ++n) {
        auto* slot = hostsim::HostMixerObject::cast(sends->childAt(n));
        ASSERT_NE(slot, nullptr);
        char16 text[IValue::kTextSize] {};
        slot->value("outputBus")->getText(text);
        // String brings the 16-bit text and the 8-bit expected one together for the comparison.
        EXPECT_EQ(String(text).compare(texts[n]), 0) << n;
        EXPECT_NE(slot->part("Panner"), nullptr);
        // The slot that goes to No Bus is on as well.
        EXPECT_EQ(slot->value("on")->getValue(), 1);
    }
    hostsim::HostMixerObject& room = host.mixer().controlRoom();
    char16 arrangement[IValue::kTextSize] {};
    room.value("controlRoomArrangement")->getText(arrangement);
    EXPECT_EQ(std::u16string(arrangement), u"5.1");
    for (const char* name : { "speakersolo:speaker:subbass", "speakersolo:solo:LR", "blendshiftor:presetName4" })
        EXPECT_NE(room.value(name), nullptr) << name;
}

// The transport overview's reading: the arrangement window and each track's events, in
// seconds; folders answer events too, marker tracks do not.
TEST(HostProjectFile, GivesTheArrangementItsWindowAndTracksTheirEvents)
{
    Host host;
    std::string error;
    // The tempo is not the usual 120, so that a mix-up of quarter notes and seconds shows: at 90
    // one quarter note lasts two thirds of a second.
    ASSERT_TRUE(HostProjectFile(host).load("tempo 90\n"
                                           "folder Band\n"
                                           "channel Vox; in Band\n"
                                           "event Vox; start 2; end 6.5; colour 1E88E5\n"
                                           "event Vox; start 8; end 8\n"
                                           "zoom 4; right 24\n",
        error))
        << error;
    hostsim::HostProject& project = host.project();
    OPtr<IHostProjectZoom> arrangement = adoptRef(queryInterfaceOf<IHostProjectZoom>(static_cast<IHostProject*>(&project)));
    ASSERT_NE(arrangement, nullptr);
    // 3 quarter notes at 90 a minute.
    EXPECT_DOUBLE_EQ(arrangement->convertPosition(3), 2);
    OPtr<IHostZoomValues> zoom = adoptRef(queryInterfaceOf<IHostZoomValues>(arrangement->getZoomObject()));
    ASSERT_NE(zoom, nullptr);
    // The zoom statement's own value is the left time and its right clause the right time, both in
    // seconds.
    const std::pair<const char8*, double> times[] { { "leftTime", 4 }, { "rightTime", 24 } };
    for (const auto& [name, seconds] : times) {
        OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(zoom->getZoomValue(name)));
        ASSERT_NE(time, nullptr) << name;
        EXPECT_DOUBLE_EQ(time->getTime(), seconds) << name;
    }
    // A maximum of 1 makes these on/off values.
    for (const char8* name : { "autoScrollButton", "autoScrollSuspended" }) {
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(zoom->getZoomValue(name)));
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(value->getMax(), 1) << name;
    }
    // A name the zoom object does not know gives null, so callers must check before they query it.
    EXPECT_EQ(zoom->getZoomValue("topTrack"), nullptr);

    OPtr<TrackMixer::ITrackEvents> events
        = adoptRef(queryInterfaceOf<TrackMixer::ITrackEvents>(static_cast<TrackMixer::ITrackNode*>(project.tracks().findTrack("Vox"))));
    ASSERT_NE(events, nullptr);
    // With linear time getEvent answers in seconds. The file's 2 and 6.5 therefore come back as
    // they are, where quarter notes at this tempo would be 3 and 9.75.
    EXPECT_EQ(events->getTimeBase(), TrackMixer::ITrackEvents::kLinearTime);
    ASSERT_EQ(events->countEvents(), 2);
    double start = 0;
    double end = 0;
    uint32 colour = 0;
    ASSERT_EQ(events->getEvent(0, &start, &end, &colour), kResultOk);
    // Compared as a pair so that a failure prints the start and the end together.
    EXPECT_EQ(std::vector<double>({ start, end }), std::vector<double>({ 2, 6.5 }));
    EXPECT_EQ(colour, 0xFF1E88E5u);
    // This event starts and ends at 8: an empty length is allowed, only an end before the start is
    // refused.
    ASSERT_EQ(events->getEvent(1, &start, &end, &colour), kResultOk);
    // The variable still held the first event's colour, so the 0 must have been written by this
    // call.
    EXPECT_EQ(colour, 0u) << "the track's own colour";
    // The index equals the count and so is just past the last event.
    EXPECT_EQ(events->getEvent(2, &start, &end, &colour), kInvalidArgument);
    OPtr<TrackMixer::ITrackEvents> folder
        = adoptRef(queryInterfaceOf<TrackMixer::ITrackEvents>(static_cast<TrackMixer::ITrackNode*>(project.tracks().findTrack("Band"))));
    ASSERT_NE(folder, nullptr);
    // A folder offers the interface with no events in it, so a reader need not treat it apart from
    // other tracks.
    EXPECT_EQ(folder->countEvents(), 0);
    // The text declares no marker track, yet the host has an active one. The result is compared
    // without adoptRef because the expected null leaves nothing to release.
    EXPECT_EQ(queryInterfaceOf<TrackMixer::ITrackEvents>(static_cast<TrackMixer::ITrackNode*>(&project.activeMarkerTrack())), nullptr);
}

// A channel's panner is of the kind the file names, or none; its bus has the speakers of
// its mask. A channel without either keeps the balance panner and has no arrangement.
TEST(HostProjectFile, GivesAChannelItsPannerAndItsSpeakers)
{
    Host host;
    std::string error;
    // A panner's name may contain spaces, as the clause runs to the next semicolon. The mask 63F
    // has the bits 0 to 5, 9 and 10, which makes eight speakers.
    ASSERT_TRUE(HostProjectFile(host).load("channel Surround; panner RoundPlacer V5; speakers 63F\n"
                                           "channel Dry; panner none\nchannel Plain\n",
        error))
        << error;
    hostsim::HostMixerObject* surround = host.mixer().findChannel("Surround");
    ASSERT_NE(surround, nullptr);
    ASSERT_NE(surround->part("Panner"), nullptr);
    EXPECT_STREQ(surround->part("Panner")->getTypeName(), "RoundPlacer V5");
    EXPECT_NE(surround->part("Panner")->findValue("PanPosCenterX"), nullptr);
    OPtr<TrackMixer::IChannelBus> bus = adoptRef(queryInterfaceOf<TrackMixer::IChannelBus>(
        static_cast<TrackMixer::IMixerObject*>(surround)));
    ASSERT_NE(bus, nullptr);
    OPtr<hostsim::HostSpeakerArrangement> arrangement = adoptRef(new hostsim::HostSpeakerArrangement);
    ASSERT_EQ(bus->getSpeakerArrangement(arrangement.get()), kResultOk);
    // One entry holds the whole mask, unlike a routing list, which has an entry for each speaker.
    ASSERT_EQ(arrangement->countEntries(), 1);
    EXPECT_EQ(arrangement->getEntryBits(0), 0x63Fu);

    // "none" takes the panner away; leaving the clause out keeps the default one, as Plain shows.
    EXPECT_EQ(host.mixer().findChannel("Dry")->part("Panner"), nullptr);
    hostsim::HostMixerObject* plain = host.mixer().findChannel("Plain");
    EXPECT_STREQ(plain->part("Panner")->getTypeName(), "Plain Placer");
    OPtr<TrackMixer::IChannelBus> none = adoptRef(
        queryInterfaceOf<TrackMixer::IChannelBus>(static_cast<TrackMixer::IMixerObject*>(plain)));
    // Without a speakers clause the channel does not offer the interface at all, so a caller must
    // expect null here and not an empty arrangement.
    EXPECT_EQ(none, nullptr);
}

// Each text has to be refused with one exact message. The messages are part of what the loader
// promises, so a change of their wording there needs the same change here.
TEST(HostProjectFile, NamesTheFirstLineItCannotTake)
{
    // These constants hold messages that several rows share. The line number is part of each, so a
    // row can use one only if its faulty statement stands on that line.
    constexpr const char* kNoMonitor
        = "line 1: a monitor is a SpeakerOutChannel with its speakers (a hex mask) and its first port";
    constexpr const char* kNoRoute = "line 1: a routed channel is a control-room channel other than a monitor with its "
                                     "route (a hex mask) and its first port";
    constexpr const char* kNoSends = "line 1: sends are up to 8 destinations from 0 to 6, with spaces between";
    constexpr const char* kNoInserts = "line 1: inserts are a number of insert slots from 1 to 16";
    constexpr const char* kNoQuick
        = "line 1: quick controls are up to 8 places of the destination menu, 0 none, with spaces between";
    constexpr const char* kNoZoom = "line 1: a zoom is a left time in seconds from 0 on and a right time after it";
    constexpr const char* kNoEvent = "line 2: an event has a start in seconds from 0 on and an end from its start on";
    constexpr const char* kNoInput
        = "line 2: an input is the number of an input port (0 first), or several with spaces between";
    // Many rows sit just outside a limit: 0 and 17 inserts for 1 to 16, nine quick places for
    // eight, port 1024 where 1024 ports end at 1023, and 2147483648, one more than 32 signed bits
    // hold. The 17 hexadecimal digits of one mask need more than 64 bits. The row that starts with
    // a newline shows that empty lines are counted, and the last row that the fifth monitor is
    // refused on its own line, after four were taken.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        { "channel Kick; colour red", "line 1: a colour is six or eight hexadecimal digits" },
        { "channel Kick; volume loud", "line 1: a volume is decibels from -144 to 24" },
        { "channel Kick; meter 2", "line 1: a meter is a number from 0 to 1" },
        { "channel Kick; inserts 0", kNoInserts },
        { "channel Kick; inserts 17", kNoInserts },
        { "channel Kick; inserts two", kNoInserts },
        { "channel Kick; quick 1 2 3 4 5 6 7 8 9", kNoQuick },
        { "channel Kick; quick one", kNoQuick },
        { "channel Kick; quick", kNoQuick },
        { "channel Kick; quick 15", "line 1: a quick control's place is beyond the channel's destination menu" },
        { "\nchannel Kick; in Nowhere", "line 2: no folder Nowhere" },
        { "marker Nowhere; position 1; id 1", "line 1: no marker track Nowhere" },
        { "marker Markers; position 1", "line 1: a marker has a position and an id" },
        { "marker Markers; position 4; id 1; end 2", "line 1: a marker's end is a number from its position on" },
        { "ports audio; count 0", "line 1: a count of ports from 1 to 1024" },
        { "channel Kick; colour E53935; colour E53935", "line 1: a statement is a keyword, a name and \"; key value\" clauses, each key once" },
        { "track Video", "line 1: a track has a kind" },
        { "ports audio; count 2\nchannel Vox; input 0", kNoInput },
        { "ports audio; count 2; input\nchannel Vox; input 2", kNoInput },
        { "ports audio; count 2; input\nchannel Vox; input one", kNoInput },
        { "ports audio; count 2; input\nchannel Vox; input 0 2", kNoInput },
        { "ports audio; count 2; input\nchannel Vox; input", kNoInput },
        { "channel Kick; dynamics 1 1 1 1", "line 1: dynamics are five effect types from 0 to 3, gate to limiter" },
        { "channel Kick; dynamics 1 1 1 1 4", "line 1: dynamics are five effect types from 0 to 3, gate to limiter" },
        { "channel Kick; dynamics 1 1 1 1 1 1", "line 1: dynamics are five effect types from 0 to 3, gate to limiter" },
        { "mixer Main", "line 1: unknown statement mixer" },
        { "tempo 0", "line 1: a tempo is quarter notes a minute from 1 to 999" },
        { "tempo fast", "line 1: a tempo is quarter notes a minute from 1 to 999" },
        { "tempo 120; signature 4", "line 1: a signature is beats (1 to 64) / a note value (1, 2, 4 ... 32)" },
        { "tempo 120; signature 4/6", "line 1: a signature is beats (1 to 64) / a note value (1, 2, 4 ... 32)" },
        { "tempo 120; signature 0/4", "line 1: a signature is beats (1 to 64) / a note value (1, 2, 4 ... 32)" },
        { "length -1", "line 1: a length is seconds from 0 on" },
        { "zoom 10; right 10", kNoZoom },
        { "zoom -1; right 10", kNoZoom },
        { "zoom 0", kNoZoom },
        { "event Nowhere; start 0; end 1", "line 1: no track Nowhere that holds events" },
        { "event Markers; start 0; end 1", "line 1: no track Markers that holds events" },
        { "channel Vox\nevent Vox; start 4; end 2", kNoEvent },
        { "channel Vox\nevent Vox; start -1; end 2", kNoEvent },
        { "channel Vox\nevent Vox; end 2", kNoEvent },
        { "channel Vox\nevent Vox; start 0; end 2; colour red", "line 2: a colour is six or eight hexadecimal digits" },
        { "channel Kick; panner Spatial Thing", "line 1: no panner of the kind Spatial Thing" },
        { "channel Kick; speakers 0", "line 1: a channel's speakers are a hex mask of speaker bits" },
        { "channel Kick; speakers 5.1", "line 1: a channel's speakers are a hex mask of speaker bits" },
        { "channel Kick; sends 7", kNoSends },
        { "channel Kick; sends 1 one", kNoSends },
        { "channel Kick; sends 0 0 0 0 0 0 0 0 0", kNoSends },
        { "channel Kick; sends", kNoSends },
        { "controlroom StudioChannel; speakers 3; port 0", kNoMonitor },
        { "controlroom SpeakerOutChannel; speakers 0; port 0", kNoMonitor },
        { "controlroom SpeakerOutChannel; speakers 3", kNoMonitor },
        { "controlroom SpeakerOutChannel; speakers 3; port 1024", kNoMonitor },
        { "controlroom SpeakerOutChannel; speakers 11112222333344445; port 0", kNoMonitor },
        { "controlroom SpeakerOutChannel; route 3; port 0", kNoRoute },
        { "controlroom StudioChannel; route 0; port 0", kNoRoute },
        { "controlroom StudioChannel; route 3", kNoRoute },
        { "controlroom StudioChannel; route 3G; port 0", kNoRoute },
        { "store Racks; int 1", "line 1: a stored value has a key and one of int, text or name" },
        { "store Racks; key Entry; int 1; text one", "line 1: a stored value has a key and one of int, text or name" },
        { "store Racks; key Entry; int 1.5", "line 1: a stored int is a whole number of 32 bits" },
        { "store Racks; key Entry; int 2147483648", "line 1: a stored int is a whole number of 32 bits" },
        { "controlroom SpeakerOutChannel; speakers 3; port 0\ncontrolroom SpeakerOutChannel; speakers 3; port 0\n"
          "controlroom SpeakerOutChannel; speakers 3; port 0\ncontrolroom SpeakerOutChannel; speakers 3; port 0\n"
          "controlroom SpeakerOutChannel; speakers 3; port 0",
            "line 5: a control room has at most 4 monitors" },
    };
    // EXPECT is used instead of ASSERT, so a failing row does not stop the others, and the
    // streamed text tells which row it was.
    for (const auto& test : cases) {
        // A new host for each row, because a refused text may have carried out its earlier lines,
        // and its channels or ports could change the outcome of the next row.
        Host host;
        std::string error;
        EXPECT_FALSE(HostProjectFile(host).load(test.text, error)) << test.text;
        EXPECT_EQ(error, test.error) << test.text;
    }
}

} // namespace
