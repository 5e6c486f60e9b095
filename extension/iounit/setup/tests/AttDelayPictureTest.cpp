/*
 * Paints the attenuation and delay page into a bitmap and compares it with a stored picture. The
 * page controller gets its idle ticks and three changed values first, then the host's window
 * service builds the window from the skin archive and the window paints into an offscreen device
 * instead of the screen. Without a running X server the test is skipped, not failed.
 */
#include "extension/iounit/setup/AttDelayViewController.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/windows/HostWindow.h"

#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/process/ModuleResource.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace IoUnitTest;
using RUX_HardwareSetup::AttDelayViewController;

namespace {

TestSupport::XvfbServer& pageServer()
{
    // Started at the first call and kept until the process ends, so the display outlives the
    // windows that the test opens on it.
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

} // namespace

// The page built from the module's skin archive on a 5.1 monitor B that the control room
// plays, with one speaker switched off and two levels set, as the host's window service
// shows it.
TEST_F(SpeakerRig, TheAttenuationAndDelayPageMatchesItsGoldenPicture)
{
    if (!pageServer().isRunning())
        GTEST_SKIP() << "Xvfb is needed";
    // Set before the window is created, since an X client reads DISPLAY when it opens its
    // connection.
    setenv("DISPLAY", pageServer().display().c_str(), 1);
    route(speakers(0), 0x3, 0);
    // The six bits of 0x3F from port 2 on take ports 2 to 7, so with monitor A on 0 and 1 the
    // eight named outputs are all in use.
    route(speakers(1), 0x3F, 2);
    nameOutputs(8);
    joinFedRack();
    host.mixer().outputSelect().setValueNotify(1, true);
    void* service = nullptr;
    ASSERT_EQ(context()->lookupService(IHostWindowFactory::iid, &service), kResultOk);
    OPtr<IHostWindowFactory> windows = adoptRef(static_cast<IHostWindowFactory*>(service));
    ASSERT_EQ(windows->registerSkinArchive(platform::ownModule(), u"KIV.qrf"), kResultOk);
    OPtr<AttDelayViewController> page = adoptRef(new AttDelayViewController(context(), windows.get()));
    ASSERT_EQ(page->initialize(), kResultOk);
    for (int32 tick = 0; tick < 3; ++tick)
        page->onIdle();
    page->monitor(1)->setSpeakerOn(3, 0);
    page->monitor(1)->setAttText(0, String("-3.5"));
    page->monitor(1)->setDelayText(2, String("1.24"));

    IHostWindow* opened = nullptr;
    ASSERT_EQ(windows->createWindow("RUX_AttDelayView", page.get(), &opened), kResultOk);
    OPtr<IHostWindow> window = adoptRef(opened);
    auto* drawnWindow = static_cast<UWindow*>(CmObject::fromInterface(static_cast<hostsim::HostWindow*>(opened)->getWindow()));
    ASSERT_NE(drawnWindow, nullptr);
    constexpr int32 kWidth = 500;
    constexpr int32 kHeight = 440;
    OPtr<UBitmap> drawn = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
    drawnWindow->setDrawDevice(device.get());
    drawnWindow->paint(URect(0, 0, kWidth, kHeight));
    // The window is parted from the offscreen device before it closes, as the device is a local of
    // this test.
    drawnWindow->setDrawDevice(nullptr);
    // The last argument comes to 500 * 440 / 1000 = 220.
    ViewTests::expectGoldenPicture(*drawn, QM_ATTDELAY_GOLDEN_DIR, "att-delay-page", 48, kWidth * kHeight / 1000);
    window->close();
    page->close();
    FMessenger::instance()->dispatchMessages();
}
