/*
 * Checks the lookups a KIV_Model makes in the simulated host: time formats, choice menus, speaker
 * masks of output buses and the remote mapping of a plugin. A case builds its channels, slots and
 * choice values on the rig, asks the model and compares; where the host is changed in between, the
 * model is asked again and must give the new answer. The model is made before the body of a case
 * runs, so it finds what the case builds later. Menus are flattened to one string, so that order,
 * tags and nesting are compared at once.
 */
#include "extension/model/tests/ProjectRig.h"

#include "extension/model/KIV_Model.h"

#include "host/core/HostProjectServices.h"
#include "host/objects/HostRecord.h"
#include "host/transport/HostTimeDisplay.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/parameters/HostChoiceValue.h"
#include "host/mixer/sections/HostRemoteMapping.h"
#include "host/mixer/routing/HostRoutingTest.h"

#include "ui/application/menus/UMenu.h"

#include "base/core/string/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace ModelTest;
using hostsim::HostChoiceValue;
using hostsim::HostMixerObject;

namespace {

// The items of menu as "title:tag", a sub-menu as "[title ...]", a disabled item with "!".
std::string describe(UMenu& menu)
{
    std::string text;
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenuItem* item = menu.getItem(index);
        String title(item->getTitle());
        // The title is converted first because narrowText is read below, as UTF-8 bytes.
        title.toMultiByte(kCodePageUtf8);
        text += text.empty() ? "" : " ";
        // A sub-menu is written by recursion and shows neither its own tag nor whether it is
        // enabled. An empty one would read "[More ]".
        if (UMenu* sub = item->getSubMenu())
            text += std::string("[") + title.narrowText() + " " + describe(*sub) + "]";
        else
            text += std::string(title.narrowText()) + ":" + std::to_string(item->getTag()) + (item->isEnabled() ? "" : "!");
    }
    return text;
}

class ModelLookups : public ::testing::Test {
protected:
    // A choice value "outputBus" (or name) on object with the entries of the case.
    static HostChoiceValue& addChoices(HostMixerObject& object, const std::string& name, bool firstKeepsTag = true)
    {
        OPtr<HostChoiceValue> value = adoptRef(new HostChoiceValue(firstKeepsTag));
        // The reference is taken before the move, as value gives up the object there. It stays
        // usable for as long as object keeps the value.
        HostChoiceValue& kept = *value;
        object.addValue(name, std::move(value));
        return kept;
    }

    // The rig must stand before the model: members are made in this order and destroyed in
    // reverse, so the model gets a live context and goes before the host does.
    ProjectRig rig;
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
};

TEST_F(ModelLookups, TheTimeFormatIsTheKindOfTheChosenFormat)
{
    hostsim::HostTimeDisplay& display = rig.host.projectServices().timeDisplay();
    // With the host's own list of formats each selection maps to the kind of the same number. The
    // list is replaced further down, where position and kind part.
    const int32 expected[] = { 0, 1, 2, 3, 4, 5, 6 };
    for (int32 selection = 0; selection < 7; ++selection) {
        display.setTimeFormat(selection);
        EXPECT_EQ(model->timeFormat(), expected[selection]) << selection;
    }

    String text;
    // The position is in seconds: 12.5 s at 24 frames a second are 300 frames, and with 16 frames
    // to a foot that is 18 feet (288 frames) and 12 frames. Back the other way, 12 feet of 40
    // frames are 480 frames, or 20 s.
    ASSERT_TRUE(model->positionToText(12.5, 4, text));
    EXPECT_STREQ(text.narrowText(), "18+12") << "code 4 is the second format of kind 3, feet of 35 mm film";
    EXPECT_DOUBLE_EQ(model->textToPosition(String("12'00"), 3), 20) << "12 feet of 16 mm film";
    // Now kind 3 occurs once, so code 4 finds no second one and ends on the last entry, kind 1,
    // which writes the position as a time.
    display.setFormatKinds({ 0, 3, 1 });
    ASSERT_TRUE(model->positionToText(1, 4, text));
    EXPECT_STREQ(text.narrowText(), "0:00:01.000") << "without a second format of kind 3 the selector stays at its maximum";
}

TEST_F(ModelLookups, ValueMenusKeepSeparatorsSubMenusAndTagPositions)
{
    HostMixerObject& drums = rig.mixer().addEmptyChannel("Drums", "AudioChannel");
    HostMixerObject& slot = drums.addObject("Inserts").addObject("Slot");
    HostChoiceValue& effects = addChoices(slot, "effectType", false);
    effects.choices().addEntry("None", 5);
    effects.choices().addSeparator();
    effects.choices().addEntry("Squeeze", 6, false);
    hostsim::HostChoiceList& more = effects.choices().addSubList("More");
    more.addEntry("Clamp", 7);
    more.addEntry("Lift", 8);

    IPtr<UMenu> menu;
    ASSERT_TRUE(model->insertEffectMenu(&drums, menu));
    // Asking for the menu refreshes the choice value, and does so once.
    EXPECT_EQ(effects.countRefreshes(), 1);
    // None was added with tag 5 but is listed with tag 0, as this value was made with
    // firstKeepsTag false. The separator takes a place of its own, also with tag 0.
    EXPECT_EQ(describe(*menu), "None:0 ~-~:0 Squeeze:6! [More Clamp:7 Lift:8]");
    const struct {
        int32 tag;
        bool found;
        // Squeeze is the third item of the menu and still gives position 0, while Lift, the second
        // item of More, gives 2. A tag that is not found leaves 0 too, so only the return value
        // tells the two apart.
        int32 position;
    } cases[] = { { 6, true, 0 }, { 8, true, 2 }, { 0, true, 0 }, { 9, false, 0 } };
    for (const auto& test : cases) {
        int32 position = 0;
        EXPECT_EQ(findValueMenuPosition(*menu, test.tag, position), test.found) << test.tag;
        EXPECT_EQ(position, test.position) << test.tag;
    }
    EXPECT_FALSE(model->sendOutputMenu(&drums, menu)) << "no sends";
    EXPECT_FALSE(model->gateEffectMenu(&drums, menu)) << "no gate slot";
}

