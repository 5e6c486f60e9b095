/*
 * Runs one master unit through its life with the real panel pages behind it. The fixture builds
 * the unit over a test host and a recording core and gives it the factory for the views. The test
 * then calls initialize, notify, shutdown and resume in that order, and reads the effects back
 * from the view manager, the core's event list and the unit's display manager.
 */
#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/pages/automation/AutomationView.h"
#include "extension/panel/pages/transport/TransportView.h"

#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "extension/module/DeskbridgePanelPages.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kMasterRole = 32;
constexpr uint64 kUnitKey = 0x10;
// Above the ports of the master unit's own tests.
constexpr uint16 kPanelPorts = 60800;

// The master unit made as the module makes it, with the view manager as its pages' maker.
class MasterUnitPanel : public ::testing::Test {
protected:
    MasterUnitPanel()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.meterScale();
        JMU::RFBServer::setPortCounter(kPanelPorts);
        core.role = 1;
        unit = adoptRef(new JMU::JMU(&host, &core, Harness::kDeviceId, kMasterRole, kUnitKey));
        unit->setPanelViewsFactory(&createDeskbridgePanelViews);
    }
    ~MasterUnitPanel() override
    {
        // Dropped by hand, not left to the member's destructor, so that the messages still queued
        // are dispatched after this reference is gone but while the host and the core still exist.
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    // Dereferences without a check, so call it only once the unit has its views; the test asserts
    // that after initialize().
    ViewManager& manager() { return *static_cast<ViewManager*>(unit->panelViews()); }

    ExtensionTest::TestHost host;
    RecordingCore core;
    OPtr<JMU::JMU> unit;
};

TEST_F(MasterUnitPanel, TheUnitShowsItsPagesAndHandsThemItsReports)
{
    ASSERT_TRUE(unit->initialize());
    ASSERT_NE(unit->panelViews(), nullptr);
    EXPECT_TRUE(unit->panelFrame()->contains(&manager()));
    EXPECT_TRUE(manager().isShown());
    // The unit starts with the transport page.
    EXPECT_EQ(manager().currentPageId(), TransportView::kPageId);
    EXPECT_NE(manager().currentPage(), nullptr);

    FMessage display(JMU::JMU::kDisplayModeMessage);
    display.setInt("Mode", 3);
    unit->notify(&display);
    EXPECT_EQ(manager().currentPageId(), AutomationView::kPageId);
    EXPECT_EQ(core.events.back(), (RecordingCore::Event { 0, 3, 0 }));

    FMessage numPad(JMU::JMU::kNumPadModeMessage);
    numPad.setInt("Mode", 4);
    numPad.setInt("Flag", 0);
    unit->notify(&numPad);
    manager().onIdle(nullptr);
    EXPECT_EQ(unit->displayManager()->selection(0)->getValue(), 4) << "the unit's keypad mode taken";

    // Shutdown only hides the pages: the same manager is asked again afterwards, and resume()
    // shows it without a second initialize().
    unit->shutdown(0);
    EXPECT_FALSE(manager().isShown());
    unit->resume();
    EXPECT_TRUE(manager().isShown());
}

} // namespace
