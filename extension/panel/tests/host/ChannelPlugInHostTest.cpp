// The Channel page's insert plug-in tab on the simulated host: the knob slots of the host's
// tape echo and its remote mapping, as the host records what the page stores.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/panel/pages/channel/ChannelPlugInCommonView.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/sections/HostChannelInserts.h"
#include "host/mixer/channels/HostDeviceDependencies.h"

#include "base/modules/trackmixer/IMixerObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quillmark;

namespace {

// Knob 3 unlocked follows the tapped parameter; locked again it is stored as the host's
// assignment of slot 3, layer 0, which the host records; the host's notice 1017 for the
// plug-in reads the assignments again, so that the slot shows what the host now keeps.
TEST(ChannelPlugInOnTheHost, LockingAKnobStoresItsParameterInTheHost)
{
    HeadAmpHostRig rig;
    hostsim::addInsertSlots(rig.host.mixer().channels(), *rig.channel, 1);
    ASSERT_TRUE(rig.showPage());
    rig.page->tabContext().pluginTab = ChannelView::kInsertPluginTab;
    rig.page->tabContext().pluginSlot = 0;
    ASSERT_TRUE(rig.page->selectTab(ChannelView::kInsertPluginTab));
    rig.idle();
    auto* tab = dynamic_cast<ChannelPlugInCommonView*>(rig.page->tabAt(ChannelView::kInsertPluginTab));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isActive());
    ASSERT_EQ(tab->grid().parameterCount(), int32(std::size(hostsim::kTapeEchoParameters)));
    IValue* mix = tab->grid().parameter(2).value;

    tab->grid().lockValue(3)->setValueNotify(0, true);
    rig.idle();
    // A touch with the pointer already up is a tap.
    UPoint cell(60 + 2 * 99, 120);
    tab->onMouseDown(cell);
    ASSERT_EQ(tab->grid().selectedCell(), 2);
    EXPECT_EQ(tab->grid().assignedValue(3), mix);
    rig.host.record().clear();
    tab->grid().lockValue(3)->setValueNotify(1, true);
    rig.idle();
    const std::vector<std::string>& lines = rig.host.record().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("mapping assign ", 0) == 0 && line.size() > 4 && line.substr(line.size() - 4) == " 3.0";
    })) << "the host records the assignment of slot 3";
    EXPECT_EQ(tab->grid().selectedCell(), -1);

    tab->grid().lockValue(3)->setValueNotify(0, true);
    rig.idle();
    EXPECT_EQ(tab->grid().assignedValue(3), nullptr) << "unlocked without a selection";
    tab->grid().lockValue(3)->setValueNotify(1, false);
    rig.host.deviceDependencies().notifyAll(tab->hostPlugin(), ChannelPlugInCommonView::kAssignmentsChanged);
    EXPECT_EQ(tab->grid().assignedValue(3), mix) << "read again: record 9 holds the mix";
    rig.page->deactivate();
}

} // namespace