TEST_F(ModelLookups, TheSpeakersOfAnOutputBusAreOneSpeakerOfAnOutputOrAWholeMask)
{
    HostMixerObject& drums = rig.mixer().addEmptyChannel("Drums", "AudioChannel");
    HostMixerObject& main = rig.mixer().addEmptyChannel("Main", "OutputChannel");
    HostMixerObject& group = rig.mixer().addEmptyChannel("Group", "GroupChannel");
    hostsim::HostChannelBus& surround = hostsim::HostMixer::busOf(main);
    // Six entries of one bit each, 0x1 to 0x20, so the third speaker is 0x4. The group below gets
    // a single entry with four bits instead.
    for (int32 bit = 0; bit < 6; ++bit)
        surround.addSpeakerEntry(uint64(1) << bit);
    hostsim::HostMixer::busOf(group).addSpeakerEntry(0xF00000);
    // The bus menu: the whole bus, then its speakers.
    HostMixerObject& routing = drums.addObject("DirectRouting");
    HostMixerObject& toMain = routing.addObject("Slot");
    HostChoiceValue& bus = addChoices(toMain, "outputBus");
    // Tags 10 to 16 fill positions 0 to 6: the whole bus at 0, then six speakers. Tag 13 is
    // therefore position 3.
    for (int32 tag = 10; tag < 17; ++tag)
        bus.choices().addEntry("Main " + std::to_string(tag), tag);
    bus.setValueNotify(13, false);
    hostsim::HostMixer::routingOf(toMain).addTarget(main);
    EXPECT_EQ(model->outputBusSpeakers(&toMain), 0x4u) << "position 3 is the third speaker";

    HostMixerObject& send = drums.addObject("Sends").addObject("Slot");
    HostChoiceValue& sendBus = addChoices(send, "outputBus");
    for (int32 tag = 10; tag < 17; ++tag)
        sendBus.choices().addEntry("Main " + std::to_string(tag), tag);
    sendBus.setValueNotify(13, false);
    hostsim::HostMixer::routingOf(send).addTarget(main);
    // The choice is the same as above, tag 13 at position 3, but the count starts one entry later:
    // position 3 is the second speaker, bit 1, or 0x2.
    EXPECT_EQ(model->sendOutputBusSpeakers(&drums, &send), 0x2u) << "a send counts from the second entry";

    // The old target is removed first, so that the group is the only destination. The bus value
    // still says 13, which no longer picks out a single speaker.
    hostsim::HostMixer::routingOf(toMain).removeTargets();
    hostsim::HostMixer::routingOf(toMain).addTarget(group);
    EXPECT_EQ(model->outputBusSpeakers(&toMain), 0xF00000u) << "any other destination gives its whole mask";
    EXPECT_EQ(model->outputBusSpeakers(&drums), 0u) << "no bus value";
}

TEST_F(ModelLookups, PluginAssignmentsComeFromTheRemoteMapping)
{
    HostMixerObject& plugin = rig.mixer().addEmptyChannel("Drums", "AudioChannel").addObject("Inserts").addObject("Slot");
    UValue& gain = ProjectRig::addInt(plugin, "gain");
    hostsim::HostRemoteMapping& mapping = rig.host.projectServices().remoteMappings().mappingOf(&plugin);
    mapping.place(3, 1, static_cast<IValue*>(&gain), "Gain", 42);

    TArray<IPtr<KIV_Model::PluginAssignData>> list;
    model->collectPluginAssignments(&plugin, list);
    // An assertion, since the entries read below must exist. The list has its full length even
    // though only one parameter was placed.
    ASSERT_EQ(list.count(), KIV_Model::kMappingSlots * KIV_Model::kMappingLayers);
    // The first number given to place counts in steps of three and the second is added, so (3, 1)
    // is entry 10.
    KIV_Model::PluginAssignData& placed = *list.at(3 * 3 + 1);
    // Both sides are compared as FUnknown reached through IValue, because the address of a base
    // can depend on the path of the cast.
    EXPECT_EQ(placed.parameter.get(), static_cast<FUnknown*>(static_cast<IValue*>(&gain)));
    EXPECT_STREQ(placed.name.narrowText(), "Gain");
    EXPECT_EQ(placed.value, 42);
    EXPECT_EQ(placed.kind, 3);
    // A place with no parameter still has an entry, with a null parameter in it.
    EXPECT_EQ(list.at(0)->parameter.get(), nullptr);
    EXPECT_TRUE(rig.host.record().contains("mapping close VORDA"));

    EXPECT_TRUE(model->assignPluginParameter(&plugin, static_cast<IValue*>(&gain), 7));
    EXPECT_FALSE(model->assignPluginParameter(nullptr, static_cast<IValue*>(&gain), 7));

    // The value starts at 0, so the 1 read back can only come from the call.
    UValue& sync = ProjectRig::addInt(plugin, "soundshelfPresetSyncronous");
    EXPECT_TRUE(setSoundshelfPresetSync(&plugin, 1));
    EXPECT_EQ(sync.getValue(), 1);
    EXPECT_FALSE(setSoundshelfPresetSync(nullptr, 1));
}

} // namespace
