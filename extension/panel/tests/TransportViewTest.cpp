#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/panel/pages/transport/TransportView.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// The panel with the transport page shown, for one host.
struct TransportPanel {
    explicit TransportPanel(IUnitCommunication::HostProductKind host)
        : panel({}, host)
    {
        EXPECT_TRUE(loadPanelSkin());
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.transport();
        page = new TransportView(
            panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get());
        panel.manager->registerPage(TransportView::kPageId, page);
        panel.start();
        panel.pageValue->setValue(TransportView::kPageId);
        panel.clock.now += 1000;
        panel.stepFade(1000);
        panel.runIdleOnce();
    }
    // The tabs the page button shows, starting from the current one.
    std::vector<int32> cycle(int32 presses)
    {
        std::vector<int32> shown { page->currentIndex() };
        for (int32 press = 0; press < presses; ++press) {
            page->selectNextTab();
            shown.push_back(page->currentIndex());
        }
        return shown;
    }
    void touch(const Point& point)
    {
        // The idle passes between: the changes the framework delivers late, and the end of
        // the tab fade of the last switch.
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        panel.clock.now += 1000;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
        PointerPump pump(panel);
        pump.press(point, { { point, 1 }, { point, 0 } });
        panel.frame->pointerEvent(point, 0);
        FMessenger::instance()->dispatchMessages();
        // The changes the framework's idle pass would deliver.
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    }
    URadioGroup* tabRow() const
    {
        for (int32 index = 0; index < page->getSubviewCount(); ++index)
            if (auto* group = dynamic_cast<URadioGroup*>(page->getSubviewAt(index)))
                return group;
        return nullptr;
    }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    Harness panel;
    TransportView* page = nullptr;
};

TEST(TransportPage, WithTheFirstHostThePageButtonPassesADisabledAdrTabBy)
{
    TransportPanel transport(IUnitCommunication::kTessly);
    TransportView* page = transport.page;
    ASSERT_EQ(page->currentIndex(), TransportView::kMainTab);
    ASSERT_TRUE(page->adrButton());
    EXPECT_EQ(transport.cycle(4), (std::vector<int32> { 0, 1, 2, 3, 0 }));
    transport.panel.manager->setMonitorAvailable(false);
    EXPECT_FALSE(page->adrButton()->isValueEnabled());
    EXPECT_EQ(transport.cycle(3), (std::vector<int32> { 0, 1, 3, 0 }));
    transport.panel.manager->setMonitorAvailable(true);
    EXPECT_TRUE(page->adrButton()->isValueEnabled());
    page->selectTab(TransportView::kAdrTab);
    transport.panel.manager->setMonitorAvailable(false);
    EXPECT_EQ(page->currentIndex(), TransportView::kMainTab) << "the ADR tab is left first";
    page->selectTab(TransportView::kMarkerTab);
    transport.panel.manager->setMonitorAvailable(true);
    EXPECT_EQ(page->currentIndex(), TransportView::kMarkerTab) << "enabling leaves the tab alone";
    // Four 77-pixel buttons from x = 487: x = 600 is the marker tab's.
    ASSERT_TRUE(transport.tabRow());
    EXPECT_EQ(transport.tabRow()->countMembers(), 4);
    page->selectTab(TransportView::kMainTab);
    transport.touch(Point(600, 20));
    EXPECT_EQ(page->currentIndex(), TransportView::kMarkerTab);
}

TEST(TransportPage, AnotherHostHasThreeTabButtonsFromX564)
{
    TransportPanel transport(IUnitCommunication::kLumbra);
    TransportView* page = transport.page;
    EXPECT_FALSE(page->adrButton());
    EXPECT_EQ(page->overviewTab(), 2);
    ASSERT_TRUE(transport.tabRow());
    EXPECT_EQ(transport.tabRow()->getFrame(), URect(564, 0, 795, 42));
    EXPECT_EQ(transport.tabRow()->countMembers(), 3);
    transport.panel.manager->setMonitorAvailable(false);
    EXPECT_EQ(transport.cycle(3), (std::vector<int32> { 0, 1, 2, 0 }));
    page->selectTab(TransportView::kMarkerTab);
    transport.touch(Point(600, 20));
    EXPECT_EQ(page->currentIndex(), TransportView::kMainTab) << "x = 600 is the main tab's here";
    EXPECT_FALSE(page->selectTab(3));
    EXPECT_EQ(page->currentIndex(), TransportView::kMainTab);
}

// The unit's navigation access key, pressed again while its page is shown, steps the tabs as
// the page button does: the page value passes through 14 and back, which the view manager
// takes as the page selected again, one tab a press, and asks the unit for no display mode
// (the page value tells its dependents at once, as the host's values do). Another page's key
// asks the unit for its display mode and leaves the page value, so the tab stays.
TEST(TransportPage, TheNavigationAccessKeyStepsTheTabs)
{
    struct Case {
        IUnitCommunication::HostProductKind host;
        bool available;
        std::vector<int32> tabs;
    };
    const Case cases[] { { IUnitCommunication::kTessly, true, { 0, 1, 2, 3, 0 } },
        { IUnitCommunication::kTessly, false, { 0, 1, 3, 0 } }, { IUnitCommunication::kLumbra, true, { 0, 1, 2, 0 } } };
    for (const Case& c : cases) {
        TransportPanel transport(c.host);
        transport.panel.manager->setMonitorAvailable(c.available);
        transport.panel.pageValue->setImmediate(true);
        transport.panel.core.events.clear();
        const OPtr<JMU::AccessBtn> navigation = adoptRef(new JMU::AccessBtn(&transport.panel.host, nullptr,
            JMU::JMU_Area::NaviArea, 0, JMU::AccessBtn::kTransportPage, { transport.panel.pageValue.get(), nullptr, nullptr }));
        const OPtr<JMU::AccessBtn> edit = adoptRef(new JMU::AccessBtn(&transport.panel.host, nullptr,
            JMU::JMU_Area::EditArea, 0, 12, { transport.panel.pageValue.get(), nullptr, nullptr }));
        std::vector<int32> shown { transport.page->currentIndex() };
        for (size_t press = 1; press < c.tabs.size(); ++press) {
            navigation->input(1, 0);
            navigation->input(0, 0);
            UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
            shown.push_back(transport.page->currentIndex());
        }
        EXPECT_EQ(shown, c.tabs) << c.host << " available " << c.available;
        EXPECT_TRUE(transport.panel.core.events.empty()) << "the page shown is not reported again";
        edit->input(1, 0);
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        EXPECT_EQ(transport.panel.pageValue->getValue(), TransportView::kPageId);
        EXPECT_EQ(transport.panel.manager->currentPage(), transport.page);
        EXPECT_EQ(transport.page->currentIndex(), c.tabs.back());
    }
}

} // namespace
