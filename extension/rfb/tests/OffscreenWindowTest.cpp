#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/ISourceViewHandler.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/rfb/Server.h"
#include "extension/rfb/tests/RawClient.h"

#include "base/core/object/ClassFactory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/IPlatformWindow.h"
#include "platform/loop/SystemClock.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using Quillmark::RFB::OffscreenWindow;

namespace {

using Log = std::vector<std::string>;

// A background that the panel's redraw fills with instead of its own.
constexpr uint32 kChangedBackground = 0xFF336699;

// A view that takes the focus and logs its presses, keys and wheel messages.
class PanelTestView : public UView {
public:
    PanelTestView(const char* name, const URect& frame, Log& log, bool takesWheel)
        : UView(frame, nullptr)
        , m_name(name)
        , m_log(log)
        , m_takesWheel(takesWheel)
    {
        setWantsFocus(true);
    }
    bool onMouseDown(UPoint& p) override
    {
        m_log.push_back(m_name + " down " + std::to_string(p.x) + "," + std::to_string(p.y));
        return true;
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        m_log.push_back(m_name + " key " + std::to_string(key.character) + "/" + std::to_string(key.virtualKey));
        return true;
    }
    int32 handleMessage(FMessage& message) override
    {
        if (std::string(message.getName()) != "Wheel")
            return UView::handleMessage(message);
        m_log.push_back(m_name + " wheel " + std::to_string(message.getInt("Distance")));
        return m_takesWheel ? 1 : 0;
    }

private:
    std::string m_name;
    Log& m_log;
    bool m_takesWheel;
};

// A view whose press follows the mouse, flushing the display on each pass, until the
// buttons go up; it logs the positions it saw.
class PressLoopView : public UView {
public:
    PressLoopView(const URect& frame, Log& log)
        : UView(frame, nullptr)
        , m_log(log)
    {
        setWantsFocus(true);
    }
    bool onMouseDown(UPoint&) override
    {
        for (int pass = 0; pass < kPassLimit && getMouseButtons() != 0; ++pass) {
            UPoint p;
            if (getMousePos(p))
                m_log.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
            viewEventController()->flushDisplay();
        }
        m_log.push_back("up " + std::to_string(getMouseButtons()));
        return true;
    }

private:
    static constexpr int kPassLimit = 20;
    Log& m_log;
};

// A view that holds its press, as a switch's tracking loop does, until the window's record
// of the delivered events has no button down; each round runs step, the nested loop's
// event and idle work.
class HeldPressView : public UView {
public:
    HeldPressView(const URect& frame, std::function<void()> step)
        : UView(frame, nullptr)
        , m_step(std::move(step))
    {
        setWantsFocus(true);
    }
    bool onMouseDown(UPoint&) override
    {
        pressed = true;
        for (int32 round = 0; round < kRoundLimit && getMouseButtons() != 0; ++round)
            m_step();
        released = getMouseButtons() == 0;
        return true;
    }
    bool pressed = false;
    bool released = false;

private:
    // Only a bound for a press that never ends: at least 2 ms a round, over half a minute,
    // which two test runs at once on a small machine have needed more than 10 s of.
    static constexpr int32 kRoundLimit = 15000;
    std::function<void()> m_step;
};

class RecordingHandler : public RFB::ISourceViewHandler {
public:
    void invalidate(const Rect& rect) override { reported.push_back(rect); }
    void update() override { ++updates; }
    std::vector<Rect> reported;
    int updates = 0;
};

class RecordingOwner : public OffscreenWindow::IOwner {
public:
    void sourceActivated(bool active) override { told.push_back(active); }
    std::vector<bool> told;
};

// A panel of 120 x 80 with the button "outer" and the button "inner" inside it.
class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = adoptRef(new OffscreenWindow(nullptr, "", &m_owner));
        m_panel = new UView(URect(0, 0, 120, 80), nullptr);
        m_outer = new PanelTestView("outer", URect(10, 10, 90, 70), m_log, true);
        m_inner = new PanelTestView("inner", URect(20, 20, 60, 50), m_log, false);
        m_outer->addSubview(m_inner);
        m_panel->addSubview(m_outer);
        m_window->addSubview(m_panel);
        m_window->setHandler(&m_handler);
    }
    void TearDown() override
    {
        m_window->setActive(false);
        dispatch();
        m_window = nullptr;
    }
    static void dispatch() { FMessenger::instance()->dispatchMessages(); }

    Log m_log;
    RecordingHandler m_handler;
    RecordingOwner m_owner;
    OPtr<OffscreenWindow> m_window;
    UView* m_panel = nullptr;
    PanelTestView* m_outer = nullptr;
    PanelTestView* m_inner = nullptr;
};

