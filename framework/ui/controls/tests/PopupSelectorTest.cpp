/*
 * Drives a popup list selector through a simulated platform, where an event hook plays the user.
 * The fixture's run() blocks inside popup() while the hook it installs hands the open window to
 * the test's function and then ticks the platform. The hook learns of the window from the
 * listener, which picks it up from the selector's messages, so nothing is acted on before the
 * popup has announced itself. The chosen row comes back through the fixture's members, which tests
 * read after run() has returned. The table of scroll intervals is checked without opening a popup.
 */
#include "ui/controls/popups/UListPopupSelector.h"
#include "ui/controls/popups/UPopupSelectorWindow.h"

#include "ui/application/lists/UStringList.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

constexpr uint16 kHeld = IViewEventController::kPrimaryButton;

// Keeps the popup window of "Before Open" and the order of the messages.
class PopupListener : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        messages.push_back(message.getName());
        // A message whose "Window" is missing or of another class leaves the stored pointer as it
        // was. The pointer is borrowed: it does not keep the window alive.
        if (auto* shown = dynamic_cast<UPopupSelectorWindow*>(static_cast<UView*>(message.getObject("Window"))))
            window = shown;
        if (message.getObject("Owner"))
            ownerGiven = true;
        return 1;
    }
    std::vector<std::string> messages;
    UPopupSelectorWindow* window = nullptr;
    bool ownerGiven = false;
};

struct PopupSelectorFixture : ControlFixture {
    PopupSelectorFixture()
    {
        // Forty rows fit a height of 100 only if they are at most 2 high, so there is something to
        // scroll.
        list = adoptRef(new UStringList(URect(0, 0, 120, 100), UScrollView::kVScroll, 0));
        for (int32 row = 0; row < 40; ++row)
            list->addString(String().printf("row %d", row).wideText());
        owner = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    }
    // The monitor list is static state. Without this reset the two monitors of the corner test
    // would reach later tests.
    ~PopupSelectorFixture() override { PlatformScreen::setHeadlessMonitors({}); }

    // Runs the popup at (x, y); script acts on the n-th event with the open window. Later
    // events pass the idle tick, which delivers the window's posted close.
    bool run(int32 x, int32 y, std::function<void(int32, UPopupSelectorWindow&)> act)
    {
        UListPopupSelector selector(list, owner, &listener);
        script = [&](int32 event) {
            if (listener.window && !listener.window->isClosing())
                act(event, *listener.window);
            platform.tick();
            // A stop for a test that never closes its popup: the window is closed after 5000
            // events so that the test fails instead of hanging.
            if (event > 5000 && listener.window)
                listener.window->closeNow();
        };
        bool answer = selector.popup(UPoint(x, y), first, second, 0);
        // The hook refers to this call's act by reference, so it must not outlive the call.
        script = nullptr;
        return answer;
    }
    // The pointer at (x, y) of the popup window, buttons held or not.
    void pointer(UPopupSelectorWindow& window, int32 x, int32 y, int32 buttons)
    {
        // The platform holds screen coordinates: with a window at left 20, x 10 puts the pointer
        // at 30.
        platform.mouse = UPoint(window.getFrame().left + x, window.getFrame().top + y);
        platform.buttons = buttons;
    }

    OPtr<UStringList> list;
    OPtr<UView> owner;
    PopupListener listener;
    // Neither a row index nor the -1 expected for no second value, so a result that was never
    // written stands out.
    int32 first = -7;
    int32 second = -7;
};

