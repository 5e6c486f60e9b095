/*
 * Builds small channel trees in a simulated host, makes model parts on them and checks which host
 * value lands on which position of a part. The parts bind in their constructors, so a tree is
 * filled before its part is made, and a later change shows through rebind or through a new part. A
 * value the host lacks leaves an empty position instead of moving the following ones up; the
 * expected counts and position numbers rest on that.
 */
#include "extension/model/tests/ProjectRig.h"

#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Compressor.h"
#include "extension/model/KIV_Cues.h"
#include "extension/model/KIV_DirectRouting.h"
#include "extension/model/KIV_EQ.h"
#include "extension/model/KIV_Gate.h"
#include "extension/model/KIV_Inserts.h"
#include "extension/model/KIV_Instrument.h"
#include "extension/model/KIV_Limiter.h"
#include "extension/model/KIV_MidiInserts.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/KIV_PluginParameters.h"
#include "extension/model/KIV_Saturator.h"
#include "extension/model/KIV_Sends.h"
#include "extension/model/KIV_SubDevice.h"

#include "extension/model/MixerChildLookup.h"

#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/sections/HostChannelStrip.h"
#include "host/mixer/sections/HostEqResponse.h"
#include "host/mixer/routing/HostRoutingTest.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace ModelTest;
using hostsim::HostMixerObject;

namespace {

// The value names of a part's positions, "-" for an empty one.
std::vector<std::string> positions(KIV_ChParameters& part)
{
    // One entry for each position, empty ones included, so an index into the result is also a
    // position of the part.
    std::vector<std::string> names;
    for (int32 position = 0; position < part.countValues(); ++position) {
        KIV_Value* value = part.value(position);
        names.push_back(value ? value->name().narrowText() : "-");
    }
    return names;
}

// The test framework makes a new fixture, and with it a new rig, for each test; channels added by
// one test are not seen by another.
class ChannelParts : public ::testing::Test {
protected:
    // The first channel of the mixer as collectChannels makes it.
    IPtr<KIV_Channel> firstChannel()
    {
        // The model and the array go away on return; the channel lives on through the returned
        // reference. A mixer without channels gives null, which callers have to rule out before
        // they use the result.
        OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
        TArray<IPtr<KIV_Channel>> channels;
        model->collectChannels(KIV_Model::kAllChannels, channels);
        return channels.count() > 0 ? channels.at(0) : IPtr<KIV_Channel>();
    }