TEST(OffscreenWindowInput, KeySymbolsBecomeKeyCodes)
{
    struct Case {
        uint32 symbol;
        char16 character;
        uint8 virtualKey;
    };
    const Case cases[] = {
        { 0x61, 0x61, 0 },
        { 0x41, 0x41, 0x91 },
        { 0x31, 0x31, 0x81 },
        { 0x20, 0x20, 7 },
        { 0x2E, 0x2E, 0 },
        { 0xFF0D, 0, 4 },
        { 0xFF56, 0, 8 },
        { 0xFFFF, 0, 22 },
        { 0xFFB5, 0, 29 },
        { 0xFFAD, 0, 37 },
        { 0xFFBE, 0, 40 },
        { 0xFFC9, 0, 51 },
        { 0xFFE2, 0, 54 },
        { 0xFFEA, 0, 56 },
        { 0xFFD0, 0, 71 },
        { 0x20AC, 0, 0 },
        { 0xFFD1, 0, 0 },
    };
    for (const Case& c : cases) {
        const UKeyCode key = OffscreenWindow::keyCodeOfSymbol(c.symbol);
        EXPECT_EQ(key.character, c.character) << std::hex << c.symbol;
        EXPECT_EQ(key.virtualKey, c.virtualKey) << std::hex << c.symbol;
        EXPECT_EQ(key.modifiers, 0);
    }
}

TEST(OffscreenWindowInput, PointerMasksGiveMovesPressesAndReleases)
{
    struct Step {
        uint8 from;
        uint8 to;
        int32 type;
    };
    const Step steps[] = { { 0, 0, 0 }, { 0, 1, 2 }, { 1, 1, 0 }, { 1, 0, 3 }, { 1, 3, 2 }, { 3, 2, 3 }, { 1, 2, 3 } };
    for (const Step& step : steps)
        EXPECT_EQ(OffscreenWindow::pointerEventType(step.from, step.to), step.type) << int(step.from) << int(step.to);
}

TEST(OffscreenWindowContent, TheTemplatesViewIsTheContentAndLendsItsOwnBackground)
{
    static constexpr const char8* kSkin = R"(<skin><templates>
  <template name="Green" size="0,0,40,30" background="#00FF00"/>
  <template name="Plain" size="0,0,20,10"/>
</templates></skin>)";
    UIWizard* previous = UIWizard::current();
    OPtr<UIWizard> holder = adoptRef(new UIWizard);
    holder->loadDescriptionFromText(kSkin, int32(std::strlen(kSkin)));
    UIWizard::setCurrent(holder.get());
    OPtr<OffscreenWindow> green = adoptRef(new OffscreenWindow(nullptr, "Green", nullptr));
    OPtr<OffscreenWindow> plain = adoptRef(new OffscreenWindow(nullptr, "Plain", nullptr));
    UIWizard::setCurrent(previous);

    ASSERT_EQ(green->getSubviewCount(), 1);
    EXPECT_EQ(green->getFirstSubview()->getWidth(), 40);
    EXPECT_EQ(green->getFirstSubview()->getHeight(), 30);
    ASSERT_NE(green->getBackground(), nullptr);
    EXPECT_EQ(green->getBackground()->getColor(), UColor(0xFF00FF00));
    EXPECT_EQ(green->getBackgroundBrush().getColor(), UColor(0xFF00FF00)) << "what a redraw fills with";
    ASSERT_EQ(plain->getSubviewCount(), 1);
    EXPECT_EQ(plain->getBackground(), nullptr) << "a view without a background of its own lends none";
}

