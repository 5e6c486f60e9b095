// The Channel page's panner tab on the simulated host: the host's panners of every kind, as
// the chooser picks their pages and the pages read and write their values.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/panel/pages/channel/ChannelPanCommonView.h"
#include "extension/panel/pages/channel/ChannelPanSurroundFieldView.h"
#include "extension/panel/pages/channel/ChannelPanView.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/sections/HostChannelEq.h"
#include "host/mixer/sections/HostChannelPanner.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

class PanOnTheHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::addChannelEq(*rig.channel);
        ASSERT_TRUE(hostsim::setChannelPanner(*rig.channel, "RoundPlacer"));
        ASSERT_TRUE(rig.showPage());
        ASSERT_TRUE(rig.page->selectTab(ChannelView::kPanTab));
        rig.idle();
        chooser = dynamic_cast<ChannelPanView*>(rig.page->tabAt(ChannelView::kPanTab));
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(chooser->isActive());
    }
    TrackMixer::IMixerObject& panner() { return *rig.channel->part("Panner"); }
    int32 shownPage() const
    {
        for (int32 n = 0; n < ChannelPanView::kPannerPageCount; ++n) {
            if (chooser->pannerPage(n) == chooser->currentPannerPage())
                return n;
        }
        return -1;
    }
    ChannelPanCommonView* shown() const { return dynamic_cast<ChannelPanCommonView*>(chooser->currentPannerPage()); }

    HeadAmpHostRig rig;
    ChannelPanView* chooser = nullptr;
};

// Each kind of the host's panners shows its page, bound to that panner's bypass and preset;
// "Omnimix Pro" and "PLX MultiPanner" too, whose kinds are the numbers 6 and 7. A panner put
// in place of one of the same page ("BlendShift" after "VodazIriredi", "PLX MultiPanner"
// after "RoundPlacer V5", "RoundPlacer" after "RoundPlacer") is the one the shown page binds.
TEST_F(PanOnTheHost, EachKindOfTheHostsPannersShowsItsPage)
{
    const struct {
        const char* title;
        int32 page;
    } rows[] = { { "RoundPlacer", ChannelPanView::kRoundPlacerPage },
        { "VodazIriredi", ChannelPanView::kVodazIrirediPage }, { "BlendShift", ChannelPanView::kVodazIrirediPage },
        { "BlendShift V6", ChannelPanView::kBlendShiftV6Page }, { "RoundPlacer V5", ChannelPanView::kRoundPlacerV5Page },
        { "PLX MultiPanner", ChannelPanView::kRoundPlacerV5Page }, { "Omnimix Pro", ChannelPanView::kOmnimixProPage } };
    for (const auto& row : rows) {
        ASSERT_TRUE(hostsim::setChannelPanner(*rig.channel, row.title));
        chooser->updateChannel(true);
        rig.idle();
        EXPECT_EQ(shownPage(), row.page) << row.title;
        ChannelPanCommonView* page = shown();
        ASSERT_NE(page, nullptr) << row.title;
        EXPECT_EQ(page->bypassValue(), panner().findValue("bypass")) << row.title;
        EXPECT_EQ(page->presetValue(), panner().findValue("preset")) << row.title;
    }
    EXPECT_FALSE(hostsim::setChannelPanner(*rig.channel, "Spatial Thing"));
    EXPECT_STREQ(panner().getObjectName(), "Panner") << "an unknown kind keeps the panner";
}

// The RoundPlacer page's field is the host's two positions by parameter id; its bypass
// switch, preset list and the chooser's edit button write the host's values.
TEST_F(PanOnTheHost, TheRoundPlacerPageReadsAndWritesTheHostsPanner)
{
    auto* page = dynamic_cast<ChannelPanSurroundFieldView*>(shown());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->xValue(), panner().findValueById(4201));
    EXPECT_EQ(page->yValue(), panner().findValueById(4202));

    rig.host.record().clear();
    page->bypassSwitch()->getValueObject()->setValueNotify(1, true);
    rig.idle();
    EXPECT_EQ(panner().findValue("bypass")->getValue(), 1);
    EXPECT_TRUE(rig.host.record().contains("value Mixer/Vox/Panner/bypass = On"));

    HeadAmpHostRig::release(page->presetListSwitch());
    ListBoxPopupSingle& presets = *page->presetPopup();
    ASSERT_TRUE(presets.isOpen());
    ASSERT_NE(page->presetMenu(), nullptr);
    EXPECT_EQ(page->presetMenu()->countItems(), 4);

    HeadAmpHostRig::release(chooser->editButton());
    rig.idle();
    EXPECT_EQ(rig.channel->value("editSetting")->getValue(), 1);
    EXPECT_TRUE(rig.host.record().contains("value Mixer/Vox/editSetting = On"));
}

} // namespace
