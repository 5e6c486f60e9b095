#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/channel/ChannelInsertView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/popups/PluginMenuBrowser.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;

namespace {

// An effect type or preset value with the host's choices; each write records the
// "askDiscardPlugin" of that moment and whether it notified.
class RecordingChoice final : public ExtensionTest::ChoiceValue {
public:
    RecordingChoice(int32 maximum, int32 value, IValue* watched)
        : ChoiceValue(0, maximum, value)
        , m_watched(watched)
    {
    }
    void setValueNotify(int32 value, bool notify) override
    {
        if (notify)
            writes.push_back({ value, m_watched ? m_watched->getValue() : -1 });
        else
            ++silentWrites;
        ChoiceValue::setValueNotify(value, notify);
    }

    // (value written with notification, the watched value then).
    std::vector<std::pair<int32, int32>> writes;
    int32 silentWrites = 0;

private:
    IValue* m_watched;
};

// Page 2 on its insert tab over one channel of the given kind.
class InsertPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        askDiscard = &panel.host.mixer().addInt("askDiscardPlugin", 0, 1, 1);
        panel.host.mixer().addInt("selected", 0, 4, 0);
    }
    // The model knows a channel's kind by its identifier.
    MixerObject* addChannel(const std::string& kind)
    {
        MixerObject* channel = panel.host.mixer().addChild(kind, kind);
        channel->setTitle(u"Keys");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        channel->addInt("editSetting", 0, 1, 0);
        channel->addInt("inserts:bypass", 0, 1, 0);
        return channel;
    }
    // Insert slots below owner (named "Slot", or unnamed for MIDI inserts): effect types (0
    // empty), each with a preset and its preset choices.
    void addSlots(MixerObject& owner, const std::vector<int32>& effects, const std::string& name = "Slot",
        int32 maximum = 1000)
    {
        MixerObject& inserts = *owner.addChild("Inserts", "Inserts");
        for (int32 effect : effects) {
            MixerObject& slot = *inserts.addChild(name, "Slot");
            effectTypes.push_back(&slot.keep("effectType", adoptRef(new RecordingChoice(maximum, effect, askDiscard))));
            slot.addInt("on", 0, 1, 1);
            slot.addInt("bypass", 0, 1, 0);
            slot.addInt("preset", 0, 100, 0);
            presets.push_back(&slot.keep("soundshelfPresetSyncronous", adoptRef(new RecordingChoice(100, 0, nullptr))));
        }
    }
    void show()
    {
        showChannelPage();
        page->selectTab(ChannelView::kInsertTab);
        endTabFade(panel, *page);
        tab = dynamic_cast<ChannelInsertView*>(page->tabAt(ChannelView::kInsertTab));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
        idle();
    }
    static void release(USwitch* button)
    {
        button->getValueObject()->setValueNotify(1, true);
        button->getValueObject()->setValueNotify(0, true);
    }

    UIntValue* askDiscard = nullptr;
    std::vector<RecordingChoice*> effectTypes;
    std::vector<RecordingChoice*> presets;
    ChannelInsertView* tab = nullptr;
};