TEST_F(PanelWindow, IsAnOffscreenWindowAndNoPlatformWindow)
{
    EXPECT_STREQ(m_window->getClassName(), "OffscreenWindow");
    for (const char* name : { "OffscreenWindow", "UWindow", "UView", "CmObject", "FObject" })
        EXPECT_TRUE(m_window->isTypeOf(name, true)) << name;
    void* platform = nullptr;
    EXPECT_NE(m_window->queryInterface(IPlatformWindow::iid, &platform), kResultOk);
    EXPECT_EQ(platform, nullptr);
    m_window->setActive(true);
    dispatch();
    EXPECT_EQ(m_window->getPlatformWindow(), nullptr);
    // Neither this window nor the platform window of that name is made by name.
    EXPECT_EQ(ClassFactory::instance()->findClass("OffscreenWindow"), nullptr);
}

TEST_F(PanelWindow, ActivationMakesTheFramebufferAndTellsTheOwnerOnce)
{
    int32 width = -1, height = -1;
    m_window->getSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(m_window->getBitmap(), nullptr);
    m_window->setActive(true);
    m_window->setActive(true);
    ASSERT_NE(m_window->getBitmap(), nullptr);
    m_window->getSize(width, height);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 80);
    EXPECT_EQ(m_owner.told, std::vector<bool> { true });
    dispatch();
    EXPECT_TRUE(m_window->isVisible());
    // The whole panel is drawn and reported in the first idle call.
    m_window->onIdle(nullptr);
    ASSERT_EQ(m_handler.reported.size(), 1U);
    EXPECT_EQ(m_handler.reported[0], Rect(0, 0, 120, 80));
    EXPECT_EQ(m_handler.updates, 1);

    m_window->setActive(false);
    EXPECT_EQ(m_window->getBitmap(), nullptr);
    dispatch();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_owner.told, (std::vector<bool> { true, false }));
}

TEST_F(PanelWindow, InvalidationsBetweenIdleCallsAreRedrawnAsOneRectangle)
{
    m_window->setActive(true);
    dispatch();
    m_window->onIdle(nullptr);
    m_handler.reported.clear();
    m_window->invalidate(URect(0, 0, 10, 10));
    m_window->invalidate(URect(100, 60, 110, 70));
    m_window->onIdle(nullptr);
    ASSERT_EQ(m_handler.reported.size(), 1U);
    EXPECT_EQ(m_handler.reported[0], Rect(0, 0, 110, 70));
    EXPECT_TRUE(m_window->getDirtyRect().isEmpty());
    m_window->onIdle(nullptr);
    EXPECT_EQ(m_handler.reported.size(), 1U);
    EXPECT_EQ(m_handler.updates, 3);
}

TEST_F(PanelWindow, APressReachesTheInnermostViewThatTakesTheFocusAndKeysFollowIt)
{
    m_window->setActive(true);
    dispatch();
    m_window->pointerEvent(Point(35, 30), 1);
    dispatch();
    EXPECT_EQ(m_log, Log { "inner down 5,0" });
    EXPECT_EQ(m_window->getFocusView(), m_inner);
    EXPECT_EQ(m_window->getMouseButtons(), 1);
    m_window->keyEvent(0x41, true);
    m_window->keyEvent(0x20AC, true);
    dispatch();
    EXPECT_EQ(m_log, (Log { "inner down 5,0", "inner key 65/145" }));

    // The last client's leaving lets go of the button.
    m_window->setActive(false);
    EXPECT_EQ(m_window->getMouseButtons(), 0);
}

// A client lets go of its press as it leaves, and the last client leaves before the main
// thread took that release: the press still ends there.
TEST_F(PanelWindow, APressEndsWhenItsReleaseIsDroppedWithTheLastClientsInput)
{
    m_window->setActive(true);
    dispatch();
    m_window->pointerEvent(Point(35, 30), 1);
    dispatch();
    ASSERT_EQ(m_window->getPointerButtons(), 1);
    m_window->pointerEvent(Point(35, 30), 0);
    m_window->setActive(false);
    dispatch();
    EXPECT_EQ(m_window->getPointerButtons(), 0);
}

