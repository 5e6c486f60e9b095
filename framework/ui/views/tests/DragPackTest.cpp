/*
 * Drives drag sessions by hand over a headless window and checks how a package picks its target,
 * constrains the position, switches between copy and move, scrolls and ends. startDrag opens a
 * session, move reports pointer positions to the window and the package, and drop or endSession
 * closes it. The views append to a log shared through the fixture, so the order of enter, over,
 * leave and feedback calls can be compared as a list. The current package is process-wide state,
 * which is why a session has to be closed before the next one begins.
 */
#include "ui/views/tests/DragTestSupport.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/views/dragdrop/IDragObserver.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/view/UScrollView.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

constexpr int32 kCtrl = UKeyCode::kCtrl;
constexpr int32 kAlt = UKeyCode::kAlt;

// A window at 100, 100 with the source view S at 10, 10 and the target view T at 200, 10
// (both 100 x 100); the pointer went down in the middle of S, at 160, 160 on the screen.
struct SessionFixture {
    SessionFixture()
        : window(openDropWindow(URect(100, 100, 500, 400)))
        , source(new DragTargetView("S", URect(10, 10, 110, 110), log))
        , target(new DragTargetView("T", URect(200, 10, 300, 110), log))
    {
        UpdateHandler::instance();
        window->addSubview(source);
        window->addSubview(target);
        controller.mousePosition = kStart;
    }

    // A source package of S, in a session over the window, with S found as the target at
    // the start.
    OPtr<UDragPack> startDrag(uint16 startFlags)
    {
        OPtr<UDragPack> pack = adoptRef(new UDragPack(source, source, startFlags));
        UDragPack::beginSession(pack->getData(), window, kStart);
        // This first move makes S the target, so a log that is not cleared begins with "S enter"
        // and "S over".
        move(kStart);
        return pack;
    }

    // The pointer moves to the screen point, as the drop target reports it.
    void move(const Point& screen, int32 modifiers = 0, bool autoScroll = false)
    {
        UPoint local(screen);
        // Converts in place: 160, 160 on the screen becomes 60, 60 in the window.
        window->screenToClient(local);
        // The window hears of the new pointer before the package does, so views called from
        // trackMove already see the new position.
        UWindow::dispatchMouseEvent(window, UWindow::kDragOver, local, IViewEventController::kPrimaryButton, 0);
        // Needs a running session, as the current package is used unchecked. It gets the screen
        // point, not the local one, and it alone receives the modifiers.
        UDragPack::getCurrent()->trackMove(UPoint(screen), modifiers, autoScroll);
    }

    static constexpr Point kStart { 160, 160 };
    TestEventController controller;
    // Declared before the window and so destroyed after it, since the views in the window write to
    // it.
    DragLog log;
    OPtr<TestWindow> window;
    DragTargetView* source;
    DragTargetView* target;
};

Point positionOf(UDragPack& pack)
{
    UPoint p;
    pack.getPosition(p);
    return p;
}

