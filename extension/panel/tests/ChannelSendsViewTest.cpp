#include "extension/panel/tests/PanelPageTest.h"
#include "extension/panel/tests/PannerHost.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/channel/ChannelPanStereoPanView.h"
#include "extension/panel/pages/channel/ChannelSendsPanView.h"
#include "extension/panel/pages/channel/ChannelSendsView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/pages/channel/SendDestinationTree.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/tests/support/Mixer.h"

#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::ChoiceValue;
using ExtensionTest::MixerObject;

namespace {

std::vector<std::string> sendsRows(ListBox* list)
{
    std::vector<std::string> rows;
    for (const String& text : list->texts())
        rows.push_back(asciiText(text));
    return rows;
}

// Page 2 on its sends tab over the host's selected channel, whose sends the test makes:
// each a "Slot" of the channel's "Sends" with its values, the first one's "outputBus" the
// host's tree of destinations.
class SendsPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        ASSERT_TRUE(loadPanelSkin());
        panel.host.offer(TrackMixer::ISpeakerArrangement::iid, static_cast<TrackMixer::ISpeakerArrangement*>(arrangement.get()));
        panel.host.mixer().addInt("selected", 0, 4, 0);
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        ChannelPageTest::TearDown();
    }

    MixerObject* addChannel(const std::string& type)
    {
        MixerObject* made = panel.host.mixer().addChild(type, type);
        made->setTitle(u"Vox");
        made->addInt("name", 0, 100, 0);
        made->addInt("colorspec", INT_MIN, INT_MAX, int32(0xFF3366CC));
        made->addInt("selected", 0, 1, 1);
        made->addInt("volume", 0, 100, 70);
        made->addInt("editSetting", 0, 1, 0);
        made->addInt("linkedPanner", 0, 1, 0);
        made->addInt("sendsBypass", 0, 1, 0);
        sends = made->addChild("Sends", "Sends");
        sends->addInt("bypass", 0, 1, 0);
        return made;
    }
    // A send feeding destination (0 none) of the tree the sends share.
    MixerObject* addSend(int32 destination, int32 level = 60, bool on = true)
    {
        MixerObject* slot = sends->addChild("Slot", "Slot");
        slot->addInt("on", 0, 1, on ? 1 : 0);
        slot->addInt("volume", 0, 100, level);
        slot->addInt("prePost", 0, 1, 0);
        OPtr<ChoiceValue> bus = adoptRef(new ChoiceValue(0, 99, destination));
        fillTree(bus->choices());
        slot->keep("outputBus", std::move(bus));
        slot->addInt("edit", 0, 1, 0);
        return slot;
    }
    // Outputs (Main 1, Alt 2), FX (Reverb 3, Delay 4 off), a separator, Muted (a separator
    // and an entry off), Direct 6 and Gone 7 off.
    static void fillTree(ExtensionTest::ChoiceList& root)
    {
        root.add(u"No Bus", 0);
        ExtensionTest::ChoiceList& outputs = root.addSubList(u"Outputs");
        outputs.add(u"Main", 1).add(u"Alt", 2);
        ExtensionTest::ChoiceList& fx = root.addSubList(u"FX");
        fx.add(u"Reverb", 3).add(u"Delay", 4, false);
        root.addSeparator();
        root.addSubList(u"Muted").addSeparator().add(u"Hidden", 5, false);
        root.add(u"Direct", 6).add(u"Gone", 7, false);
    }
    void showSendsTab()
    {
        showChannelPage();
        ASSERT_TRUE(page->selectTab(ChannelView::kSendsTab));
        endTabFade(panel, *page);
        tab = dynamic_cast<ChannelSendsView*>(page->tabAt(ChannelView::kSendsTab));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
        idle();
    }
    static void release(USwitch* button)
    {
        button->getValueObject()->setValueNotify(1, true);
        button->getValueObject()->setValueNotify(0, true);
    }
    void expectGolden(const std::string& name)
    {
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
        ViewTests::expectGoldenPicture(*panel.frame->getBitmap()->getBitmap(), std::string(QM_PANEL_TEST_DIR) + "/golden",
            name, 2, TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    }
    std::string slotText(uint8 slot) const { return asciiText(tab->labelPane()->slotData(slot).firstText); }

    OPtr<Arrangement> arrangement = adoptRef(new Arrangement);
    MixerObject* sends = nullptr;
    ChannelSendsView* tab = nullptr;
};

