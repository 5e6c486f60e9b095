// The console extension module's windows as the host builds them from the module's skin, on
// an X display of the test's own, pressed with the display's own pointer.
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/windows/HostWindowService.h"

#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace Quillmark;
using hostsim::Host;

namespace {

TestSupport::XvfbServer& windowServer()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

// The sockets the process holds open.
int openSockets()
{
    int sockets = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:"))
            ++sockets;
    }
    return sockets;
}

// A host on the test's display with the module loaded and its extension started.
struct DeskbridgeWindows : ::testing::Test {
    void SetUp() override
    {
        if (!windowServer().isRunning())
            GTEST_SKIP() << "Xvfb is needed";
        std::string error;
        // The module's own copy of the framework is on the display as well, as in a host.
        ASSERT_TRUE(host.load(QM_DESKBRIDGE_MODULE, error)) << error;
        host.runUntilQuiet();
    }

    // Runs the host's event loop, which serves the display, and pumps the host, as
    // studio-host does, until condition holds.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        return TestSupport::runLoopUntil([&] {
            host.pump();
            return condition();
        });
    }
    std::string frontValue(const std::string& path)
    {
        std::string text;
        return host.context().getWindowService().frontWindowValueText(path, text) ? text : "(none)";
    }

    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", home.at("config") };
    TestSupport::ScopedVariable dataHome { "XDG_DATA_HOME", home.at("data") };
    TestSupport::ScopedVariable display { "DISPLAY", windowServer().display() };
    Host host;
};

// A click on a page tab of the I/O rack's setup window shows its page: the window's page
// selector "mode" follows the tab.
TEST_F(DeskbridgeWindows, AClickOnATabOfTheRackWindowShowsItsPage)
{
    hostsim::HostControl control(host);
    ASSERT_EQ(control.execute("device VORDA I/O Setup"), "ok window\n");
    host.setAudioDevice(u"Dante Virtual Soundcard");
    host.setSampleRate(48000);
    ASSERT_TRUE(pumpUntil([&] { return frontValue("disable_window") == "Off"; })) << frontValue("disable_window");
    const std::string id = windowServer().run("timeout 60 xdotool search --sync --name 'VORDA I/O Setup' | head -1");
    ASSERT_FALSE(id.empty());
    const std::string window = id.substr(0, id.find('\n'));
    // The tabs' row lies 4 from the left and 3 from the top, each tab 142 wide and 26 high.
    const struct {
        int x;
        const char* page;
    } tabs[] { { 4 + 142 + 70, "1" }, { 4 + 2 * 142 + 70, "2" }, { 4 + 70, "0" } };
    for (const auto& tab : tabs) {
        windowServer().run("xdotool mousemove --window " + window + " " + std::to_string(tab.x) + " 16 click 1");
        EXPECT_TRUE(pumpUntil([&] { return frontValue("mode") == tab.page; }))
            << "the tab at " << tab.x << " shows page " << frontValue("mode");
    }
}

// The module on the display opens its own connection to it, and closes it as it ends: a host
// that loads and ends it again and again keeps no socket (nor memory) of the rounds before.
TEST(DeskbridgeOnTheDisplay, EndingTheModuleClosesItsConnectionToTheDisplay)
{
    if (!windowServer().isRunning())
        GTEST_SKIP() << "Xvfb is needed";
    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable configHome("XDG_CONFIG_HOME", home.at("config"));
    TestSupport::ScopedVariable dataHome("XDG_DATA_HOME", home.at("data"));
    TestSupport::ScopedVariable display("DISPLAY", windowServer().display());
    const auto round = [] {
        Host host;
        std::string error;
        ASSERT_TRUE(host.load(QM_DESKBRIDGE_MODULE, error)) << error;
        host.runUntilQuiet();
        EXPECT_TRUE(host.terminate());
    };
    // The first round opens what the host keeps for the process, its own connection among it.
    round();
    const int sockets = openSockets();
    for (int again = 0; again < 2; ++again)
        round();
    EXPECT_EQ(openSockets(), sockets);
}

} // namespace