// Ten slots of an audio channel: the kind selector is hidden, the bank selector shown; bank
// 9-16 shows slots 9 and 10 in rows 0 and 1, and row 0's edit button leads the insert
// plug-in tab to slot index 8. An empty row keeps only its plug-in pulldown. The bypass-all
// switch is lit while any slot is on.
TEST_F(InsertPage, RowsInBanksOfEight)
{
    MixerObject* audio = addChannel("AudioChannel");
    addSlots(*audio, { 3, 0, 4, 5, 6, 7, 8, 9, 10, 11 });
    show();
    EXPECT_FALSE(tab->midiMode());
    EXPECT_EQ(tab->slotCount(), 10);
    EXPECT_FALSE(tab->kindBox(ChannelInsertView::kMidiInserts)->isVisible());
    EXPECT_TRUE(tab->bankBox(1)->isVisible());
    EXPECT_TRUE(tab->pluginButton(1)->isValueEnabled());
    for (USwitch* control : { tab->presetButton(1), tab->onSwitch(1), tab->bypassSwitch(1), tab->editButton(1) })
        EXPECT_FALSE(control->isValueEnabled());
    EXPECT_TRUE(tab->onSwitch(0)->isValueEnabled());
    EXPECT_TRUE(tab->bypassAllLit());

    tab->bankValue()->setValueNotify(1, true);
    EXPECT_EQ(tab->firstSlot(), 8);
    EXPECT_TRUE(tab->onSwitch(1)->isValueEnabled());
    EXPECT_FALSE(tab->pluginButton(2)->isValueEnabled()) << "no slot 11";
    release(tab->editButton(0));
    EXPECT_EQ(page->tabContext().pluginSlot, 8);
    EXPECT_EQ(page->tabContext().pluginTab, ChannelView::kInsertPluginTab);
    EXPECT_FALSE(page->tabContext().pluginIsMidiInsert);
    EXPECT_EQ(page->currentIndex(), ChannelView::kInsertPluginTab);
    ASSERT_TRUE(page->selectTab(ChannelView::kInsertTab));
    endTabFade(panel, *page);

    // The on toggles write the host; with every slot off the switch is no longer lit.
    tab->bankValue()->setValueNotify(0, true);
    for (int32 row = 0; row < ChannelInsertView::kRowCount; ++row)
        audio->getChild(0)->getChild(row)->findValue("on")->setValueNotify(0, true);
    idle();
    EXPECT_FALSE(tab->bypassAllLit());
    release(tab->hostMark());
    EXPECT_EQ(audio->findValue("editSetting")->getValue(), 1);
}

// The chooser opens on the current plug-in inside its category; choosing another one sets
// the slot's "effectType" with "askDiscardPlugin" at 0 while it is written and 1 again
// afterwards. A preset from the preset list loads through the slot's preset list value.
TEST_F(InsertPage, ThePluginChooserAndThePresetListLoadWhatIsChosen)
{
    MixerObject* audio = addChannel("AudioChannel");
    addSlots(*audio, { 42 });
    ExtensionTest::ChoiceList& root = effectTypes[0]->choices();
    root.add(u"No Effect", 0).addSeparator();
    ExtensionTest::ChoiceList& dynamics = root.addSubList(u"Dynamics");
    dynamics.add(u"Soft", 41).add(u"Hard", 42);
    ExtensionTest::ChoiceList& presetRoot = presets[0]->choices();
    presetRoot.add(u"Init", 10).addSeparator().add(u"Broken", 11, false);
    presetRoot.addSubList(u"Factory").add(u"Warm", 12);
    presetRoot.add(u"User", 14);
    show();

    release(tab->pluginButton(0));
    ListBoxPopupScroll& chooser = *tab->pluginChooser();
    ASSERT_TRUE(chooser.isOpen());
    EXPECT_EQ(chooser.firstChosen(), 1);
    EXPECT_EQ(chooser.secondChosen(), 1);
    EXPECT_EQ(chooser.activeColumn(), 1);
    EXPECT_EQ(chooser.anchorRect(), ChannelInsertView::pluginButtonRect(0));
    chooser.listItemChosen(chooser.secondList(), 0);
    EXPECT_EQ(effectTypes[0]->writes, (std::vector<std::pair<int32, int32>> { { 41, 0 } }));
    EXPECT_EQ(askDiscard->getValue(), 1);
    EXPECT_FALSE(tab->pluginBrowser().hasMenu());

    release(tab->presetButton(0));
    ListBoxPopupSingle& list = *tab->presetList();
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.list()->count(), 3) << "Init, Factory and User";
    list.listItemChosen(list.list(), 2);
    EXPECT_EQ(presets[0]->getValue(), 14);
    EXPECT_FALSE(list.isOpen() && !list.isFading());
}