// Each display flush hands the client's next sample to the window and delivers the posted
// events, as the controller's flush does; the loop reads the window's record of them.
TEST_F(PanelWindow, APressLoopFollowsTheClientUntilTheButtonIsReleased)
{
    auto* loop = new PressLoopView(URect(95, 5, 115, 25), m_log);
    m_panel->addSubview(loop);
    m_window->setActive(true);
    dispatch();
    EXPECT_EQ(loop->getMouseButtons(), 0);
    UPoint unknown;
    EXPECT_FALSE(loop->getMousePos(unknown));

    ViewTests::TestEventController controller;
    const std::vector<std::pair<Point, uint8>> samples { { Point(100, 12), 1 }, { Point(104, 18), 1 },
        { Point(90, 40), 0 }, { Point(0, 0), 1 } };
    // The last sample is never handed over: the loop ended at the release.
    controller.onFlush = [&, next = size_t(0)]() mutable {
        if (next < samples.size()) {
            m_window->pointerEvent(samples[next].first, samples[next].second);
            ++next;
        }
        dispatch();
    };
    m_window->pointerEvent(Point(96, 10), 1);
    dispatch();
    EXPECT_EQ(m_log, (Log { "1,5", "5,7", "9,13", "up 0" }));
    EXPECT_EQ(controller.flushes, 3);
    EXPECT_EQ(m_window->getPointerButtons(), 0);
    UPoint released;
    ASSERT_TRUE(loop->getMousePos(released));
    EXPECT_EQ(released.x, -5);
    EXPECT_EQ(released.y, 35);

    // A tap whose press, move and release arrive together: the press is delivered with its
    // own button, so the loop starts, and the release ends it at the next flush.
    m_log.clear();
    controller.onFlush = [&] { dispatch(); };
    m_window->pointerEvent(Point(96, 10), 1);
    m_window->pointerEvent(Point(97, 11), 1);
    m_window->pointerEvent(Point(97, 11), 0);
    dispatch();
    EXPECT_EQ(m_log, (Log { "1,5", "up 0" }));
}

TEST_F(PanelWindow, AWheelStepIsOfferedInnermostFirst)
{
    m_window->setActive(true);
    dispatch();
    m_window->pointerEvent(Point(35, 30), 8);
    m_window->pointerEvent(Point(35, 30), 0);
    dispatch();
    EXPECT_EQ(m_log, (Log { "inner wheel 1", "outer wheel 1" }));
    m_log.clear();
    m_window->pointerEvent(Point(15, 15), 16);
    dispatch();
    EXPECT_EQ(m_log, Log { "outer wheel -1" });
}

// The panel served: a client's press reaches the view under it on the main thread, and
// its request is answered with the panel drawn in the idle call.
TEST_F(PanelWindow, AServedClientsPressReachesThePanel)
{
    m_window->setHandler(nullptr);
    RFB::Server server(0, m_window.get());
    ASSERT_TRUE(server.start());
    RFBTest::RawClient client(server.getPort());
    ASSERT_EQ(client.read(12).size(), 12U);
    client.send(std::string("RFB 003.008\n"));
    ASSERT_EQ(client.read(2).size(), 2U);
    client.send(RFBTest::ClientBytes { 1 });
    ASSERT_EQ(client.read(4).size(), 4U);
    client.send(RFBTest::ClientBytes { 1 });
    const RFBTest::ClientBytes init = client.read(24);
    ASSERT_EQ(init.size(), 24U);
    EXPECT_EQ(RFBTest::bigEndian16(init, 0), 120);
    client.read(RFBTest::bigEndian32(init, 20));
    client.send(RFBTest::ClientBytes { 5, 1, 0, 35, 0, 30 });
    client.send(RFBTest::ClientBytes { 3, 0, 0, 0, 0, 0, 0, 120, 0, 80 });
    for (int i = 0; i < 500 && m_log.empty(); ++i) {
        dispatch();
        m_window->onIdle(nullptr);
        platform::sleepMilliseconds(2);
    }
    EXPECT_EQ(m_log, Log { "inner down 5,0" });
    const RFBTest::ClientBytes update = client.read(4 + 12 + 120 * 80 * 4);
    EXPECT_EQ(update.size(), size_t(4 + 12 + 120 * 80 * 4));
    EXPECT_TRUE(server.stop());
    dispatch();
    EXPECT_EQ(m_window->getBitmap(), nullptr);
}