// The rows of the sends the host has are bound; the others stay disabled, their knobs
// labelled without values.
TEST_F(SendsPage, TheRowsAndKnobsFollowTheSendsTheHostHas)
{
    addChannel("AudioChannel");
    for (int32 n = 0; n < 3; ++n)
        addSend(1, 40 + n);
    showSendsTab();
    LabelPane& pane = *tab->labelPane();
    for (int32 n = 0; n < ChannelSendsView::kSendCount; ++n) {
        const bool present = n < 3;
        EXPECT_EQ(slotText(uint8(n)), "Send " + std::to_string(n + 1));
        EXPECT_EQ(tab->destinationButton(n)->getValueObject()->isEnabled(), present) << n;
        EXPECT_EQ(tab->onButton(n)->getValueObject()->isEnabled(), present) << n;
        EXPECT_EQ(pane.slotData(uint8(n)).mainValue, tab->sendValue(ChannelSendsView::kLevel, n)) << n;
        EXPECT_EQ(pane.slotData(uint8(n)).mainValue != nullptr, present) << n;
        EXPECT_EQ(tab->levelBar(n)->value() != nullptr, present) << n;
    }
    EXPECT_EQ(tab->sendValue(ChannelSendsView::kLevel, 2)->getValue(), 42);
    EXPECT_TRUE(tab->settingsButton()->getValueObject()->isEnabled());
}

// While the level slider holds the eighth knob for the channel level, send 8's values stay
// off it, also when they change.
TEST_F(SendsPage, TheEighthKnobGivesWayToTheChannelLevel)
{
    MixerObject* channel = addChannel("AudioChannel");
    MixerObject* eighth = nullptr;
    for (int32 n = 0; n < ChannelSendsView::kSendCount; ++n)
        eighth = addSend(1, 10 + n);
    showSendsTab();
    LabelPane& pane = *tab->labelPane();
    EXPECT_EQ(pane.slotData(7).mainValue, eighth->value("volume"));
    page->reserveLabelSlot7();
    EXPECT_EQ(pane.slotData(7).mainValue, channel->value("volume"));
    eighth->value("volume")->setValueNotify(50, true);
    eighth->value("on")->setValueNotify(0, true);
    settle();
    EXPECT_EQ(pane.slotData(7).mainValue, channel->value("volume"));
    EXPECT_EQ(pane.slotData(6).mainValue, tab->sendValue(ChannelSendsView::kLevel, 6));
}

// A pan button held down shows its picture one pixel to the right and down.
TEST_F(SendsPage, AHeldPanButtonShiftsItsPicture)
{
    addChannel("AudioChannel");
    addTaggedPanner(*addSend(1), u"RoundPlacer", { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 });
    showSendsTab();
    const Rect box = ChannelSendsView::kPictureBox;
    auto frameAt = [this](int32 x, int32 y) {
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
        return panel.pixel(x, y) == 0x000000u;
    };
    EXPECT_TRUE(frameAt(box.left, box.top + 5));
    EXPECT_FALSE(frameAt(box.left + 1, box.top + 5)) << "inside the frame";
    tab->panButton(0)->getValueObject()->setValue(1);
    EXPECT_FALSE(frameAt(box.left, box.top + 5));
    EXPECT_TRUE(frameAt(box.left + 1, box.top + 5));
}

