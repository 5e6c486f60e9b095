#include "extension/iounit/setup/AttDelayViewController.h"
#include "extension/iounit/setup/BassManagementViewController.h"
#include "extension/iounit/setup/DirectMonitoringViewController.h"
#include "extension/iounit/setup/MainViewController.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/setup/TQ16D_MainWindowManager.h"
#include "extension/setup/TQ16D_MenuObserver.h"

#include "host/audio/HostAudioSystem.h"
#include "host/runtime/HostIdleService.h"
#include "host/windows/HostWindow.h"

#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace IoUnitTest;
using RUX_HardwareSetup::MainViewController;
using RUX_HardwareSetup::SetupWindowBlock;

namespace {

// "Rack-A" fed on the ports of the control room's first speaker output (5.1), which it
// plays, and the rack's window controller made on it.
class RackWindow : public SpeakerRig {
protected:
    RackWindow()
    {
        route(speakers(0), 0x3F, 0);
        rack = &joinFedRack();
        host.mixer().outputSelect().setValueNotify(0, true);
        core.unitPackets.clear();
    }
    ~RackWindow() override
    {
        // The page shown last is the process's: the next case starts on the first page.
        open();
        value("mode").setValueNotify(MainViewController::kBassManagementPage, true);
        controller = nullptr;
    }
    void open()
    {
        controller = adoptRef(new MainViewController(context(), nullptr));
        ASSERT_EQ(controller->initialize(), kResultOk);
    }
    IValue& value(const char* name) { return *controller->getValues().valueObjectByName(name); }
    // The overlay's state after an idle call: -1 when the overlay is off.
    int32 overlayAfterIdle()
    {
        host.idle().pump();
        return value("disable_window").getValue() ? value("disable_window_state").getValue() : -1;
    }

    TQ16D* rack = nullptr;
    OPtr<MainViewController> controller;
};

// The root controller of the window that the manager opened last.
MainViewController* s_windowRoot = nullptr;
IPlugController* keepingRootMaker(SetupWindowManager& manager)
{
    IPlugController* made = MainViewController::createRoot(manager);
    s_windowRoot = static_cast<MainViewController*>(made);
    return made;
}

TestSupport::XvfbServer& windowServer()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

} // namespace

TEST_F(RackWindow, TheOverlayFollowsTheDriverAndTheRate)
{
    open();
    EXPECT_EQ(value("disable_window").getValue(), 1) << "blocked until the first idle call";
    const struct {
        const char16* driver;
        double rate;
        int32 overlay;
    } steps[] {
        { u"Dante Virtual Soundcard", 192000, SetupWindowBlock::kRateTooHigh },
        { u"Dante Virtual Soundcard", 48000, -1 },
        { u"Ulmero NCX-D", 96000, -1 },
        { u"Ulmero NCX-D", 0, -1 },
        { u"Some Other Card", 48000, SetupWindowBlock::kWrongDriver },
        { u"", 192000, SetupWindowBlock::kWrongDriver },
        { u"Dante Virtual Sound Card--ZEVO (x64)", 96001, SetupWindowBlock::kRateTooHigh },
    };
    for (const auto& step : steps) {
        host.audioSystem().setDeviceName(step.driver);
        host.audioSystem().setSampleRate(step.rate);
        EXPECT_EQ(overlayAfterIdle(), step.overlay) << String(step.driver).narrowText() << " " << step.rate;
    }
}

TEST_F(RackWindow, OpeningAndClosingWritesNoSetupItem)
{
    const int handlers = host.idle().countHandlers();
    open();
    EXPECT_EQ(host.idle().countHandlers(), handlers + 1);
    host.idle().pump();
    controller = nullptr;
    host.idle().pump();
    EXPECT_TRUE(core.setupDocuments().empty());
    EXPECT_EQ(host.idle().countHandlers(), handlers) << "the controller left the idle calls";
}

TEST_F(RackWindow, TheWindowOpensOnThePageShownLast)
{
    open();
    IPlugController* page = nullptr;
    for (const char* name : { "RUX_BassManagementViewController", "RUX_AttDelayViewController" }) {
        EXPECT_EQ(controller->getController(name, &page), kResultOk) << name;
        if (page)
            page->release();
    }
    EXPECT_EQ(controller->getController("RUX_BassManagementViewControllerX", &page), kResultFalse);
    EXPECT_EQ(value("mode").getValue(), MainViewController::kBassManagementPage);
    value("mode").setValueNotify(MainViewController::kAttDelayPage, true);
    open();
    EXPECT_EQ(value("mode").getValue(), MainViewController::kAttDelayPage);
}

TEST_F(RackWindow, TheWorkgroupButtonAsksTheRackOnTheOutput)
{
    open();
    value("btn_crewlink").setValueNotify(1, true);
    ASSERT_EQ(core.workgroupMessages.size(), 1u) << "the rack on the speaker output asks once";
    value("btn_crewlink").setValueNotify(0, true);
    EXPECT_EQ(core.workgroupMessages.size(), 1u) << "the release asks nothing";
    registry.reset();
    value("btn_crewlink").setValueNotify(1, true);
    EXPECT_EQ(core.workgroupMessages.size(), 1u) << "without a rack nothing is asked";
}