    ProjectRig rig;
};

TEST_F(ChannelParts, APartIsKeptUntilItIsAskedForAgainWithRecreate)
{
    rig.channel("Drums");
    IPtr<KIV_Channel> channel = firstChannel();
    ASSERT_TRUE(channel);
    KIV_ChParameters* compressor = channel->getParameters(KIV_ChParameters::kCompressor, false);
    ASSERT_NE(compressor, nullptr);
    EXPECT_TRUE(compressor->isTypeOf("KIV_Compressor", false));
    EXPECT_EQ(channel->getParameters(KIV_ChParameters::kCompressor, false), compressor);
    // Keeps the first part alive across the recreation. Without this reference its memory could be
    // used again for the second part, and comparing the two addresses would prove nothing.
    IPtr<KIV_ChParameters> first(compressor);
    KIV_ChParameters* second = channel->getParameters(KIV_ChParameters::kCompressor, true);
    EXPECT_NE(second, first.get());
    // Kinds outside the range, the count itself and -1, give null rather than a part.
    EXPECT_EQ(channel->getParameters(KIV_ChParameters::kPartKindCount, false), nullptr);
    EXPECT_EQ(createChannelParameters(-1, channel->hostObject(), rig.context()), nullptr);
}

TEST_F(ChannelParts, BindingByNameAndIdKeepsAPositionForEachAskedValue)
{
    HostMixerObject& drums = rig.channel("Drums");
    HostMixerObject& part = drums.addObject("Test Part");
    ProjectRig::addInt(part, "first", 1, 4201);
    ProjectRig::addInt(part, "third", 3, 4203);
    KIV_ChParameters parameters(&drums, rig.context(), "Test Part");
    const char8* names[] = { "first", "second", "third" };
    parameters.addValuesByName(names, 3);
    const int32 ids[] = { 4203, 0, 4202, 4201 };
    parameters.addValuesById(ids, 4);
    // The three names give "first", an empty place and "third"; the ids then give 4203 as "third",
    // empty places for 0 and for the absent 4202, and 4201 as "first". One value may thus stand at
    // two positions, and each request adds exactly one.
    EXPECT_EQ(positions(parameters), (std::vector<std::string> { "first", "-", "third", "third", "-", "-", "first" }));

    KIV_ChParameters missing(&drums, rig.context(), "Test");
    EXPECT_EQ(missing.currentObject(), nullptr) << "a name that only begins the identifier is no match";
}

TEST_F(ChannelParts, AllValuesAreTakenDepthFirstAndASlotChildOnlyWhenFirst)
{
    HostMixerObject& drums = rig.channel("Drums");
    HostMixerObject& plugin = drums.addObject("Plugin");
    ProjectRig::addInt(plugin, "own");
    for (const std::string child : { "a", "b" }) {
        HostMixerObject& branch = plugin.addObject(child);
        ProjectRig::addInt(branch, child + "1");
        ProjectRig::addInt(branch, child + "2");
        ProjectRig::addInt(branch.addObject("leaf"), child + "-leaf");
    }
    // A branch gives its own values before those of its children, so "a-leaf" follows "a2" and
    // comes before "b1". The value "own" of the starting object is left out.
    KIV_ChParameters all(&plugin, rig.context(), nullptr);
    all.addAllValues(&plugin, false);
    EXPECT_EQ(positions(all), (std::vector<std::string> { "a1", "a2", "a-leaf", "b1", "b2", "b-leaf" }));
    KIV_PluginParameters parameters(&plugin, rig.context());
    EXPECT_EQ(parameters.countValues(), 6) << "a plug-in's own values are not its parameters";

    // This panner has its "Slot" behind "Other" and is passed over, though its name and title are
    // the same. Place 0 therefore reaches the second panner, whose first child is the "Slot".
    HostMixerObject& wrongOrder = drums.addObject("Panner", "Plain Placer");
    wrongOrder.addObject("Other");
    wrongOrder.addObject("Slot");
    HostMixerObject& right = drums.addObject("Panner", "Plain Placer");
    right.addObject("Slot");
    KIV_ChParameters slotted(&drums, rig.context(), nullptr);
    ASSERT_TRUE(slotted.selectChild("Panner", 0));
    EXPECT_EQ(slotted.currentObject(), static_cast<TrackMixer::IMixerObject*>(&right));
}

TEST_F(ChannelParts, BasicParametersTakeTheInputFilterAndAMidiChildsInput)
{
    // Both values sit on children of the channel, so the part has to leave the channel to find
    // them.
    HostMixerObject& drums = rig.channel("Drums");
    ProjectRig::addInt(drums.addObject("InputFilter"), "lowCutOn", 1);
    ProjectRig::addInt(drums.addObject("MidiChannel"), "input", 2);
    KIV_BasicParameters basic(&drums, rig.context());
    // An ASSERT, since positions 5 and 30 are read below without a range check; a shorter list has
    // to end the test here.
    ASSERT_EQ(basic.countValues(), 36);
    EXPECT_EQ(positions(basic)[5], "volume");
    EXPECT_EQ(positions(basic)[KIV_BasicParameters::kInputPosition], "input");
    EXPECT_EQ(positions(basic)[30], "lowCutOn");
    // The children were visited during the binding, yet the channel has to be the current object
    // again afterwards.
    EXPECT_EQ(basic.currentObject(), static_cast<TrackMixer::IMixerObject*>(&drums));
    EXPECT_EQ(basic.value(30)->hostValue()->getValue(), 1);
}

// A panner of the title with the values of the case, and what the panner part makes of it.
struct PannerCase {
    const char* title;
    std::vector<std::string> names;
    // Each id becomes a value named "id" and the number, so that 4204 shows up as "id4204" in the
    // list of names.
    std::vector<int32> ids;
    int32 kind;
    int32 count;
    // Positions that have to be empty. Just these are tested: an empty list says nothing about the
    // other positions, as with "BlendShift", which has 9 positions but no values of its own in the
    // case.
    std::vector<int32> empty;
};

TEST_F(ChannelParts, APannersKindAndLayoutFollowItsTitleAndValues)
{
    // The whole title decides: "BlendShift" is kind 2 with 9 positions, "BlendShift V6" kind 3
    // with 52. The values can change the length within a kind, as "RoundPlacer V5" grows from 26
    // to 27 once its two named values exist. "plain placer" in lower case is no known title and
    // keeps "pannerType" alone.
    const PannerCase cases[] = {
        { "VodazIriredi", {}, { 4204, 4248 }, 2, 9, { 2, 3, 4, 6 } },
        { "BlendShift", {}, {}, 2, 9, {} },
        { "BlendShift V6", { "out:speaker:front:left" }, {}, 3, 52, {} },
        { "BlendShift V6", {}, { 4330 }, 3, 52, { 6, 7, 21, 22, 36, 37, 41, 42, 46, 47 } },
        { "RoundPlacer V5", {}, {}, 5, 26, {} },
        { "RoundPlacer V5", { "PanPosCenterZ", "DistanceScale" }, {}, 5, 27, {} },
        { "PLX MultiPanner", { "PanPosCenterZ" }, { 4318 }, 7, 27, {} },
        { "Omnimix Pro", {}, {}, 6, 10, {} },
        { "plain placer", {}, {}, 0, 1, {} },
    };
    for (const PannerCase& test : cases) {
        HostMixerObject& channel = rig.mixer().addEmptyChannel(test.title, "AudioChannel");
        HostMixerObject& panner = channel.addObject("Panner", test.title);
        ProjectRig::addInt(panner, "pannerType");
        for (const std::string& name : test.names)
            ProjectRig::addInt(panner, name);
        for (int32 id : test.ids)
            ProjectRig::addInt(panner, "id" + std::to_string(id), 0, id);
        // Given to each panner, so that the two closing positions have names to compare.
        ProjectRig::addInt(panner, "bypass");
        ProjectRig::addInt(panner, "preset");
        KIV_Pan pan(&channel, rig.context(), true);
        const std::vector<std::string> names = positions(pan);
        EXPECT_EQ(pan.kind(), test.kind) << test.title;
        // Guards the indexing below. As an ASSERT it leaves the whole test, so the cases after a
        // wrong count are not run.
        ASSERT_EQ(pan.countValues(), test.count) << test.title;
        EXPECT_EQ(names[0], "pannerType");
        // Known kinds here close with "bypass" and "preset", at positions 7 and 8 for a count of
        // 9. Kind 0 has a count of 1, where count - 2 is -1 and, cast to size_t, an index far
        // outside the list.
        if (test.kind != 0) {
            EXPECT_EQ(names[size_t(test.count - 2)], "bypass") << test.title;
            EXPECT_EQ(names[size_t(test.count - 1)], "preset") << test.title;
        }
        for (int32 position : test.empty)
            EXPECT_EQ(names[size_t(position)], "-") << test.title << " " << position;
    }
}

TEST_F(ChannelParts, APannerTypeOfNoneEndsTheBindingOnlyWhenChecked)
{
    HostMixerObject& channel = rig.channel("Drums");
    IPtr<KIV_Channel> collected = firstChannel();
    auto* pan = static_cast<KIV_Pan*>(collected->getParameters(KIV_ChParameters::kPan, false));
    EXPECT_EQ(pan->kind(), 1) << "the host's own plain panner";
    EXPECT_EQ(positions(*pan), (std::vector<std::string> { "pannerType", "panX", "panX2", "stereoPanType", "-", "-" }));

    UValue& type = *channel.part("Panner")->value("pannerType");
    // The maximum is set before the value, so that 6 lies within the range when it arrives.
    type.setMax(10);
    type.setValueNotify(6, false);
    // The part that the channel handed out checks the type: with 6 it falls back to kind 0 and
    // drops everything but "pannerType", although the panner's title has not changed.
    pan->rebind();
    EXPECT_EQ(pan->kind(), 0);
    EXPECT_EQ(pan->countValues(), 1);
    // Made on the same channel while the type is still 6, so the last argument is the one
    // difference from the part above.
    KIV_Pan unchecked(&channel, rig.context(), false);
    EXPECT_EQ(unchecked.kind(), 1) << "without the check the title decides";
}

// A strip slot with "on" and an "effectType" text, and its module with the parameter ids.
HostMixerObject& addDynamicsSlot(HostMixerObject& channel, const std::string& slot, const std::string& module,
    const char16* effect, const std::vector<int32>& ids, const std::vector<std::string>& names = {})
{
    HostMixerObject& slotObject = channel.addObject(slot);
    ProjectRig::addInt(slotObject, "on", 1);
    ProjectRig::addText(slotObject, "effectType", effect);
    HostMixerObject& moduleObject = slotObject.addObject(module);
    // Slot and module get the same values because the two binding steps look in different places:
    // the constructor binds the parameters on the module and then makes the slot current again,
    // and a later rebind works on that current object.
    for (HostMixerObject* object : { &slotObject, &moduleObject }) {
        for (const std::string& name : names)
            ProjectRig::addInt(*object, name);
        for (int32 id : ids)
            ProjectRig::addInt(*object, "id" + std::to_string(id), 0, id);
        ProjectRig::addInt(*object, "preset");
        ProjectRig::addInt(*object, "bypass");
    }
    return slotObject;
}

TEST_F(ChannelParts, DynamicsBindTheLoadedEffectsParametersByExactName)
{
    HostMixerObject& drums = rig.mixer().addEmptyChannel("Drums", "AudioChannel");
    addDynamicsSlot(drums, "Channel Compressor Slot", "Channel Compressor", u"Plain Squeeze", { 4107 },
        { "Comp:Threshold", "Comp:Ratio", "Comp:Attack", "Comp:Release", "Comp:AutoRelease", "Comp:MakeUpGain",
            "Comp:AutoMakeUp", "Comp:GainReduction" });
    addDynamicsSlot(drums, "Channel Gate Slot", "Channel Gate", u"quietkeeper", { 4201 });
    addDynamicsSlot(drums, "Channel Limiter Slot", "Channel Limiter", u"Loudlift", { 4211, 4214, 4212, 4241 });
    HostMixerObject& saturator
        = addDynamicsSlot(drums, "Channel Saturator Slot", "Channel Saturator", u"Reel Warmth", { 4201, 4202, 4203 });

    // The 13 positions are "on" and "effectType" at 0 and 1, the eight named values at 2 to 9, id
    // 4107 at 10, then "preset" and "bypass". The kind is 1 because the effect is the first in the
    // part's table.
    KIV_Compressor compressor(&drums, rig.context());
    EXPECT_EQ(compressor.effectKind(), 1);
    const std::vector<std::string> names = positions(compressor);
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[2], "Comp:Threshold");
    EXPECT_EQ(names[10], "id4107");
    EXPECT_EQ(names[11], "preset");
    EXPECT_EQ(names[12], "bypass");

