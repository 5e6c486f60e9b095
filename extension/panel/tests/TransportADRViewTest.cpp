/*
 * Checks the ADR tab of the transport page against a host built from a control room, a mixer, an
 * ADR controller, the setup and a project. Tests add the studio channels, bank items and take
 * values they need, and then show() starts the panel, opens the tab and stores it in `tab`, which
 * the other helpers read. From then on changes go in through the values of switches or host
 * objects, with settle() before a check where the tab needs it. Results are read from the knob
 * slots, labels and texts, and from the commands the host recorded.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/transport/TransportADRView.h"
#include "extension/panel/pages/transport/TransportView.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/tests/support/ADRController.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/Transport.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostControllerInstances.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::HostCallRecord;
using ExtensionTest::MixerObject;

namespace {

// The transport page's ADR tab on the host with the ADR controller: a control room with its
// listen channel and studio channels as the test adds them, the guide and M&E tracks in the
// mixer with four cue sends each, the console setup and an active project of 100 seconds.
class AdrTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        // The cast picks the interface whose pointer the tree stores. adrBank() relies on the
        // setup being registered, so this entry has to exist before the loop that clears the bank.
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.objectTree().add(room->getObjectName(), room->face());
        panel.host.offer<IHostControllerInstances>(adr.get());
        panel.host.transport();
        panel.host.offerHostValues();
        panel.host.idleService();
        panel.host.commandTable().define({ { "Transport", { u"Start", u"Stop" } }, { "Project", { u"Open Markers" } } },
            { "Start", "Stop" });
        channels = room->addChild("Channels", "Channels");
        listen = channels->addChild("ControlRoomChannel", "ControlRoomChannel");
        listen->addInt("volumeMerger", 0, 100, 40);
        listen->addInt("clickVolume", 0, 100, 30);
        disable = &room->addInt("disableControlRoom", 0, 1, 0);
        // addTrack() also fills the cue list, so guideCues[1] is the guide track's send for the
        // second cue.
        guide = addTrack(u"Guide", guideCues);
        mAndE = addTrack(u"M&E", mAndECues);
        adr->setObject("ADRGuideTrack", static_cast<TrackMixer::IMixerObject*>(guide->face()));
        adr->setObject("ADRMAndETrack", static_cast<TrackMixer::IMixerObject*>(mAndE->face()));
        project->length = 100;
        // Positions 0 to 23 are emptied, so a button has an item only where the test sets one.
        for (int32 position = 0; position < 24; ++position)
            adrBank().removeItem(position);
    }
    void TearDown() override
    {
        // The panel goes first, while the setup, the controller and the project still exist; the
        // setup is terminated after it. From here on `panel` refers to a destroyed harness and
        // must not be used.
        harness.reset();
        setup->terminate();
        UIWizard::releaseInstance();
    }
    MixerObject* addTrack(const std::u16string& title, std::vector<MixerObject*>& cues)
    {
        MixerObject* track = panel.host.mixer().addChild("AudioChannel", "AudioChannel");
        track->setTitle(title);
        track->addInt("volume", 0, 100, 60);
        MixerObject* foldbacks = track->addChild("Foldbacks", "Foldbacks");
        // The cue number is the index in both the track's foldbacks and `cues`. The levels run 10,
        // 11, 12 and so on, so each cue of a track has its own.
        for (int32 cue = 0; cue < TransportADRView::kCueCount; ++cue) {
            MixerObject* slot = foldbacks->addChild("Slot", "Slot");
            slot->addInt("on", 0, 1, 1);
            slot->addInt("volume", 0, 100, 10 + cue);
            cues.push_back(slot);
        }
        return track;
    }
    // Numbers start at 1 while cues start at 0: studio 2 belongs to cue 1 and gets volume 72 and
    // click volume 22.
    MixerObject* addStudio(int32 number)
    {
        const std::string name = "StudioChannel " + std::to_string(number);
        MixerObject* studio = channels->addChild(name, name);
        studio->addInt("volume", 0, 100, 70 + number);
        studio->addInt("clickVolume", 0, 100, 20 + number);
        return studio;
    }
    // Looks the bank up through the host on each call. `tree` is released on return, so the
    // reference is good only as long as the setup keeps the bank.
    kiv_setup::IKIV_UserAssignBank& adrBank()
    {
        OPtr<kiv_setup::IKIV_UserAssign> tree
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_UserAssign>(findSetupItem("JMX-100", &panel.host, "UserAssign")));
        return *tree->getBank(TransportADRView::kAdrBank);
    }
    // The panel on the transport page's ADR tab, the tab active.
    void show()
    {
        panel.host.projects().activate(project.get());
        // Chosen before the start, so that the panel comes up on the transport page and page()
        // finds it below.
        panel.pageValue->setValue(TransportView::kPageId);
        panel.start();
        settle();
        auto* page = static_cast<TransportView*>(panel.manager->page(TransportView::kPageId));
        ASSERT_TRUE(page);
        // The page takes the harness's clock before the tab changes, so that the fade that follows
        // runs on time the test controls.
        page->setClock(panel.clock);
        ASSERT_TRUE(page->selectTab(TransportView::kAdrTab));
        endTabFade(panel, *page);
        settle();
        // Read only after the fade, and null when the current tab is of another type, which the
        // assertion catches.
        tab = dynamic_cast<TransportADRView*>(page->currentTab());
        ASSERT_TRUE(tab && tab->isActive());
    }
    LabelPane::Slot& slot(uint8 n) { return tab->labelPane()->slotData(n); }
    std::string firstText(uint8 n) { return slot(n).firstText.narrowText(); }
    bool cueOn(int32 cue) { return tab->cueSwitch(cue)->getValueObject()->getValue() != 0; }
    bool cueEnabled(int32 cue) { return tab->cueSwitch(cue)->isValueEnabled(); }
    void touchCue(int32 cue)
    {
        tab->cueSwitch(cue)->getValueObject()->setValueNotify(1, true);
        settle();
    }
    std::string take(TransportADRView::Take which) { return tab->takeText(which).narrowText(); }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    OPtr<ExtensionTest::ADRController> adr = adoptRef(new ExtensionTest::ADRController);
    OPtr<MixerObject> room = adoptRef(new MixerObject("PLX Control Room", "ControlRoom"));
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    // Held by pointer so that TearDown() can destroy it ahead of the other members.
    std::unique_ptr<Harness> harness = std::make_unique<Harness>(
        std::vector<std::string> {}, IUnitCommunication::kTessly, std::vector<int32> { TransportView::kPageId });
    Harness& panel = *harness;
    MixerObject* channels = nullptr;
    MixerObject* listen = nullptr;
    MixerObject* guide = nullptr;
    std::vector<MixerObject*> guideCues;
    std::vector<MixerObject*> mAndECues;
    MixerObject* mAndE = nullptr;
    IValue* disable = nullptr;
    // Null until show() has found the tab; it is not owned here and must not be used once
    // TearDown() has reset the harness.
    TransportADRView* tab = nullptr;
};

// The cue selectors follow the studio channels: the first present one is chosen, touching
// another switches the rest off, and the knobs show the chosen cue's four levels.
TEST_F(AdrTab, TheCueSelectorsFollowTheStudioChannels)
{
    addStudio(1);
    MixerObject* second = addStudio(2);
    show();
    EXPECT_EQ(tab->selectedCue(), 0);
    EXPECT_TRUE(cueOn(0));
    EXPECT_TRUE(cueEnabled(1));
    EXPECT_FALSE(cueEnabled(2)) << "no third studio channel";
    // Labels count from 1 and indices from 0, so cue 0 reads "CUE 1".
    EXPECT_EQ(firstText(4), "CUE 1 Level");
    EXPECT_EQ(firstText(0), "CR Listen");

    touchCue(1);
    EXPECT_EQ(tab->selectedCue(), 1);
    EXPECT_FALSE(cueOn(0));
    EXPECT_EQ(firstText(5), "Guide CUE 2");
    EXPECT_EQ(firstText(7), "Click CUE 2");
    // Pointers are compared: a knob has to hold the host's own value, not one with an equal level.
    // Slots 4 to 7 follow the cue with studio level, guide send, M&E send and click; slots 0 to 2
    // hold the listen level and the two tracks' own volumes.
    EXPECT_EQ(slot(4).mainValue, second->findValue("volume"));
    EXPECT_EQ(slot(7).mainValue, second->findValue("clickVolume"));
    EXPECT_EQ(slot(5).mainValue, guideCues[1]->findValue("volume"));
    EXPECT_EQ(slot(6).mainValue, mAndECues[1]->findValue("volume"));
    EXPECT_EQ(slot(1).mainValue, guide->findValue("volume"));
    EXPECT_EQ(slot(2).mainValue, mAndE->findValue("volume"));
    EXPECT_EQ(slot(0).mainValue, listen->findValue("volumeMerger"));

    touchCue(1);
    EXPECT_EQ(tab->selectedCue(), 1) << "touching the chosen cue again changes nothing";

    // The control room switched off empties every knob.
    disable->setValueNotify(1, true);
    settle();
    // The loop covers the guide and M&E volumes too, although those tracks sit in the mixer and
    // not under the control room.
    for (uint8 n = 0; n < LabelPane::kSlotCount; ++n)
        EXPECT_EQ(slot(n).mainValue, nullptr) << "slot " << int(n);
}

// Without studio channels no cue exists: the selectors are off and disabled and the cue
// knobs empty, their names formatted with 0.
TEST_F(AdrTab, WithoutStudioChannelsNoCueIsSelected)
{
    show();
    // -1 means no cue; the label shows the index plus one, hence "CUE 0".
    EXPECT_EQ(tab->selectedCue(), -1);
    for (int32 cue = 0; cue < TransportADRView::kCueCount; ++cue) {
        EXPECT_FALSE(cueEnabled(cue));
        EXPECT_FALSE(cueOn(cue));
    }
    EXPECT_EQ(firstText(4), "CUE 0 Level");
    EXPECT_EQ(firstText(6), "M&E CUE 0");
    // The guide and M&E tracks still have their sends, yet slots 5 and 6 are empty: without a
    // studio channel a cue offers none of its four levels.
    for (uint8 n = 4; n < LabelPane::kSlotCount; ++n)
        EXPECT_EQ(slot(n).mainValue, nullptr);
    EXPECT_NE(slot(0).mainValue, nullptr) << "the control room's own levels stay";
}

// The take's texts and the modes come from the controller while the tab is shown; the
// controller going away disables the modes and drops the texts.
TEST_F(AdrTab, TheTakeAndTheModesFollowTheController)
{
    // Set before the tab is shown, so the texts have to be read when it opens and not only on a
    // change.
    UStringValue::cast(&adr->value("takeStart"))->setString(u"00:01:02:03");
    UStringValue::cast(&adr->value("takeCharacter"))->setString(u"Narrator");
    show();
    EXPECT_EQ(take(TransportADRView::kTakeStart), "Start : 00:01:02:03");
    EXPECT_EQ(take(TransportADRView::kTakeCharacter), "Narrator");
    EXPECT_EQ(take(TransportADRView::kTakeID), "Marker ID :") << "a take ID of 0 shows no value";
    adr->value("takeID").setValue(12);
    EXPECT_EQ(take(TransportADRView::kTakeID), "Marker ID : 12");

    EXPECT_TRUE(tab->modeSwitch(TransportADRView::kRehearse)->isValueEnabled());
    tab->modeSwitch(TransportADRView::kRehearse)->getValueObject()->setValueNotify(1, true);
    settle();
    EXPECT_EQ(adr->value("rehearse").getValue(), 1) << "the mode switch writes the controller's value";
    // The one receiver is the tab's registration, which has to be gone after close().
    ASSERT_EQ(adr->receivers.size(), 1u);

    adr->close();
    EXPECT_TRUE(adr->receivers.empty());
    EXPECT_EQ(tab->adrController(), nullptr);
    EXPECT_FALSE(tab->modeSwitch(TransportADRView::kRecord)->isValueEnabled());
    EXPECT_EQ(take(TransportADRView::kTakeStart), "");
}

// The buttons of the ADR bank: labelled by their items, greyed while the host cannot run the
// command, run 10 ms after the press; a setup change shows within half a second without a
// message. The switches write the panel bank and the unit's transport mode; the marker button
// opens the host's markers when released.
TEST_F(AdrTab, TheUserAssignButtonsAndSwitchesDriveTheSetupAndTheHost)
{
    // Without a title the label is the command's name, "Start"; a title replaces it, so "Stop"
    // reads "Halt". The host is still asked for the command, not the title.
    adrBank().setItem(0, "Transport", "Start", false, nullptr);
    adrBank().setItem(1, "Transport", "Stop", true, u"Halt");
    show();
    EXPECT_EQ(std::string(tab->userAssignLabel(0).narrowText()), "Start");
    EXPECT_EQ(std::string(tab->userAssignLabel(1).narrowText()), "Halt");
    EXPECT_TRUE(tab->userAssignButton(0)->isValueEnabled());
    EXPECT_FALSE(tab->userAssignButton(2)->isValueEnabled()) << "no item";

    tab->userAssignButton(1)->getValueObject()->setValueNotify(1, true);
    EXPECT_TRUE(panel.host.calls().commandsPerformed.empty()) << "the command waits for the timer";
    // The timer's message is delivered by hand, so the command runs without waiting 10 ms of real
    // time.
    FMessage tick("Timer");
    tick.setObject("Timer", tab->commandTimer(), false);
    tab->handleMessage(tick);
    EXPECT_EQ(panel.host.calls().commandsPerformed, (std::vector<HostCallRecord::Command> { { "Transport", "Stop" } }));

    // The setup's item changes without its message reaching the tab.
    setUserAssignReceiver(&panel.host, false, tab);
    adrBank().setItem(2, "Transport", "Start", false, u"Go");
    // One millisecond past the refresh interval, so the next onIdle() reads the bank again and
    // finds the new title.
    panel.clock.now += TransportADRView::kRefreshMs + 1;
    tab->onIdle(nullptr);
    EXPECT_EQ(std::string(tab->userAssignLabel(2).narrowText()), "Go");
    setUserAssignReceiver(&panel.host, true, tab);

    tab->userAssignSwitch()->getValueObject()->setValueNotify(1, true);
    // On selects the ADR bank and off goes back to bank 0; both are read through the host's setup,
    // not from the switch.
    EXPECT_EQ(getUserAssignBank(&panel.host), TransportADRView::kAdrBank);
    tab->userAssignSwitch()->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(getUserAssignBank(&panel.host), 0);
    tab->transportSwitch()->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(getTransportSetupValue(&panel.host), 1);

    // Drops the earlier "Stop" so that the list holds just what the marker button causes.
    panel.host.calls().commandsPerformed.clear();
    tab->markerButton()->getValueObject()->setValueNotify(1, true);
    tab->markerButton()->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(panel.host.calls().commandsPerformed,
        (std::vector<HostCallRecord::Command> { { "Project", "Open Markers" } }));
}

// The tab with a take, two cues and two assigned buttons: a golden picture.
TEST_F(AdrTab, DrawsTheTakeTheModesAndTheButtons)
{
    addStudio(1);
    addStudio(2);
    adrBank().setItem(0, "Transport", "Start", false, nullptr);
    adrBank().setItem(4, "Transport", "Stop", false, u"Halt");
    UStringValue::cast(&adr->value("takeStart"))->setString(u"00:01:02:03");
    UStringValue::cast(&adr->value("takeEnd"))->setString(u"00:01:09:00");
    UStringValue::cast(&adr->value("takeLength"))->setString(u"00:00:06:22");
    UStringValue::cast(&adr->value("takeCharacter"))->setString(u"Narrator");
    UStringValue::cast(&adr->value("takeDialog"))->setString(u"The quick brown fox jumps over the lazy dog, twice.");
    adr->value("takeID").setValue(7);
    adr->value("takeNumber").setValue(3);
    adr->value("rehearse").setValue(1);
    panel.host.transport().time().setTime(25, 1);
    show();
    // Asks for a redraw and runs one idle round to carry it out before the frame's bitmap is read.
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "transport-adr-tab", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
