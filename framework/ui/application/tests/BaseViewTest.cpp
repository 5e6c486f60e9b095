/*
 * Follows a base view as its content moves between document, panel, popup and full-screen windows,
 * and checks that place, size and saved type survive the moves. The tests go through
 * setWindowType() or the view's menu messages and then look at the window through the fixture's
 * helpers. The fixture sets up two monitors and a state key of its own; both live in process-wide
 * places and are cleared at the end. Other tests cover controllers and their focus, the window
 * controls, size limits and embedded foreign views.
 */
#include "ui/application/windows/UBaseView.h"
#include "ui/application/hostviews/IForeignViewContextMenu.h"
#include "ui/application/hostviews/UPlugView.h"
#include "ui/application/desktop/UWindowControllerFilter.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/application/windows/UFullScreenWindow.h"
#include "ui/application/windows/UPanel.h"
#include "ui/application/windows/UWindowController.h"

#include "base/preferences/FDefaultPool.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/application/tests/ForeignPlugViews.h"
#include "ui/views/controller/FController.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The monitors meet at x = 1280 and differ in size, 1280 by 1024 and 1920 by 1080, so a
// full-screen frame shows at once which one was taken.
const Rect kBaseLeftMonitor(0, 0, 1280, 1024);
const Rect kBaseRightMonitor(1280, 0, 3200, 1080);

// Keeps the messages it hears, with the "NewType" of a type change.
class BaseViewRecordingController : public FController {
public:
    // Answers 0 to every message, so it only listens. A type change is logged with its number, for
    // example "MsgWindowTypeChange 1"; other messages are logged by name alone.
    int32 handleMessage(FMessage& message) override
    {
        std::string name = message.getName();
        if (name == "MsgWindowTypeChange")
            name += " " + std::to_string(message.getInt("NewType"));
        heard.push_back(name);
        return 0;
    }
    std::vector<std::string> heard;
};

// Two monitors side by side and an application; a base view of 200 by 100 whose saved
// state lives under its own key, removed at the end.
struct BaseViewTest : ::testing::Test {
    BaseViewTest()
    {
        // The application and the view are already built when this runs, but the view has no
        // window yet. The monitors, schemes and state key are thus in place before a test asks for
        // the first window.
        PlatformScreen::setHeadlessMonitors({ kBaseLeftMonitor, kBaseRightMonitor });
        application.application.createDefaultSchemes();
        view->setStateKey(String("BaseViewTestState"));
    }
    ~BaseViewTest() override
    {
        // The window is left before the saved state is removed, so anything that this last change
        // saves is removed with it. The tick then gives the platform a turn before the monitors
        // go.
        view->setWindowType(UBaseView::kNoWindow, false, false);
        FDefaultPool::global().removeDefaults("BaseViewTestState", 0);
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }

    // Null when the view has no parent or the parent is not a window. The two helpers below use
    // the result unchecked, so call them only while the view is in a window.
    UWindow* window() { return dynamic_cast<UWindow*>(view->getParent()); }

    UPoint windowPosition()
    {
        UPoint position;
        window()->getPosition(position);
        return position;
    }

    // Takes the client area, not the outer frame, so it can be compared directly with the view's
    // own 200 by 100.
    UPoint windowSize()
    {
        UPoint size;
        window()->getClientSize(size);
        return size;
    }

    // Sends the message of a chosen menu item straight to the view, with no menu shown. The view
    // answers 1 for a choice it acted on.
    int32 menuSelect(int32 tag)
    {
        FMessage select("MenuSelect");
        select.setInt("Tag", tag);
        return view->handleMessage(select);
    }

    // Declared before the view, so it is built first and outlives it: the view's destructor still
    // finds a running application.
    ApplicationFixture application;
    OPtr<UBaseView> view = adoptRef(new UBaseView(URect(0, 0, 200, 100), UWindow::kTitle, u"Mixer"));
};

} // namespace