    KIV_Gate gate(&drums, rig.context());
    EXPECT_EQ(gate.effectKind(), 0) << "the effect name is compared with its case";
    // An unknown effect leaves the two fixed positions and adds neither parameters nor "preset"
    // and "bypass".
    EXPECT_EQ(gate.countValues(), 2);

    KIV_Limiter limiter(&drums, rig.context());
    EXPECT_EQ(limiter.effectKind(), 2);
    // Position 5 is the fourth parameter, after the two fixed positions and three parameters.
    EXPECT_EQ(positions(limiter)[5], "id4241") << "4241 stands in for a missing 5240";

    KIV_Saturator part(&drums, rig.context());
    EXPECT_EQ(part.effectKind(), 2);
    // Six parameters lie between the two fixed and the two closing positions, though the module
    // has just three ids; the parameters it lacks keep their places.
    EXPECT_EQ(part.countValues(), 10);
    saturator.value("effectType")->setTextNotify(u"Valve Warmth", false);
    // The rebind cuts the list back to two positions before it adds the new effect's, so the count
    // goes from 10 to 8, four parameters, instead of growing.
    part.rebind();
    EXPECT_EQ(part.effectKind(), 3);
    EXPECT_EQ(part.countValues(), 8);
}

TEST_F(ChannelParts, TheEqualiserTakesTheBandsTheChannelHasAndTheStripsSlot)
{
    HostMixerObject& drums = rig.mixer().addEmptyChannel("Drums", "AudioChannel");
    for (const char* name : { "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass" })
        ProjectRig::addInt(drums, name);
    // Two bands out of the four that the part has room for, so the other two show up as empty
    // positions.
    for (int band = 1; band <= 2; ++band) {
        for (const char* format : { "on", "type", "gain", "freq", "q" })
            ProjectRig::addInt(drums, "eqs:band" + std::to_string(band) + ":" + format);
    }
    HostMixerObject& slot = drums.addObject("Channel EQ Slot");
    ProjectRig::addInt(slot, "on");
    ProjectRig::addInt(slot, "effectType");
    // The response hangs on the "Channel EQ" object inside the slot, not on the channel, and the
    // part has to find it there.
    slot.addObject("Channel EQ").addFacet(static_cast<TrackMixer::IEQResponse*>(adoptRef(new hostsim::HostEqResponse(drums, hostsim::HostEqResponse::kChannelEq)).get()));

    KIV_EQ eq(&drums, rig.context());
    const std::vector<std::string> names = positions(eq);
    // Four values of the channel, four bands of five values each and the slot's "on" and
    // "effectType" make 4 + 20 + 2 = 26. Band 1 starts at 4, band 2 ends at 13, and the absent
    // bands 3 and 4 take 14 to 23.
    ASSERT_EQ(names.size(), 26u);
    EXPECT_EQ(names[4], "eqs:band1:on");
    EXPECT_EQ(names[13], "eqs:band2:q");
    for (size_t position = 14; position < 24; ++position)
        EXPECT_EQ(names[position], "-") << position;
    EXPECT_EQ(names[24], "on");
    ASSERT_NE(eq.responseInterface(), nullptr);
}