TEST(DragPack, TheConstraintHoldsOneAxisChosenFromTheDistanceToTheStart)
{
    constexpr uint16 kBoth = UDragPack::kStartVertical | UDragPack::kStartHorizontal;
    struct Move {
        Point to;
        int32 modifiers;
        Point expected;
    };
    // The moves of a case build on one another within one session, while each case starts with a
    // fresh fixture.
    struct Case {
        const char* what;
        uint16 startFlags;
        bool overTarget;
        bool targetAllows;
        std::vector<Move> moves;
    };
    // Distances count from the start at 160, 160. A move to 190, 170 is 30 across and 10 down, so
    // the horizontal axis wins and y stays 160. With the key still held, 170, 200 keeps that axis
    // and gives 170, 160, whereas the always flag chooses again, finds 40 down against 10 across
    // and gives 160, 200. Over T the move that enters it comes out free in both cases, and
    // permission from T shows only from the second move on.
    const Case cases[] = {
        { "key held: chosen once", kBoth, false, false,
            { { { 190, 170 }, kCtrl, { 190, 160 } }, { { 170, 200 }, kCtrl, { 170, 160 } } } },
        { "a tie moves vertically", kBoth, false, false, { { { 180, 180 }, kCtrl, { 160, 180 } } } },
        { "the key let go frees both", kBoth, false, false,
            { { { 190, 170 }, kCtrl, { 190, 160 } }, { { 190, 170 }, 0, { 190, 170 } } } },
        { "always: chosen anew", kBoth | UDragPack::kStartConstrainAlways, false, false,
            { { { 190, 170 }, 0, { 190, 160 } }, { { 170, 200 }, 0, { 160, 200 } } } },
        { "always, vertical only", UDragPack::kStartVertical | UDragPack::kStartConstrainAlways, false, false,
            { { { 190, 170 }, 0, { 160, 170 } } } },
        { "another target that does not allow it", kBoth, true, false,
            { { { 350, 165 }, kCtrl, { 350, 165 } }, { { 360, 170 }, kCtrl, { 360, 170 } } } },
        { "another target that allows it", kBoth, true, true,
            { { { 350, 165 }, kCtrl, { 350, 165 } }, { { 360, 170 }, kCtrl, { 360, 160 } } } },
    };
    for (const Case& c : cases) {
        SessionFixture fixture;
        fixture.target->allowsConstrain = c.targetAllows;
        OPtr<UDragPack> pack = fixture.startDrag(c.startFlags);
        for (const Move& m : c.moves) {
            fixture.move(m.to, m.modifiers);
            EXPECT_EQ(positionOf(*pack), m.expected) << c.what;
        }
        // T covers 300 to 400 by 110 to 210 on the screen, so moves to x = 350 or 360 land on it,
        // while the moves of the other cases stay within S.
        EXPECT_EQ(pack->getTargetView(), c.overTarget ? fixture.target : fixture.source) << c.what;
        // Ends the session before the fixture goes, so that the next case can begin its own.
        pack->endSession(UPoint());
    }
}

TEST(DragPack, ATargetThatEntersButDoesNotAcceptGetsNoFeedbackAndNoDrop)
{
    SessionFixture fixture;
    fixture.target->accepts = false;
    // T creates its feedback on entering, before it refuses in onDragOver. The object therefore
    // exists without ever being shown, and its deletion still appears in the log.
    fixture.target->withFeedback = true;
    OPtr<UDragPack> pack = fixture.startDrag(0);
    fixture.move({ 350, 150 });
    // The second move yields a second "T over": a target that refused is asked again.
    fixture.move({ 355, 150 });
    EXPECT_EQ(pack->getTargetView(), fixture.target);
    EXPECT_FALSE(pack->isAccepted());
    EXPECT_FALSE(pack->isFeedbackShown());
    // The drop reaches a target that did not accept as a leave, so the log ends with "T leave" and
    // has no "T drop".
    EXPECT_EQ(pack->drop(UPoint(355, 150), 0), UDragSession::kNothingDropped);
    EXPECT_EQ(fixture.log,
        (DragLog { "S enter", "S over", "S leave", "T enter", "T over", "T over", "T leave", "T feedback deleted" }))
        << "S took part at the start, was left for T, which never showed feedback or got the drop";
    EXPECT_EQ(pack->getWindow(), nullptr) << "the drop ended the session";
}

TEST(DragPack, TheCopyKeyChangesTheStateAtTheNextMoveAndMovesTheFeedback)
{
    SessionFixture fixture;
    fixture.target->withFeedback = true;
    OPtr<UDragPack> pack = fixture.startDrag(UDragPack::kStartCopyAllowed);
    fixture.move({ 350, 150 });
    EXPECT_TRUE(pack->isFeedbackShown());
    EXPECT_FALSE(pack->isCopy());
    // Drops the entries of the start and of entering T, leaving those of the next move alone.
    fixture.log.clear();
    // The point is unchanged and only the key is new, so the feedback is moved even when the
    // pointer is not.
    fixture.move({ 350, 150 }, kAlt);
    EXPECT_TRUE(pack->isCopy());
    EXPECT_EQ(fixture.log, (DragLog { "T over", "T feedback moved 350,150" }));
    fixture.move({ 350, 150 }, 0);
    EXPECT_FALSE(pack->isCopy());
    EXPECT_EQ(pack->drop(UPoint(350, 150), 0), UDragSession::kMoved);
    // T registers itself from within its onDrop, so this also shows that the drop arrived there.
    EXPECT_EQ(pack->getDropTarget(), fixture.target);
}