TEST(DocWindowTest, AnEmptyFrameOpensAtTheDefaultPlace)
{
    // Left and right are both 10, so the width is 0 although the height is 190. One empty side is
    // enough for the whole frame, position included, to be replaced by the default one.
    const URect empty(10, 10, 10, 200);
    const URect given(5, 6, 105, 206);
    const Rect expected(50, 50, 500, 400);
    // The window is a temporary that lives until the end of the statement, so the frame it returns
    // by reference is still valid during the comparison.
    EXPECT_EQ(static_cast<const Rect&>(UDocWindow(nullptr, 0, nullptr).getFrame()), expected);
    EXPECT_EQ(static_cast<const Rect&>(UDocWindow(&empty, 0, nullptr).getFrame()), expected);
    EXPECT_EQ(static_cast<const Rect&>(UDocWindow(&given, 0, nullptr).getFrame()), static_cast<const Rect&>(given));
    EXPECT_EQ(UDocWindow(nullptr, 0, nullptr).getWindowType(), UWindow::kDocument);
}

TEST_F(BaseViewTest, ContentMovesBetweenWindowKindsKeepingItsPlaceAndSize)
{
    // Set before there is a window. The first window opens at this place, and each later one takes
    // it over from the window before.
    view->setPosition(UPoint(300, 200));
    UWindow* document = view->setWindowType(UBaseView::kDocumentWindow, false, true);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isA("UDocWindow"));
    EXPECT_EQ(window(), document);
    EXPECT_TRUE(view->isOnlyContent());
    EXPECT_EQ(view->getCurrentType(), UBaseView::kDocumentWindow);
    EXPECT_EQ(windowPosition(), UPoint(300, 200));
    EXPECT_EQ(windowSize(), UPoint(200, 100));
    EXPECT_EQ(std::u16string(document->getName().wideText()), u"Mixer");

    UWindow* panel = view->setWindowType(UBaseView::kPanelWindow, false, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isA("UPanel"));
    EXPECT_EQ(view->getCurrentType(), UBaseView::kPanelWindow);
    EXPECT_EQ(windowPosition(), UPoint(300, 200));
    EXPECT_EQ(windowSize(), UPoint(200, 100));

    // A view in a window moves only into a document, panel or full-screen window.
    EXPECT_EQ(view->setWindowType(UBaseView::kPopupWindow, false, true), nullptr);
    EXPECT_EQ(view->setWindowType(UBaseView::kDialogWindow, false, true), nullptr);
    EXPECT_EQ(window(), panel);

    // Leaving a window answers non-null although the view has no parent afterwards. A second
    // request finds no window to leave and answers null.
    EXPECT_NE(view->setWindowType(UBaseView::kNoWindow, false, true), nullptr);
    EXPECT_EQ(view->getParent(), nullptr);
    // The view takes the window's place back into its own frame: 300 + 200 gives a right edge of
    // 500, and 200 + 100 a bottom of 300.
    EXPECT_EQ(static_cast<const Rect&>(view->getFrame()), Rect(300, 200, 500, 300));
    EXPECT_EQ(view->setWindowType(UBaseView::kNoWindow, false, true), nullptr);

    // The kind refused above is accepted now, because the view is no longer in a window.
    UWindow* popup = view->setWindowType(UBaseView::kPopupWindow, false, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isA("UPopupWindow"));
    EXPECT_EQ(windowPosition(), UPoint(300, 200));
}

TEST_F(BaseViewTest, LeavingFullScreenRestoresSizeAndPlace)
{
    view->setPosition(UPoint(100, 150));
    view->setWindowType(UBaseView::kDocumentWindow, false, true);
    // Monitors are counted from 0, so 1 is the right one, although the window stands on the left
    // one at x = 100.
    view->attributes().setInt(UBaseView::kMonitorAttribute, 1);
    UWindow* full = view->setWindowType(UBaseView::kFullScreenWindow, false, true);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getWindowType(), UWindow::kFull);
    EXPECT_EQ(static_cast<const Rect&>(full->getFrame()), kBaseRightMonitor);
    EXPECT_EQ(view->getCurrentType(), UBaseView::kFullScreenWindow);

    // The full-screen window had the monitor's size and place, so the values checked here must
    // come from what was kept before the switch.
    ASSERT_NE(view->setWindowType(UBaseView::kDocumentWindow, false, true), nullptr);
    EXPECT_EQ(windowPosition(), UPoint(100, 150));
    EXPECT_EQ(windowSize(), UPoint(200, 100));
}

