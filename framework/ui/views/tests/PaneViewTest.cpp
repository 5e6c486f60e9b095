/*
 * Checks the framed decor view and the multi-pane, which keeps several panes and shows one at a
 * time. Both run under a fixture that fixes the tab height and the label colour, so the expected
 * rectangles can be worked out as plain numbers. Frames are asked for their client area, their
 * background brush and the input they swallow. Multi-panes are driven through keys, tab clicks,
 * direct selection and a bound value, and the panes record the activation messages they get. Two
 * further tests compare drawn pictures with stored ones.
 */
#include "ui/views/panes/UFrame.h"
#include "ui/views/panes/UMultiPane.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// A pane that keeps the "SetActivePane" messages it gets.
class RecordingPane : public UView {
public:
    RecordingPane(const char16* title)
        : UView(URect(0, 0, 40, 30), title)
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        // The title's index is kept and 0 is returned for every message, so the pane never claims
        // to have handled one.
        if (message.isMessage("SetActivePane"))
            activations.push_back(int32(message.getInt("Index")));
        return 0;
    }
    std::vector<int32> activations;
};

// A view that takes every click.
class ClickTaker : public UView {
public:
    ClickTaker()
        : UView(URect(0, 0, 20, 20), nullptr)
    {
    }
    bool onMouseDown(UPoint&) override
    {
        ++clicks;
        return true;
    }
    int clicks = 0;
};

// Sets up the scheme before a test creates its views. The tab height of 20 is where the 22 pixels
// of tab room in the tests come from: 20 and 2 more.
struct PaneFixture : ::testing::Test {
    PaneFixture()
    {
        application.scheme->setMetric(UScheme::kTabHeight, 20);
        application.scheme->setColor(UScheme::kLabelColor, UColor(0xFF202020u), 0);
    }

    // A multi-pane with count panes titled "P0", "P1", ...
    OPtr<UMultiPane> multiPane(uint32 style, int32 count)
    {
        // The panes vector is added to and not cleared, so a second call that makes panes would
        // leave its first one after those of the earlier call. The digit in the title is a single
        // character, which suits counts up to 10.
        OPtr<UMultiPane> view = adoptRef(new UMultiPane(URect(0, 0, 200, 100), style));
        for (int32 i = 0; i < count; ++i) {
            std::u16string title = u"P" + std::u16string(1, char16(u'0' + i));
            panes.push_back(new RecordingPane(title.c_str()));
            // The multi-pane takes over the reference from new; the vector keeps plain pointers
            // for the test to look at, which are good while something still holds the pane.
            view->addSubview(panes.back());
        }
        return view;
    }

    static bool ctrlTab(UMultiPane& view, bool shift)
    {
        uint8 modifiers = UKeyCode::kCtrl | (shift ? UKeyCode::kShift : 0);
        return view.onKeyDown(UKeyCode(0, UKeyCode::kTabKey, modifiers));
    }

    ViewTests::SchemeApplication application;
    std::vector<RecordingPane*> panes;
};

using Frame = PaneFixture;
using MultiPane = PaneFixture;

TEST_F(Frame, TheClientAreaLeavesRoomForTheBorderAndTheTitle)
{
    // A solid decor is given a title too, and it must take no room: the client area is the whole
    // frame.
    OPtr<UFrame> solid = adoptRef(new UFrame(URect(0, 0, 100, 60), UFrame::kSolidRect, u"ignored"));
    EXPECT_EQ(Rect(solid->getClientRect()), Rect(0, 0, 100, 60));
    OPtr<UFrame> untitled = adoptRef(new UFrame(URect(0, 0, 100, 60), UFrame::kGroupFrame, nullptr));
    EXPECT_EQ(Rect(untitled->getClientRect()), Rect(2, 2, 98, 58));

    OPtr<UFrame> titled = adoptRef(new UFrame(URect(0, 0, 100, 60), UFrame::kGroupFrame, u"Inputs"));
    Rect extent;
    UFont(application.scheme->getFont(UScheme::kLabelFont)).getStringExtent(u"Inputs", extent);
    // With a text height of 0 the titled frame would have the same client area as the untitled
    // one, and the next check would show nothing.
    ASSERT_GT(extent.bottom, 2);
    EXPECT_EQ(Rect(titled->getClientRect()), Rect(2, extent.bottom + 2, 98, 58));
    // An empty name counts as no title, and the client area must follow at once, without a resize.
    titled->setName(u"");
    EXPECT_EQ(Rect(titled->getClientRect()), Rect(2, 2, 98, 58)) << "the title's removal gives the room back";
}

