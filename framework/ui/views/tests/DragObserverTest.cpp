/*
 * Runs drags over a headless red window to check a view that passes drag events on as messages,
 * and a feedback that draws text beside the pointer. The observer tests call the view's drop
 * operations directly or run a short session through dragOnce, then compare what the receiver
 * logged. The feedback test drives show, move and hide and reads pixels from the window's back
 * buffer. Where a position matters, pointAt has to run first, because the view and the feedback
 * take the pointer from the window's last dispatched event.
 */
#include "ui/views/tests/DragTestSupport.h"

#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/text/UFontMetrics.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/dragdrop/UDragTextFeedback.h"
#include "ui/views/dragdrop/UGlobalDragObserverView.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ViewTests {
namespace {

// Logs the messages it gets ("name" and, for the view's own operations, "name x,y") and
// answers kAnswer to the ones named in answersYes.
class Receiver : public FObject, public IMessageReceiver {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMessageReceiver>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 notify(IMessage* message) override
    {
        // The sender has to pass an FMessage: the name and the attached objects are read from the
        // concrete class, not through IMessage.
        auto* sent = dynamic_cast<FMessage*>(message);
        std::string entry = sent->getName();
        // Only messages that carry a position get coordinates in their entry, so a session start
        // is logged as a bare name and an enter as "GDOVOnDragEnter 20,30".
        if (auto* position = static_cast<UPoint*>(sent->getObject("GDOVDragPos")))
            entry += " " + std::to_string(position->x) + "," + std::to_string(position->y);
        log.push_back(entry);
        // Both pointers are overwritten by each message and hold no reference, so they describe
        // the last message and serve only for comparing addresses.
        view = sent->getObject("GDOVView");
        pack = sent->getObject("GDOVDragPack");
        // One name at a time can be answered yes. With "GDOVOnDrop" set, a drop gets kYes while an
        // enter still gets 0.
        return answersYes == sent->getName() ? UGlobalDragObserverView::kYes : 0;
    }
    DragLog log;
    std::string answersYes;
    CmObject* view = nullptr;
    CmObject* pack = nullptr;
};

// A red window at 100, 100 (400 x 300) with its drop target and a drag source view S.
struct ObserverFixture {
    ObserverFixture()
        : window(openDropWindow(URect(100, 100, 500, 400)))
        , source(new DragTargetView("S", URect(300, 200, 380, 280), log))
    {
        UpdateHandler::instance();
        window->setBackground(UBrush(UColor(kRed)));
        window->addSubview(source);
    }
    // The pointer over the window's client point, as a drop target reports it.
    void pointAt(const UPoint& local)
    {
        // This sets the pointer position that views read back later. It is given in window
        // coordinates, so a view at 10, 10 sees the point 30, 40 as 20, 30.
        UWindow::dispatchMouseEvent(window, UWindow::kDragOver, local, IViewEventController::kPrimaryButton, 0);
    }
    // A drag of S started over the window and ended.
    void dragOnce()
    {
        OPtr<UDragPack> pack = adoptRef(new UDragPack(source, source, 0));
        // The start is a screen point inside S: less the window's origin it is 320, 220, and S
        // covers 300 to 380 by 200 to 280.
        UDragPack::beginSession(pack->getData(), window, Point(420, 320));
        // The session is ended while pack still holds its reference, so the package outlives its
        // own session.
        UDragPack::getCurrent()->endSession(UPoint());
    }
    UBitmap* backBuffer() const
    {
        // The cast is unchecked and holds only while openDropWindow creates an OffscreenWindow.
        return static_cast<OffscreenWindow*>(CmObject::fromInterface(window->getPlatformWindow()))->getBackBufferBitmap();
    }
    uint32 pixel(int32 x, int32 y) const
    {
        BitmapPixelAccess access(backBuffer()->getImage(), 0);
        // A pixel takes four bytes, so x = 22 starts 88 bytes into its row.
        return access.argb(access.row(y) + x * 4);
    }