TEST_F(ChannelParts, AChannelWithoutAStripBindsItsOwnSwitches)
{
    // Added to the channel list directly instead of through addEmptyChannel, which gives a channel
    // without a strip.
    HostMixerObject& bare = rig.mixer().channels().addObject("AudioChannel", "Bare");
    ProjectRig::addInt(bare, "on", 1);
    ProjectRig::addText(bare, "effectType", u"Plain Squeeze");
    ProjectRig::addInt(bare, "eqs:band1:on");
    KIV_EQ eq(&bare, rig.context());
    // The 26 positions less the slot's two: without a strip there is no slot to take "on" and
    // "effectType" from. The channel's own "on" is not used in their place, and no current object
    // remains.
    EXPECT_EQ(eq.countValues(), 24);
    EXPECT_EQ(eq.currentObject(), nullptr);
    EXPECT_EQ(eq.responseInterface(), nullptr);
    // Unlike the equaliser, a dynamics part keeps the channel as its current object when there is
    // no strip, so it reads the channel's "on" and "effectType".
    KIV_Compressor compressor(&bare, rig.context());
    EXPECT_EQ(positions(compressor)[0], "on");
    EXPECT_EQ(compressor.effectKind(), 1) << "the effect's parameters are looked up on the channel too";
    // The channel has none of the effect's parameters, nor "preset" or "bypass"; the count is
    // still the full 13 because their positions stay, empty.
    EXPECT_EQ(compressor.countValues(), 13);
}