TEST_F(BaseViewTest, AFullScreenWindowWithoutAMonitorTakesTheOneUnderTheView)
{
    // With no monitor attribute the position decides: x = 2000 lies between 1280 and 3200, so the
    // right monitor is taken. The view is not in a window at this point.
    view->setPosition(UPoint(2000, 300));
    UWindow* full = view->setWindowType(UBaseView::kFullScreenWindow, false, true);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(static_cast<const Rect&>(full->getFrame()), kBaseRightMonitor);
}

TEST_F(BaseViewTest, TheControllerHearsTheMoveAndGovernsTheWindow)
{
    OPtr<BaseViewRecordingController> controller = adoptRef(new BaseViewRecordingController);
    view->setController(controller);
    // This number comes back as the window's defaults index, and the fixture's state key as its
    // identifier. Together they name the place where the window's state is kept.
    view->setStateVersion(3);
    UWindow* document = view->setWindowType(UBaseView::kDocumentWindow, true, false);
    EXPECT_EQ(document->getWindowController(), controller.get());
    EXPECT_EQ(std::u16string(document->getIdentifier().wideText()), u"BaseViewTestState");
    EXPECT_EQ(document->getDefaultsIndex(), 3);
    view->setWindowType(UBaseView::kPanelWindow, false, true);

    // Keeps just the names that begin with "MsgWindow", since the controller logs everything it
    // hears and other messages would upset the comparison.
    std::vector<std::string> moves;
    for (const std::string& name : controller->heard) {
        if (name.rfind("MsgWindow", 0) == 0)
            moves.push_back(name);
    }
    // The first window brings a single "MsgWindowized". A move to another kind is announced by the
    // type change first, followed by another "MsgWindowized".
    EXPECT_EQ(moves, (std::vector<std::string> { "MsgWindowized", "MsgWindowTypeChange 1", "MsgWindowized" }));
}

TEST_F(BaseViewTest, AViewIsRefusedAsController)
{
    OPtr<UView> other = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    view->setController(dynamic_cast<IController*>(other.get()));
    EXPECT_EQ(view->getController(), nullptr);
}

TEST_F(BaseViewTest, TheRestoredTypeComesFromTheSavedState)
{
    struct Case {
        int32 saved;
        uint32 flags;
        const char* windowClass;
    };
    // A saved panel comes back as a panel. A saved full-screen type needs the flag that allows it,
    // or a document window opens instead, as it does for the unknown type 77.
    const Case cases[] = {
        { UBaseView::kPanelWindow, 0, "UPanel" },
        { UBaseView::kFullScreenWindow, 0, "UDocWindow" },
        { UBaseView::kFullScreenWindow, UBaseView::kFullScreenAllowed, "UFullScreenWindow" },
        { 77, 0, "UDocWindow" },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.windowClass);
        // The view is shared by all cases, so the flag is set or cleared on each pass, and the
        // forced save replaces the type left by the case before.
        view->setBaseFlags(UBaseView::kFullScreenAllowed, entry.flags != 0);
        view->saveWindowType(entry.saved, true);
        UWindow* made = view->setWindowType(UBaseView::kRestoredWindow, false, false);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isA(entry.windowClass));
        EXPECT_TRUE(view->hasBaseFlags(UBaseView::kUserWindowType));
        // Leaves the window, so that the next case restores its type from no window and not by a
        // move.
        view->setWindowType(UBaseView::kNoWindow, false, false);
    }
    // Without force an existing state stays.
    view->saveWindowType(UBaseView::kPanelWindow, true);
    view->saveWindowType(UBaseView::kDocumentWindow, false);
    EXPECT_TRUE(view->setWindowType(UBaseView::kRestoredWindow, false, false)->isA("UPanel"));
}