    static constexpr uint32 kRed = 0xFFFF0000;
    TestEventController controller;
    // Declared before the window so that it is destroyed after it: S, a subview of that window,
    // keeps a reference to this log.
    DragLog log;
    OPtr<TestWindow> window;
    DragTargetView* source;
};

TEST(GlobalDragObserverView, WithoutAReceiverEveryDragIsRefused)
{
    ObserverFixture fixture;
    auto* view = new UGlobalDragObserverView(URect(10, 10, 110, 110), nullptr);
    fixture.window->addSubview(view);
    OPtr<UDragPack> pack = adoptRef(new UDragPack(fixture.source, fixture.source, 0));
    EXPECT_FALSE(view->onDragEnter(pack));
    EXPECT_FALSE(view->onDragOver(pack));
    EXPECT_FALSE(view->onDragLeave(pack));
    EXPECT_EQ(view->onDrop(pack), UDragSession::kNothingDropped);
    // There is no result to compare here. The attached view is also told of a session's start and
    // end, and this drag must get through both with a null receiver.
    fixture.dragOnce();
}

TEST(GlobalDragObserverView, TheReceiverHearsTheViewsOperationsAndADropAnsweredOneCopies)
{
    ObserverFixture fixture;
    OPtr<Receiver> receiver = adoptRef(new Receiver);
    auto* view = new UGlobalDragObserverView(URect(10, 10, 110, 110), receiver);
    fixture.window->addSubview(view);
    OPtr<UDragPack> pack = adoptRef(new UDragPack(fixture.source, fixture.source, 0));
    // The pointer is placed before the operations are called, as they take no position themselves.
    // Less the view's origin 10, 10 it becomes the 20, 30 expected in the log.
    fixture.pointAt(UPoint(30, 40));
    EXPECT_FALSE(view->onDragEnter(pack)) << "answered 0";
    EXPECT_EQ(view->onDrop(pack), UDragSession::kNothingDropped);
    // The same drop is repeated with only the receiver's answer changed, so the change from
    // kNothingDropped to kCopied comes from that answer alone.
    receiver->answersYes = "GDOVOnDrop";
    EXPECT_EQ(view->onDrop(pack), UDragSession::kCopied);
    receiver->answersYes = "GDOVOnDragInside";
    EXPECT_TRUE(view->onDragOver(pack));
    EXPECT_EQ(receiver->log,
        (DragLog { "GDOVOnDragEnter 20,30", "GDOVOnDrop 20,30", "GDOVOnDrop 20,30", "GDOVOnDragInside 20,30" }))
        << "the pointer in the view's client coordinates";
    EXPECT_EQ(receiver->view, view);
    EXPECT_EQ(receiver->pack, pack.get());
}

TEST(GlobalDragObserverView, OnlyAnAttachedViewHearsTheDragsOfTheProcess)
{
    ObserverFixture fixture;
    OPtr<Receiver> receiver = adoptRef(new Receiver);
    // This view shares the receiver with the attached one created below and stays alive to the
    // end, so exactly two entries there also show that it remains silent.
    OPtr<UGlobalDragObserverView> unattached = adoptRef(new UGlobalDragObserverView(URect(0, 0, 10, 10), receiver));
    fixture.dragOnce();
    EXPECT_TRUE(receiver->log.empty());

    auto* view = new UGlobalDragObserverView(URect(10, 10, 110, 110), receiver);
    fixture.window->addSubview(view);
    fixture.dragOnce();
    EXPECT_EQ(receiver->log, (DragLog { "GDOVDragStarted", "GDOVDragFinished" }));
    EXPECT_EQ(receiver->view, view);

    // Cleared before the removal, so an entry sent by the removal itself would be noticed as well.
    receiver->log.clear();
    fixture.window->removeSubview(view);
    fixture.dragOnce();
    EXPECT_TRUE(receiver->log.empty()) << "removed, it left the observers";
}

// Text feedback in blue boxes framed in white, its text set by the hook.
class LabelFeedback : public UDragTextFeedback {
public:
    LabelFeedback()
    {
        m_brush = UBrush(UColor(kBlue));
        m_pen = UPen(UColor(kWhite));
    }
    void updateText(UDragPack*, UView*, const UPoint& point) override
    {
        // The point the base class passes in is recorded, which lets the test see which pointer
        // position was used.
        points.push_back(point);
        // Four lines of input with one empty and one padded by spaces. The height check in the
        // test expects three lines to be drawn.
        setText(String(u"one\n\n  two  \nthree"));
    }
    static constexpr uint32 kBlue = 0xFF0000FF;
    static constexpr uint32 kWhite = 0xFFFFFFFF;
    std::vector<UPoint> points;
};

TEST(DragTextFeedback, ThreeLinesNearTheTopStayInTheViewAndNothingRemainsAfterHide)
{
    ObserverFixture fixture;
    auto* view = new UView(URect(20, 10, 320, 210), nullptr);
    fixture.window->addSubview(view);
    // Paints the window first, so the back buffer already holds the red background when the
    // feedback is drawn over it.
    fixture.window->getPlatformWindow()->update();
    LabelFeedback feedback;
    // In the view at 20, 10 this point is 40, 5, close enough to the top for the text area to need
    // clamping.
    fixture.pointAt(UPoint(60, 15));
    feedback.show(nullptr, view);
    EXPECT_TRUE(feedback.getDrawnArea().isEmpty()) << "drawn at the next move";
    feedback.move(nullptr, view, UPoint(999, 999));
    // The hook ran twice for one show and one move, so show already sets the text although it
    // draws nothing.
    ASSERT_EQ(feedback.points.size(), 2U);
    EXPECT_EQ(feedback.points.back(), UPoint(40, 5)) << "the view's pointer, not the argument";

    const URect& area = feedback.getDrawnArea();
    EXPECT_EQ(area.top, 0) << "clamped to the view's top";
    EXPECT_EQ(area.left, 42) << "offset 2 right of the pointer";
    UFontMetrics metrics;
    OPtr<UDrawPort> port = adoptRef(new UDrawPort(view));
    port->getFontMetrics(metrics);
    // The two limits together pin the number of lines. With ascent plus descent of 12 the height
    // must be at least 33 and below 48, so a fourth line would fail.
    EXPECT_GE(height(area), 3 * (metrics.ascent + metrics.descent) - 3) << "three lines, the empty one left out";
    EXPECT_LT(height(area), 4 * (metrics.ascent + metrics.descent));
    // The drawn area is in view coordinates and the back buffer in window coordinates, hence the
    // added origin 20, 10. With the area at 42, 0 this reads the pixel 64, 12, and the next line
    // reads 62, 12 on the frame.
    EXPECT_EQ(fixture.pixel(20 + area.left + 2, 10 + area.top + 2), LabelFeedback::kBlue) << "inside a box";
    EXPECT_EQ(fixture.pixel(20 + area.left, 10 + area.top + 2), LabelFeedback::kWhite) << "its frame";
    expectGoldenPicture(*fixture.backBuffer(), std::string(QM_VIEWS_TEST_DIR) + "/golden", "drag-text-feedback", 8, 30);

    feedback.hide(nullptr, view);
    EXPECT_TRUE(feedback.getDrawnArea().isEmpty());
    for (int32 y = area.top; y < area.bottom; y += 3) {
        for (int32 x = area.left; x < area.right; x += 3)
            ASSERT_EQ(fixture.pixel(20 + x, 10 + y), ObserverFixture::kRed) << x << "," << y;
    }
    feedback.move(nullptr, view, UPoint());
    EXPECT_EQ(feedback.getDrawnArea(), area) << "a move draws it anew";
    feedback.hide(nullptr, view);
}

} // namespace
} // namespace Quillmark::ViewTests