TEST(DragPack, ADragFromElsewhereIsACopyAndLivesOneSession)
{
    SessionFixture fixture;
    OPtr<IDataPackageWriter> data = UDragPack::createData();
    data->setText(ConstString(u"outside"));
    UDragPack::beginSession(IPtr<IDataPackage>(data.get()), fixture.window, UPoint(350, 150));
    // The session made this package itself and the test holds only a plain pointer. It must not be
    // used after the drop, which is why the last check asks getCurrent instead.
    UDragPack* pack = UDragPack::getCurrent();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->isExternal());
    fixture.move({ 350, 150 });
    EXPECT_TRUE(pack->isCopy());
    EXPECT_EQ(pack->getSourceView(), nullptr);
    // The view derives its answer from isCopy, so kCopied confirms that the package still counted
    // as a copy during the drop.
    EXPECT_EQ(pack->drop(UPoint(350, 150), 0), UDragSession::kCopied);
    EXPECT_EQ(UDragPack::getCurrent(), nullptr) << "the package went with its session";
}

// Logs one word per notification and ignores the package, so that the test can compare the plain
// order of calls.
class RecordingObserver : public FObject, public IDragObserver {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IDragObserver>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void dragStarted(UDragPack*) override { log.push_back("started"); }
    void dragFinished(UDragPack*) override { log.push_back("finished"); }
    void dragPackChanged(UDragPack*) override { log.push_back("changed"); }
    DragLog log;
};

TEST(DragPack, ObserversHearSessionsAndNewDataButNotTheDataAlreadyHeld)
{
    SessionFixture fixture;
    OPtr<RecordingObserver> observer = adoptRef(new RecordingObserver);
    UDragPack::addDragObserver(observer);
    OPtr<UDragPack> pack = fixture.startDrag(0);
    // Setting the data the package already holds must stay silent. Only the different package set
    // below may add the single "changed" to the log.
    pack->setData(IPtr<IDataPackage>(pack->getData()));
    OPtr<IDataPackageWriter> other = UDragPack::createData();
    pack->setData(IPtr<IDataPackage>(other.get()));
    EXPECT_EQ(pack->getData(), other.get());
    pack->endSession(UPoint());
    // The observer list is static and outlasts the fixture, so the observer has to be taken out
    // before the test returns.
    UDragPack::removeDragObserver(observer);
    EXPECT_EQ(observer->log, (DragLog { "started", "changed", "finished" }));
    // The one reference left is the test's own.
    EXPECT_EQ(refCount(observer), 1U) << "the list let its reference go";
}

TEST(DragPack, ATargetDestroyedDuringTheDragIsForgotten)
{
    SessionFixture fixture;
    OPtr<UDragPack> pack = fixture.startDrag(0);
    fixture.move({ 350, 150 });
    ASSERT_EQ(pack->getTargetView(), fixture.target);
    fixture.window->removeSubview(fixture.target);
    // Removing the view leaves a reference with the caller, and this release destroys T. From here
    // on fixture.target dangles and must not be used.
    fixture.target->release();
    EXPECT_EQ(pack->getTargetView(), nullptr);
    fixture.move({ 160, 150 });
    EXPECT_EQ(pack->getTargetView(), fixture.source) << "the next move searched anew";
    pack->endSession(UPoint());
}

// A scroll view of 200 x 200 at 10, 10 of the window (110, 110 on the screen) over a
// content of 200 x 1000 that takes drops.
struct ScrollingFixture : SessionFixture {
    // The base constructor has already put S and T into the window. S is then replaced by the
    // scroll view, whose content C takes over the role of the drag source.
    ScrollingFixture()
    {
        OneTimeProcedure::runInit(50);
        content = new DragTargetView("C", URect(0, 0, 200, 1000), log);
        scroll = new UScrollView(URect(10, 10, 210, 210), 0, content, 0);
        window->removeSubview(source);
        source->release();
        // startDrag builds its package from source, which would otherwise point to the view just
        // destroyed.
        source = content;
        window->addSubview(scroll);
    }