TEST_F(Frame, SolidDecorsGiveTheirBrushToTheViewsInside)
{
    OPtr<UFrame> solid = adoptRef(new UFrame(URect(0, 0, 100, 60), UFrame::kSolidRoundRect, 0xFF00FF00u, nullptr));
    auto* workArea = new UFrame(URect(0, 0, 50, 50), UFrame::kWorkArea, 3, nullptr);
    solid->addSubview(workArea);
    auto* label = new ULabel(URect(0, 0, 20, 10), u"x", 0, 0);
    workArea->addSubview(label);
    // The label has no brush of its own here, so the question goes up from the label to the work
    // area and on to the solid frame, whose green comes back.
    EXPECT_EQ(label->getBackgroundBrush().getColor(), UColor(0xFF00FF00u)) << "the work area asks its parent";
    // The new colour must show without a change to the label or the work area, so neither may hold
    // on to the colour it gave before.
    solid->setBrush(UBrush(UColor(0xFF0000FFu)));
    EXPECT_EQ(label->getBackgroundBrush().getColor(), UColor(0xFF0000FFu));

    OPtr<UFrame> alone = adoptRef(new UFrame(URect(0, 0, 50, 50), UFrame::kWorkArea, 3, nullptr));
    EXPECT_EQ(alone->getBackgroundBrush().getColor(), application.scheme->getBrush(3).getColor())
        << "without a parent its own brush";
    application.scheme->setColor(UScheme::kWindowBack, UColor(0xFF101010u), 0);
    OPtr<UView> plain = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    EXPECT_EQ(plain->getBackgroundBrush().getColor(), UColor(0xFF101010u)) << "a plain root asks the scheme";
}

TEST_F(Frame, InputSwallowingKinds)
{
    ViewTests::ShownWindow shown;
    auto* control = new ClickTaker;
    shown.window->addSubview(control);
    auto* blocker = new UFrame(URect(0, 0, 50, 50), UFrame::kMouseDownTrue, nullptr);
    // Added after the control and over the same spot, so the blocker is asked first.
    shown.window->addSubview(blocker);
    UPoint p(10, 10);
    // The qualified call runs the plain view's handling and passes by any override in the window
    // class.
    EXPECT_TRUE(shown.window->UView::onMouseDown(p));
    EXPECT_EQ(control->clicks, 0) << "the decor keeps the click from the control below";
    blocker->hide();
    EXPECT_TRUE(shown.window->UView::onMouseDown(p));
    EXPECT_EQ(control->clicks, 1);

    FMessage wheel("Wheel");
    OPtr<UFrame> wheelTaker = adoptRef(new UFrame(URect(0, 0, 10, 10), UFrame::kWheelMoveTrue, nullptr));
    EXPECT_EQ(wheelTaker->handleMessage(wheel), 1);
    // Each kind swallows its own input: the frame that takes mouse downs lets the wheel message
    // go.
    EXPECT_EQ(blocker->handleMessage(wheel), 0);
    shown.window->removeAll();
}

TEST_F(MultiPane, PanesAreAddedShownAndCycledWithCtrlTab)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 0);
    OPtr<UMultiPane> view = multiPane(0, 0);
    view->setValue(value.get());
    EXPECT_FALSE(ctrlTab(*view, false)) << "no panes: the key is not taken";
    EXPECT_EQ(view->getActiveIndex(), -1);

    // Replaces the empty multi-pane, and the same value is bound to the new one. As the first call
    // made no panes, panes[0] is the first pane of this view.
    view = multiPane(0, 3);
    view->setValue(value.get());
    // The value started with a maximum of 0; three panes need the indices 0 to 2.
    EXPECT_EQ(value->getMax(), 2) << "the maximum grows to the panes";
    EXPECT_EQ(view->getActiveIndex(), 0);
    // Only the active pane is a subview; the others are held aside by the multi-pane.
    EXPECT_EQ(view->getSubviewCount(), 1);
    EXPECT_EQ(view->getFirstSubview(), panes[0]);
    // One message in all: neither the later panes nor the binding of the value made the first pane
    // active again.
    EXPECT_EQ(panes[0]->activations, std::vector<int32> { 0 });

    view->selectPane(2);
    EXPECT_TRUE(ctrlTab(*view, false));
    EXPECT_EQ(view->getActiveIndex(), 0) << "from the last to the first";
    EXPECT_TRUE(ctrlTab(*view, true));
    EXPECT_EQ(view->getActiveIndex(), 2) << "from the first to the last";
    // The binding works in both directions: the key press has moved the value, and the next step
    // moves the pane by setting the value.
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_FALSE(view->onKeyDown(UKeyCode(0, UKeyCode::kTabKey, 0))) << "Tab alone is not the pane's";

    value->setValue(1);
    EXPECT_EQ(view->getActiveIndex(), 1) << "the value selects";
    EXPECT_EQ(view->getFirstSubview(), panes[1]);
}

