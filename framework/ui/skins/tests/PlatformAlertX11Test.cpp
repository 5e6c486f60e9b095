// The platform alert on a display of the test's own, answered by its user's click.
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/runtime/idle/IdlePass.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/XvfbServer.h"
#include "platform/x11/XConnection.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/skins/alerts/PlatformAlert.h"
#include "ui/skins/alerts/UAlertController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

TestSupport::XvfbServer& alertServer()
{
    static TestSupport::XvfbServer server(1024, 768);
    return server;
}

// Following the display, the box waits for its user, whose click on its first button answers
// it, here with Retry.
TEST(PlatformAlertX11, OnTheDisplayTheBoxWaitsForItsUsersAnswer)
{
    if (!alertServer().isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    ASSERT_NE(platform::XConnection::shared(), nullptr);
    OneTimeProcedure::runInit(50);
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setDialogScheme(application.scheme);
    OPtr<UDesktop> desktop = adoptRef(new UDesktop);
    // The box ends through a posted message, which the idle pass delivers.
    IdlePass idle;
    ModalAnswerPolicy::followDisplay();
    TestSupport::ScopedVariable user(platform::XConnection::kModalAnswersVariable, "");
    // The user clicks the box's first button once it is up.
    TestSupport::runSoon([] {
        const std::vector<OffscreenWindow*>& windows = OffscreenWindow::threadWindows();
        UWindow* box = windows.empty() ? nullptr : windows.back()->getOwner();
        UControl* first = box ? findControlByTag(box, UAlertController::kFirstButtonTag) : nullptr;
        ASSERT_NE(first, nullptr);
        UPoint inside(first->getWidth() / 2, first->getHeight() / 2);
        first->clientToWindow(inside);
        auto* platformWindow = static_cast<XcbWindow*>(CmObject::fromInterface(box->getPlatformWindow()));
        alertServer().run("xdotool mousemove --window " + std::to_string(platformWindow->getXWindowId()) + " "
            + std::to_string(inside.x) + " " + std::to_string(inside.y) + " click 1");
    });
    EXPECT_EQ(showPlatformAlert(u"Buffer too small. Retry?", kAlertWarning, 2), PlatformAlert::kRetry);
    UApplicationSchemes::setDialogScheme(nullptr);
}

} // namespace
} // namespace Quillmark
