// The Channel page's dynamics tab on the simulated host: the host's strip modules, their
// effect types and parameters, as the strip page shows them and its first knob loads them.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/channel/ChannelDynamicsCompressorView.h"
#include "extension/panel/pages/channel/ChannelDynamicsStripView.h"
#include "extension/panel/pages/channel/ChannelDynamicsView.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"

#include "host/mixer/channels/HostChannelDynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace Quillmark;
using Modules = ChannelDynamicsStripModules;

namespace {

// The value lines of a host record.
std::vector<std::string> valueLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> values;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(values),
        [](const std::string& line) { return line.starts_with("value "); });
    return values;
}

// The host's five modules show with their effect types and knobs; a push of the first knob
// on the Saturation, a turn and a push load "Valve Warmth" (the host's record), the host's
// confirmation on again afterwards, and the Compressor's preview leads to its page,
// which shows the host's compressor.
TEST(ChannelDynamicsOnTheHost, TheStripPageShowsAndLoadsTheHostsModules)
{
    HeadAmpHostRig rig;
    hostsim::HostMixerObject& mixer = rig.host.mixer().channels();
    hostsim::addChannelDynamics(mixer, *rig.channel, { 1, 1, 2, 1, 1 });
    ASSERT_TRUE(rig.showPage());
    ASSERT_TRUE(rig.page->selectTab(ChannelView::kDynamicsTab));
    rig.idle();
    auto* dynamics = dynamic_cast<ChannelDynamicsView*>(rig.page->tabAt(ChannelView::kDynamicsTab));
    ASSERT_NE(dynamics, nullptr);
    auto* tab = dynamic_cast<ChannelDynamicsStripView*>(dynamics->currentPage());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isActive());
    const std::vector<int32> types { tab->moduleType(0), tab->moduleType(1), tab->moduleType(2), tab->moduleType(3),
        tab->moduleType(4) };
    EXPECT_EQ(types, (std::vector<int32> { 1, 1, 2, 1, 1 }));
    EXPECT_EQ(PanelTest::asciiText(tab->labelPane()->slotData(1).firstText), "Threshold");
    EXPECT_NE(tab->labelPane()->slotData(1).mainValue, nullptr) << "the host's gate threshold";

    UPoint saturation(557, 300);
    tab->onMouseDown(saturation);
    ASSERT_EQ(tab->selectedModule(), Modules::kSaturation);
    rig.host.record().clear();
    IValue* push = tab->knob1PushValue();
    push->setValueNotify(1, true);
    push->setValueNotify(0, true);
    ASSERT_TRUE(tab->typeList()->isOpen());
    tab->typeSelection()->setValueNotify(3, true);
    rig.idle();
    push->setValueNotify(1, true);
    push->setValueNotify(0, true);
    rig.idle();
    EXPECT_EQ(tab->moduleType(Modules::kSaturation), 3);
    const std::vector<std::string> values = valueLines(rig.host.record().lines());
    EXPECT_EQ(values,
        (std::vector<std::string> { "value Mixer/askDiscardPlugin = Off",
            "value Mixer/Vox/Channel Saturator Slot/effectType = Valve Warmth", "value Mixer/askDiscardPlugin = On" }))
        << "the effect is loaded inside the host's confirmation switched off";
    EXPECT_EQ(mixer.value("askDiscardPlugin")->getValue(), 1);

    // The same through the first knob's own values, its turn handed on as the unit's encoder
    // does (only while the knob is touched): "No Effect" chosen, the Gate's effect goes.
    UPoint gate(83, 300);
    tab->onMouseDown(gate);
    ASSERT_EQ(tab->selectedModule(), Modules::kGate);
    JMU::MFC_Values& knob = tab->displayManager()->knob(0);
    for (auto [role, value] : std::vector<std::pair<char, int32>> { { JMU::MFC_Values::kPush, 0 },
             { JMU::MFC_Values::kPush, 1 }, { JMU::MFC_Values::kPush, 0 }, { JMU::MFC_Values::kTouch, 1 },
             { JMU::MFC_Values::kTurn, -1 }, { JMU::MFC_Values::kTouch, 0 }, { JMU::MFC_Values::kPush, 1 },
             { JMU::MFC_Values::kPush, 0 } }) {
        knob.ownValue(role)->setValueNotify(value, true);
        // A turn reaches the knob as the unit's encoder hands it on.
        if (role == JMU::MFC_Values::kTurn)
            knob.update(knob.ownValue(role), JMU::MFC_Values::kChangedMessage);
        rig.idle();
    }
    EXPECT_EQ(tab->moduleType(Modules::kGate), 0);
    EXPECT_TRUE(rig.host.record().contains("value Mixer/Vox/Channel Gate Slot/effectType = No Effect"));

    UPoint compressor(241, 300);
    tab->onMouseDown(compressor);
    HeadAmpHostRig::release(tab->otherPageButton());
    auto* page = dynamic_cast<ChannelDynamicsCompressorView*>(dynamics->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->compressorType(), 1);
    EXPECT_NE(page->value(ChannelDynamicsCompressorView::kGainReduction), nullptr);
}

} // namespace