TEST_F(ChannelParts, SendsCuesAndDirectRoutingListTheirSlots)
{
    HostMixerObject& drums = rig.mixer().addEmptyChannel("Drums", "AudioChannel");
    HostMixerObject& reverb = rig.mixer().addEmptyChannel("Reverb", "FxChannel");
    HostMixerObject& main = rig.mixer().addEmptyChannel("Main", "OutputChannel");
    // Both destinations need an insert of their own, for the part is asked below for the first
    // insert behind each send.
    for (HostMixerObject* destination : { &reverb, &main })
        ProjectRig::addInt(destination->addObject("Inserts").addObject("Slot"), "on");
    ProjectRig::addInt(drums, "sendsLevel", 0, 10039);
    HostMixerObject& sends = drums.addObject("Sends");
    ProjectRig::addInt(sends, "bypass");
    HostMixerObject& toMain = sends.addObject("Slot");
    ProjectRig::addInt(toMain, "volume");
    // The child without a name is no send slot; it counts as the one plug-in of the sends part,
    // while the two "Slot" children around it are slots 0 and 1.
    ProjectRig::addInt(sends.addObject(""), "on");
    HostMixerObject& toBoth = sends.addObject("Slot");
    hostsim::HostMixer::routingOf(toMain).addTarget(main);
    // Main is added before the reverb on purpose: the answer for this send has to be the reverb's
    // insert, which shows that the order of the targets does not decide.
    hostsim::HostMixer::routingOf(toBoth).addTarget(main);
    hostsim::HostMixer::routingOf(toBoth).addTarget(reverb);
    HostMixerObject& pannerSlot = drums.addObject("Foldbacks").addObject("Slot");
    // Type 6 is the one that gives kind 0 in a panner part that checks its type.
    ProjectRig::addInt(pannerSlot.addObject("Panner", "Plain Placer"), "pannerType", 6);

    KIV_Sends sendsPart(&drums, rig.context());
    EXPECT_EQ(sendsPart.countSlots(), 2);
    EXPECT_EQ(sendsPart.countPlugins(), 1);
    EXPECT_EQ(positions(sendsPart), (std::vector<std::string> { "bypass", "-", "-", "sendsLevel", "-", "-" }));
    EXPECT_EQ(positions(*sendsPart.slot(0)), (std::vector<std::string> { "-", "volume", "-", "-", "-" }));
    KIV_Plugin* mainInsert = sendsPart.destinationFirstInsert(0);
    ASSERT_NE(mainInsert, nullptr);
    EXPECT_EQ(mainInsert->currentObject(), main.part("Inserts")->getChild(0));
    KIV_Plugin* reverbInsert = sendsPart.destinationFirstInsert(1);
    ASSERT_NE(reverbInsert, nullptr);
    EXPECT_EQ(reverbInsert->currentObject(), reverb.part("Inserts")->getChild(0)) << "FX channels come first";
    // There are two slots, so 2 is the first index past the end and gives null.
    EXPECT_EQ(sendsPart.destinationFirstInsert(2), nullptr);
    EXPECT_EQ(sendsPart.slot(0)->panner()->kind(), 0) << "a send slot without panner";

    KIV_Cues cues(&drums, rig.context());
    ASSERT_EQ(cues.countSlots(), 1);
    EXPECT_EQ(cues.slot(0)->panner()->kind(), 1) << "a cue's panner does not test its type";

    // Three stages, with a new part for each: without a "DirectRouting" child there are no slots;
    // the empty child gives one; a "Slot" below it gives a second.
    KIV_DirectRouting none(&drums, rig.context());
    EXPECT_EQ(none.countSlots(), 0);
    HostMixerObject& routing = drums.addObject("DirectRouting");
    KIV_DirectRouting empty(&drums, rig.context());
    EXPECT_EQ(empty.countSlots(), 1);
    ProjectRig::addInt(drums, "outputBusEnable");
    ProjectRig::addInt(routing.addObject("Slot"), "on");
    KIV_DirectRouting two(&drums, rig.context());
    ASSERT_EQ(two.countSlots(), 2);
    // Slot 0 stands for the channel itself and takes "outputBusEnable" from it; the "Slot"
    // children follow from 1.
    EXPECT_EQ(positions(*two.slot(0)), (std::vector<std::string> { "outputBusEnable", "-" }));
    EXPECT_EQ(positions(*two.slot(1)), (std::vector<std::string> { "on", "-" }));
}