TEST_F(BaseViewTest, TheContextMenuOffersTheWindowTypes)
{
    view->setBaseFlags(UBaseView::kUserWindowType | UBaseView::kFullScreenAllowed, true);
    view->setWindowType(UBaseView::kDocumentWindow, false, true);
    // Fills a new menu on each call, so the count reflects the monitors at that moment. The view
    // answers 2 to a context menu message.
    auto entries = [this] {
        OPtr<UMenu> menu = adoptRef(new UMenu);
        FMessage contextMenu("ContextMenu");
        contextMenu.setObject("Menu", menu, false);
        EXPECT_EQ(view->handleMessage(contextMenu), 2);
        return menu->countItems();
    };
    // Going from two monitors to one takes away two entries, not one: 3 become 1.
    EXPECT_EQ(entries(), 3);
    PlatformScreen::setHeadlessMonitors({ kBaseLeftMonitor });
    EXPECT_EQ(entries(), 1);
}

TEST_F(BaseViewTest, ARightClickInItsWindowOpensTheContextMenuAndItsChoiceChangesTheWindow)
{
    MenuTest::Recording recording;
    view->setBaseFlags(UBaseView::kUserWindowType, true);
    view->setWindowType(UBaseView::kDocumentWindow, false, true);
    int32 offered = 0;
    // Stands in for the user: it gets the menu that would have been shown and returns the item to
    // choose, here the one that keeps the window on top.
    MenuTest::RecordingPlatformMenu::script().popupAnswer = [&offered](UMenu& menu) {
        offered = menu.countItems();
        return menu.findItemByTag(UBaseView::kAlwaysOnTopTag);
    };
    // Sent through the window and not to the view, so the whole path is covered: the window finds
    // the view's menu, shows it and carries out the choice. The view has moved to a panel when
    // this call returns.
    UWindow::dispatchMouseEvent(window(), UWindow::kMousePressed, UPoint(20, 20), IViewEventController::kSecondaryButton, 0);
    EXPECT_GT(offered, 0) << "the window showed the view's context menu";
    EXPECT_TRUE(window()->isA("UPanel"));
}

TEST_F(BaseViewTest, ChoosingAlwaysOnTopTwiceReturnsToTheSameDocumentWindowPlace)
{
    view->setBaseFlags(UBaseView::kUserWindowType | UBaseView::kFullScreenAllowed, true);
    view->setPosition(UPoint(400, 300));
    view->setWindowType(UBaseView::kDocumentWindow, false, true);

    // The same choice works as a switch: from document window to panel, then back to a document
    // window at the old place.
    EXPECT_EQ(menuSelect(UBaseView::kAlwaysOnTopTag), 1);
    EXPECT_TRUE(window()->isA("UPanel"));
    EXPECT_EQ(menuSelect(UBaseView::kAlwaysOnTopTag), 1);
    EXPECT_TRUE(window()->isA("UDocWindow"));
    EXPECT_EQ(windowPosition(), UPoint(400, 300));
    EXPECT_EQ(windowSize(), UPoint(200, 100));

    // A monitor entry goes full screen there; another moves it, the same one leaves.
    EXPECT_EQ(menuSelect(UBaseView::kFirstMonitorTag), 1);
    EXPECT_EQ(static_cast<const Rect&>(window()->getFrame()), kBaseLeftMonitor);
    EXPECT_EQ(menuSelect(UBaseView::kFirstMonitorTag + 1), 1);
    EXPECT_EQ(static_cast<const Rect&>(window()->getFrame()), kBaseRightMonitor);
    EXPECT_EQ(menuSelect(UBaseView::kFirstMonitorTag + 1), 1);
    EXPECT_TRUE(window()->isA("UDocWindow"));
    EXPECT_EQ(windowPosition(), UPoint(400, 300));
}