// The bypass switch is lit blue while any send is on; pre/post swaps the level bar's
// bitmaps; the settings button flips "editSetting" on its release.
TEST_F(SendsPage, TheSwitchesFollowOnAndPrePost)
{
    MixerObject* channel = addChannel("AudioChannel");
    MixerObject* first = addSend(1, 60, false);
    MixerObject* second = addSend(1, 60, false);
    showSendsTab();
    UBitmap* yellow = tab->bypassButton()->getImage();
    first->value("on")->setValueNotify(1, true);
    settle();
    UBitmap* blue = tab->bypassButton()->getImage();
    EXPECT_NE(yellow, blue);
    second->value("on")->setValueNotify(1, true);
    first->value("on")->setValueNotify(0, true);
    settle();
    EXPECT_EQ(tab->bypassButton()->getImage(), blue);
    second->value("on")->setValueNotify(0, true);
    settle();
    EXPECT_EQ(tab->bypassButton()->getImage(), yellow);

    EXPECT_FALSE(tab->usesPreBitmaps(1));
    second->value("prePost")->setValueNotify(1, true);
    settle();
    EXPECT_TRUE(tab->usesPreBitmaps(1));
    second->value("prePost")->setValueNotify(0, true);
    settle();
    EXPECT_FALSE(tab->usesPreBitmaps(1));

    release(tab->settingsButton());
    EXPECT_EQ(channel->value("editSetting")->getValue(), 1);
}

// A pan button opens the sends panner tab on its send's panner; the up button returns; a
// send without destination shows the empty page; the edit button opens the send plug-in.
TEST_F(SendsPage, ThePanButtonOpensTheSendsPannerOnItsSend)
{
    addChannel("AudioChannel");
    addSend(0);
    MixerObject* second = addSend(1);
    addStereoPanner(*second);
    showSendsTab();
    EXPECT_EQ(tab->panKind(1), ChannelSendsView::kPlainPlacer);
    EXPECT_FALSE(tab->panButton(0)->getValueObject()->isEnabled()) << "no destination, no panner";
    EXPECT_TRUE(tab->panButton(1)->getValueObject()->isEnabled());
    release(tab->panButton(1));
    EXPECT_EQ(page->tabContext().sendIndex, 1);
    ASSERT_EQ(page->currentIndex(), ChannelView::kSendsPanTab);
    endTabFade(panel, *page);
    auto* chooser = dynamic_cast<ChannelSendsPanView*>(page->currentTab());
    ASSERT_NE(chooser, nullptr);
    auto* stereo = dynamic_cast<ChannelPanStereoPanView*>(chooser->currentPannerPage());
    ASSERT_NE(stereo, nullptr);
    EXPECT_TRUE(stereo->isActive());
    EXPECT_TRUE(stereo->isSendsPanner());
    EXPECT_EQ(chooser->sendBusValue(), second->value("outputBus"));
    EXPECT_TRUE(page->tabButton(ChannelView::kSendsPanTab)->isVisible());
    EXPECT_FALSE(page->tabButton(ChannelView::kSendsTab)->isVisible());

    // The destination taken away: the empty page.
    second->value("outputBus")->setValueNotify(0, true);
    settle();
    EXPECT_EQ(chooser->currentPannerPage(), chooser->pannerPage(ChannelSendsPanView::kNoPannerPage));
    release(chooser->upButton());
    EXPECT_EQ(page->currentIndex(), ChannelView::kSendsTab);
    EXPECT_TRUE(page->tabButton(ChannelView::kSendsTab)->isVisible());

    endTabFade(panel, *page);
    release(tab->editButton(0));
    EXPECT_EQ(page->tabContext().pluginSlot, 0);
    EXPECT_EQ(page->tabContext().pluginTab, ChannelView::kSendPluginTab);
}