TEST_F(MultiPane, RespectValueWaitsForTheValue)
{
    OPtr<UMultiPane> view = multiPane(UMultiPane::kRespectValue, 3);
    // Without the style the first pane is shown as soon as it is added. Here no value is bound, so
    // nothing is active and no pane is a subview.
    EXPECT_EQ(view->getActiveIndex(), -1);
    EXPECT_EQ(view->getSubviewCount(), 0);
}

TEST_F(MultiPane, RemovingPanesHandsThemBackAndShowsTheFirstRemaining)
{
    OPtr<UMultiPane> view = multiPane(0, 3);
    view->selectPane(1);
    EXPECT_TRUE(view->removeSubview(panes[1]));
    // A successful removal leaves the pane's reference with the caller. Adopting it without adding
    // one is what makes the count of 1 below come out, and it frees the pane at the end.
    OPtr<UView> removed = adoptRef<UView>(panes[1]);
    EXPECT_EQ(view->getPaneCount(), 2);
    EXPECT_EQ(view->getActiveIndex(), 0);
    EXPECT_EQ(view->getFirstSubview(), panes[0]);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(ViewTests::refCount(removed), 1u) << "the caller holds the only reference";

    // This pane was never shown and is no subview, yet it can be removed by the same call; its
    // index had slipped from 2 to 1.
    EXPECT_TRUE(view->removeSubview(panes[2]));
    OPtr<UView> hidden = adoptRef<UView>(panes[2]);
    EXPECT_EQ(view->getActiveIndex(), 0) << "a hidden pane leaves the shown one";
    // The pane has already been handed back, so a second removal must find nothing and report
    // failure.
    EXPECT_FALSE(view->removeSubview(removed.get()));
}

TEST_F(MultiPane, ResizingReachesHiddenPanesAndAutoSizeFitsThemAll)
{
    OPtr<UMultiPane> view = multiPane(UMultiPane::kTabsBottom, 2);
    panes[1]->setSize(URect(0, 0, 150, 60), false);
    panes[1]->setAttach(UView::kAttachMask);
    // From 200 x 100 to 220 x 110 the view grows by 20 and 10. Pane 1, attached on all sides, goes
    // from 150 x 60 to 170 x 70, while pane 0 has no attach bits and stays as it is.
    view->setSize(URect(0, 0, 220, 110), false);
    EXPECT_EQ(Rect(panes[1]->getFrame()), Rect(0, 0, 170, 70)) << "the hidden pane follows its attach bits";
    EXPECT_EQ(Rect(panes[0]->getFrame()), Rect(0, 0, 40, 30));

    EXPECT_TRUE(view->autoSize(0, 0));
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 170, 70 + 22)) << "the widest and tallest pane plus the tabs";
}

TEST_F(MultiPane, ACopyHoldsItsOwnPanes)
{
    OPtr<UMultiPane> view = multiPane(0, 2);
    view->selectPane(1);
    OPtr<UMultiPane> copy = adoptRef(static_cast<UMultiPane*>(view->clone()));
    EXPECT_EQ(copy->getPaneCount(), 2);
    EXPECT_EQ(copy->getActiveIndex(), 1);
    // Lets the original go before the copy's panes are looked at, so panes that were merely shared
    // by pointer would not survive to the checks.
    view = nullptr;
    ASSERT_EQ(copy->getPaneCount(), 2);
    EXPECT_STREQ(copy->getPane(1)->getName().narrowText(), "P1") << "the panes outlive the original";
}