// A request that comes before the panel is drawn waits for the drawing: no client sees the
// blank framebuffer of a fresh activation.
TEST_F(PanelWindow, ARequestBeforeTheFirstDrawingWaitsForIt)
{
    m_window->setHandler(nullptr);
    RFB::Server server(0, m_window.get());
    ASSERT_TRUE(server.start());
    RFBTest::RawClient client(server.getPort());
    ASSERT_EQ(client.read(12).size(), 12U);
    client.send(std::string("RFB 003.008\n"));
    ASSERT_EQ(client.read(2).size(), 2U);
    client.send(RFBTest::ClientBytes { 1 });
    ASSERT_EQ(client.read(4).size(), 4U);
    client.send(RFBTest::ClientBytes { 1 });
    const RFBTest::ClientBytes init = client.read(24);
    ASSERT_EQ(init.size(), 24U);
    client.read(RFBTest::bigEndian32(init, 20));
    client.send(RFBTest::ClientBytes { 3, 0, 0, 0, 0, 0, 0, 120, 0, 80 });
    EXPECT_TRUE(client.silent(200));
    EXPECT_FALSE(m_window->isDrawn());
    for (int i = 0; i < 50 && !m_window->isDrawn(); ++i) {
        dispatch();
        m_window->onIdle(nullptr);
    }
    EXPECT_TRUE(m_window->isDrawn());
    EXPECT_EQ(client.read(4 + 12 + 120 * 80 * 4).size(), size_t(4 + 12 + 120 * 80 * 4));
    EXPECT_TRUE(server.stop());
    dispatch();
    EXPECT_FALSE(m_window->isDrawn());
}