// The list opens on the send's group with the destination active in the second column; a
// group whose entries are all separators or disabled is not listed, nor a disabled entry;
// the chosen entry is written by its tag; a destination outside the tree opens the top
// level alone.
TEST_F(SendsPage, TheDestinationTreeOpensOnTheSendsEntryAndWritesTheChosenOne)
{
    addChannel("AudioChannel");
    MixerObject* send = addSend(2);
    showSendsTab();
    release(tab->destinationButton(0));
    ListBoxPopupScroll* popup = tab->destinationTreePopup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(sendsRows(popup->firstList()), (std::vector<std::string> { "No Bus", "Outputs", "FX", "Direct" }));
    EXPECT_EQ(sendsRows(popup->secondList()), (std::vector<std::string> { "Main", "Alt" }));
    EXPECT_EQ(popup->activeColumn(), 1);
    EXPECT_EQ(popup->firstList()->selectedItem(), 1);
    EXPECT_EQ(popup->secondList()->selectedItem(), 1);
    ASSERT_NE(tab->destinationMenu(), nullptr);

    popup->listItemChosen(popup->secondList(), 0);
    EXPECT_EQ(send->value("outputBus")->getValue(), 1);
    EXPECT_EQ(tab->destinationMenu(), nullptr);

    // A group of the first column fills the second; its entry is written.
    release(tab->destinationButton(0));
    popup->setActiveColumn(0);
    popup->listItemChosen(popup->firstList(), 2);
    EXPECT_EQ(sendsRows(popup->secondList()), (std::vector<std::string> { "Reverb" }));
    EXPECT_EQ(popup->activeColumn(), 1);
    popup->listItemChosen(popup->secondList(), 0);
    EXPECT_EQ(send->value("outputBus")->getValue(), 3);

    send->value("outputBus")->setValueNotify(50, true);
    settle();
    release(tab->destinationButton(0));
    EXPECT_EQ(popup->activeColumn(), 0);
    EXPECT_EQ(popup->firstList()->selectedItem(), -1);
    EXPECT_TRUE(sendsRows(popup->secondList()).empty());
    tab->closePopups();
    EXPECT_EQ(tab->destinationMenu(), nullptr);
}

// A MIDI channel's send lists its effect entries with the current one selected; the chosen
// entry k is written as k.
TEST_F(SendsPage, AMidiSendListsItsEffectEntries)
{
    addChannel("MidiChannel");
    MixerObject* slot = sends->addChild("Slot", "Slot");
    slot->addInt("on", 0, 1, 1);
    OPtr<ChoiceValue> effects = adoptRef(new ChoiceValue(0, 2, 1));
    effects->choices().add(u"None", 0).add(u"Arp", 1).add(u"Echo", 2);
    slot->keep("effectType", std::move(effects));
    showSendsTab();
    EXPECT_EQ(tab->sendValue(ChannelSendsView::kLevel, 0), nullptr);
    EXPECT_NE(tab->sendValue(ChannelSendsView::kOn, 0), nullptr);
    EXPECT_TRUE(tab->editButton(0)->getValueObject()->isEnabled()) << "an effect is set";
    release(tab->destinationButton(0));
    ListBoxPopupSingle* popup = tab->destinationListPopup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(sendsRows(popup->list()), (std::vector<std::string> { "None", "Arp", "Echo" }));
    EXPECT_EQ(popup->list()->selectedItem(), 1);
    EXPECT_EQ(slot->value("effectType")->getValue(), 1) << "the texts were read without a change";
    popup->listItemChosen(popup->list(), 2);
    EXPECT_EQ(slot->value("effectType")->getValue(), 2);
}

// A destination given in the host rebinds the page: the send's panner is read and its
// button enabled.
TEST_F(SendsPage, ADestinationChangeRebindsThePage)
{
    addChannel("AudioChannel");
    MixerObject* send = addSend(0);
    addStereoPanner(*send);
    showSendsTab();
    EXPECT_EQ(tab->panKind(0), ChannelSendsView::kNoPanner);
    EXPECT_EQ(tab->sendValue(ChannelSendsView::kPanA, 0), nullptr);
    send->value("outputBus")->setValueNotify(6, true);
    settle();
    EXPECT_EQ(tab->panKind(0), ChannelSendsView::kPlainPlacer);
    EXPECT_EQ(tab->sendValue(ChannelSendsView::kPanA, 0), send->getChild(0)->findValue("panX"));
    EXPECT_TRUE(tab->panButton(0)->getValueObject()->isEnabled());
}