TEST_F(MultiPane, TabClicksSelectUnlessTheValueIsDisabled)
{
    OPtr<UMultiPane> view = multiPane(UMultiPane::kTabsTop, 3);
    view->setFixedTabWidth(50);
    EXPECT_EQ(Rect(view->getClientRect()), Rect(0, 22, 200, 100)) << "the tabs' room above";
    EXPECT_EQ(view->getTabWidth(), 0) << "measured only in an open window";
    ViewTests::ShownWindow shown;
    // IPtr adds a reference and take() hands that one to the window, so view still holds its own
    // and can be used below.
    shown.window->addSubview(IPtr<UMultiPane>(view).take());
    // The first message came when the pane was added to the multi-pane, the second when the
    // multi-pane got into the window.
    EXPECT_EQ(panes[0]->activations, (std::vector<int32> { 0, 0 })) << "told again on attach";
    EXPECT_EQ(view->getTabWidth(), 50);
    EXPECT_EQ(view->getTabStrip(), Rect(6, 0, 188, 20));

    // The tabs start at 6 and are 50 wide, so the third covers 106 to 156 and x = 111 hits it. The
    // later point at x = 161 is still inside the strip, but behind the last tab, and is not taken.
    UPoint onThirdTab(6 + 2 * 50 + 5, 5);
    EXPECT_TRUE(view->onFrameMouseDown(onThirdTab));
    EXPECT_EQ(view->getActiveIndex(), 2);
    UPoint pastTheTabs(6 + 3 * 50 + 5, 5);
    EXPECT_FALSE(view->onFrameMouseDown(pastTheTabs));

    OPtr<UIntValue> value = ViewTests::immediateValue(0, 2);
    view->setValue(value.get());
    value->setEnabled(false);
    UPoint onFirstTab(10, 5);
    // The click counts as handled although the selection stays, so it does not go on to some other
    // view.
    EXPECT_TRUE(view->onFrameMouseDown(onFirstTab));
    EXPECT_EQ(view->getActiveIndex(), 2) << "a disabled value takes the click and changes nothing";
    shown.window->removeAll();
}

// Decors as the scheme draws them: a group frame with its title and a solid decor with a
// label on it.
TEST_F(PaneFixture, DecorsMatchTheirGoldenPicture)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(220, 100), 0));
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 220, 100), nullptr));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    root->setDrawDevice(device.get());
    auto* group = new UFrame(URect(4, 4, 104, 60), UFrame::kGroupFrame, u"Inputs");
    root->addSubview(group);
    auto* solid = new UFrame(URect(110, 4, 210, 40), UFrame::kSolidRoundRect, 0xFF3060A0u, nullptr);
    root->addSubview(solid);
    solid->addSubview(new ULabel(URect(0, 0, 100, 36), u"On blue", 0, 0));
    // Each decor is painted by itself, with an update area in its own coordinates: from 0, 0 to
    // its width and height.
    for (UView* view : { static_cast<UView*>(group), static_cast<UView*>(solid) }) {
        const Rect& f = view->getFrame();
        view->paint(URect(0, 0, f.right - f.left, f.bottom - f.top));
    }
    ViewTests::expectGoldenPicture(*bitmap, std::string(QM_VIEWS_TEST_DIR) + "/golden", "decor-frames", 40, 30);
    root->removeAll();
    // The device is declared after root and is therefore destroyed first; root must let go of it
    // before that.
    root->setDrawDevice(nullptr);
}

// Tabs above the panes, the active one bold and a title too wide for its tab shortened.
TEST_F(MultiPane, TabsMatchTheirGoldenPicture)
{
    ViewTests::ShownWindow shown;
    shown.platform->makeBackBuffer(400, 300);
    OPtr<UMultiPane> view = adoptRef(new UMultiPane(URect(10, 10, 230, 90), UMultiPane::kTabsTop));
    view->setFixedTabWidth(70);
    // Three tabs of 70 take 210 of the 220 pixels, and the last title does not fit into its 70.
    for (const char16* title : { u"Inputs", u"Outputs", u"Synchronisation settings" })
        view->addSubview(new UView(URect(0, 0, 10, 10), title));
    view->selectPane(1);
    // The selection is made before the view gets into the window, so the picture also shows that
    // it outlasts the attaching.
    shown.window->addSubview(IPtr<UMultiPane>(view).take());
    OPtr<UBitmap> snapshot = view->createSnapshot(true);
    ASSERT_TRUE(snapshot);
    ViewTests::expectGoldenPicture(*snapshot, std::string(QM_VIEWS_TEST_DIR) + "/golden", "multipane-tabs", 40, 40);
    shown.window->removeAll();
}

} // namespace
} // namespace Quillmark
