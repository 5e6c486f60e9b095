// The Channel page's insert tab on the simulated host: the host's insert slots, its plug-in
// browser and its preset lists, as the page shows and writes them.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/panel/pages/channel/ChannelInsertView.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"

#include "host/mixer/sections/HostChannelInserts.h"

#include "ui/controls/switches/USwitch.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Choosing a plug-in in the two-column chooser sets the slot's "effectType" while the host
// does not ask, and a preset from the preset list loads.
TEST(ChannelInsertOnTheHost, TheChooserLoadsAPluginAndThePresetListAPreset)
{
    HeadAmpHostRig rig;
    hostsim::HostMixerObject& mixer = rig.host.mixer().channels();
    hostsim::addInsertSlots(mixer, *rig.channel, 3);
    ASSERT_TRUE(rig.showPage());
    ASSERT_TRUE(rig.page->selectTab(ChannelView::kInsertTab));
    rig.idle();
    auto* tab = dynamic_cast<ChannelInsertView*>(rig.page->tabAt(ChannelView::kInsertTab));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isActive());
    EXPECT_EQ(tab->slotCount(), 3);
    EXPECT_TRUE(tab->presetButton(0)->isValueEnabled());
    EXPECT_FALSE(tab->presetButton(1)->isValueEnabled()) << "no plug-in in slot 2";

    HeadAmpHostRig::release(tab->pluginButton(1));
    ListBoxPopupScroll& chooser = *tab->pluginChooser();
    ASSERT_TRUE(chooser.isOpen());
    EXPECT_EQ(chooser.firstList()->count(), 3) << "No Effect, Dynamics and Delay";
    chooser.listItemChosen(chooser.firstList(), 1);
    EXPECT_EQ(chooser.activeColumn(), 1);
    chooser.listItemChosen(chooser.secondList(), 1);
    rig.idle();
    TrackMixer::IMixerObject& slot = *rig.channel->part("Inserts")->part("Slot#1");
    EXPECT_EQ(slot.findValue("effectType")->getValue(), 12);
    EXPECT_EQ(mixer.value("askDiscardPlugin")->getValue(), 1);
    EXPECT_TRUE(tab->presetButton(1)->isValueEnabled()) << "the row follows the loaded plug-in";

    HeadAmpHostRig::release(tab->presetButton(0));
    ListBoxPopupSingle& presets = *tab->presetList();
    ASSERT_TRUE(presets.isOpen());
    EXPECT_EQ(presets.list()->count(), 3);
    presets.listItemChosen(presets.list(), 1);
    rig.idle();
    TrackMixer::IMixerObject& first = *rig.channel->part("Inserts")->part("Slot");
    EXPECT_EQ(first.findValue("preset")->getValue(), 2) << "Warm loaded";
}

} // namespace
