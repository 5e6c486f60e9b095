/*
 * Drives the desktop's focus with keys, direct moves, window activation and painting, and checks
 * where it lands and which messages, callbacks and marks follow. The fixture holds the desktop and
 * an event controller, while each test creates its windows as locals, so they leave the desktop
 * before it is destroyed. A test adds views, sets a starting focus, makes a move and reads the
 * result through focus(). Window messages, mouse leaves and platform captures are recorded in
 * order, so that a repeated or lost notification shows up too.
 */
#include "ui/views/input/IFocusNavigator.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Quillmark::ViewTests {
namespace {

constexpr uint8 kTab = 2;
constexpr uint8 kLeftArrow = 11;
constexpr uint8 kRightArrow = 13;

// A control: arrow keys move the focus among controls.
class TestControl : public UView {
    // The macro is given UControl, not the name of this class. The arrow key tests rely on this
    // view counting as a control, since a plain UView that wants the focus is refused there.
    QM_CLASS(UControl, UView)
public:
    explicit TestControl(const URect& frame)
        : UView(frame, nullptr)
    {
        setWantsFocus(true);
    }
};

// A container that takes no focus.
class Group : public UView {
public:
    explicit Group(const URect& frame)
        : UView(frame, nullptr)
    {
    }
};

// A window of a type that counts its focus messages and mouse-leaves.
class CountingWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    int32 handleMessage(FMessage& message) override
    {
        // Records the name and answers 1 without passing the message to the base class, so tests
        // can compare the whole sequence.
        messages.emplace_back(message.getName());
        return 1;
    }
    bool onMouseLeave(UPoint&) override
    {
        ++mouseLeaves;
        return true;
    }
    std::vector<std::string> messages;
    int32 mouseLeaves = 0;
};

class PopupWindow : public CountingWindow {
    // Names UPopupWindow with UWindow as its parent, leaving out the test classes between them,
    // and the constructor sets the popup type as well.
    QM_CLASS(UPopupWindow, UWindow)
public:
    PopupWindow()
        : CountingWindow(kPopup)
    {
    }
};

// A shown window of a type, registered with the desktop, on a recording platform window.
struct Window {
    explicit Window(OPtr<CountingWindow> made)
        : window(std::move(made))
        , platform(adoptRef(new RecordingPlatformWindow))
    {
        // The reference of a temporary pointer is handed over, while the platform member stays set
        // so that tests can read its captures later. The platform window must be in place before
        // show() runs.
        window->setPlatformWindow(IPtr<RecordingPlatformWindow>(platform).take());
        window->show();
    }
    explicit Window(int32 type = UWindow::kDocument)
        : Window(adoptRef(new CountingWindow(type)))
    {
    }
    ~Window()
    {
        // Runs before the members let go of the window, so the desktop is told while the window
        // still exists. If the current desktop is missing or of another type, the cast gives null
        // and nothing is removed.
        if (auto* desktop = dynamic_cast<TestDesktop*>(viewDesktop()))
            desktop->removeWindow(window);
    }
    // A copy would take the same window off the desktop a second time when it is destroyed.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A null parent means the window itself. Frames are given as left, top, right, bottom, inside
    // the parent.
    template<class View = TestControl>
    View* add(UView* parent, const URect& frame)
    {
        auto* view = new View(frame);
        (parent ? parent : window.get())->addSubview(view);
        return view;
    }

    OPtr<CountingWindow> window;
    OPtr<RecordingPlatformWindow> platform;
};

struct FocusFixture : ::testing::Test {
    // Goes straight to the focus handling without a platform event; the result tells whether the
    // key was taken.
    bool press(uint8 key, uint8 modifiers = 0) { return desktop.focus.handleNavigationKey(UKeyCode(0, key, modifiers)); }
    UView* focus() { return desktop.focus.getFocusView(); }

    TestDesktop desktop;
    TestEventController controller;
};

