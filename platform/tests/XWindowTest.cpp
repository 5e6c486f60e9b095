#include "platform/x11/XWindow.h"

#include "platform/loop/EventLoop.h"
#include "platform/input/Keyboard.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// How long the loop may take to hand the window an event that the server has sent.
constexpr int kServeMilliseconds = 2000;

// An image whose every pixel tells its place.
std::vector<std::uint32_t> pattern()
{
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            pixels[std::size_t(y) * kWidth + x] = 0xFF000000U | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | 0x5A;
    }
    return pixels;
}

// The window's pixels as the server has them.
std::vector<std::uint32_t> readBack(platform::XConnection& connection, std::uint32_t window)
{
    connection.sync();
    xcb_connection_t* c = connection.connection();
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, kWidth, kHeight, ~0U), nullptr);
    std::vector<std::uint32_t> pixels;
    if (image) {
        auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        pixels.assign(data, data + std::size_t(kWidth) * kHeight);
        std::free(image);
    }
    return pixels;
}

// Keeps the events of its window.
struct EventRecorder : platform::XEventHandler {
    void handleXEvent(const platform::XEvent& event) override { events.push_back(event); }
    bool sawKind(platform::XEvent::Kind kind) const
    {
        for (const platform::XEvent& event : events) {
            if (event.kind == kind)
                return true;
        }
        return false;
    }
    std::vector<platform::XEvent> events;
};

// A shown window on a server of its own, whose events the recorder keeps.
struct RecordedWindow {
    // False when the connection or the window cannot be had.
    bool open()
    {
        connection = platform::XConnection::open(server.display().c_str());
        window = connection ? platform::XWindow::create(*connection, { 0, 0, kWidth, kHeight }) : nullptr;
        if (!window)
            return false;
        window->setHandler(&recorder);
        window->show(true);
        return true;
    }

    TestSupport::XvfbServer server { 320, 240 };
    std::unique_ptr<platform::XConnection> connection;
    std::unique_ptr<platform::XWindow> window;
    EventRecorder recorder;
};

} // namespace

