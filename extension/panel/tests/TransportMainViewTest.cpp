/*
 * Brings up the panel with the transport page's main tab over a simulated host and checks how the
 * tab follows it. The fixture fills the host first, and each test then sets the values the tab
 * should meet as it opens before it calls start(). After that a test acts from either side,
 * through host values and the active project or through touches, switches and knobs, and reads the
 * result from the tab, the host or the drawn bitmap. Some changes are expected to show at once,
 * others only after an idle pass, which the test then runs itself.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/NumKeyEditTime.h"
#include "extension/panel/pages/transport/TransportMainView.h"
#include "extension/panel/pages/transport/TransportView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/Utf8Text.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/valueobjects/UStringListValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// The panel on the transport page's main tab, over a transport, the "Transport" setting and
// an active project of 100 seconds.
class TransportMainTab : public ::testing::Test {
protected:
    // Prepares the host side only. The panel is started later by start(), so a test can still
    // change the time format, a setting or a command's availability before the tab exists.
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.transport();
        panel.host.offerHostValues();
        project->length = 100;
        panel.host.projects().activate(project.get());
    }
    // Opens the page and fetches the tab. Time is moved by hand: the clock and the fade both
    // advance by 1000, and an idle pass follows before the page is looked up.
    void start()
    {
        panel.start();
        panel.keypadMode->setValue(ViewManager::kFieldKeypadMode);
        panel.pageValue->setValue(TransportView::kPageId);
        panel.clock.now += 1000;
        panel.stepFade(1000);
        panel.runIdleOnce();
        auto* page = static_cast<TransportView*>(panel.manager->page(TransportView::kPageId));
        ASSERT_TRUE(page);
        tab = static_cast<TransportMainView*>(page->tabAt(TransportView::kMainTab));
        // No tab is selected here, so this also demands that the page opens on its main tab.
        ASSERT_TRUE(tab && tab->isActive());
    }
    IValue& transportValue(const char8* name) { return panel.host.transport().value(name); }
    // Calls the tab's handler directly, without the frame's pointer routing and without a release.
    void touch(int32 x, int32 y)
    {
        UPoint at(x, y);
        tab->onMouseDown(at);
    }
    // A push of the fifth knob.
    void pushSnapKnob()
    {
        // Knobs count from 0, so index 4 is the fifth one, the same index as its slot in the label
        // pane.
        IValue* push = panel.displayManager->knob(4).ownValue(JMU::MFC_Values::kPush);
        // Going to 0 first makes a second push a change from 0 to 1 again, although the push
        // before it left the value at 1.
        push->setValueNotify(0, true);
        push->setValueNotify(1, true);
    }

    // Members are built in this order and destroyed in reverse: the settings file exists before
    // the setup object is created, and the setup outlives the panel, whose object tree was given a
    // raw pointer to it.
    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    Harness panel { {}, IUnitCommunication::kTessly };
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    // Null until start() sets it; a plain pointer that owns nothing.
    TransportMainView* tab = nullptr;
};

// 62.5 seconds are 1 minute and 2.5 seconds; the half second reads 500 in format 1 and 12 in the
// last group of format 2.
TEST_F(TransportMainTab, TheTimeFieldShowsTheTransportTimeInTheChosenFormat)
{
    panel.host.timeConversion().timeFormat().setValue(1);
    panel.host.transport().time().setTime(62.5, 1);
    start();
    EXPECT_EQ(utf8Of(valueText(tab->timeEdit()->getValue()).c_str()), "0:01:02.500");
    EXPECT_DOUBLE_EQ(tab->projectLength(), 100);
    // No idle pass follows, so the field must give the new format as soon as it is read.
    panel.host.timeConversion().timeFormat().setValue(2);
    EXPECT_EQ(utf8Of(valueText(tab->timeEdit()->getValue()).c_str()), "00:01:02:12");
    touch(400, 280);
    EXPECT_EQ(panel.manager->focusedEdit(), tab->timeEdit());
}

// tempoClick false: the click and tempo switches are disabled, the lock on, signature and
// tempo take no focus; the lock writes the setting back. The rolls take the focus only while
// they are used; the tempo field not while the tempo follows the track.
TEST_F(TransportMainTab, TempoClickAndTheRollsDecideWhichFieldsTakeTheFocus)
{
    setTempoClick(&panel.host, false);
    start();
    EXPECT_FALSE(tab->tempoClickEnabled());
    EXPECT_FALSE(tab->clickSwitch()->isValueEnabled());
    EXPECT_FALSE(tab->tempoSwitch()->isValueEnabled());
    EXPECT_EQ(tab->lockSwitch()->getValueObject()->getValue(), 1);
    touch(700, 180);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << "tempo";
    touch(730, 158);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << "signature";

    // The lock is the inverse of the setting: false showed as 1 above, so 0 here must write true.
    // The setting is checked at once, the tab's own state only after the idle pass.
    tab->lockSwitch()->getValueObject()->setValueNotify(0, true);
    EXPECT_TRUE(getTempoClick(&panel.host));
    panel.runIdleOnce();
    EXPECT_TRUE(tab->tempoClickEnabled()) << "the setting's message reaches the tab";
    EXPECT_TRUE(tab->clickSwitch()->isValueEnabled());
    touch(700, 180);
    EXPECT_EQ(panel.manager->focusedEdit(), tab->tempoEdit());
    transportValue("masterOn").setValueNotify(1, true);
    // The same point gave the tempo field the focus just before, so a null result also shows that
    // the field has lost it.
    touch(700, 180);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << "the tempo follows the track";

    touch(130, 210);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << "pre-roll off";
    transportValue("usePreRoll").setValueNotify(1, true);
    touch(130, 210);
    EXPECT_EQ(panel.manager->focusedEdit(), tab->preRollEdit());
    EXPECT_EQ(utf8Of(valueText(tab->preRollEdit()->getValue()).c_str()), "2.0") << "the tagged amount";
}

// The idle call follows the active project: without one the length is 0 (no position bar)
// and the Snap and Grid knobs are empty; a project again fills them.
TEST_F(TransportMainTab, WithoutAnActiveProjectTheSnapAndGridKnobsAreEmpty)
{
    start();
    LabelPane* pane = tab->labelPane();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->slotData(4).mainValue, tab->snapKnobValue());
    // The grid knob works on the project's own value, while the snap knob has a value held by the
    // tab.
    EXPECT_EQ(pane->slotData(5).mainValue, static_cast<IValue*>(&project->gridType()));
    panel.host.projects().activate(nullptr);
    tab->onIdle(nullptr);
    EXPECT_DOUBLE_EQ(tab->projectLength(), 0);
    EXPECT_EQ(pane->slotData(4).mainValue, nullptr);
    EXPECT_EQ(pane->slotData(4).secondValue, nullptr);
    EXPECT_EQ(pane->slotData(5).mainValue, nullptr);
    // Changed while no project is active, so the tab meets the disabled mode when it picks the
    // project up again.
    project->snapMode().setEnabled(false);
    panel.host.projects().activate(project.get());
    tab->onIdle(nullptr);
    EXPECT_DOUBLE_EQ(tab->projectLength(), 100);
    EXPECT_EQ(pane->slotData(4).mainValue, nullptr) << "a disabled snap mode shows no knob value";
    EXPECT_EQ(pane->slotData(4).secondValue, static_cast<IValue*>(&project->snapOnOff()));
    EXPECT_EQ(pane->slotData(5).mainValue, static_cast<IValue*>(&project->gridType()));
    // With no main value in the slot, a push must leave the list closed.
    pushSnapKnob();
    EXPECT_FALSE(tab->snapPopup()->isOpen());
}

// The first push opens the list on the project's mode, turning the knob moves the highlight from 1
// to 3, and the second push writes 3 to the project and closes the list.
TEST_F(TransportMainTab, TheFifthKnobOpensTheSnapListAndAppliesTheHighlightedRow)
{
    project->snapMode().setValueNotify(1, false);
    start();
    pushSnapKnob();
    ASSERT_TRUE(tab->snapPopup()->isOpen());
    EXPECT_EQ(tab->snapPopup()->chosen(), 1);
    EXPECT_EQ(tab->snapKnobValue()->getValue(), 1);
    EXPECT_EQ(project->snapMode().getValue(), 1) << "listing the modes leaves the mode";
    tab->snapKnobValue()->setValueNotify(3, true);
    EXPECT_EQ(tab->snapPopup()->chosen(), 3) << "turning the knob moves the highlight";
    pushSnapKnob();
    EXPECT_EQ(project->snapMode().getValue(), 3);
    EXPECT_FALSE(tab->snapPopup()->isOpen());
}

// The record switch shows the record-button mode; the marker switches run their commands
// when pressed, and only while the host's check allows them.
TEST_F(TransportMainTab, TheRecordSwitchFollowsTheModeAndTheMarkerSwitchesRunTheirCommands)
{
    panel.host.commandTable().disable("Transport", "Locate Next Marker");
    start();
    tab->previousSwitch()->getValueObject()->setValueNotify(1, true);
    // The release must add no second command.
    tab->previousSwitch()->getValueObject()->setValueNotify(0, true);
    tab->nextSwitch()->getValueObject()->setValueNotify(1, true);
    using Command = ExtensionTest::HostCallRecord::Command;
    // Comparing the whole list also proves that the disabled next command did not run and that
    // start() performed none.
    EXPECT_EQ(panel.host.calls().commandsPerformed,
        (std::vector<Command> { { "Transport", "Locate Previous Marker" } }));

    // Images are compared by pointer, so going back to mode 0 must bring back the same bitmap
    // object.
    UBitmap* record = tab->recordSwitch()->getImage();
    transportValue("recordButtonMode").setValueNotify(1, true);
    EXPECT_NE(tab->recordSwitch()->getImage(), record);
    transportValue("recordButtonMode").setValueNotify(0, true);
    EXPECT_EQ(tab->recordSwitch()->getImage(), record);
}

// Time, format, metronome and message are fixed before the start, so the picture does not depend
// on defaults for them.
TEST_F(TransportMainTab, TheTabMatchesItsGoldenPicture)
{
    panel.host.timeConversion().timeFormat().setValue(1);
    panel.host.transport().time().setTime(25, 1);
    transportValue("metronomeOn").setValueNotify(1, true);
    transportValue("message").setText(u"Ready");
    start();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    // The last argument is a thousandth of the panel's pixel count, rounded down, so it scales
    // with the panel size.
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "transport-main-tab", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
