/*
 * Tests the automation page inside a panel harness that stands in for the host and its automation
 * values. Each test selects the page through pageValue, starts the panel and then changes values
 * on one side to check the other, or checks commands, redraw areas and pixels. The last test loads
 * the module's skin and compares the whole page with a stored picture.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/automation/AutomationView.h"

#include "extension/rfb/FramebufferBitmap.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// googletest takes ownership of the environment; registering it in a namespace-scope initialiser
// puts it in place before the tests are run.
const testing::Environment* const panelFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// The cast is not checked at run time, so the page must already exist under this id; the tests
// call this after start.
AutomationView& automationPage(Harness& panel)
{
    return *static_cast<AutomationView*>(panel.manager->page(AutomationView::kPageId));
}

TEST(AutomationPage, SwitchesOfMissingValuesAreHidden)
{
    // The first argument names the automation values the host lacks. Key 4 belongs to "touch" and
    // key 5 to "latch": both values are missing, yet only switch 5 is hidden.
    Harness panel({ "latch", "touch" }, IUnitCommunication::kLumbra, { AutomationView::kPageId });
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    AutomationView& page = automationPage(panel);
    EXPECT_FALSE(page.switchOf(5)->isVisible());
    EXPECT_TRUE(page.switchOf(4)->isVisible()) << "keys 0 to 4 stay";
    EXPECT_TRUE(page.switchOf(6)->isVisible());
    // The join time has a key but no switch.
    EXPECT_EQ(page.switchOf(AutomationView::kJoinTimeKey), nullptr);
    EXPECT_EQ(Rect(page.switchOf(6)->getFrame()), Rect(541, 50, 598, 82));
    EXPECT_EQ(Rect(page.switchOf(39)->getFrame()), Rect(544, 429, 655, 467));
}

TEST(AutomationPage, SwitchesFollowTheHostAndWriteUserChanges)
{
    Harness panel({}, IUnitCommunication::kLumbra, { AutomationView::kPageId });
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    AutomationView& page = automationPage(panel);
    // The first pair of checks goes from the host value to the switch, the second from the switch
    // to the host value.
    panel.automation->value("xover").setValueNotify(1, true);
    EXPECT_EQ(page.switchOf(6)->getValue(), 1);
    page.switchOf(7)->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(panel.automation->value("trim").getValue(), 1);
    // The fill switches work on their own values, whose range is the host value's.
    EXPECT_EQ(page.switchOf(12)->getMax(), 1);
    page.switchOf(12)->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(panel.automation->value("fillToStart").getValue(), 1);
}

TEST(AutomationPage, CommandButtonsRunOnPressOnly)
{
    Harness panel({}, IUnitCommunication::kLumbra, { AutomationView::kPageId });
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    AutomationView& page = automationPage(panel);
    panel.host.commandTable();
    UValue* hideAll = page.hideAllButton()->getValueObject();
    hideAll->setValueNotify(1, true);
    // The release must add no command: the list below is compared as a whole and holds "Hide All
    // Automation" once.
    hideAll->setValueNotify(0, true);
    page.showUsedButton()->getValueObject()->setValueNotify(1, true);
    page.markSwitch()->getValueObject()->setValueNotify(1, true);
    using Command = ExtensionTest::HostCallRecord::Command;
    EXPECT_EQ(panel.host.calls().commandsPerformed,
        (std::vector<Command> { { "Automation", "Hide All Automation" }, { "Automation", "Show All Used Automation" },
            { "Automation", "Open Panel" } }));
}

// While the page is shown, a change of the join value brings its enabled state along. Behind
// another page the same change is not taken over, and the switch shows the new state only once the
// page is active again.
TEST(AutomationPage, JoinEnabledStateCatchesUpAtActivation)
{
    Harness panel;
    panel.addFlatPage(1, 0xFF000000);
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    AutomationView& page = automationPage(panel);
    panel.automation->value("join").setEnabled(false);
    panel.automation->value("join").setValueNotify(1, true);
    EXPECT_FALSE(page.switchOf(AutomationView::kJoinKey)->getValueObject()->isEnabled());

    // Page 1 is the flat page added above; it takes the automation page off the display.
    panel.pageValue->setValue(1);
    panel.automation->value("join").setEnabled(true);
    panel.automation->value("join").setValueNotify(0, true);
    // Still the old state, although the host value has been enabled and has sent a change.
    EXPECT_FALSE(page.switchOf(AutomationView::kJoinKey)->getValueObject()->isEnabled());
    panel.pageValue->setValue(AutomationView::kPageId);
    EXPECT_TRUE(page.switchOf(AutomationView::kJoinKey)->getValueObject()->isEnabled());
}

TEST(AutomationPage, JoinTimeChangeRedrawsItsRectangle)
{
    Harness panel({}, IUnitCommunication::kLumbra, { AutomationView::kPageId });
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    panel.automation->value("joinTime").setValueNotify(250, true);
    // The pending area is compared for equality, so a redraw of more than the join time's
    // rectangle fails as well.
    EXPECT_EQ(Rect(panel.manager->pendingRect()), Rect(AutomationView::kJoinTimeRect));
}

} // namespace

namespace {

// The automation page drawn with the module's skin into the panel frame.
class AutomationPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no picture is compared
        // without the skin.
        ASSERT_TRUE(loadPanelSkin());
    }
    // The wizard is a shared instance; releasing it keeps the loaded skin from reaching tests that
    // run later.
    void TearDown() override { UIWizard::releaseInstance(); }
};

TEST_F(AutomationPicture, ThePageMatchesItsGoldenPicture)
{
    Harness panel({ "latch" }, IUnitCommunication::kLumbra, { AutomationView::kPageId });
    // The values are set before start, so the page takes them up when it first appears and no
    // change message is needed.
    panel.automation->value("touch").setValue(1);
    panel.automation->value("readExcludePan").setValue(1);
    panel.automation->value("joinTime").setValue(250);
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    AutomationView& page = automationPage(panel);
    // Frames tell the switches' states: the touch switch is on, the pan filter too.
    EXPECT_EQ(page.switchOf(4)->getValue(), 1);
    // Both points lie at the same height in the switch row; with "latch" missing, their colours
    // must differ.
    EXPECT_NE(panel.pixel(450, 60), panel.pixel(510, 60)) << "the latch switch is hidden";
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    // The last argument is a thousandth of the page's pixel count, so it grows with the page size.
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "automation-page", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