TEST_F(PopupSelectorFixture, ReturnWithoutMovingChoosesThePreselectedRowAndASecondPopupIsRefused)
{
    list->select(3);
    // Starts as true, so the later check passes only if the nested popup() ran and answered false.
    bool secondAnswer = true;
    bool answer = run(20, 30, [&](int32 event, UPopupSelectorWindow& window) {
        if (event > 1)
            return;
        UListPopupSelector other(list, owner, nullptr);
        int32 a = 0;
        int32 b = 0;
        secondAnswer = other.popup(UPoint(0, 0), a, b, 0);
        EXPECT_TRUE(UPopupSelector::isPopupOpen());
        EXPECT_TRUE(window.onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, -1);
    EXPECT_FALSE(secondAnswer) << "one popup at a time";
    EXPECT_FALSE(UPopupSelector::isPopupOpen());
    EXPECT_EQ(listener.messages, (std::vector<std::string> { "Before Open", "Before Close" }));
    EXPECT_TRUE(listener.ownerGiven);
}

TEST_F(PopupSelectorFixture, EscapeAnswersFalseAndKeepsTheLastHighlight)
{
    list->select(5);
    bool answer = run(20, 30, [&](int32 event, UPopupSelectorWindow& window) {
        if (event > 1)
            return;
        // One row height plus 2 falls into the second row, index 1: with rows 16 high that is y
        // 18.
        UPoint overRow1(10, list->getRowHeight() + 2);
        window.onMouseMove(overRow1);
        window.onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0));
    });
    EXPECT_FALSE(answer);
    EXPECT_EQ(first, 1) << "the highlight followed the pointer";
    EXPECT_TRUE(list->isSelected(1));
    EXPECT_FALSE(list->isSelected(5)) << "the old highlight went";
}

TEST_F(PopupSelectorFixture, AClickOutsideClosesWithoutAResult)
{
    list->select(2);
    bool answer = run(20, 30, [&](int32, UPopupSelectorWindow& window) {
        UPoint outside(-50, -50);
        window.onMouseDown(outside);
    });
    EXPECT_FALSE(answer);
}

TEST(PopupSelectorWindow, TheScrollIntervalShrinksWithTheDistance)
{
    // The pairs fit 105 minus 15 for each full 10 of distance, with a floor of 5: 69 gives 105 -
    // 90 = 15, while 70 would give 0 and yields 5.
    const std::pair<int32, int32> cases[] = { { 0, 105 }, { 9, 105 }, { 10, 90 }, { 19, 90 }, { 20, 75 },
        { 60, 15 }, { 69, 15 }, { 70, 5 }, { 500, 5 } };
    for (auto [distance, interval] : cases)
        EXPECT_EQ(UPopupSelectorWindow::scrollInterval(distance), interval) << distance;
}

TEST_F(PopupSelectorFixture, HoldingTheButtonBelowTheListScrollsItAndReleasingOnARowChoosesIt)
{
    application.scheme->setMetric(UScheme::kListRowHeight, list->getRowHeight());
    std::vector<int32> scrolledAt;
    int32 lastPosition = 0;
    bool answer = run(20, 30, [&](int32 event, UPopupSelectorWindow& window) {
        if (event == 1) {
            pointer(window, 10, 5, kHeld);
            UPoint at(10, 5);
            window.onMouseDown(at);
            return;
        }
        // 25 past the lower edge gives 105 - 2 * 15 = 75.
        if (scrolledAt.size() < 3)
            pointer(window, 10, list->getHeight() + 25, kHeld); // every 75 ms
        int32 position = list->getVScrollPos();
        if (position != lastPosition) {
            scrolledAt.push_back(int32(clock.now));
            lastPosition = position;
        }
        if (scrolledAt.size() >= 3)
            pointer(window, 10, 5, 0);
    });
    ASSERT_EQ(scrolledAt.size(), 3u);
    // The time is taken by the event that notices the new position, so up to 2 ms of delay are
    // accepted, but no early step.
    EXPECT_GE(scrolledAt[1] - scrolledAt[0], 75);
    EXPECT_LE(scrolledAt[1] - scrolledAt[0], 77);
    EXPECT_TRUE(answer) << "released over a row";
    EXPECT_GT(first, 0) << "the row under the pointer after scrolling";
}

TEST_F(PopupSelectorFixture, APopupAtAMonitorsCornerStaysEightPixelsInside)
{
    // The popup point lies on the second monitor. At 120 wide the window would reach 1710, so it
    // has to move left to end inside 1600.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 800, 600), Rect(800, 0, 1600, 600) });
    URect frame;
    run(1590, 590, [&](int32 event, UPopupSelectorWindow& window) {
        if (event > 1)
            return;
        frame = window.getFrame();
        window.onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0));
    });
    EXPECT_EQ(frame.right, 1600 - UPopupSelector::kMonitorInset);
    EXPECT_EQ(frame.bottom, 600 - UPopupSelector::kMonitorInset);
    EXPECT_EQ(frame.right - frame.left, 120);
    EXPECT_EQ(frame.bottom - frame.top, list->getHeight());
}

} // namespace
} // namespace Quillmark::ControlTests