// A key handed on by SendEvent comes back through the server's layout, marked as
// forwarded; the key filter sees it before the window and may keep it from it.
TEST(XConnection, AKeySentToAWindowIsTranslatedMarkedAndFilteredFirst)
{
    RecordedWindow shown;
    if (!shown.server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(shown.open());
    std::optional<std::uint32_t> keyA = platform::Keyboard::fromX11(shown.connection->connection())->keycodeOf("AC01");
    ASSERT_TRUE(keyA);

    std::vector<platform::XEvent> filtered;
    shown.connection->setKeyFilter([&](const platform::XEvent& event) {
        filtered.push_back(event);
        return true;
    });
    platform::KeyEvent key;
    key.keycode = *keyA;
    key.pressed = true;
    key.modifiers = platform::KeyEvent::kShift;
    ASSERT_TRUE(shown.connection->sendKey(shown.window->id(), key));
    shown.connection->sync();
    shown.connection->dispatchEvents();
    ASSERT_EQ(filtered.size(), 1U);
    EXPECT_EQ(filtered[0].kind, platform::XEvent::Kind::KeyPress);
    EXPECT_EQ(filtered[0].key.keysym, std::uint32_t(XKB_KEY_A));
    EXPECT_EQ(filtered[0].key.character, std::uint32_t(U'A'));
    EXPECT_TRUE(filtered[0].key.forwarded);
    EXPECT_FALSE(shown.recorder.sawKind(platform::XEvent::Kind::KeyPress)) << "the filter kept it from the window";

    shown.connection->setKeyFilter(nullptr);
    key.pressed = false;
    ASSERT_TRUE(shown.connection->sendKey(shown.window->id(), key));
    shown.connection->sync();
    const platform::XEvent* next = shown.connection->peekEvent();
    while (next && next->kind != platform::XEvent::Kind::KeyRelease) {
        shown.connection->dropEvent();
        next = shown.connection->peekEvent();
    }
    ASSERT_NE(next, nullptr) << "the release waits in the queue";
    shown.connection->dispatchEvents();
    EXPECT_TRUE(shown.recorder.sawKind(platform::XEvent::Kind::KeyRelease));
}

// A connection whose server has gone is no longer watched: the loop's passes wait again
// instead of calling it at once, pass after pass.
TEST(XConnection, AServerThatGoesIsNoLongerWatched)
{
    std::optional<TestSupport::XvfbServer> server(std::in_place, 320, 240);
    if (!server->isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<platform::XConnection> connection = platform::XConnection::open(server->display().c_str());
    ASSERT_NE(connection, nullptr);
    server.reset();
    platform::EventLoop& loop = platform::EventLoop::current();
    loop.runOnce(1000);
    const auto before = std::chrono::steady_clock::now();
    loop.runOnce(100);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
}

// Both ways up: through shared memory, and in plain requests where the server has none.
TEST(XWindow, ARectangleOfTheImageArrivesInPlaceWithAndWithoutSharedMemory)
{
    for (bool sharedMemory : { true, false }) {
        std::vector<std::string> arguments;
        if (!sharedMemory)
            arguments = { "-extension", "MIT-SHM" };
        TestSupport::XvfbServer server(320, 240, arguments);
        if (!server.isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        std::unique_ptr<platform::XConnection> connection = platform::XConnection::open(server.display().c_str());
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->hasSharedMemory(), sharedMemory);
        std::unique_ptr<platform::XWindow> window = platform::XWindow::create(*connection, { 0, 0, kWidth, kHeight });
        ASSERT_NE(window, nullptr);
        window->show(true);

        std::vector<std::uint32_t> pixels = pattern();
        auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
        ASSERT_TRUE(window->putImage(bytes, kWidth * 4, kWidth, kHeight, 0, 0, kWidth, kHeight));
        std::vector<std::uint32_t> shown = readBack(*connection, window->id());
        ASSERT_EQ(shown.size(), pixels.size());
        EXPECT_EQ(shown[0] & 0xFFFFFF, pixels[0] & 0xFFFFFF);
        EXPECT_EQ(shown[47 * kWidth + 63] & 0xFFFFFF, pixels[47 * kWidth + 63] & 0xFFFFFF);

        // A rectangle goes only where it belongs; one reaching past the image is cut.
        std::vector<std::uint32_t> white(pixels.size(), 0xFFFFFFFF);
        auto* whiteBytes = reinterpret_cast<const std::uint8_t*>(white.data());
        ASSERT_TRUE(window->putImage(whiteBytes, kWidth * 4, kWidth, kHeight, 10, 20, 200, 200));
        shown = readBack(*connection, window->id());
        EXPECT_EQ(shown[20 * kWidth + 10] & 0xFFFFFF, 0xFFFFFFU);
        EXPECT_EQ(shown[47 * kWidth + 63] & 0xFFFFFF, 0xFFFFFFU);
        EXPECT_EQ(shown[19 * kWidth + 10] & 0xFFFFFF, pixels[19 * kWidth + 10] & 0xFFFFFF) << sharedMemory;
        EXPECT_EQ(shown[20 * kWidth + 9] & 0xFFFFFF, pixels[20 * kWidth + 9] & 0xFFFFFF) << sharedMemory;
    }
}

// An event that comes while the program waits for the server's answer to a request of its
// windows is read in that wait, and the connection's descriptor no longer shows it: the
// loop still hands it to its window, without waiting for a later event.
TEST(XWindow, AnEventReadWhileAWindowWaitsForTheServerStillReachesItsWindow)
{
    RecordedWindow shown;
    if (!shown.server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(shown.open());
    const std::uint32_t wake = shown.connection->atom("QM_TEST_WAKE");
    shown.connection->sync();
    shown.connection->dispatchEvents();

    std::unique_ptr<platform::XWindow> other;
    const std::vector<std::uint32_t> pixels = pattern();
    struct Wait {
        const char* name;
        std::function<void()> wait;
    };
    const Wait waits[] = {
        { "a new window", [&] { other = platform::XWindow::create(*shown.connection, { 0, 0, kWidth, kHeight }); } },
        { "the pointer's grab", [&] { shown.window->grabPointer(true); } },
        { "the keyboard's grab", [&] { shown.window->grabKeyboard(true); } },
        { "the largest request's size, asked once", [&] { shown.connection->maximumRequestBytes(); } },
        { "the first image, through shared memory",
            [&] {
                shown.window->putImage(reinterpret_cast<const std::uint8_t*>(pixels.data()), kWidth * 4, kWidth, kHeight, 0,
                    0, kWidth, kHeight);
            } },
    };
    ASSERT_TRUE(shown.connection->hasSharedMemory());
    for (const Wait& wait : waits) {
        shown.recorder.events.clear();
        const std::uint32_t data[5] = {};
        shown.connection->sendClientMessage(shown.window->id(), shown.window->id(), wake, data);
        wait.wait();
        EXPECT_TRUE(TestSupport::runLoopUntil(
            [&] { return shown.recorder.sawKind(platform::XEvent::Kind::ClientMessage); }, nullptr, kServeMilliseconds))
            << wait.name;
    }
}

// Keeping an event may wait for the server itself (a configure notice asks where the window
// is on the screen), and that wait reads newer events: they are kept after it, in order.
TEST(XWindow, ConfigureNoticesKeptByAWaitReachTheWindowInTheirOrder)
{
    RecordedWindow shown;
    if (!shown.server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(shown.open());
    shown.connection->sync();
    shown.connection->dispatchEvents();

    shown.recorder.events.clear();
    const int widths[] = { 100, 120, 140 };
    for (int width : widths)
        shown.window->moveResize(0, 0, width, kHeight);
    // The wait reads every notice at once; the loop serves them.
    shown.connection->sync();
    auto seenWidths = [&] {
        std::vector<int> seen;
        for (const platform::XEvent& event : shown.recorder.events) {
            if (event.kind == platform::XEvent::Kind::Configure)
                seen.push_back(event.width);
        }
        return seen;
    };
    TestSupport::runLoopUntil([&] { return seenWidths().size() >= std::size(widths); }, nullptr, kServeMilliseconds);
    EXPECT_EQ(seenWidths(), std::vector<int>(std::begin(widths), std::end(widths)));
}