TEST_F(FocusFixture, TabWithoutFocusStartsInTheFrontModalWindowElseTheFrontDocument)
{
    Window document;
    UView* inDocument = document.add(nullptr, URect(0, 0, 10, 10));
    EXPECT_FALSE(press(kRightArrow)) << "arrows need a focus view";
    EXPECT_TRUE(press(kTab));
    EXPECT_EQ(focus(), inDocument);

    // Without this, Tab would go on from the view in the document instead of looking for a window
    // to start in.
    desktop.focus.clearFocus();
    Window modal(UWindow::kModal);
    UView* inModal = modal.add(nullptr, URect(0, 0, 10, 10));
    EXPECT_TRUE(press(kTab));
    EXPECT_EQ(focus(), inModal);
}

TEST_F(FocusFixture, TabWrapsWithinTheWindowAndModifiersOtherThanShiftAreNotTaken)
{
    Window window;
    UView* group = window.add<Group>(nullptr, URect(0, 0, 200, 100));
    UView* first = window.add(group, URect(0, 0, 10, 10));
    UView* second = window.add(group, URect(20, 0, 30, 10));
    // Tab order here does not follow left edges: this view at left 0 comes after second at left
    // 20. The expected round is first, second, last and then first again.
    UView* last = window.add(nullptr, URect(0, 100, 10, 110));

    desktop.setFocus(second);
    EXPECT_TRUE(press(kTab));
    EXPECT_EQ(focus(), last) << "leaves the group for the next candidate of the window";
    EXPECT_TRUE(press(kTab));
    EXPECT_EQ(focus(), first) << "wraps";
    EXPECT_TRUE(press(kTab, UKeyCode::kShift));
    EXPECT_EQ(focus(), last) << "wraps backwards";
    // Refused keys report false and leave the focus where it was, as the check after them shows.
    EXPECT_FALSE(press(kTab, UKeyCode::kCtrl));
    EXPECT_FALSE(press(kTab, UKeyCode::kAlt));
    EXPECT_EQ(focus(), last);
}

TEST_F(FocusFixture, ArrowsWrapWithinTheGroupOfControls)
{
    Window window;
    UView* group = window.add<Group>(nullptr, URect(0, 0, 200, 100));
    UView* first = window.add(group, URect(0, 0, 10, 10));
    UView* second = window.add(group, URect(20, 0, 30, 10));
    // Lies outside the group and must not be reached: the right arrow on second goes back to
    // first, where Tab in the test before left the group.
    window.add(nullptr, URect(0, 100, 10, 110));

    desktop.setFocus(second);
    EXPECT_TRUE(press(kRightArrow));
    EXPECT_EQ(focus(), first);
    EXPECT_TRUE(press(kLeftArrow));
    EXPECT_EQ(focus(), second);

    auto* plain = new UView(URect(40, 0, 50, 10), nullptr);
    // Wanting the focus is enough to receive it through setFocus, but not enough for arrow keys to
    // move it on.
    plain->setWantsFocus(true);
    group->addSubview(plain);
    desktop.setFocus(plain);
    EXPECT_FALSE(press(kRightArrow)) << "a view that is no control";
    EXPECT_EQ(focus(), plain);
}

TEST_F(FocusFixture, DirectionalMovesPickTheNearestCandidateOnThatSide)
{
    Window window;
    UView* from = window.add(nullptr, URect(0, 50, 20, 70));
    // Right of it, at equal distance from its top-left corner: the earlier one wins.
    UView* upper = window.add(nullptr, URect(30, 10, 50, 30));
    window.add(nullptr, URect(30, 90, 50, 110));
    // Overlaps it horizontally: never chosen for axis 1.
    window.add(nullptr, URect(10, 0, 40, 5));
    // A container that holds a candidate is no candidate itself.
    UView* container = window.add(nullptr, URect(25, 40, 100, 80));
    UView* inside = window.add(container, URect(60, 0, 70, 10));

    desktop.setFocus(from);
    EXPECT_TRUE(desktop.focus.moveFocus(true, false, 1, 0));
    EXPECT_EQ(focus(), upper);

    desktop.setFocus(from);
    // Even a container that wants the focus itself gives way to the candidate it holds.
    container->setWantsFocus(true);
    EXPECT_TRUE(desktop.focus.moveFocus(true, false, 1, 0));
    EXPECT_NE(focus(), container);
    EXPECT_TRUE(focus() == upper || focus() == inside);

    desktop.setFocus(from);
    EXPECT_FALSE(desktop.focus.moveFocus(false, false, 1, 0)) << "nothing on the left";
}

