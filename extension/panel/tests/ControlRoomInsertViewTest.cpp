#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/controlroom/ControlRoomInsertView.h"
#include "extension/panel/pages/controlroom/ControlRoomView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;

namespace {

// An effect type or preset value with the host's choices; each write records the
// "askDiscardPlugin" of that moment.
class RecordingChoiceValue final : public ExtensionTest::ChoiceValue {
public:
    RecordingChoiceValue(int32 value, IValue* watched)
        : ChoiceValue(0, 1000, value)
        , m_watched(watched)
    {
    }
    void setValueNotify(int32 value, bool notify) override
    {
        writes.push_back({ value, m_watched ? m_watched->getValue() : -1 });
        ChoiceValue::setValueNotify(value, notify);
    }

    // (value written, the watched value then).
    std::vector<std::pair<int32, int32>> writes;

private:
    IValue* m_watched;
};

class ControlRoomInsert : public ControlRoomPageTest<ControlRoomView> {
protected:
    void SetUp() override
    {
        ControlRoomPageTest::SetUp();
        if (HasFatalFailure())
            return;
        askDiscard = &panel.host.mixer().addInt("askDiscardPlugin", 0, 1, 1);
        returnSelect = &controlRoom->addInt("returnSelect", 0, 6, 1);
        controlRoom->addInt("outputSelect", 0, 3, 0);
        main = addChannel("ControlRoomChannel");
        addChannel("HeadphoneChannel");
        talkback = addChannel("TalkbackChannel");
        addChannel("ExternalReturnChannel 1");
        external = addChannel("ExternalReturnChannel 2");
        addChannel("StudioChannel 1");
        addChannel("SpeakerOutChannel 1");
        for (MixerObject* channel : { main, talkback, external }) {
            MixerObject& filter = *channel->addChild("InputFilter");
            filter.addInt("inputGain", 0, 100, 50);
            filter.addInt("inputPhase", 0, 1, 0);
        }
    }
    MixerObject* addChannel(const std::string& name)
    {
        MixerObject* channel = channels->addChild(name, name);
        channel->addInt("peak", 0, 100, 0);
        return channel;
    }
    // Insert slots of channel: effect types (0 empty), each slot with its preset choices.
    MixerObject& addInserts(MixerObject& channel, const std::vector<int32>& effects)
    {
        MixerObject& inserts = *channel.addChild("Inserts");
        for (int32 effect : effects) {
            MixerObject& slot = *inserts.addChild("Slot");
            effectTypes.push_back(&slot.keep("effectType", adoptRef(new RecordingChoiceValue(effect, askDiscard))));
            slot.addInt("preset", 0, 100, 0);
            slot.addInt("on", 0, 1, 1);
            slot.addInt("bypass", 0, 1, 0);
            presets.push_back(&slot.keep("soundshelfPresetSyncronous", adoptRef(new RecordingChoiceValue(0, nullptr))));
        }
        return inserts;
    }
    void show()
    {
        ControlRoomPageTest::show();
        if (!HasFatalFailure())
            selectTab(tab, ControlRoomView::kInsertTab);
    }
    void select(int32 selection)
    {
        page->channelSelect()->setValueNotify(selection, true);
        settle();
    }
    static void release(USwitch* button)
    {
        button->getValueObject()->setValueNotify(1, true);
        button->getValueObject()->setValueNotify(0, true);
    }

    MixerObject* main = nullptr;
    MixerObject* talkback = nullptr;
    MixerObject* external = nullptr;
    UIntValue* askDiscard = nullptr;
    UIntValue* returnSelect = nullptr;
    std::vector<RecordingChoiceValue*> effectTypes;
    std::vector<RecordingChoiceValue*> presets;
    ControlRoomInsertView* tab = nullptr;
};

// Under the other host nine buttons show (the extra talkbacks are hidden members), each
// enabled while its channel exists; the external button follows "returnSelect", and a
// selection without its channel falls back to the main channel. Knob 8 has the input gain of
// the talkback and external channels, and the external's phase, never the main's.
TEST_F(ControlRoomInsert, PicksTheChannelOfTheButtonAndFallsBackToMain)
{
    show();
    int32 visible = 0;
    for (int32 index = 0; index < ControlRoomInsertView::kChannelCount; ++index)
        visible += tab->channelButton(index)->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 9);
    EXPECT_FALSE(tab->channelButton(3)->isVisible());
    EXPECT_EQ(tab->channelButton(ControlRoomInsertView::kExternal)->getFrame().left, 223 - 51);
    EXPECT_TRUE(tab->channelButton(ControlRoomInsertView::kFirstCue)->isValueEnabled());
    EXPECT_FALSE(tab->channelButton(ControlRoomInsertView::kFirstCue + 1)->isValueEnabled());
    EXPECT_EQ(tab->shownChannel(), main->face());
    LabelPane& pane = *tab->labelPane();
    EXPECT_EQ(pane.slotData(7).mainValue, nullptr) << "the main channel's gain is not shown";

