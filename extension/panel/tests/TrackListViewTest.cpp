/*
 * Drives the track list page through its controls' values and through host values, then checks
 * what arrives in the setup, the mixer, the tracks and the visibility object. The fixture fills
 * the host first, and a test calls makePage() once the filters, tracks or setup values it needs
 * are in place. After that, set() and press() act as the user and reach the page through notify(),
 * while hostSets() acts as the host and reaches it through update().
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/popups/ListBoxPopupWide.h"
#include "extension/panel/popups/PanelPopupNarrow.h"
#include "extension/panel/pages/tracklist/TrackListCommonView.h"
#include "extension/panel/pages/tracklist/TrackListView.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TrackVisibility.h"

#include "ui/controls/switches/USwitch.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackNode;
using ExtensionTest::TrackVisibility;

namespace {

// Nine types, with "sampler" at index 2, the index the sampler test passes to filter(). The popup
// tests count one line more than the filters offered: ten for all nine types, nine for eight.
const std::vector<std::string> kEveryType { "audio", "instrument", "sampler", "midi", "group", "effect", "vca",
    "rewire", "global_tracks" };

// The page over a host with "PLX Mixer" and its "listenPos", the real setup's "SoloListen", a
// project and its track visibility.
class TrackListPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.objectTree().add(mixer->getObjectName(), mixer->face());
        listenPos = &mixer->addInt("listenPos", 0, 1, 0);
        IPtr<kiv_setup::IKIV_SetupItem> item;
        ASSERT_EQ(setup->getSetupItem(kiv_setup::kFaderSection, "SoloListen", item), kResultOk);
        soloListen = adoptRef(queryInterfaceOf<kiv_setup::IKIV_SoloListen>(item.get()));
        panel.host.transport();
        panel.host.projects().activate(project.get());
        panel.model->projectActivated(project->face());
        panel.host.offer<TrackMixer::ITrackVisibilityService>(visibility.get());
    }
    void TearDown() override
    {
        // The page is null when SetUp() failed, since TearDown() still runs then, and inactive
        // when the test has already deactivated it.
        if (page && page->isActive())
            page->deactivate();
    }
    void makePage()
    {
        page = adoptRef(new TrackListView(
            panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get()));
        page->createContent();
        page->activate();
    }
    // A control's value set as a touch would.
    void set(UValue* value, int32 to)
    {
        value->setValue(to);
        page->notify(value, IDependent::kChanged);
    }
    // A host value changed by the host.
    void hostSets(IValue* value, int32 to)
    {
        value->setValueNotify(to, true);
        // Calling update() directly lets the checks that follow run without an idle round in
        // between.
        page->update(value, IDependent::kChanged);
    }
    // Press and release: the value goes to 1 and back to 0, and the page is notified of each step,
    // so the button is ready for another press.
    void press(USwitch* button)
    {
        set(button->getValueObject(), 1);
        set(button->getValueObject(), 0);
    }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    // The model holds the project until the harness goes.
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<TrackVisibility> visibility = adoptRef(new TrackVisibility(project->face()));
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("PLX Mixer", "Mixer"));
    Harness panel;
    UIntValue* listenPos = nullptr;
    OPtr<kiv_setup::IKIV_SoloListen> soloListen;
    // Declared last and so destroyed first, while the harness whose manager and model it was built
    // with still exists.
    OPtr<TrackListView> page;
};

TEST_F(TrackListPage, TheSoloSelectorFollowsSoloListenAndListenPos)
{
    // The selector stands for two values: SoloListen 0 is Solo, whatever listenPos holds; with
    // SoloListen 1, listenPos 0 is PFL and 1 is AFL. Here 1 and 0 give PFL.
    soloListen->setValue(1);
    makePage();
    EXPECT_EQ(page->soloValue()->getValue(), TrackListView::kPfl);
    EXPECT_FALSE(page->soloSelector()->isVisible());

    set(page->functionValue(), TrackListCommonView::kSoloMode);
    EXPECT_TRUE(page->soloSelector()->isVisible());
    EXPECT_FALSE(page->armAllButton()->isVisible());
    EXPECT_EQ(page->background(), getPanelBitmap(*page, "tl_solo_back"));

    set(page->soloValue(), TrackListView::kAfl);
    EXPECT_EQ(listenPos->getValue(), 1);
    EXPECT_EQ(soloListen->getValue(), 1);
    set(page->soloValue(), TrackListView::kSolo);
    EXPECT_EQ(soloListen->getValue(), 0);
    EXPECT_EQ(listenPos->getValue(), 1) << "Solo leaves listenPos alone";

    // SoloListen is 1 again while listenPos still holds the 1 left by AFL; the host's change to 0
    // then makes the pair read as PFL.
    soloListen->setValue(1);
    hostSets(listenPos, 0);
    EXPECT_EQ(page->soloValue()->getValue(), TrackListView::kPfl);
}

TEST_F(TrackListPage, TypeFiltersAndAllTrackTypesFollowEachOther)
{
    for (const std::string& type : kEveryType)
        visibility->addFilter(type);
    makePage();
    set(page->functionValue(), TrackListCommonView::kVisibilityMode);
    ASSERT_TRUE(page->typeButton()->isVisible());
    EXPECT_EQ(page->allTypesValue()->getValue(), 1);
    EXPECT_EQ(page->typeButton()->getImage(), getPanelBitmap(*page, "tl_trackvisibility_btn_track_type"));

    press(page->typeButton());
    EXPECT_EQ(page->typePopup()->entryCount(), 10);

    IValue* midi = visibility->getValue("tr-filter:midi");
    // One filter off is enough to clear the value for all types, and the button changes to its
    // "_on" picture.
    hostSets(midi, 0);
    EXPECT_EQ(page->allTypesValue()->getValue(), 0);
    EXPECT_EQ(page->typeButton()->getImage(), getPanelBitmap(*page, "tl_trackvisibility_btn_track_type_on"));

    hostSets(page->allTypesValue(), 1);
    for (const std::string& type : kEveryType)
        EXPECT_EQ(visibility->getValue(("tr-filter:" + type).c_str())->getValue(), 1) << type;
    hostSets(page->allTypesValue(), 0);
    for (const std::string& type : kEveryType)
        EXPECT_EQ(visibility->getValue(("tr-filter:" + type).c_str())->getValue(), 0) << type;
    EXPECT_EQ(page->allTypesValue()->getValue(), 0);
}

TEST_F(TrackListPage, AHostWithoutASamplerFilterLeavesItsLineOut)
{
    for (const std::string& type : kEveryType)
        if (type != "sampler")
            visibility->addFilter(type);
    makePage();
    // The missing filter leaves a null at its index, and allTrackTypesShown() does not count it as
    // a hidden type.
    EXPECT_EQ(page->filter(2), nullptr);
    EXPECT_TRUE(page->allTrackTypesShown());
    press(page->typeButton());
    EXPECT_EQ(page->typePopup()->entryCount(), 9);
}

TEST_F(TrackListPage, TheAgentListGrowsByUndoAndRedoAndTheLinesTypeDecides)
{
    makePage();
    // Eight lines are fixed; undo and redo add one each, in that order. The type expected in the
    // final line tells undo from redo where both cases have nine lines.
    struct Case {
        bool undo;
        bool redo;
        size_t lines;
        int32 last;
    };
    for (const Case& test : { Case { false, false, 8, TrackListView::kHideMuted },
             Case { true, false, 9, TrackListView::kUndoVisibility },
             Case { true, true, 10, TrackListView::kRedoVisibility },
             Case { false, true, 9, TrackListView::kRedoVisibility } }) {
        // The flags are changed without telling the page, so each press has to read them anew and
        // rebuild the list.
        visibility->canUndo = test.undo;
        visibility->canRedo = test.redo;
        press(page->agentButton());
        ASSERT_EQ(page->agentTypes().size(), test.lines);
        EXPECT_EQ(page->agentTypes().back(), test.last);
    }
    visibility->historyCalls.clear();
    // After the last case index 8 is redo, although it was undo in the two cases before. A choice
    // made by position alone would call undo here.
    page->agentPopup()->select(8);
    page->popupEvent(page->agentPopup());
    EXPECT_EQ(visibility->historyCalls, std::vector<int32> { TrackMixer::ITrackVisibility::kRedo });
    EXPECT_TRUE(page->agentTypes().empty());

    press(page->agentButton());
    // The type serves as the index, which works for this line because it stands at the index equal
    // to its type.
    page->agentPopup()->select(TrackListView::kHideSelected);
    page->popupEvent(page->agentPopup());
    EXPECT_EQ(visibility->agents, std::vector<std::string> { "HideSelected" });
}

TEST_F(TrackListPage, ArmAllLeavesAHiddenFolderButArmsItsTracks)
{
    TrackNode* hiddenFolder = project->root->addFolder();
    TrackNode* inside = hiddenFolder->addTrack(mixer.get(), 0);
    TrackNode* plain = project->root->addTrack(mixer.get(), 0);
    TrackNode* shownFolder = project->root->addFolder();
    TrackNode* deep = shownFolder->addTrack(mixer.get(), 0);
    for (TrackNode* node : { hiddenFolder, inside, plain, shownFolder, deep })
        node->addValue("recordEnable");
    // Only the folder itself is put in the hidden set, not the track inside, so arming has to
    // decide for each node by itself and still go down into a hidden folder.
    visibility->hidden.insert(hiddenFolder);
    makePage();

    press(page->armAllButton());
    EXPECT_EQ(hiddenFolder->findTrackValue("recordEnable")->getValue(), 0);
    for (TrackNode* node : { inside, plain, shownFolder, deep })
        EXPECT_EQ(node->findTrackValue("recordEnable")->getValue(), 1);

    press(page->disarmAllButton());
    for (TrackNode* node : { inside, plain, shownFolder, deep })
        EXPECT_EQ(node->findTrackValue("recordEnable")->getValue(), 0);

    // When the visibility object goes, the page drops its pointer and disables the type button.
    // Arm All then has nothing to ask about hidden tracks, so the folder it left at 0 before is
    // set to 1 too.
    visibility->tell(TrackMixer::ITrackVisibilityListener::kVisibilityGone);
    EXPECT_EQ(page->visibility(), nullptr);
    EXPECT_FALSE(page->typeButton()->getValueObject()->isEnabled());
    press(page->armAllButton());
    EXPECT_EQ(hiddenFolder->findTrackValue("recordEnable")->getValue(), 1) << "no visibility object: armed";
}

TEST_F(TrackListPage, AKnobSlotSelectsItsModeAndReturnsToZero)
{
    makePage();
    // The slot works as a trigger: 1 selects the mode and the page puts the slot back to 0, so
    // that the next 1 is a change again.
    hostSets(page->functionSlotValue(TrackListCommonView::kRecordArmMode), 1);
    EXPECT_EQ(page->functionValue()->getValue(), TrackListCommonView::kRecordArmMode);
    EXPECT_EQ(page->functionSlotValue(TrackListCommonView::kRecordArmMode)->getValue(), 0);
    EXPECT_TRUE(page->armAllButton()->isVisible());
    EXPECT_FALSE(page->selectNextTab());
    EXPECT_EQ(page->typePopup()->getParent(), panel.manager.get()) << "the popups open over the panel";
    page->deactivate();
    EXPECT_EQ(page->agentPopup()->getParent(), nullptr);
}

} // namespace
