/*
 * Tests the channel page's main tab against a mixer built in memory with an audio channel, a
 * group, an instrument channel and a MIDI channel. The fixture creates the channels and their
 * values, selects the audio channel and shows the page. Tests touch buttons through release(),
 * choose rows in the popups that open, and read the host's values to see what was written.
 * Changing the channel takes a notified selection and an idle call, and many value changes need
 * the host's pump to deliver them before they are checked. Derived fixtures add MIDI ports or load
 * the skin before the common SetUp, because the page is built at its end.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/channel/ChannelMainView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/popups/ListBoxPopupDouble.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/tests/support/MidiPortConnection.h"
#include "extension/tests/support/PortRegistry.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/Translation.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::ChoiceValue;
using ExtensionTest::MixerObject;

namespace {

// Turns the list's texts into plain strings in row order, so a test can compare all rows, their
// order and their number in one expectation.
std::vector<std::string> mainTabRows(ListBox* list)
{
    std::vector<std::string> rows;
    for (const String& text : list->texts())
        rows.push_back(asciiText(text));
    return rows;
}

// A value that counts its edit brackets: each write from the page opens and closes one.
class MainTabEditedValue final : public UIntValue {
public:
    MainTabEditedValue(int32 minimum, int32 maximum)
        : UIntValue(minimum, maximum)
    {
    }
    // Each opening adds 1 and each closing takes 1 away, so depth is back at 0 when the calls are
    // balanced. The call still goes on to the base class.
    void edit(bool begin) override
    {
        depth += begin ? 1 : -1;
        UIntValue::edit(begin);
    }
    void setValueNotify(int32 value, bool notify) override
    {
        // Only notified writes are recorded, and before the base class stores the value, so the
        // entry tells whether the bracket was open when the write arrived.
        if (notify)
            writesInEdit.push_back(depth > 0);
        UIntValue::setValueNotify(value, notify);
    }
    // The number of brackets open at the moment; anything but 0 after a page's write means that an
    // opening or a closing is missing.
    int32 depth = 0;
    // One entry for each notified write, true if it came inside a bracket. A single { true }
    // therefore shows both that there was one write and that it was bracketed.
    std::vector<bool> writesInEdit;
};

// The Channel page with its built main tab, over an audio channel with an input filter and
// a bus tree, a group with three direct-routing destinations, and an instrument channel.
class MainTab : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        // The setup is placed in the object tree before the solo-listen setting is fetched from
        // the host and set to 0, so every test starts with the button working solo.
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        getSoloListenSetup(&panel.host)->setValue(0);
        // Read as the host's version, this decides whether an instrument channel gets its MIDI
        // channel row.
        panel.host.applicationInfo().version = "Lumbra 9.5.50";
        ExtensionTest::Mixer& mixer = panel.host.mixer();
        audio = addChannel(u"Kick", "AudioChannel");
        // Starts on bus 12, which is an entry of the "Stereo" sub-menu and not of the top level,
        // so that the input list has to look into sub-menus to find the current bus.
        ChoiceValue& input = keepChoice(*audio, "inputBus", 0, 99, 12);
        input.choices().add(u"In 1", 1).addSeparator().add(u"Gone", 9, false);
        input.choices().addSubList(u"Stereo").add(u"In 1/2", 12).add(u"In 3/4", 34);
        // A sub-menu whose single entry is disabled: once that entry is dropped, the sub-menu has
        // nothing left to show.
        input.choices().addSubList(u"Empty").add(u"Off", 50, false);
        for (const char8* name : { "mute", "solo", "soloDefeat", "listen", "monitor", "recordEnable" })
            audio->addInt(name, 0, 1, 0);
        audio->addInt("channel", 1, 16, 3);
        audio->addInt("track:automationMode", 0, 3, 1);
        audio->keep("outputBus", adoptRef(new ChoiceValue(0, 9, 1)));
        // Has to remain the audio channel's first child, because filterValue() fetches it by index
        // 0.
        MixerObject* filter = audio->addChild("InputFilter", "InputFilter");
        for (const char8* name : { "bypass", "preset", "highCutOn", "lowCutOn", "inputPhase" })
            filter->addInt(name, 0, 1, 0);
        filter->addInt("highCutFreq", 0, 100, 80);
        filter->addInt("lowCutFreq", 0, 100, 20);
        filter->addInt("inputGain", -50, 50, 10);
        filter->addInt("highCutSlope", 0, 3, 1);
        filter->addInt("lowCutSlope", 0, 3, 2);
        ChoiceValue& presets = keepChoice(*filter, "soundshelfPresetSyncronous", 0, 9, 0);
        presets.choices().add(u"Flat", 0).addSubList(u"Voice").add(u"Warm", 4).add(u"Bright", 5);

        group = addChannel(u"Drums", "GroupChannel");
        group->keep("outputBus", adoptRef(new ChoiceValue(0, 9, 2)));
        group->addInt("outputBusEnable", 0, 1, 1);
        MixerObject* routing = group->addChild("DirectRouting", "DirectRouting");
        routing->addInt("summingMode", 0, 1, 0);
        ChoiceValue& buses = keepChoice(*routing, "outputBus", 0, 9, 0);
        buses.choices().add(u"Main", 1).add(u"Bus 2", 2).add(u"Bus 3", 3);
        // These two destinations come after the group's own output bus, so three rows are in use.
        // destinationBuses[0] belongs to row 1 and destinationBuses[1] to row 2.
        for (int32 n = 0; n < 2; ++n) {
            MixerObject* destination = routing->addChild("Destination", "Destination");
            destination->addInt("on", 0, 1, 1);
            destinationBuses.push_back(&destination->keep("outputBus", adoptRef(new MainTabEditedValue(0, 9))));
        }

        synth = addChannel(u"Piano", "Synth");
        synth->addInt("channel", 1, 16, 1);
        // The instrument's slot is child 0 and "MidiChannel", added below, is child 1. The tests
        // fetch both by these indices.
        MixerObject* slot = synth->addChild("Slot", "Slot");
        ChoiceValue& types = keepChoice(*slot, "effectType", 0, 99, 0);
        types.choices().add(u"None", 0).addSubList(u"Keys").add(u"Grand", 7);
        // Starts at 1, so a test can tell whether replacing an instrument leaves the user's
        // setting as it was.
        discard = &mixer.addInt("askDiscardPlugin", 0, 1, 1);
        MixerObject* synthMidi = synth->addChild("MidiChannel", "MidiChannel");
        synthMidi->addInt("input", 0, 99, 5);
        synthMidi->addFacet(static_cast<IHostMidiPortConnection*>(synthPorts.get()));

        midi = addChannel(u"Keys", "MidiChannel");
        midi->addInt("input", 0, 99, 0);
        midi->addInt("output", 0, 99, 4);
        midi->addFacet(static_cast<IHostMidiPortConnection*>(midiPorts.get()));
        panel.host.offer<IHostPortList>(ports.get());
        panel.host.offer<IHostTranslation>(translation.get());
        // A text that differs from the English one shows that the port lists take their first row
        // from the host's translation.
        translation->texts[u"Not Connected"] = u"Nicht verbunden";

        // Starts at the audio channel's index. The range runs to 4 and not to 3, which leaves room
        // for the fifth channel that showBareChannel() adds.
        mixerSelected = &mixer.addInt("selected", 0, 4, 0);
        audio->findValue("selected")->setValueNotify(1, false);
        showChannelPage();
        ASSERT_TRUE(findMainTab());
        ASSERT_TRUE(main->isActive());
    }

    // The host names a channel by its kind; the panel shows its title.
    MixerObject* addChannel(const char16* title, const char8* kind)
    {
        MixerObject* channel = panel.host.mixer().addChild(kind, kind);
        channel->setTitle(title);
        channel->addInt("name", 0, 100, 0);
        channel->addInt("colorspec", INT_MIN, INT_MAX, int32(0xFF3366CC));
        channel->addInt("selected", 0, 1, 0);
        channel->addInt("volume", 0, 100, 50);
        return channel;
    }

    // The object keeps the value, and the returned reference lets the caller fill in the choices
    // afterwards.
    static ChoiceValue& keepChoice(MixerObject& object, const char8* name, int32 minimum, int32 maximum, int32 value)
    {
        return object.keep(name, adoptRef(new ChoiceValue(minimum, maximum, value)));
    }

    // Shows channel as the host's selection at the next idle call.
    void select(MixerObject* channel)
    {
        int32 index = 0;
        for (MixerObject* other : { audio, group, synth, midi }) {
            other->findValue("selected")->setValueNotify(other == channel ? 1 : 0, false);
            if (other == channel)
                mixerSelected->setValueNotify(index, true);
            ++index;
        }
        idle();
        ASSERT_EQ(main->hostChannel(), channel->face());
    }

    // Adds a fifth channel of kind with none of the page's targets and shows it, in the place
    // of the audio channel, at the next idle call.
    void showBareChannel(const char16* title, const char8* kind)
    {
        MixerObject* bare = addChannel(title, kind);
        audio->findValue("selected")->setValueNotify(0, false);
        bare->findValue("selected")->setValueNotify(1, false);
        mixerSelected->setValueNotify(4, true);
        idle();
    }

    // A push button's touch: pressed, then released.
    static void release(USwitch* button)
    {
        button->getValueObject()->setValueNotify(1, true);
        button->getValueObject()->setValueNotify(0, true);
    }

    // The audio channel's "InputFilter" value of name.
    IValue* filterValue(const char8* name) { return audio->getChild(0)->findValue(name); }

    // The setup outlives the panel, which leaves its message group as it closes.
    ExtensionTest::SettingsFile settings;
    // Declared after the settings file, so it is constructed after that object and destroyed
    // before it.
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    // The host's MIDI ports, those of the instrument's "MidiChannel" child and of the MIDI
    // channel, and the host's texts.
    OPtr<ExtensionTest::PortRegistry> ports = adoptRef(new ExtensionTest::PortRegistry);
    OPtr<ExtensionTest::MidiPortConnection> synthPorts = adoptRef(new ExtensionTest::MidiPortConnection);
    OPtr<ExtensionTest::MidiPortConnection> midiPorts = adoptRef(new ExtensionTest::MidiPortConnection);
    OPtr<ExtensionTest::Translation> translation = adoptRef(new ExtensionTest::Translation);
    MixerObject* audio = nullptr;
    MixerObject* group = nullptr;
    MixerObject* synth = nullptr;
    MixerObject* midi = nullptr;
    // Borrowed pointers: the group's "Destination" children keep the values.
    std::vector<MainTabEditedValue*> destinationBuses;
    UIntValue* discard = nullptr;
    UIntValue* mixerSelected = nullptr;
};

TEST(ChannelMainViewVersion, TheMidiChannelOfInstrumentsNeedsTesslyAfter64OrLumbraAfter74)
{
    struct Case {
        const char8* name;
        const char8* version;
        bool expected;
    };
    // The pairs around each limit fix it: 6.4.1 fails and 6.5 passes for the first host, 7.4.9
    // fails and 7.5 passes for the second, so a third number does not lift a version over the
    // limit. A version without a minor number, such as 8, counts too. The first host may leave its
    // name out of the version text, the second may not, and an unknown host is refused even at
    // 9.0.
    for (const Case& c : { Case { "Tessly", "Tessly 6.4.1", false }, Case { "Tessly", "Tessly 6.5", true },
             Case { "Tessly", "Pro 7.0.2", true }, Case { "Lumbra", "Lumbra 7.4.9", false },
             Case { "Lumbra", "Lumbra 7.5", true }, Case { "Lumbra", "Lumbra 8", true },
             Case { "Lumbra", "7.5", false }, Case { "Other", "Other 9.0", false } })
        EXPECT_EQ(ChannelMainView::isNewHostVersion(c.name, c.version), c.expected) << c.name << " " << c.version;
}

TEST_F(MainTab, AnAudioChannelBindsItsRoutingFilterAndSwitchesAndLeavesTheHeadAmpKnobsEmpty)
{
    EXPECT_EQ(main->hostChannel(), audio->face());
    EXPECT_TRUE(main->rowButton(0)->getValueObject()->isEnabled());
    EXPECT_FALSE(main->rowButton(1)->getValueObject()->isEnabled()) << "no instrument on an audio channel";
    EXPECT_TRUE(main->rowButton(3)->getValueObject()->isEnabled()) << "automation mode of an audio channel";
    EXPECT_TRUE(main->hostButton()->getValueObject()->isEnabled());
    // The expectations on bars and slots compare pointers, not numbers: the control must hold the
    // host's own value object, since a copy with the same number would not follow later changes.
    EXPECT_EQ(main->highCutBar()->value(), filterValue("highCutFreq"));
    EXPECT_EQ(main->lowCutEdit()->getFrame(), URect(ChannelMainView::kLowCutEditRect));
    EXPECT_EQ(main->gainBar()->value(), filterValue("inputGain"));
    // boundControlValue() is asked with the host's value and has to name the control that works
    // it, so a switch bound to the wrong value fails here.
    EXPECT_EQ(main->boundControlValue(audio->findValue("mute")), main->muteSwitch()->getValueObject());
    EXPECT_EQ(main->boundControlValue(filterValue("bypass")), main->filterBypassSwitch()->getValueObject());
    // "soloDefeat" 0: the solo button works solo.
    EXPECT_EQ(main->boundControlValue(audio->findValue("solo")), main->soloSwitch()->getValueObject());
    // Without direct routing the right-hand column shows the output bus on row 1.
    EXPECT_TRUE(main->destinationButton(0)->getValueObject()->isEnabled());
    EXPECT_FALSE(main->destinationButton(1)->getValueObject()->isEnabled());

    LabelPane* pane = main->labelPane();
    EXPECT_EQ(pane->slotData(0).mainValue, filterValue("lowCutFreq"));
    EXPECT_EQ(pane->slotData(1).secondValue, filterValue("highCutOn"));
    EXPECT_EQ(pane->slotData(2).mainValue, filterValue("inputGain"));
    EXPECT_EQ(pane->slotData(2).style, 37u);
    for (uint8 slot = 3; slot <= 6; ++slot)
        EXPECT_EQ(pane->slotData(slot).mainValue, nullptr) << int(slot);
    EXPECT_EQ(pane->slotData(ChannelCommonView::kLevelSlot).mainValue, audio->findValue("volume"));

    // The filter bars light while the filter is in and the band on.
    EXPECT_FALSE(main->highCutBar()->isCustomOn());
    // The band is switched on while "bypass" is 0, which lights the bar. Setting "bypass" to 1
    // afterwards puts it out although "highCutOn" is still 1.
    filterValue("highCutOn")->setValueNotify(1, true);
    panel.host.pump().deliver();
    EXPECT_TRUE(main->highCutBar()->isCustomOn());
    filterValue("bypass")->setValueNotify(1, true);
    panel.host.pump().deliver();
    EXPECT_FALSE(main->highCutBar()->isCustomOn());

    // "soloDefeat" 1 unbinds and disables the solo button.
    audio->findValue("soloDefeat")->setValueNotify(1, true);
    panel.host.pump().deliver();
    EXPECT_EQ(main->boundControlValue(audio->findValue("solo")), nullptr);
    EXPECT_FALSE(main->soloSwitch()->getValueObject()->isEnabled());

    // The host button toggles the EQ's "editSetting" is absent here: nothing happens.
    release(main->hostButton());
}

TEST_F(MainTab, SoloListenOnTurnsTheSoloButtonIntoAListenButtonAtOnce)
{
    getSoloListenSetup(&panel.host)->setValue(1);
    // The changed setting travels as a message, so the dispatcher is run by hand here. No idle
    // call or new selection follows: the button must change over on the message alone.
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(main->boundControlValue(audio->findValue("listen")), main->soloSwitch()->getValueObject());
    EXPECT_EQ(main->boundControlValue(audio->findValue("solo")), nullptr);
}

TEST_F(MainTab, TheInputListShowsThePrunedBusTreeOnTheCurrentBusAndWritesTheChosenOne)
{
    release(main->rowButton(0));
    ListBoxPopupDouble* popup = main->inputPopup();
    ASSERT_TRUE(popup->isOpen());
    // The separator, the disabled entry and the sub-menu left empty are gone.
    EXPECT_EQ(mainTabRows(popup->firstList()), (std::vector<std::string> { "In 1", "Stereo" }));
    // Bus 12 sits in "Stereo": that sub-menu on the right, the bus selected there.
    EXPECT_EQ(mainTabRows(popup->secondList()), (std::vector<std::string> { "In 1/2", "In 3/4" }));
    EXPECT_EQ(popup->activeColumn(), 1);
    EXPECT_EQ(popup->firstList()->selectedItem(), 1);
    EXPECT_EQ(popup->secondList()->selectedItem(), 0);

    IValue* input = audio->findValue("inputBus");
    // Row 1 of the right-hand list is "In 3/4" with value 34. The choice also closes the popup and
    // lets go of the menu it was built from.
    popup->listItemChosen(popup->secondList(), 1);
    EXPECT_EQ(input->getValue(), 34);
    EXPECT_EQ(main->inputMenu(), nullptr);

    // A top-level entry without sub-menu writes at once.
    release(main->rowButton(0));
    // The current bus 34 lies in "Stereo", so the popup opens with the right-hand column active.
    // The test goes to the left column first, because the next choice is a top-level entry.
    popup->setActiveColumn(0);
    popup->listItemChosen(popup->firstList(), 0);
    EXPECT_EQ(input->getValue(), 1);
    // A row past the end closes the list and writes nothing.
    release(main->rowButton(0));
    popup->setActiveColumn(0);
    // The list has two rows, so row 7 has no entry behind it. The input must stay on bus 1, and
    // the menu must be released as after a normal choice.
    popup->listItemChosen(popup->firstList(), 7);
    EXPECT_EQ(input->getValue(), 1);
    EXPECT_EQ(main->inputMenu(), nullptr);
}

TEST_F(MainTab, ValueListsSelectValueMinusMinimumAndWriteMinimumPlusTheRow)
{
    IValue* midiChannel = audio->findValue("channel");
    release(main->rowButton(2));
    ListBoxPopupSingle* popup = main->midiChannelPopup();
    ASSERT_TRUE(popup->isOpen());
    // The range 1 to 16 gives 16 rows, and value 3 is shown on row 3 - 1 = 2.
    EXPECT_EQ(popup->list()->count(), 16);
    EXPECT_EQ(popup->chosen(), 2);
    EXPECT_EQ(midiChannel->getValue(), 3) << "building the texts restores the value";
    // Row 5 writes 1 + 5 = 6.
    popup->listItemChosen(popup->list(), 5);
    EXPECT_EQ(midiChannel->getValue(), 6);
    // Past the end: nothing written.
    release(main->rowButton(2));
    // With 16 rows the last valid row is 15, so 16 is the first one past the end.
    popup->listItemChosen(popup->list(), 16);
    EXPECT_EQ(midiChannel->getValue(), 6);

    release(main->slopeButton(false));
    // The argument false picks the low-cut slope. Its minimum is 0, so row 0 writes 0 where the
    // value was 2.
    main->slopePopup(false)->listItemChosen(main->slopePopup(false)->list(), 0);
    EXPECT_EQ(filterValue("lowCutSlope")->getValue(), 0);

    // The filter presets, flattened one level deep, write "soundshelfPresetSyncronous".
    release(main->presetButton());
    ListBoxPopupSingle* presets = main->presetPopup();
    ASSERT_TRUE(presets->isOpen());
    // The sub-menu gives one row with its own title; its entries "Warm" and "Bright" are not rows
    // of this list.
    EXPECT_EQ(mainTabRows(presets->list()), (std::vector<std::string> { "Flat", "Voice" }));
}

TEST_F(MainTab, AGroupShowsItsDestinationsAndDestinationThreeWritesItsOwnBus)
{
    select(group);
    EXPECT_FALSE(main->rowButton(0)->getValueObject()->isEnabled()) << "a group has no input routing";
    for (int32 n = 0; n < 3; ++n)
        EXPECT_TRUE(main->destinationButton(n)->getValueObject()->isEnabled()) << n;
    // Three destinations exist, so the fourth button has no target and must be disabled.
    EXPECT_FALSE(main->destinationButton(3)->getValueObject()->isEnabled());
    EXPECT_EQ(main->boundControlValue(group->findValue("outputBusEnable")), main->destinationOnSwitch(0)->getValueObject());

    release(main->destinationButton(2));
    ListBoxPopupScroll* popup = main->directPopup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(main->directRowChosen(), 2);
    EXPECT_EQ(mainTabRows(popup->firstList()), (std::vector<std::string> { "Main", "Bus 2", "Bus 3" }));
    // Row 2 is "Bus 3" with value 3. The list was opened from destination row 2, so the write has
    // to reach the second "Destination" child and leave the first one at 0.
    popup->listItemChosen(popup->firstList(), 2);
    EXPECT_EQ(destinationBuses[1]->getValue(), 3);
    EXPECT_EQ(destinationBuses[0]->getValue(), 0);
    // There was exactly one write and it lay inside an edit bracket. The depth of 0 checked next
    // shows that the bracket was closed again.
    EXPECT_EQ(destinationBuses[1]->writesInEdit, (std::vector<bool> { true }));
    EXPECT_EQ(destinationBuses[1]->depth, 0);
    EXPECT_EQ(main->directMenu(), nullptr);
}

TEST_F(MainTab, ReplacingTheInstrumentKeepsAskDiscardPluginAtOne)
{
    select(synth);
    // Lumbra 9.5.50 is new enough for the MIDI channel of an instrument.
    EXPECT_TRUE(main->newHostVersion());
    EXPECT_TRUE(main->rowButton(2)->getValueObject()->isEnabled());
    EXPECT_TRUE(main->rowButton(1)->getValueObject()->isEnabled());
    EXPECT_FALSE(main->instrumentEditButton()->isVisible()) << "instrument type 0";
    release(main->rowButton(1));
    ListBoxPopupScroll* popup = main->instrumentPopup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(mainTabRows(popup->firstList()), (std::vector<std::string> { "None", "Keys" }));
    // Row 1 is a sub-menu, so this choice writes nothing yet: it moves on to the second column,
    // where row 0 is "Grand" with value 7.
    popup->listItemChosen(popup->firstList(), 1);
    EXPECT_EQ(popup->activeColumn(), 1);
    popup->listItemChosen(popup->secondList(), 0);
    EXPECT_EQ(synth->getChild(0)->findValue("effectType")->getValue(), 7);
    // Checked after the instrument has changed, so a value that was altered for the exchange and
    // not put back would be found.
    EXPECT_EQ(discard->getValue(), 1);
    // The edit button was hidden for instrument type 0. It appears once the pump has delivered the
    // change to type 7.
    panel.host.pump().deliver();
    EXPECT_TRUE(main->instrumentEditButton()->isVisible());
}

// The host's ports, in its order: MIDI inputs with and without "merged", MIDI outputs (one
// of them merged) and an audio input, which no MIDI list shows.
class MidiPortLists : public MainTab {
protected:
    // The ports are registered before the common SetUp, so they are all there when the page is
    // built. Their order is part of the test: "Keys In" comes before the merged "All Inputs", and
    // an audio input stands between them.
    void SetUp() override
    {
        synthOut = ports->addPort(IHostPort::kOutput, u"Synth Out");
        keysIn = ports->addPort(IHostPort::kInput, u"Keys In");
        ports->addPort(IHostPort::kInput, u"Mic", false, IHostPort::kAudioKind);
        allIn = ports->addPort(IHostPort::kInput, u"All Inputs", true);
        padsIn = ports->addPort(IHostPort::kInput, u"Pads");
        module = ports->addPort(IHostPort::kOutput, u"Module");
        mergedOut = ports->addPort(IHostPort::kOutput, u"Merged Out", true);
        MainTab::SetUp();
    }

    // Gives the raw pointers in row order for comparison. The null entry that stands for "Not
    // Connected" is kept, so positions still match the popup's rows.
    std::vector<IHostPort*> listed(const std::vector<IPtr<IHostPort>>& kept)
    {
        std::vector<IHostPort*> out;
        for (const IPtr<IHostPort>& port : kept)
            out.push_back(port.get());
        return out;
    }

    IHostPort* synthOut = nullptr;
    IHostPort* keysIn = nullptr;
    IHostPort* allIn = nullptr;
    IHostPort* padsIn = nullptr;
    IHostPort* module = nullptr;
    IHostPort* mergedOut = nullptr;
};

TEST_F(MidiPortLists, TheInputListShowsMergedInputsFirstOnTheConnectedPortAndConnectsTheChosenOne)
{
    select(synth);
    IValue* input = synth->getChild(1)->findValue("input");
    // The connection is set before the touch, because the list looks up the connected port as it
    // opens.
    synthPorts->inputs = { padsIn };
    release(main->rowButton(0));
    ListBoxPopupSingle* popup = main->midiInputPopup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(mainTabRows(popup->list()),
        (std::vector<std::string> { "Nicht verbunden", "All Inputs", "Keys In", "Pads" }));
    // Ports and rows run in parallel: row 0 has no port, and row n belongs to entry n. "All
    // Inputs" moves ahead of "Keys In" because merged inputs come first; the others keep the
    // host's order.
    EXPECT_EQ(listed(main->midiInputPorts()), (std::vector<IHostPort*> { nullptr, allIn, keysIn, padsIn }));
    EXPECT_EQ(popup->chosen(), 3) << "the connected port";

    // Row 2 is "Keys In". A port is chosen through the connection interface alone, so the routing
    // value "input" keeps its 5.
    popup->listItemChosen(popup->list(), 2);
    EXPECT_EQ(synthPorts->connected, (std::vector<IHostPort*> { keysIn }));
    EXPECT_EQ(input->getValue(), 5);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(main->midiInputPorts().empty());

    // "Not Connected" writes 0 to the input routing and connects nothing.
    release(main->rowButton(0));
    // The list is on row 2 when opened again, so it follows the connection just made and not the
    // one from its first opening.
    EXPECT_EQ(popup->chosen(), 2);
    popup->listItemChosen(popup->list(), 0);
    EXPECT_EQ(input->getValue(), 0);
    EXPECT_EQ(synthPorts->connected.size(), 1u);

    // A row past the end only closes the list.
    release(main->rowButton(0));
    // Four rows end at index 3, so 4 is just past the end. The port list must be emptied here too,
    // or its entries would keep the ports alive after the popup has closed.
    popup->listItemChosen(popup->list(), 4);
    EXPECT_EQ(input->getValue(), 0);
    EXPECT_EQ(synthPorts->connected.size(), 1u);
    EXPECT_TRUE(main->midiInputPorts().empty());

    // Closing the page's lists empties the port list.
    release(main->rowButton(0));
    ASSERT_FALSE(main->midiInputPorts().empty());
    main->closePopups();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(main->midiInputPorts().empty());
}

TEST_F(MidiPortLists, AMidiChannelListsItsOutputsByNameOnTheCurrentPortAndConnectsTheChosenOne)
{
    select(midi);
    // No input connected: "Not Connected" is selected.
    release(main->rowButton(0));
    EXPECT_EQ(main->midiInputPopup()->chosen(), 0);
    main->closePopups();

    // Set before the button is touched, so that the list opens on "Module", which is row 2.
    midiPorts->output = module;
    release(main->destinationButton(0));
    ListBoxPopupSingle* popup = main->midiOutputPopup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(mainTabRows(popup->list()),
        (std::vector<std::string> { "Nicht verbunden", "Synth Out", "Module", "Merged Out" }));
    // The outputs keep the host's order: "Merged Out" stays last, unlike a merged input, which
    // moves to the front.
    EXPECT_EQ(listed(main->midiOutputPorts()), (std::vector<IHostPort*> { nullptr, synthOut, module, mergedOut }));
    EXPECT_EQ(popup->chosen(), 2);
    popup->listItemChosen(popup->list(), 1);
    EXPECT_EQ(midiPorts->connected, (std::vector<IHostPort*> { synthOut }));
    EXPECT_EQ(midiPorts->output, synthOut);
    EXPECT_TRUE(main->midiOutputPorts().empty());

    release(main->destinationButton(0));
    // Row 0 has no port, so the output routing goes from 4 to 0 and the number of connections made
    // stays at 1.
    popup->listItemChosen(popup->list(), 0);
    EXPECT_EQ(midi->findValue("output")->getValue(), 0);
    EXPECT_EQ(midiPorts->connected.size(), 1u);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(MainTab, AFilterBarTouchInFieldKeypadModeFocusesItsFieldAndTellsTheUnit)
{
    panel.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    panel.manager->setPendingNumPadMode(2, 0);
    panel.runIdleOnce();
    // Drops the events from setting up, so that the one examined below comes from the touch.
    panel.core.events.clear();
    // A point 5 pixels below the top edge of the gain bar, so the touch lands on the bar and not
    // on its edit field.
    UPoint touch(60, ChannelMainView::kGainBarRect.top + 5);
    EXPECT_TRUE(main->onMouseDown(touch));
    EXPECT_EQ(panel.manager->focusedEdit(), main->gainEdit());
    ASSERT_FALSE(panel.core.events.empty());
    EXPECT_EQ(panel.core.events.back().kind, ViewManager::kFocusStateEvent);
    EXPECT_EQ(panel.core.events.back().value, 1);
    // In this mode the touch goes to the field instead of starting a drag on the bar.
    EXPECT_FALSE(main->gainBar()->isTracking());
}

TEST_F(MainTab, ADestroyedInputRoutingValueDropsTheChannelWithoutACallOnItsValues)
{
    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    IValue* mute = audio->findValue("mute");
    ASSERT_TRUE(main->isObserved(mute));
    // Sends the update by hand while the value still exists, so the test can go on asking about
    // the page's registrations. The page may drop its pointers, but must make no call on the
    // values.
    updates->triggerUpdates(audio->findValue("inputBus"), 2);
    EXPECT_EQ(main->channel(), nullptr);
    EXPECT_TRUE(main->observedChannelValues().empty());
    EXPECT_FALSE(main->isObserved(mute));
    // The page forgot the channel's values without unregistering: it is still the host's
    // dependent of "mute" until the host drops it.
    EXPECT_EQ(updates->removeDependent(mute, static_cast<IDependent*>(main)), kResultOk);
    // The host forgets the dependents of what it destroyed.
    for (TrackMixer::IMixerObject* object : { audio->face(), audio->getChild(0) }) {
        for (int32 index = 0; index < object->countValues(); ++index)
            updates->removeDependent(object->findValueById(object->getValueId(index)), nullptr);
    }
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_EQ(main->labelPane()->slotData(0).mainValue, nullptr);
}

TEST_F(MainTab, ADeviceChangeRebindsAtTheNextIdleCall)
{
    // The call only marks the rebind as pending. The binding itself is done in the idle call,
    // which also clears the mark and comes back to the same channel.
    main->deviceChanged();
    EXPECT_TRUE(main->rebindPending());
    idle();
    EXPECT_FALSE(main->rebindPending());
    EXPECT_EQ(main->hostChannel(), audio->face());
}

// The main tab over the module's skin.
class SkinnedMainTab : public MainTab {
protected:
    void SetUp() override
    {
        // Loaded first, because the common SetUp builds the page that is drawn with it.
        ASSERT_TRUE(loadPanelSkin());
        MainTab::SetUp();
    }
};

TEST_F(SkinnedMainTab, TheMainTabDrawsItsRoutingFilterSwitchesAndFaderMarker)
{
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    // The fader marker at half volume: y = 141 + (203 - 12) / 2 rounded.
    EXPECT_EQ(panel.pixel(754, 141 + 96 + 5), 0xE0E0E0u);
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-main", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

// A channel that the host gives none of the main tab's targets, an audio channel and an input
// channel: each of those controls is disabled and no text of them is drawn, nor any word about
// them above the routing rows, which show the page's ground alone.
class BareMainTab : public SkinnedMainTab, public ::testing::WithParamInterface<const char8*> { };

TEST_P(BareMainTab, ControlsWithoutTargetsAreDisabledAndDrawNoText)
{
    // The parameter is the channel's kind, so the same checks run for each kind in the list below.
    showBareChannel(u"Bare", GetParam());
    for (USwitch* control : { main->rowButton(0), main->filterBypassSwitch(), main->destinationButton(0) })
        EXPECT_FALSE(control->getValueObject()->isEnabled());
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    // The corner of the searched area gives the reference colour, so the test does not depend on
    // the skin's actual colour there.
    const uint32 ground = panel.pixel(70, 44);
    int32 inked = 0;
    // Looks at 30 lines of 248 pixels, 7440 in all; the end values 74 and 318 are not included.
    // Counting the differing pixels instead of stopping at the first shows in a failure how much
    // was drawn.
    for (int32 y = 44; y < 74; ++y) {
        for (int32 x = 70; x < 318; ++x)
            inked += panel.pixel(x, y) != ground;
    }
    EXPECT_EQ(inked, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BareMainTab, ::testing::Values("AudioChannel", "InputChannel"));

} // namespace