TEST_F(FocusFixture, FocusChangesTellBothViewsAndWindowsOnceAndNestedChangesAreIgnored)
{
    Window window;
    struct Nesting : TestControl {
        using TestControl::TestControl;
        // Asks for another focus change while the change to this view is still running.
        void onFocus() override
        {
            ++focused;
            if (other)
                other->takeFocus();
        }
        void onFocusLost() override { ++lost; }
        UView* other = nullptr;
        int32 focused = 0;
        int32 lost = 0;
    };
    auto* a = window.add<Nesting>(nullptr, URect(0, 0, 10, 10));
    auto* b = window.add<Nesting>(nullptr, URect(20, 0, 30, 10));
    b->other = a;

    desktop.setFocus(a);
    desktop.setFocus(a);
    EXPECT_EQ(a->focused, 1) << "the same view again sends nothing";
    desktop.setFocus(b);
    EXPECT_EQ(focus(), b) << "b's move back to a from its onFocus is ignored";
    EXPECT_EQ(a->lost, 1);
    // The view that just lost the focus is the saved one, even though its own nested request was
    // ignored.
    EXPECT_EQ(desktop.focus.getSavedFocus(), a);
    // One take for a, one loss for a and one take for b. Neither the repeated call nor the nested
    // one adds a message.
    EXPECT_EQ(window.window->messages,
        (std::vector<std::string> { "OnViewTakeFocus", "OnViewLooseFocus", "OnViewTakeFocus" }));
}

TEST_F(FocusFixture, APopupTakesTheFocusButNotTheActiveWindow)
{
    Window document;
    UView* inDocument = document.add(nullptr, URect(0, 0, 10, 10));
    // The window is given its own focus view first, because activation makes that view the
    // desktop's focus.
    document.window->setFocusView(inDocument);
    desktop.focus.windowActivated(document.window, true);
    EXPECT_EQ(desktop.getActiveWindow(), document.window.get());
    EXPECT_EQ(focus(), inDocument);
    EXPECT_EQ(desktop.changes, std::vector<int32> { UDesktopFocus::kActiveWindowChanged });

    Window popup(adoptRef<CountingWindow>(new PopupWindow));
    UView* inPopup = popup.add(nullptr, URect(0, 0, 10, 10));
    popup.window->setFocusView(inPopup);
    desktop.focus.windowActivated(popup.window, true);
    EXPECT_EQ(focus(), inPopup);
    EXPECT_EQ(desktop.getActiveWindow(), document.window.get());
    // The popup's activation moved the focus but reported no further change of the active window,
    // so the count stays at one.
    EXPECT_EQ(desktop.changes.size(), 1U);
}

TEST_F(FocusFixture, AnInlineEditEndsWithTheApplicationsDeactivation)
{
    Window window;
    UView* edit = window.add(nullptr, URect(0, 0, 10, 10));
    desktop.setFocus(edit);
    desktop.focus.setEditingView(edit);
    // Deactivation during an edit clears the desktop's focus, the window's own focus view, the
    // editing view and the saved view, so nothing is left to restore.
    desktop.focus.applicationActivated(false);
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(window.window->getFocusView(), nullptr);
    EXPECT_EQ(desktop.focus.getEditingView(), nullptr);
    EXPECT_EQ(desktop.focus.getSavedFocus(), nullptr);
}

TEST_F(FocusFixture, RestoreFocusGivesTheFocusBackToTheViewThatLostIt)
{
    Window window;
    UView* a = window.add(nullptr, URect(0, 0, 10, 10));
    UView* b = window.add(nullptr, URect(20, 0, 30, 10));
    desktop.setFocus(a);
    desktop.focus.setFocusView(nullptr);
    ASSERT_EQ(desktop.focus.getSavedFocus(), a);
    desktop.focus.restoreFocus();
    EXPECT_EQ(focus(), a);

    // A saved view that is not an ancestor of the focus view is dropped.
    desktop.setFocus(b);
    desktop.focus.restoreFocus();
    EXPECT_EQ(focus(), nullptr);
}