    // As a member it is constructed before the constructor body runs, so the application object
    // exists when the scroll view is created.
    SchemeApplication application;
    DragTargetView* content;
    UScrollView* scroll;
};

TEST(DragPack, ARestingPointerNearTheEdgeScrollsWithinItsMargin)
{
    struct Case {
        bool external;
        int32 fromBottom;
        bool scrolls;
    };
    // At 22 from the bottom only the drag that began in the window scrolls, and at 15 an external
    // one does too, so the margin for external drags is the narrower one.
    for (Case c : { Case { false, 22, true }, Case { true, 22, false }, Case { true, 15, true } }) {
        ScrollingFixture fixture;
        OPtr<UDragPack> pack;
        if (c.external)
            UDragPack::beginSession(IPtr<IDataPackage>(UDragPack::createData().get()), fixture.window, UPoint());
        else
            pack = fixture.startDrag(0);
        // The scroll view ends at 310 on the screen (100 + 10 + 200), so a distance of 22 gives y
        // = 288. The same point is reported twice to stand for a pointer at rest.
        fixture.move({ 200, 310 - c.fromBottom });
        fixture.move({ 200, 310 - c.fromBottom });
        EXPECT_EQ(fixture.scroll->getVScrollPos() > 0, c.scrolls) << c.external << " " << c.fromBottom;
        UDragPack::getCurrent()->endSession(UPoint());
    }
}

TEST(DragPack, AutoScrollGoesOnUntilThePointerMovesOrTheButtonIsReleased)
{
    for (bool released : { false, true }) {
        ScrollingFixture fixture;
        OPtr<UDragPack> pack = fixture.startDrag(0);
        Point resting { 200, 300 };
        fixture.controller.buttonsHeld = IViewEventController::kPrimaryButton;
        fixture.controller.cursorPosition = UPoint(resting);
        // The scrolling loop runs inside move, so whatever ends it must be installed beforehand.
        // On the third poll for events the hook either lets go of the button or shifts the cursor
        // by one pixel, and the loop has to stop at exactly that count.
        fixture.controller.onPendingEvent = [&] {
            if (fixture.controller.pendingEvents < 3)
                return;
            if (released)
                fixture.controller.buttonsHeld = 0;
            else
                fixture.controller.cursorPosition = UPoint(resting.x + 1, resting.y);
        };
        fixture.move(resting, 0, true);
        EXPECT_EQ(fixture.controller.pendingEvents, 3) << released;
        int32 afterLoop = fixture.scroll->getVScrollPos();
        EXPECT_GT(afterLoop, 0);
        // With looping turned off the call returns without further polling, yet the resting
        // pointer still scrolls the content once more.
        fixture.move(resting, 0, false);
        EXPECT_GT(fixture.scroll->getVScrollPos(), afterLoop) << "without looping a move scrolls one step";
        pack->endSession(UPoint());
    }
}

TEST(DragPack, AClonedPackageSharesTheDataButOwnsNoFeedback)
{
    SessionFixture fixture;
    fixture.target->withFeedback = true;
    OPtr<UDragPack> pack = fixture.startDrag(UDragPack::kStartCopyAllowed);
    pack->setModifierKeys(nullptr);
    // Entering T gives the package both a target and a feedback object, so the clone has something
    // to take over and something to leave behind.
    fixture.move({ 350, 150 });
    OPtr<UDragPack> copy = adoptRef(static_cast<UDragPack*>(pack->clone()));
    EXPECT_EQ(copy->getData(), pack->getData());
    // The feedback is handed over in a unique_ptr and has a single owner, which remains the
    // original package.
    EXPECT_EQ(copy->getFeedback(), nullptr);
    EXPECT_EQ(copy->getTargetView(), fixture.target);
    EXPECT_EQ(UDragPack::getCurrent(), pack.get()) << "a copy does not become current";
    pack->endSession(UPoint());
}

} // namespace
} // namespace Quillmark::ViewTests