TEST_F(ChannelParts, InsertsMidiInsertsAndTheRackInstrument)
{
    HostMixerObject& synth = rig.mixer().addEmptyChannel("Synth", "Synth");
    HostMixerObject& inserts = synth.addObject("Inserts");
    for (int slot = 0; slot < 8; ++slot)
        ProjectRig::addInt(inserts.addObject("Slot"), "effectType", slot);
    // A child with another name, which is not to be counted among the eight inserts.
    inserts.addObject("Other");
    HostMixerObject& midi = synth.addObject("MidiChannel");
    ProjectRig::addInt(midi, "inserts:bypass");
    ProjectRig::addInt(midi, "midiInsert1", 0, 10221);
    HostMixerObject& midiInserts = midi.addObject("Inserts");
    midiInserts.addObject("Slot");
    midiInserts.addObject("");
    HostMixerObject& rackEntry = rig.mixer().mixerObject().addObject("PLX Instruments").addObject("Instrument 1");
    ProjectRig::addInt(rackEntry, "on", 1);
    // The route ties the rack entry to the channel: the two are no relatives in the tree, and the
    // instrument part has to come from the synth channel to this entry.
    hostsim::HostMixer::routingOf(rackEntry).addTarget(synth);
    hostsim::HostMixer::busOf(synth);

    KIV_Inserts insertsPart(&synth, rig.context());
    ASSERT_EQ(insertsPart.countPlugins(), 8);
    // Each slot carries its own index as the value of "effectType", so reading 7 from plug-in 7
    // shows that the order of the children is kept.
    EXPECT_EQ(insertsPart.plugin(7)->value(2)->hostValue()->getValue(), 7);

    // The synth is the sole channel in the mixer at this point; "Bare" is added further down, so
    // that the first channel is certain.
    IPtr<KIV_Channel> channel = firstChannel();
    ASSERT_EQ(channel->kind(), KIV_Model::kSynth);
    auto* midiPart = static_cast<KIV_MidiInserts*>(channel->getParameters(KIV_ChParameters::kMidiInserts, false));
    EXPECT_EQ(midiPart->countPlugins(), 1) << "only the unnamed children are MIDI inserts";
    EXPECT_EQ(positions(*midiPart), (std::vector<std::string> { "inserts:bypass", "midiInsert1", "-", "-", "-" }));

    auto* instrument = static_cast<KIV_Instrument*>(channel->getParameters(KIV_ChParameters::kInstrument, false));
    EXPECT_TRUE(instrument->rack());
    EXPECT_EQ(instrument->currentObject(), static_cast<TrackMixer::IMixerObject*>(&rackEntry));
    EXPECT_EQ(positions(*instrument)[0], "on");
    EXPECT_EQ(instrument->countValues(), 7);

    HostMixerObject& bare = rig.mixer().addEmptyChannel("Bare", "Synth");
    // "Bare" has no "MidiChannel", so the part is made on no object. It then has no positions at
    // all, unlike a part whose object merely lacks the values.
    KIV_MidiInserts noMidi(JLU::findChildByName(&bare, "MidiChannel"), rig.context());
    EXPECT_EQ(noMidi.currentObject(), nullptr);
    EXPECT_EQ(noMidi.countValues(), 0);
}

// Told by the update handler; forwards to the watching part.
TEST_F(ChannelParts, ASubDeviceStopsWatchingAnObjectThatIsDestroyed)
{
    HostMixerObject& drums = rig.mixer().addEmptyChannel("Drums", "AudioChannel");
    OPtr<KIV_SubDevice> part = adoptRef(new KIV_SubDevice(&drums, rig.context(), nullptr));
    // One pointer serves for watching, registering, triggering and comparing, so that all four
    // name the same object by the same address.
    FUnknown* watched = static_cast<TrackMixer::IMixerObject*>(&drums);
    part->setWatchedObject(watched);
    rig.host.updates().addDependent(watched, part.get());
    // Just the notice is sent; drums itself lives on in the rig, so the pointer can still be
    // compared and cleared afterwards.
    rig.host.updates().triggerUpdates(watched, KIV_Model::kDestroyed);
    EXPECT_EQ(part->watchedObject(), watched) << "held until the part goes";
    part->setWatchedObject(nullptr);
}

} // namespace