TEST_F(FocusFixture, AFocusNavigatorDecidesForItsContent)
{
    Window window;
    struct Navigator : UView, IFocusNavigator {
        QM_REFCOUNT_METHODS(UView)
        Navigator(const URect& frame)
            : UView(frame, nullptr)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override
        {
            if (answerInterface<IFocusNavigator>(iid, this, obj))
                return kResultOk;
            return UView::queryInterface(iid, obj);
        }
        UView* getNextFocus(UView*, bool, bool, int32) override { return choice; }
        UView* choice = nullptr;
    };
    auto* navigator = window.add<Navigator>(nullptr, URect(0, 0, 100, 100));
    UView* a = window.add(navigator, URect(0, 0, 10, 10));
    // Stands between a and c, where an ordinary Tab would be expected to stop. Landing on c shows
    // that the navigator's choice was used.
    window.add(navigator, URect(20, 0, 30, 10));
    UView* c = window.add(navigator, URect(40, 0, 50, 10));
    navigator->choice = c;
    desktop.setFocus(a);
    EXPECT_TRUE(press(kTab));
    EXPECT_EQ(focus(), c);
}

TEST_F(FocusFixture, CapturingSendsTheWindowUnderTheMouseOneMouseLeave)
{
    Window under;
    Window capturing;
    desktop.mouse.setMouseWindow(under.window);
    desktop.mouse.setCaptureWindow(capturing.window);
    // Repeats the same capture on purpose: it must send no second mouse leave and no second
    // platform call.
    desktop.mouse.setCaptureWindow(capturing.window);
    EXPECT_EQ(under.window->mouseLeaves, 1);
    EXPECT_EQ(capturing.platform->captures, std::vector<bool> { true });
    desktop.mouse.setCaptureWindow(nullptr);
    EXPECT_EQ(under.window->mouseLeaves, 1) << "releasing sends nothing";
    EXPECT_EQ(capturing.platform->captures, (std::vector<bool> { true, false }));

    OPtr<TestWindow> render = adoptRef(new TestWindow(UWindow::kRender));
    // A render window is turned down as capture window, so the getter still gives null.
    desktop.mouse.setCaptureWindow(render);
    EXPECT_EQ(desktop.mouse.getCaptureWindow(), nullptr);
}

// A control that records the focus marks painting asks of it.
class MarkingControl : public TestControl {
public:
    using TestControl::TestControl;
    // Records the mark instead of drawing it. Comparing the whole vector also checks that each
    // paint asks exactly once.
    void drawFocus(bool focused) override { marks.push_back(focused); }
    std::vector<bool> marks;
};

TEST_F(FocusFixture, PaintingMarksTheDesktopsFocusViewAndARenderWindowsOwn)
{
    Window window;
    auto* focused = window.add<MarkingControl>(nullptr, URect(0, 0, 10, 10));
    auto* other = window.add<MarkingControl>(nullptr, URect(20, 0, 30, 10));
    desktop.setFocus(focused);
    // Makes the window's own focus view differ from the desktop's, so the marks show which of the
    // two painting follows.
    window.window->setFocusView(other);
    focused->paint(URect(0, 0, 10, 10));
    other->paint(URect(0, 0, 10, 10));
    EXPECT_EQ(focused->marks, std::vector<bool> { true });
    EXPECT_EQ(other->marks, std::vector<bool> { false }) << "the window's own focus view is not the desktop's";

    OPtr<TestWindow> render = adoptRef(new TestWindow(UWindow::kRender));
    auto* inRender = new MarkingControl(URect(0, 0, 10, 10));
    render->addSubview(inRender);
    // The desktop's focus is still in the other window, yet this view is marked, because a render
    // window goes by its own focus view.
    render->setFocusView(inRender);
    inRender->paint(URect(0, 0, 10, 10));
    EXPECT_EQ(inRender->marks, std::vector<bool> { true });
}

} // namespace
} // namespace Quillmark::ViewTests