namespace {

// The window as the device menu opens it, from the module's skin archive, on a display of
// the test's own; the case is skipped where there is none.
class RackWindowShown : public RackWindow {
protected:
    void SetUp() override
    {
        if (!windowServer().isRunning())
            GTEST_SKIP() << "Xvfb is needed";
        setenv("DISPLAY", windowServer().display().c_str(), 1);
        nameOutputs(6);
        manager = std::make_unique<TQ16D_HardwareSetup::MainWindowManager>(context(), &core);
        manager->setRootControllerFactory(&keepingRootMaker);
        manager->attach();
        entry = adoptRef(TQ16D_HardwareSetup::MenuObserver::create(nullptr));
        plugin = adoptRef(queryInterfaceOf<IPluginBase>(entry.get()));
        ASSERT_EQ(plugin->initialize(context()), kResultOk);
        menu = adoptRef(queryInterfaceOf<IPlugDevice>(entry.get()));
        opened = menu->getWindow();
        ASSERT_NE(opened, nullptr);
        host.idle().pump();
        auto* window = static_cast<hostsim::HostWindow*>(static_cast<IHostWindow*>(opened));
        drawn = static_cast<UWindow*>(CmObject::fromInterface(window->getWindow()));
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(s_windowRoot, nullptr);
    }
    void TearDown() override
    {
        if (!manager)
            return;
        plugin->terminate();
        manager->closeWindow();
        s_windowRoot = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    IValue& rootValue(const char* name) { return *s_windowRoot->getValues().valueObjectByName(name); }

    std::unique_ptr<TQ16D_HardwareSetup::MainWindowManager> manager;
    OPtr<FUnknown> entry;
    OPtr<IPluginBase> plugin;
    OPtr<IPlugDevice> menu;
    void* opened = nullptr;
    UWindow* drawn = nullptr;
};

} // namespace

// Opening the window again brings the same window to the front; each page, and the notice of
// a rate too high, against its golden picture.
TEST_F(RackWindowShown, TheWindowsPagesMatchTheirGoldenPictures)
{
    EXPECT_EQ(menu->getWindow(), opened) << "the open window comes to the front";
    const struct {
        int32 page;
        const char* golden;
    } pages[] { { MainViewController::kBassManagementPage, "rack-window-bass" },
        { MainViewController::kDirectMonitoringPage, "rack-window-direct-monitoring" },
        { MainViewController::kAttDelayPage, "rack-window-att-delay" } };
    // The pages' ticks, which the window's timers run: the refresh of the control room.
    IPlugController* bass = nullptr;
    IPlugController* attDelay = nullptr;
    IPlugController* directMonitoring = nullptr;
    ASSERT_EQ(s_windowRoot->getController("RUX_BassManagementViewController", &bass), kResultOk);
    ASSERT_EQ(s_windowRoot->getController("RUX_AttDelayViewController", &attDelay), kResultOk);
    ASSERT_EQ(s_windowRoot->getController("RUX_DirectMonitoringViewController", &directMonitoring), kResultOk);
    for (int32 tick = 0; tick < 3; ++tick) {
        static_cast<RUX_HardwareSetup::BassManagementViewController*>(bass)->onIdle();
        static_cast<RUX_HardwareSetup::AttDelayViewController*>(attDelay)->onIdle();
        static_cast<RUX_HardwareSetup::DirectMonitoringViewController*>(directMonitoring)->onIdle();
    }
    bass->release();
    attDelay->release();
    directMonitoring->release();
    const auto expectPicture = [&](const char* golden) {
        constexpr int32 kSize = 500;
        OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(kSize, kSize), 0));
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
        drawn->setDrawDevice(device.get());
        drawn->paint(URect(0, 0, kSize, kSize));
        drawn->setDrawDevice(nullptr);
        ViewTests::expectGoldenPicture(*picture, QM_ATTDELAY_GOLDEN_DIR, golden, 48, kSize * kSize / 1000);
    };
    for (const auto& page : pages) {
        rootValue("mode").setValueNotify(page.page, true);
        expectPicture(page.golden);
    }
    // Above 96 kHz the notice covers the pages.
    host.audioSystem().setSampleRate(192000);
    host.idle().pump();
    expectPicture("rack-window-rate-notice");
}

// A view over the whole window that counts the presses it gets.
class PressCounter final : public UView {
public:
    explicit PressCounter(const URect& frame)
        : UView(frame, nullptr)
    {
    }
    bool onMouseDown(UPoint&) override
    {
        ++presses;
        return true;
    }
    int32 presses = 0;
};

// While the window is blocked its overlay takes the clicks: a press over the pages reaches
// nothing below the overlay (a counter laid over the pages, under the overlay); once the
// driver and the rate suit the unit, the same press reaches it.
TEST_F(RackWindowShown, TheOverlaySwallowsClicksWhileTheWindowIsBlocked)
{
    // The window's content: the pages' row, then the overlay over it.
    UView* content = drawn->getFirstSubview();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->getSubviewCount(), 2);
    auto* counter = new PressCounter(URect(0, 0, content->getWidth(), content->getHeight()));
    ASSERT_TRUE(content->insertSubview(1, counter));
    const UPoint onAPage(250, 250);
    host.audioSystem().setDeviceName(u"Some Other Card");
    host.idle().pump();
    ASSERT_EQ(rootValue("disable_window").getValue(), 1);
    UPoint press = onAPage;
    EXPECT_TRUE(drawn->onMouseDown(press));
    EXPECT_EQ(counter->presses, 0) << "the overlay took the press";
    host.audioSystem().setDeviceName(u"Dante Virtual Soundcard");
    host.audioSystem().setSampleRate(48000);
    host.idle().pump();
    ASSERT_EQ(rootValue("disable_window").getValue(), 0);
    press = onAPage;
    EXPECT_TRUE(drawn->onMouseDown(press));
    EXPECT_EQ(counter->presses, 1) << "without the overlay the press reaches the pages";
}
