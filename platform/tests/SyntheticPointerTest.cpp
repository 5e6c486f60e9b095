#include "platform/input/ISyntheticPointer.h"
#include "platform/input/SyntheticPointerRecorder.h"
#include "platform/input/XWarpPointer.h"
#include "platform/tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Under a virtual X server the pointer lands where it was put, as the server itself and
// xdotool report; a display that cannot be opened gives no pointer.
TEST(SyntheticPointer, AWarpPutsTheDisplaysPointerThere)
{
    TestSupport::XvfbServer server(640, 480);
    if (!server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<platform::XWarpPointer> pointer = platform::XWarpPointer::open(server.display().c_str());
    ASSERT_TRUE(pointer);
    pointer->moveTo(320, 200);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(pointer->position(x, y));
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 200);
    const std::string location = server.run("xdotool getmouselocation 2>/dev/null");
    if (!location.empty()) {
        EXPECT_EQ(location.rfind("x:320 y:200", 0), 0u) << location;
    }
    EXPECT_FALSE(platform::XWarpPointer::open(":4711"));
}

// A pointer put in place of the process's receives the moves; the recorder keeps them.
TEST(SyntheticPointer, ATestPointerTakesTheProcesssPlace)
{
    platform::SyntheticPointerRecorder recorder;
    platform::ISyntheticPointer::setSystem(&recorder);
    platform::ISyntheticPointer::system().moveTo(960, 540);
    platform::ISyntheticPointer::setSystem(nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "move 960 540" }));
    EXPECT_EQ(recorder.x, 960);
}

} // namespace