TEST_F(BaseViewTest, TheWindowControllerActsOnItsOwnersWindowWhereTheStyleAllows)
{
    // The controls know only their owner. They find the window as the one whose window controller
    // is that owner, so getWindow() is null until the link is made and the window shown.
    OPtr<BaseViewRecordingController> owner = adoptRef(new BaseViewRecordingController);
    OPtr<UWindowController> controls = adoptRef(new UWindowController(owner));
    for (const char* name : { "window.minimize", "window.maximize", "window.close", "window.title", "window.opacity" })
        EXPECT_NE(controls->findValue(name), nullptr) << name;
    EXPECT_EQ(controls->findValue("window.other"), nullptr);
    controls->findValue("window.maximize")->setValueNotify(1, true);
    EXPECT_EQ(controls->getWindow(), nullptr) << "no window: nothing happens";

    const URect frame(100, 100, 300, 200);
    // The style names maximizing and transparency but not minimizing, so one of the three values
    // changed below has to be refused.
    OPtr<UDocWindow> window = adoptRef(new UDocWindow(&frame, UWindow::kMaximize | UWindow::kTransparent, u"Doc"));
    window->setWindowController(owner);
    window->show();
    EXPECT_EQ(controls->getWindow(), window.get());

    UValue* minimize = controls->findValue("window.minimize");
    // A refused action leaves the window alone and sets the value back to 0, so a button bound to
    // it does not stay pressed.
    minimize->setValueNotify(1, true);
    EXPECT_EQ(minimize->getValue(), 0) << "the style does not allow minimizing";
    EXPECT_FALSE(window->isMinimized());
    // The value may still be 1 from the call made without a window. Going through 0 makes the 1
    // that follows a real change.
    controls->findValue("window.maximize")->setValueNotify(0, true);
    controls->findValue("window.maximize")->setValueNotify(1, true);
    EXPECT_TRUE(window->isMaximized());
    // The value counts in percent: 50 becomes an opacity of 0.5.
    controls->findValue("window.opacity")->setValueNotify(50, true);
    EXPECT_FLOAT_EQ(window->getOpacity(), 0.5F);

    // The window is changed directly here, not through its value. The message that follows tells
    // the controls, which then bring the value back to 0.
    window->maximize(false);
    FMessage maximized("MsgWindowMaximized");
    maximized.setObject("Window", static_cast<UView*>(window.get()), false);
    controls->handleMessage(maximized);
    EXPECT_EQ(controls->findValue("window.maximize")->getValue(), 0);

    FMessage title("MsgWindowTitle");
    title.setObject("Window", static_cast<UView*>(window.get()), false);
    EXPECT_EQ(controls->handleMessage(title), 1);
    EXPECT_EQ(std::u16string(static_cast<UStringValue*>(controls->findValue("window.title"))->getString().wideText()),
        u"Doc");

    // A copy has values of its own.
    OPtr<UWindowController> copy = adoptRef(static_cast<UWindowController*>(controls->clone()));
    EXPECT_NE(copy->findValue("window.close"), controls->findValue("window.close"));
    EXPECT_EQ(copy->findValue("window.close")->getTarget(), copy.get());
    window->closeNow();
}

TEST_F(BaseViewTest, OutsideAWindowTheSizeLimitsClampProposedSizes)
{
    // The rectangle is a set of four limits, not a place: left and top are the smallest width and
    // height, right and bottom the largest.
    view->setSizeLimits(URect(50, 40, 300, 200));
    struct Case {
        URect proposed;
        URect answered;
        bool within;
    };
    // The top left corner stays and only right and bottom move. The second case proposes 20 by 10
    // at (10, 10); raised to 50 by 40, it ends at (60, 50). The third is cut from 400 by 500 to
    // 300 by 200.
    const Case cases[] = {
        { URect(0, 0, 100, 100), URect(0, 0, 100, 100), true },
        { URect(10, 10, 30, 20), URect(10, 10, 60, 50), false },
        { URect(0, 0, 400, 500), URect(0, 0, 300, 200), false },
    };
    for (const Case& entry : cases) {
        // checkSize() writes the clamped size into its argument, so each case works on a copy. The
        // answer is true only when nothing had to change.
        URect proposed = entry.proposed;
        EXPECT_EQ(view->checkSize(proposed), entry.within);
        EXPECT_EQ(proposed, entry.answered);
    }
}

