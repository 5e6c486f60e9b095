/*
 * Checks how platform alerts turn an alert type and button set into a style, and a pressed button
 * into a result code. The first two tests go through tables of plain numbers. The others show
 * alerts with scripted answers: the fixture installs a log sink that runs during the alert and
 * notes whether the tool window was enabled and the desktop modal at that moment. The tests then
 * compare those notes with the state after the alert has returned.
 */
#include "base/core/runtime/Alert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/skins/alerts/PlatformAlert.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

TEST(PlatformAlert, TypesAndSetsGiveTheStyle)
{
    // Each style is 0x40000 plus a part for the type and a part for the set. Type 1 adds 0x20 and
    // set 3 adds 4, which gives 0x40024. Types 3 and -1 add nothing, and neither do the sets 5 and
    // -1.
    struct Case {
        int32 type;
        int32 set;
        uint32 style;
    } cases[] = {
        { 0, 2, 0x40035 },
        { 0, 0, 0x40030 },
        { 1, 3, 0x40024 },
        { 2, 4, 0x40043 },
        { 2, 1, 0x40041 },
        { 3, 1, 0x40001 },
        { -1, 4, 0x40003 },
        { 1, 5, 0x40020 },
        { 1, -1, 0x40020 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformAlert::style(c.type, c.set), c.style) << c.type << " " << c.set;
}

TEST(PlatformAlert, ButtonsAndAnswersGiveTheResultCodes)
{
    // Buttons count from 1 in the order of their set, so the same number means different things:
    // button 1 is Retry in set 2 but accepts in set 4. Button 2 of set 0 ends as cancelled.
    struct Case {
        int32 set;
        int32 button;
        int32 result;
    } cases[] = {
        { 2, 1, PlatformAlert::kRetry },
        { 2, 2, PlatformAlert::kCancelled },
        { 4, 1, PlatformAlert::kAccepted },
        { 4, 2, PlatformAlert::kDeclined },
        { 4, 3, PlatformAlert::kCancelled },
        { 4, 0, PlatformAlert::kCancelled }, // Escape or the close button
        { 0, 1, PlatformAlert::kAccepted },
        { 0, 2, PlatformAlert::kCancelled },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformAlert::resultOf(PlatformAlert::answerOf(c.set, c.button)), c.result) << c.set << " " << c.button;
    EXPECT_EQ(PlatformAlert::resultOf(PlatformAlert::kAnswerTryAgain), PlatformAlert::kRetry);
    EXPECT_EQ(PlatformAlert::resultOf(0), PlatformAlert::kCancelled) << "a box that could not be shown";
    EXPECT_EQ(PlatformAlert::caption().length(), 0) << "no application, no caption";
}

// The log sink is a plain function without a context argument, so what it records goes into
// variables outside the fixture.
std::vector<std::string> platformAlertLog;
// What the windows were while the box was up.
std::vector<std::string> duringTheBox;
// Not owned. The sink uses it without a null check, so the fixture sets it before a test can show
// an alert.
UWindow* watchedToolWindow = nullptr;

void keepPlatformAlertAnswer(const char8* line)
{
    platformAlertLog.emplace_back(line);
    UDesktop* desktop = UDesktop::instance();
    // Gives one entry per logged answer, such as "disabled modal" or "enabled modal".
    duringTheBox.push_back(std::string(watchedToolWindow->isEnabled() ? "enabled" : "disabled")
        + (desktop && desktop->isModal() ? " modal" : ""));
}

// A desktop with a shown floating window; alerts scripted, their answers logged.
struct PlatformAlerts : ::testing::Test {
    // The members are already built when the body runs, so the window is shown with the desktop in
    // place. The earlier script mode and sink are kept for the destructor.
    PlatformAlerts()
    {
        wasScripted = ModalAnswerPolicy::setScripted(true);
        previousSink = ModalAnswerPolicy::setLogSink(keepPlatformAlertAnswer);
        platformAlertLog.clear();
        duringTheBox.clear();
        // The temporary IPtr gives its reference away, so the member platform keeps its own.
        tool->setPlatformWindow(IPtr<ViewTests::RecordingPlatformWindow>(platform).take());
        tool->show();
        watchedToolWindow = tool.get();
    }
    ~PlatformAlerts() override
    {
        tool->closeNow();
        ModalAnswerPolicy::setLogSink(previousSink);
        ModalAnswerPolicy::setScripted(wasScripted);
        // The returned button is dropped; the call is made so that a button a test left unused
        // does not answer an alert in a later one.
        ModalAnswerPolicy::takeScriptedAlertButton();
    }

    // Declared before the window, so it is created first and destroyed last.
    OPtr<UDesktop> desktop = adoptRef(new UDesktop);
    OPtr<ViewTests::TestWindow> tool = adoptRef(new ViewTests::TestWindow(UWindow::kFloating));
    OPtr<ViewTests::RecordingPlatformWindow> platform = adoptRef(new ViewTests::RecordingPlatformWindow);
    bool wasScripted = true;
    ModalAnswerPolicy::LogSink previousSink = nullptr;
};

TEST_F(PlatformAlerts, AScriptedButtonAnswersAndTheToolWindowsWaitMeanwhile)
{
    ModalAnswerPolicy::scriptAlertButton(1);
    EXPECT_EQ(showPlatformAlert(u"Buffer too small. Retry?", kAlertWarning, 2), PlatformAlert::kRetry);
    // The tool window was disabled during the alert, and the next two lines show that both the
    // window and the modal state are back afterwards.
    EXPECT_EQ(duringTheBox, std::vector<std::string> { "disabled modal" });
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_FALSE(desktop->isModal());

    ModalAnswerPolicy::scriptAlertButton(2);
    EXPECT_EQ(showPlatformAlert(u"Save?", kAlertQuestion, 4), PlatformAlert::kDeclined);
    // Nothing scripted: the box cannot be shown, which answers the safe branch.
    EXPECT_EQ(showPlatformAlert(u"Retry?", kAlertWarning, 2), PlatformAlert::kCancelled);
    // Three alerts give three log lines, the unscripted one included; the size is asserted because
    // entry 2 is read next.
    ASSERT_EQ(platformAlertLog.size(), 3u);
    EXPECT_NE(platformAlertLog[2].find("cannot be shown"), std::string::npos) << platformAlertLog[2];
}

TEST_F(PlatformAlerts, InsideARunningModalLoopTheWindowsStayAsTheLoopLeftThem)
{
    // Raising the count by hand stands in for a running modal loop. The alert then leaves the tool
    // window enabled, where the test before saw it disabled.
    desktop->changeModalCount(1);
    ModalAnswerPolicy::scriptAlertButton(1);
    EXPECT_EQ(showPlatformAlert(u"Done", 2, 0), PlatformAlert::kAccepted);
    EXPECT_EQ(duringTheBox, std::vector<std::string> { "enabled modal" });
    EXPECT_TRUE(desktop->isModal());
    // Takes back the count raised above; the alert itself must have left it balanced for the
    // desktop to stop being modal here.
    desktop->changeModalCount(-1);
    EXPECT_FALSE(desktop->isModal()) << "the count is back where it was";
}

} // namespace
} // namespace Quillmark