// An instrument channel shows its MIDI inserts first; the audio box switches to the audio
// inserts. A MIDI effect type whose maximum is 2^31 - 1 opens a list capped at 4,096
// entries and a last "...", walked without notification and put back at its integer; a
// chosen entry is set with notification.
TEST_F(InsertPage, AnInstrumentChannelSelectsItsInsertsAndTheMidiListIsCapped)
{
    MixerObject* synth = addChannel("Synth");
    addSlots(*synth, { 3, 4 });
    MixerObject* midi = synth->addChild("MidiChannel", "MidiChannel");
    midi->addInt("inserts:bypass", 0, 1, 0);
    addSlots(*midi, { 7 }, "", INT_MAX);
    show();
    EXPECT_TRUE(tab->midiMode());
    EXPECT_EQ(tab->slotCount(), 1);
    EXPECT_TRUE(tab->kindBox(ChannelInsertView::kAudioInserts)->isVisible());

    RecordingChoice& midiType = *effectTypes[2];
    release(tab->pluginButton(0));
    ListBoxPopupSingle& list = *tab->midiPluginList();
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.list()->count(), ChannelInsertView::kMidiListCap + 1);
    EXPECT_EQ(midiType.getValue(), 7);
    EXPECT_TRUE(midiType.writes.empty());
    EXPECT_EQ(midiType.silentWrites, ChannelInsertView::kMidiListCap + 1);
    EXPECT_EQ(list.chosen(), 7);
    list.listItemChosen(list.list(), 5);
    EXPECT_EQ(midiType.getValue(), 5);
    release(tab->pluginButton(0));
    list.listItemChosen(list.list(), ChannelInsertView::kMidiListCap);
    EXPECT_EQ(midiType.getValue(), 5) << "\"...\" stands for no entry";

    tab->insertKindValue()->setValueNotify(ChannelInsertView::kAudioInserts, true);
    EXPECT_FALSE(tab->midiMode());
    EXPECT_EQ(tab->slotCount(), 2);
    EXPECT_TRUE(tab->bypassSwitch(1)->isValueEnabled());
}

// A channel that the host destroys while the tab shows it leaves no call to its values
// (under ASan), and the tab shows the next selected channel.
TEST_F(InsertPage, ADestroyedChannelIsForgottenAndTheNextOneShown)
{
    MixerObject* first = addChannel("AudioChannel");
    addSlots(*first, { 3 });
    MixerObject* second = addChannel("GroupChannel");
    addSlots(*second, { 4, 5 });
    show();
    ASSERT_EQ(tab->hostChannel(), first->face());
    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    IValue* effectType = effectTypes[0];
    updates->triggerUpdates(effectType, 2);
    updates->triggerUpdates(first->findValue("name"), 2);
    EXPECT_FALSE(tab->pluginButton(0)->isValueEnabled());
    EXPECT_NE(tab->hostChannel(), first->face());
    // The tab forgot the channel's values without unregistering: it is still the host's
    // dependent of the slot's "on" until the host drops it.
    IValue* on = first->getChild(0)->getChild(0)->findValue("on");
    EXPECT_FALSE(tab->isObserved(on));
    EXPECT_EQ(updates->removeDependent(on, static_cast<IDependent*>(tab)), kResultOk);
    for (TrackMixer::IMixerObject* object : { first->face(), first->getChild(0), first->getChild(0)->getChild(0) }) {
        for (int32 index = 0; index < object->countValues(); ++index)
            updates->removeDependent(object->findValueById(object->getValueId(index)), nullptr);
    }
    panel.host.mixer().removeChild("AudioChannel");
    effectTypes.erase(effectTypes.begin());
    idle();
    idle();
    EXPECT_EQ(tab->hostChannel(), second->face());
    EXPECT_EQ(tab->slotCount(), 2);
}

// Three slots (the second empty) of an audio channel, drawn as the golden picture.
TEST_F(InsertPage, TheTabMatchesItsGoldenPicture)
{
    ASSERT_TRUE(loadPanelSkin());
    MixerObject* audio = addChannel("AudioChannel");
    addSlots(*audio, { 3, 0, 4 });
    effectTypes[0]->choices().add(u"Room Verb", 3);
    effectTypes[2]->choices().add(u"Tape Echo", 4);
    audio->getChild(0)->getChild(0)->findValue("preset")->setValueNotify(2, false);
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-insert", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
