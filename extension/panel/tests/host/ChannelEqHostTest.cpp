// The Channel page's EQ tab on the simulated host: the host's channel EQ is one model, whose
// values the page shows under the channel's names and the fader unit edits under the
// module's.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/panel/pages/channel/ChannelEQView.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/sections/HostChannelEq.h"

#include "ui/controls/switches/USwitch.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

TEST(ChannelEqOnTheHost, ThePageShowsAndEditsTheValuesOfTheModuleTheFaderUnitReads)
{
    HeadAmpHostRig rig;
    hostsim::addChannelEq(*rig.channel);
    ASSERT_TRUE(rig.showPage());
    ASSERT_TRUE(rig.page->selectTab(ChannelView::kEqTab));
    rig.idle();
    auto* eq = dynamic_cast<ChannelEQView*>(rig.page->tabAt(ChannelView::kEqTab));
    ASSERT_NE(eq, nullptr);
    ASSERT_TRUE(eq->isActive());
    EXPECT_TRUE(eq->eqPresent());

    // The fader unit's bypass button writes the module's "bypass": the page's button follows.
    hostsim::HostMixerObject* part = rig.channel->part("Channel EQ");
    ASSERT_NE(part, nullptr);
    TrackMixer::IMixerObject& module = *part;
    ASSERT_NE(module.findValue("bypass"), nullptr);
    module.findValue("bypass")->applyValue(1);
    rig.idle();
    EXPECT_EQ(eq->bypassButton()->getValueObject()->getValue(), 1);

    // The page's button writes the channel's "eqs:bypass", which the module reads.
    rig.host.record().clear();
    eq->bypassButton()->getValueObject()->setValueNotify(0, true);
    rig.idle();
    EXPECT_EQ(module.findValue("bypass")->getValue(), 0);
    EXPECT_TRUE(rig.host.record().contains("value Mixer/Vox/eqs:bypass = Off"));
}

} // namespace