TEST_F(BaseViewTest, AViewSizedToContentFollowsItsSubview)
{
    OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 500, 500), nullptr));
    auto* child = new UView(URect(0, 0, 200, 100), nullptr);
    view->addSubview(child);
    view->addSubview(new UView(URect(0, 0, 10, 10), nullptr));
    // The parent takes over a reference, so one is added for it; the fixture's pointer keeps its
    // own.
    view->addRef();
    parent->addSubview(view);

    // The child grows to 250 by 120, but with two subviews and no flag the view keeps its 200 by
    // 100.
    view->resizeSubview(child, URect(0, 0, 250, 120), false);
    EXPECT_EQ(view->getFrame(), URect(0, 0, 200, 100)) << "two subviews and no size-to-content flag";
    // A view told to fit its content, as an exchangeable view inside asks, follows too.
    OPtr<IContentFittingView> fitting = adoptRef(queryInterfaceOf<IContentFittingView>(static_cast<CmObject*>(view.get())));
    ASSERT_TRUE(fitting);
    // Sets the size-to-content flag. The next resize of the child then carries the view along to
    // 260 by 130, even with the second subview present.
    fitting->fitToContent();
    EXPECT_TRUE(view->hasBaseFlags(UBaseView::kSizeToContent));
    view->resizeSubview(child, URect(0, 0, 260, 130), false);
    EXPECT_EQ(view->getFrame(), URect(0, 0, 260, 130));
    // Takes the view out before the local parent goes, because the fixture's destructor still uses
    // the view.
    parent->removeAll();
}

TEST_F(BaseViewTest, AClickGivesTheInnermostTakingControllerTheFocus)
{
    OPtr<BaseViewRecordingController> outer = adoptRef(new BaseViewRecordingController);
    OPtr<BaseViewRecordingController> inner = adoptRef(new BaseViewRecordingController);
    view->setController(outer);
    view->setControllerTakesFocus(true);
    // Covers (10, 10) to (60, 60) of the outer view. A click at (20, 20) falls into both views and
    // the inner one wins; one at (150, 80) falls into the outer view alone.
    auto* nested = new UBaseView(URect(10, 10, 60, 60), 0, nullptr);
    nested->setController(inner);
    nested->setControllerTakesFocus(true);
    view->addSubview(nested);
    UWindow* window = view->setWindowType(UBaseView::kDocumentWindow, false, true);

    UPoint insideNested(20, 20);
    view->onMouseDown(insideNested);
    EXPECT_EQ(window->getControllerFocus(), inner.get());
    UPoint outside(150, 80);
    view->onMouseDown(outside);
    EXPECT_EQ(window->getControllerFocus(), nullptr) << "the window's own controller";

    // Gives the inner controller the focus again, so that the null checked below is the work of
    // the removal and not left over from the click outside.
    view->onMouseDown(insideNested);
    view->removeSubview(nested);
    // Removal leaves the view's reference with the caller. This pointer takes it over and releases
    // it at the end of the test.
    OPtr<UView> removed = adoptRef<UView>(nested);
    EXPECT_EQ(window->getControllerFocus(), nullptr) << "a removed view takes its controller's focus back";
}

TEST_F(BaseViewTest, TheControllerFilterAcceptsBaseViewsByTheirController)
{
    OPtr<BaseViewRecordingController> controller = adoptRef(new BaseViewRecordingController);
    OPtr<BaseViewRecordingController> other = adoptRef(new BaseViewRecordingController);
    view->setController(controller);
    // The match goes by the identity of the controller: a second one of the same class does not
    // match.
    EXPECT_TRUE(UWindowControllerFilter(static_cast<IController*>(controller.get())).matches(view));
    EXPECT_FALSE(UWindowControllerFilter(static_cast<IController*>(other.get())).matches(view));
}

TEST_F(BaseViewTest, ARestoredWindowIsCentredUnlessThePositionWasSet)
{
    UWindow* centred = view->setWindowType(UBaseView::kRestoredWindow, false, true);
    ASSERT_NE(centred, nullptr);
    // Checks only that the window was moved away from the corner, not its exact centre. Once
    // setPosition() has been called, even a restored window opens at exactly that place.
    EXPECT_NE(windowPosition(), UPoint(0, 0));
    view->setWindowType(UBaseView::kNoWindow, false, false);

    view->setPosition(UPoint(30, 40));
    view->setWindowType(UBaseView::kRestoredWindow, false, true);
    EXPECT_EQ(windowPosition(), UPoint(30, 40));
}