    select(ControlRoomInsertView::kExternal);
    EXPECT_EQ(tab->shownChannel(), external->face());
    EXPECT_EQ(pane.slotData(7).mainValue, external->getChild(0)->findValue("inputGain"));
    EXPECT_EQ(pane.slotData(7).secondValue, external->getChild(0)->findValue("inputPhase"));
    returnSelect->setValueNotify(0, true);
    settle();
    EXPECT_EQ(tab->shownChannel(), channels->getChild(3)) << "the host's change rebinds at once";
    returnSelect->setValueNotify(6, true);
    settle();
    EXPECT_EQ(tab->shownChannel(), main->face());
    EXPECT_EQ(page->channelSelect()->getValue(), ControlRoomInsertView::kMain);

    select(ControlRoomInsertView::kFirstTalkback);
    EXPECT_EQ(pane.slotData(7).mainValue, talkback->getChild(0)->findValue("inputGain"));
    EXPECT_EQ(pane.slotData(7).secondValue, nullptr);
    select(ControlRoomInsertView::kFirstTalkback + 1);
    EXPECT_EQ(tab->shownChannel(), main->face()) << "a missing talkback falls back";
}

// Five slots give five usable rows; an empty slot keeps only its plug-in button; on and
// bypass are bound to the slot's values; the edit button stores the slot for the plug-in tab.
TEST_F(ControlRoomInsert, FiveSlotsGiveFiveRows)
{
    MixerObject& inserts = addInserts(*main, { 3, 0, 4, 5, 6 });
    show();
    EXPECT_EQ(tab->slotCount(), 5);
    for (int32 slot = 0; slot < ControlRoomInsertView::kSlotCount; ++slot) {
        const bool used = slot < 5;
        const bool loaded = used && slot != 1;
        EXPECT_EQ(tab->pluginButton(slot)->isValueEnabled(), used) << slot;
        EXPECT_EQ(tab->presetButton(slot)->isValueEnabled(), used) << slot;
        EXPECT_EQ(tab->onSwitch(slot)->isValueEnabled(), loaded) << slot;
        EXPECT_EQ(tab->bypassSwitch(slot)->isValueEnabled(), loaded) << slot;
        EXPECT_EQ(tab->editButton(slot)->isValueEnabled(), loaded) << slot;
    }
    IValue* on = inserts.getChild(2)->findValue("on");
    EXPECT_EQ(tab->boundControlValue(on), tab->onSwitch(2)->getValueObject());
    tab->onSwitch(2)->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(on->getValue(), 0);

    // A plug-in loaded by the host enables the row.
    effectTypes[1]->setValueNotify(7, true);
    settle();
    EXPECT_TRUE(tab->onSwitch(1)->isValueEnabled());
    EXPECT_TRUE(tab->editButton(1)->isValueEnabled());

    release(tab->editButton(3));
    EXPECT_EQ(page->insertSlot(), 3);
}