// The arrangement texts of the BlendShift V6 picture.
TEST(SendPictures, TheArrangementTextCountsSpeakersAndLfeApart)
{
    const struct {
        uint64 mask;
        const char* text;
    } rows[] = { { 0x3F, "5.1" }, { 0x3, "2.0" }, { 0x8, "0.1" }, { 0x40008, "0.2" }, { 0x63F, "7.1" }, { 0, "" } };
    for (const auto& row : rows)
        EXPECT_EQ(asciiText(ChannelSendsView::formatSpeakerArrangement(row.mask)), row.text) << row.mask;
}

// A menu of depth levels of one group each, the last holding the item of tag 7.
OPtr<UMenu> nestedMenu(int32 depth)
{
    OPtr<UMenu> top = adoptRef(new UMenu(u"top"));
    UMenu* level = top.get();
    for (int32 k = 0; k < depth; ++k) {
        auto* sub = new UMenu(u"group", UMenuItem::kEnabled);
        level->addItem(sub);
        level = sub;
    }
    level->addCommandItem(u"entry", 7, nullptr, nullptr, UMenuItem::kEnabled);
    return top;
}

int32 depthOf(UMenu& menu)
{
    int32 depth = 0;
    for (UMenu* level = &menu; level->countItems() > 0 && level->getItem(0)->getSubMenu(); ++depth)
        level = level->getItem(0)->getSubMenu();
    return depth;
}

// The walks go down to the bound: a tree 40 levels deep is cut at 32 levels, where the
// entry is not found; one of 10 levels keeps its entry and its path.
TEST(SendDestinationTreeWalk, ADeepTreeIsCutAtTheBound)
{
    OPtr<UMenu> shallow = nestedMenu(10);
    TArray<int32> path(0, 10);
    ASSERT_TRUE(SendDestinationTree::findPath(*shallow, 7, path));
    EXPECT_EQ(path.count(), 11);
    SendDestinationTree::clean(*shallow);
    EXPECT_EQ(depthOf(*shallow), 10);
    EXPECT_EQ(SendDestinationTree::follow(*shallow, path), nullptr) << "the path ends at the entry";
    const int32 entry = path.at(path.count() - 1);
    path.removeAt(path.count() - 1);
    UMenu* deepest = SendDestinationTree::follow(*shallow, path);
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(SendDestinationTree::itemAt(deepest, entry)->getTag(), 7);

    OPtr<UMenu> deep = nestedMenu(40);
    EXPECT_FALSE(SendDestinationTree::findPath(*deep, 7, path));
    EXPECT_EQ(path.count(), 0);
    SendDestinationTree::clean(*deep);
    // The groups below the bound were cut; those above were left empty and went too.
    EXPECT_EQ(deep->countItems(), 0);
}

// The tab's picture with sends of several panners: stereo balance and both positions, a
// bypassed square field, a send without destination, and the names of the destinations.
TEST_F(SendsPage, ThePicturesOfTheSends)
{
    addChannel("AudioChannel");
    MixerObject* balance = addSend(1, 70);
    addStereoPanner(*balance)->value("panX")->setNormalized(0.2f, false);
    MixerObject* dual = addSend(3, 40, false);
    PannerObject* both = addStereoPanner(*dual);
    both->value("stereoPanType")->setValueNotify(1, false);
    both->value("panX")->setNormalized(0.1f, false);
    both->value("panX2")->setNormalized(0.8f, false);
    dual->value("prePost")->setValueNotify(1, false);
    MixerObject* field = addSend(6, 90);
    PannerObject* square
        = addTaggedPanner(*field, u"RoundPlacer", { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 }, 0.3f);
    square->value("bypass")->setValueNotify(1, false);
    addSend(0, 0, false);
    showSendsTab();
    EXPECT_EQ(tab->panKind(2), ChannelSendsView::kRoundPlacer);
    expectGolden("channel-sends");
}

TEST_F(SendsPage, TheSendsPannerPicture)
{
    addChannel("AudioChannel");
    addSend(0);
    MixerObject* send = addSend(2);
    addStereoPanner(*send)->value("panX")->setNormalized(0.7f, false);
    showSendsTab();
    release(tab->panButton(1));
    endTabFade(panel, *page);
    idle();
    expectGolden("channel-sends-pan");
}

} // namespace
