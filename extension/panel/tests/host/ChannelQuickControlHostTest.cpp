// The Channel page's quick-control tab on the simulated host: the destination menu the host
// offers, and a destination chosen in it, which the host assigns and names.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/panel/pages/channel/ChannelQuickControlView.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/sections/HostChannelInserts.h"
#include "host/mixer/channels/HostQuickControlDestinations.h"
#include "host/mixer/sections/HostQuickControls.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "ui/graphics/text/Utf8Text.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// The second quick control's chooser opens on the host's top level with nothing chosen; the
// tape echo's "Mix", reached through "Inserts" and "Tape Echo", becomes the host's quick
// control, which the tab then shows with the host's name of it.
TEST(ChannelQuickControlOnTheHost, ADestinationChosenInTheHostsMenuIsAssignedThere)
{
    HeadAmpHostRig rig;
    hostsim::addInsertSlots(rig.host.mixer().mixerObject(), *rig.channel, 1);
    hostsim::offerQuickControlDestinations(*rig.channel);
    ASSERT_TRUE(rig.showPage());
    ASSERT_TRUE(rig.page->selectTab(ChannelView::kQuickControlTab));
    rig.idle();
    auto* tab = dynamic_cast<ChannelQuickControlView*>(rig.page->tabAt(ChannelView::kQuickControlTab));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isActive());
    EXPECT_EQ(tab->quickControl(1), nullptr);

    HeadAmpHostRig::release(tab->chooserButton(1));
    ListBoxPopupScroll& chooser = *tab->destinationPopup();
    ASSERT_TRUE(chooser.isOpen());
    EXPECT_EQ(chooser.firstChosen(), 0) << "\"None\"";
    EXPECT_EQ(chooser.activeColumn(), 0);
    // "None", "Channel", "Inserts".
    chooser.listItemChosen(chooser.firstList(), 2);
    ASSERT_EQ(chooser.activeColumn(), 1);
    chooser.listItemChosen(chooser.secondList(), 0);
    ASSERT_EQ(chooser.activeColumn(), 1) << "the tape echo's parameters";
    chooser.listItemChosen(chooser.secondList(), 2);

    IValue* mix = static_cast<TrackMixer::IMixerObject*>(rig.channel->part(hostsim::HostMixer::kInserts))
                      ->getChild(0)
                      ->getChild(0)
                      ->getChild(0)
                      ->findValue("Mix");
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(hostsim::HostMixer::quickControlsOf(*rig.channel).getQuickControl(1), mix);
    EXPECT_TRUE(rig.host.record().contains("value Mixer/Vox/Quick Controls/QuickDesMenu2 = Mix"));
    EXPECT_EQ(tab->quickControl(1), mix);
    EXPECT_EQ(utf8Of(tab->destinationName(1).wideText()), "Tape Echo: Mix");
    EXPECT_EQ(utf8Of(tab->parameterTitle(1).wideText()), "Mix");
    rig.page->deactivate();
}

} // namespace