// A plug-in two folders deep opens its list with one history level, its folder chosen in the
// first column and itself in the second; separators, disabled entries and emptied folders are
// gone. A replacement keeps "askDiscardPlugin" at 1, with 0 while it is written.
TEST_F(ControlRoomInsert, OpensThePluginListAtThePluginAndReplacesIt)
{
    addInserts(*main, { 42 });
    ExtensionTest::ChoiceList& root = effectTypes[0]->choices();
    root.add(u"No Effect", 0).addSeparator().add(u"Off", 9, false);
    ExtensionTest::ChoiceList& dynamics = root.addSubList(u"Dynamics");
    root.addSubList(u"Empty").add(u"Gone", 8, false);
    dynamics.add(u"Gate", 40);
    ExtensionTest::ChoiceList& compressors = dynamics.addSubList(u"Compressors");
    compressors.addSeparator().add(u"Soft", 41).add(u"Hard", 42);
    show();

    release(tab->pluginButton(0));
    ListBoxPopupScroll& list = *tab->pluginList();
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(list.depth(), 1);
    EXPECT_EQ(list.firstList()->count(), 2) << "Gate and Compressors";
    EXPECT_EQ(list.firstChosen(), 1);
    EXPECT_EQ(list.secondList()->count(), 2) << "Soft and Hard";
    EXPECT_EQ(list.secondChosen(), 1);
    EXPECT_EQ(list.activeColumn(), 1);
    EXPECT_EQ(list.anchorRect(), ControlRoomInsertView::pluginButtonRect(0));

    list.listItemChosen(list.secondList(), 0);
    ASSERT_EQ(effectTypes[0]->writes.size(), 1u);
    EXPECT_EQ(effectTypes[0]->writes[0], std::make_pair(41, 0)) << "written while the host does not ask";
    EXPECT_EQ(askDiscard->getValue(), 1);

    // From the top level: a folder fills the second column, a folder there is descended into.
    effectTypes[0]->setValueNotify(0, true);
    settle();
    askDiscard->setValue(0);
    release(tab->pluginButton(0));
    EXPECT_EQ(list.depth(), 0);
    EXPECT_EQ(list.firstChosen(), 0) << "No Effect";
    list.listItemChosen(list.firstList(), 1);
    EXPECT_EQ(list.activeColumn(), 1);
    EXPECT_EQ(list.secondList()->count(), 2);
    list.listItemChosen(list.secondList(), 1);
    EXPECT_EQ(list.depth(), 1);
    EXPECT_TRUE(list.isOpen());
    list.listItemChosen(list.secondList(), 1);
    EXPECT_EQ(effectTypes[0]->getValue(), 42);
    EXPECT_FALSE(list.isOpen() && !list.isFading());
    EXPECT_EQ(askDiscard->getValue(), 0) << "a setting of 0 is not touched";
}

// The preset rows are the top-level entries left after separators and disabled ones, folders
// flattened; a chosen row sets that entry's tag.
TEST_F(ControlRoomInsert, ChoosesThePresetOfTheRowShown)
{
    addInserts(*main, { 3 });
    ExtensionTest::ChoiceList& root = presets[0]->choices();
    root.add(u"Init", 10).addSeparator().add(u"Broken", 11, false);
    root.addSubList(u"Factory").add(u"Warm", 12).addSubList(u"Deep").add(u"Deeper", 13);
    root.add(u"User", 14);
    show();

    release(tab->presetButton(0));
    ListBoxPopupSingle& list = *tab->presetList();
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(list.list()->count(), 3);
    list.listItemChosen(list.list(), 2);
    EXPECT_EQ(presets[0]->getValue(), 14);
}

// Leaving the tab with a list open removes it at once; when the host removes the shown
// channel the tab falls back to the main one (under ASan: nothing of the gone channel is used).
TEST_F(ControlRoomInsert, LeavingClosesTheListsAndRemovedChannelsAreForgotten)
{
    addInserts(*external, { 3, 4 });
    show();
    select(ControlRoomInsertView::kExternal);
    EXPECT_EQ(tab->slotCount(), 2);
    release(tab->presetButton(0));
    EXPECT_TRUE(tab->presetList()->isOpen());
    page->selectTab(ControlRoomView::kMainTab);
    EXPECT_FALSE(tab->presetList()->isOpen());
    EXPECT_FALSE(tab->presetList()->isFading());
    EXPECT_EQ(tab->presetList()->getParent(), nullptr);

    page->selectTab(ControlRoomView::kInsertTab);
    select(ControlRoomInsertView::kExternal);
    EXPECT_EQ(tab->shownChannel(), external->face());
    channels->removeChild("ExternalReturnChannel 2");
    external = nullptr;
    effectTypes.clear();
    tab->update(controlRoom->face(), 1);
    EXPECT_EQ(tab->shownChannel(), main->face());
    EXPECT_EQ(tab->slotCount(), 0);
    EXPECT_FALSE(tab->onSwitch(0)->isValueEnabled());
    page->deactivate();
}

// Three slots (the second empty) on the main channel, drawn as the golden picture.
TEST_F(ControlRoomInsert, TheTabMatchesItsGoldenPicture)
{
    addInserts(*main, { 3, 0, 4 });
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "controlroom-insert", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