TEST_F(BaseViewTest, TheWindowTypeHookMayChangeTheRequest)
{
    // The hook gets the type and the show flag by reference, so what it writes replaces the
    // request before the window is made: a shown document window becomes a hidden panel.
    UBaseView::setWindowTypeHook([](UBaseView&, int32& type, bool&, bool& show, UWindow*&) {
        type = UBaseView::kPanelWindow;
        show = false;
    });
    UWindow* made = view->setWindowType(UBaseView::kDocumentWindow, false, true);
    // The hook is shared by all base views, so it is removed before the first assertion, which
    // could otherwise leave the test with the hook still set.
    UBaseView::setWindowTypeHook({});
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isA("UPanel"));
    EXPECT_FALSE(made->isShown());
}

TEST_F(BaseViewTest, AResizablePlugViewBelowMakesTheWindowSizableAndMaximizable)
{
    constexpr uint32 kGrows = UWindow::kSizable | UWindow::kMaximize;
    auto* fixed = new UPlugView(URect(0, 0, 50, 40), u"fixed", new AppTest::SizingForeignView(false));
    view->addSubview(fixed);
    UWindow* document = view->setWindowType(UBaseView::kDocumentWindow, false, false);
    ASSERT_NE(document, nullptr);
    // The fixed foreign view adds neither of the two bits, so the mask gives 0. With a resizable
    // one below, both must be set, not just one.
    EXPECT_EQ(document->getStyle() & kGrows, 0U);
    EXPECT_EQ(fixed->getWrapper(), nullptr) << "no display: no child window";

    // The resizable view sits inside a plain view, one level further down, so looking at direct
    // subviews alone would miss it.
    auto* inner = new UView(URect(0, 50, 100, 100), u"inner");
    inner->addSubview(new UPlugView(URect(0, 0, 50, 40), u"resizable", new AppTest::SizingForeignView(true)));
    view->addSubview(inner);
    // The view is already in a document window. Asking for that kind again is what brings the
    // style up to date with the new subviews.
    document = view->setWindowType(UBaseView::kDocumentWindow, false, false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getStyle() & kGrows, kGrows) << "found at any depth";
}

// A controller that builds the context menus of foreign views.
class ForeignMenuController : public FController, public IForeignViewContextMenu {
public:
    QM_REFCOUNT_METHODS(FController)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The menu interface is answered here and everything else by the base class, which is how
        // a foreign view's host can discover that this controller builds menus.
        if (answerInterface<IForeignViewContextMenu>(iid, this, obj))
            return kResultOk;
        return FController::queryInterface(iid, obj);
    }
    // Notes the view and the position it was asked for and returns a fixed text with true. The
    // view is kept as a plain pointer, only to be compared.
    bool buildContextMenu(IEmbeddableView* view, const Point& where, bool, FUnknown**, String* text) override
    {
        asked = view;
        at = where;
        text->assign(u"built");
        return true;
    }
    IEmbeddableView* asked = nullptr;
    Point at;
};

TEST_F(BaseViewTest, APlugViewsContextMenuComesFromTheFirstAncestorControllerThatBuildsOne)
{
    OPtr<AppTest::SizingForeignView> foreign = adoptRef(new AppTest::SizingForeignView(false));
    // The plug view takes over a reference, so one is added; the test's own pointer stays valid
    // for the comparison at the end.
    foreign->addRef();
    auto* inner = new UView(URect(0, 0, 100, 100), u"inner");
    auto* plug = new UPlugView(URect(0, 0, 50, 40), u"plug", foreign);
    inner->addSubview(plug);
    view->addSubview(inner);
    String text;
    EXPECT_FALSE(plug->onContextMenu(UPoint(3, 4), true, nullptr, &text)) << "no controller builds one";

    // Set on the outermost view. The plug view's direct parent has no controller, so the request
    // has to pass it and go on up to this one.
    OPtr<ForeignMenuController> controller = adoptRef(new ForeignMenuController);
    view->setController(controller);
    EXPECT_TRUE(plug->onContextMenu(UPoint(3, 4), true, nullptr, &text));
    // The position arrives unchanged as (3, 4), and the view handed over is the foreign one, not
    // the plug view around it. The cast picks the interface whose address the controller kept.
    EXPECT_EQ(controller->asked, static_cast<IEmbeddableView*>(foreign.get()));
    EXPECT_EQ(controller->at, Point(3, 4));
    EXPECT_EQ(std::u16string(text.wideText()), u"built");
    view->setController(nullptr);
}