// While a client's press is held in the main thread's loop, a second client is served its
// picture and the changes after it; the first client's leaving then ends the press.
TEST_F(PanelWindow, APressHeldKeepsTheUpdatesFlowingAndEndsWhenItsClientLeaves)
{
    m_window->setHandler(nullptr);
    RFB::Server server(0, m_window.get());
    ASSERT_TRUE(server.start());
    const auto handshake = [](RFBTest::RawClient& client) {
        client.read(12);
        client.send(std::string("RFB 003.008\n"));
        client.read(2);
        client.send(RFBTest::ClientBytes { 1 });
        client.read(4);
        client.send(RFBTest::ClientBytes { 1 });
        const RFBTest::ClientBytes init = client.read(24);
        return init.size() == 24 && client.read(RFBTest::bigEndian32(init, 20)).size() == RFBTest::bigEndian32(init, 20);
    };
    auto presser = std::make_unique<RFBTest::RawClient>(server.getPort());
    ASSERT_TRUE(handshake(*presser));
    std::atomic<bool> pictured { false };
    std::atomic<bool> changed { false };
    // Set when the viewer is done, whether or not it saw what it waited for: the press then
    // ends at once instead of at the loop's bound.
    std::atomic<bool> viewed { false };
    bool invalidated = false;
    auto* held = new HeldPressView(URect(95, 5, 115, 25), [&] {
        dispatch();
        m_window->onIdle();
        platform::sleepMilliseconds(2);
        if (pictured && !invalidated) {
            // A change of pixels: a redraw of the same ones sends nothing.
            m_window->setBackground(UBrush(UColor(kChangedBackground)));
            m_window->invalidate(URect(0, 0, 10, 10));
            invalidated = true;
        }
        if (viewed)
            presser.reset();
    });
    m_panel->addSubview(held);
    presser->send(RFBTest::ClientBytes { 5, 1, 0, 100, 0, 10 });
    std::thread viewer([&] {
        RFBTest::RawClient client(server.getPort());
        if (handshake(client)) {
            client.send(RFBTest::ClientBytes { 3, 0, 0, 0, 0, 0, 0, 120, 0, 80 });
            pictured = client.read(4 + 12 + 120 * 80 * 4).size() == size_t(4 + 12 + 120 * 80 * 4);
            client.send(RFBTest::ClientBytes { 3, 1, 0, 0, 0, 0, 0, 120, 0, 80 });
            changed = pictured && client.read(4).size() == 4;
        }
        viewed = true;
    });
    for (int i = 0; i < 2500 && !held->pressed; ++i) {
        dispatch();
        m_window->onIdle(nullptr);
        platform::sleepMilliseconds(2);
    }
    viewer.join();
    EXPECT_TRUE(held->pressed);
    EXPECT_TRUE(pictured);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(held->released);
    EXPECT_EQ(presser, nullptr);
    EXPECT_TRUE(server.stop());
    dispatch();
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the heap's bytes in use (its runtime's interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The heap's bytes in use, as the allocator of the build counts them.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A client that floods the panel with pointer events as fast as it can: motion merges, so
// the heap stays where it was; every press in the flood reaches the panel; and a request
// sent after it is answered.
TEST_F(PanelWindow, APointerFloodIsCoalescedAndItsPressesAllArrive)
{
    constexpr int32 kEvents = 1000000;
    constexpr int32 kPressEvery = 2000;
    constexpr size_t kHeapMargin = 20 << 20;
    m_window->setHandler(nullptr);
    RFB::Server server(0, m_window.get());
    ASSERT_TRUE(server.start());
    RFBTest::RawClient client(server.getPort());
    client.read(12);
    client.send(std::string("RFB 003.008\n"));
    client.read(2);
    client.send(RFBTest::ClientBytes { 1 });
    client.read(4);
    client.send(RFBTest::ClientBytes { 1 });
    const RFBTest::ClientBytes init = client.read(24);
    ASSERT_EQ(init.size(), 24U);
    client.read(RFBTest::bigEndian32(init, 20));
    for (int i = 0; i < 50 && !m_window->isDrawn(); ++i) {
        dispatch();
        m_window->onIdle(nullptr);
    }
    const size_t before = heapInUse();
    RFBTest::ClientBytes flood;
    flood.reserve(size_t(kEvents) * 6);
    int32 presses = 0;
    for (int32 i = 0; i < kEvents; ++i) {
        // A press over "inner" and its release, now and then, between motions over it.
        const bool down = i % kPressEvery == kPressEvery / 2;
        presses += down ? 1 : 0;
        const auto x = uint8(25 + i % 30);
        flood.insert(flood.end(), { 5, uint8(down ? 1 : 0), 0, x, 0, 30 });
    }
    std::atomic<bool> sent { false };
    std::thread sender([&] {
        client.send(flood);
        client.send(RFBTest::ClientBytes { 3, 0, 0, 0, 0, 0, 0, 120, 0, 80 });
        sent = true;
    });
    size_t peak = 0;
    for (int i = 0; i < 60000 && !(sent && m_log.size() >= size_t(presses)); ++i) {
        dispatch();
        m_window->onIdle(nullptr);
        peak = std::max(peak, heapInUse());
        platform::sleepMilliseconds(1);
    }
    sender.join();
    EXPECT_EQ(m_log.size(), size_t(presses));
    EXPECT_LT(peak, before + kHeapMargin) << "bytes of heap at the peak of the flood, over " << before;
    bool answered = false;
    std::thread reader([&] { answered = client.read(4 + 12 + 120 * 80 * 4).size() == size_t(4 + 12 + 120 * 80 * 4); });
    for (int i = 0; i < 2000 && !answered; ++i) {
        dispatch();
        m_window->onIdle(nullptr);
        platform::sleepMilliseconds(2);
    }
    reader.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(server.getConnectionCount(), 1);
    EXPECT_TRUE(server.stop());
    dispatch();
}

} // namespace
