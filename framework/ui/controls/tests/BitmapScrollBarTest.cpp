/*
 * Checks a bitmap scroll bar through what can be seen from outside: its geometry, the bitmap
 * pieces it draws, the values it reports and the messages its window gets. The fixture builds a
 * bar over numbered sections, and its helpers draw it, press it or turn the wheel. A press runs
 * entirely inside onMouseDown, so the pointer is set first and a script keyed on the event count
 * moves or releases it while the call is running. Reports land in a target that stamps them with
 * the fixture's clock. One test does without the fixture and reads painted pixels from real
 * bitmaps.
 */
#include "base/runtime/messages/FMessage.h"
#include "ui/controls/scrollbars/UBitmapScrollBar.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/tests/BitmapDrawLog.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

using Bar = UBitmapScrollBar;
using Test::DrawLog;

// A window that keeps the names of the messages it is sent.
class ScrollMessageWindow : public ViewTests::TestWindow {
public:
    // Names are kept in order of arrival and 1 is returned for each; the base class never sees the
    // message.
    int32 handleMessage(FMessage& message) override
    {
        messages.emplace_back(message.getName());
        return 1;
    }
    std::vector<std::string> messages;
};

// Records the value and the fixture's clock at each report.
class TimedTarget : public CmObject {
public:
    explicit TimedTarget(const int32& now)
        : m_now(now)
    {
    }
    void notify(CmObject* changed, int32 message) override
    {
        // Other notifications are dropped, so a test counts value changes alone.
        if (message != UValue::kChanged)
            return;
        // The cast relies on the sender being a UValue, which holds because make() sets this
        // target on scroll values only.
        values.push_back(static_cast<UValue*>(changed)->getValue());
        // Entry i here belongs to entry i of values. A test that clears only one of the two lists
        // can no longer compare them by index.
        times.push_back(m_now - start);
    }
    std::vector<int32> values;
    std::vector<int32> times;
    // The clock reading that counts as time 0; press() sets it, and a test that calls onMouseDown
    // itself has to do so too.
    int32 start = 0;

private:
    // A reference, not a copy: a report must read the clock as it stands at that moment, so the
    // clock has to outlive the target.
    const int32& m_now;
};

// A bar in a shown window that records its messages; the sections are 12 pixels across,
// the arrows 30 long (two states of 15), the caps 1 and the thumb middle and track 1.
struct BitmapScrollBar : ControlFixture {
    BitmapScrollBar()
    {
        window->setPlatformWindow(IPtr<ViewTests::RecordingPlatformWindow>(platform).take());
        window->show();
        const char* vertical[] = { "sbvup", "sbvdown", "sbvback", "sbvhandle", "sbvhandleT",
            "sbvhandleB" };
        const Point verticalSizes[] = { { 12, 30 }, { 12, 30 }, { 12, 1 }, { 12, 1 }, { 12, 1 },
            { 12, 1 } };
        const char* horizontal[] = { "sbhleft", "sbhright", "sbhback", "sbhhandle",
            "sbhhandleL", "sbhhandleR" };
        const Point horizontalSizes[] = { { 30, 12 }, { 30, 12 }, { 1, 12 }, { 1, 12 },
            { 1, 12 }, { 1, 12 } };
        // The order of adding gives the sections their indexes: 0 to 5 vertical, 6 to 11
        // horizontal, then the two track ends at 12 and 13. Keep it, since a bar also works with
        // sections that have no names.
        for (int32 i = 0; i < 6; ++i)
            addSection(vertical[i], verticalSizes[i]);
        for (int32 i = 0; i < 6; ++i)
            addSection(horizontal[i], horizontalSizes[i]);
        addSection("trackT", { 12, 3 });
        addSection("trackB", { 12, 3 });
    }
    // The bars leave the window before the value, the target and the bitmaps they use are
    // destroyed with the members.
    ~BitmapScrollBar() override { window->removeAll(); }

    void addSection(const char* name, Point size)
    {
        OPtr<UBitmap> bitmap
            = adoptRef<UBitmap>(new Quillmark::Test::LoggedBitmap(log, name, size.x, size.y));
        bitmaps->addBitmap(bitmap.get(), name);
    }
    // A bar at (10, 10) over a scroll value 0..range with the visible size.
    Bar* make(URect frame, uint32 style, int32 range, int32 visible)
    {
        // Each call replaces the fixture's value, so after a second make() the member belongs to
        // the newest bar and no longer to the earlier one.
        value = adoptRef(new UScrollValue);
        value->setMax(range);
        value->setVisibleRange(visible);
        value->setTarget(&target, 1, false);
        OPtr<Bar> bar
            = adoptRef(new Bar(frame, bitmaps.get(), style, value.get(), true, 2, 0));
        window->addSubview(bar.take());
        // The window took over the bar's reference, so this raw pointer is good only while the bar
        // stays in the window.
        return static_cast<Bar*>(window->getLastSubview());
    }
    DrawLog drawn(Bar& bar)
    {
        // Cleared first, so that the result holds this one drawing and indexes from 0 are
        // meaningful.
        log.clear();
        bar.draw(URect(0, 0, bar.getWidth(), bar.getHeight()));
        return log;
    }
    // Presses at the window point, releases at the event given.
    void press(Bar& bar, Point at, int32 releaseAt)
    {
        setMouse(at, IViewEventController::kPrimaryButton);
        // The copies of the point and the release number live in the script. Without the release
        // the button would stay down and the hold would have no end.
        script = [=, this](int32 event) {
            if (event >= releaseAt)
                setMouse(at, 0);
        };
        eventCount = 0;
        target.start = clock.now;
        // The mouse is set in window coordinates but onMouseDown takes the bar's own: (15, 310) on
        // a bar at (10, 10) becomes (5, 300).
        UPoint p(at.x - bar.getFrame().left, at.y - bar.getFrame().top);
        // True is expected for every press made here, even on a disabled value or a track with no
        // room.
        EXPECT_TRUE(bar.onMouseDown(p));
        // Removed so that events handled later, by deliver() for example, cannot alter the mouse.
        script = nullptr;
    }
    void setMouse(Point at, uint16 buttons)
    {
        platform->hasMouse = true;
        platform->mousePosition = at;
        platform->mouseButtons = buttons;
    }
    // Sends the message straight to the bar and returns the value of the newest bar, so the bar
    // passed in should be that one.
    int32 wheel(Bar& bar, double distance)
    {
        OPtr<FMessage> message = adoptRef(new FMessage("Wheel"));
        message->setFloat("Distance", distance);
        bar.handleMessage(*message);
        return value->getValue();
    }

    DrawLog log;
    OPtr<UBitmapCollection> bitmaps = adoptRef(new UBitmapCollection);
    OPtr<ScrollMessageWindow> window = adoptRef(new ScrollMessageWindow);
    OPtr<ViewTests::RecordingPlatformWindow> platform
        = adoptRef(new ViewTests::RecordingPlatformWindow);
    OPtr<UScrollValue> value;
    TimedTarget target { clock.now };
};

TEST_F(BitmapScrollBar, GeometryFollowsTheSectionsAndTheValue)
{
    Bar* bar = make(URect(10, 10, 30, 400), Bar::kVertical, 90, 10);
    EXPECT_EQ(bar->getFrame(), URect(10, 10, 22, 400)) << "narrowed to the arrows' width";
    EXPECT_EQ(bar->getClientRect(), URect(0, 0, 12, 390));
    EXPECT_EQ(bar->getArrowLength(), 15);
    // The bar is 390 long and the two arrows take 15 each: 390 - 30 = 360.
    EXPECT_EQ(bar->getTrackLength(), 360);
    EXPECT_EQ(bar->getLineStep(), 1);
    EXPECT_EQ(bar->getPageStep(), 5);

    value->setValue(45);
    // The thumb is 360 * 10 / (90 + 10) = 36 long and can move 360 - 36 = 324. At 45 of 90 it has
    // moved 162, and with the arrow's 15 it starts at 177.
    EXPECT_EQ(bar->computeThumb(), URect(0, 177, 12, 213));
    EXPECT_EQ(bar->getThumbLength(), 36);
    EXPECT_FALSE(bar->isThumbFillingTrack());
    value->setValue(0);
    EXPECT_EQ(bar->computeThumb(), URect(0, 15, 12, 51));

    value->setVisibleRange(-1);
    // Called for its effect: the length read next must belong to the visible range just set.
    bar->computeThumb();
    EXPECT_EQ(bar->getThumbLength(), 4) << "two 1-pixel caps and the middle of 2";
    value->setVisibleRange(0);
    bar->computeThumb();
    EXPECT_EQ(bar->getThumbLength(), 4) << "visible 0 gives the shortest thumb";

    value->setMax(0);
    // With a range of 0 there is nothing to scroll, and the rectangle is the whole bar, arrows
    // included, while the length is still that of the track.
    EXPECT_EQ(bar->computeThumb(), URect(0, 0, 12, 390));
    EXPECT_TRUE(bar->isThumbFillingTrack());
    EXPECT_EQ(bar->getThumbLength(), 360);

    Bar* odd = make(URect(0, 0, 12, 391), Bar::kVertical, 0, 10);
    odd->computeThumb();
    EXPECT_EQ(odd->getThumbLength(), 362) << "361 rounded up to even";
    // 34 less two arrows of 15 leaves a track of 4, exactly the shortest thumb.
    Bar* tight = make(URect(0, 0, 12, 34), Bar::kVertical, 3, 1000);
    tight->computeThumb();
    EXPECT_TRUE(tight->isThumbFillingTrack()) << "the shortest thumb leaves no pixel to move";

    Bar* across = make(URect(0, 0, 200, 40), 0, 90, 10);
    EXPECT_EQ(across->getFrame(), URect(0, 0, 200, 12));
    EXPECT_EQ(across->getTrackLength(), 170);
    Bar* bare = make(URect(0, 0, 12, 100), Bar::kVertical | Bar::kNoArrows, 10, 1);
    EXPECT_EQ(bare->getArrowLength(), 0);
    EXPECT_EQ(bare->getTrackLength(), 100);
}

TEST_F(BitmapScrollBar, DrawsTrackThumbAndArrowsFromTheSections)
{
    Bar* bar = make(URect(0, 0, 12, 100), Bar::kVertical, 70, 10);
    value->setValue(35);
    // Track 70 long, thumb 8 at 35 * 62 / 70 + 15.5 = 46.
    DrawLog log = drawn(*bar);
    // The track runs from 15 to 86: 31 pieces before the thumb, 32 after it.
    ASSERT_EQ(log.size(), 68u);
    EXPECT_EQ(log[0], "sbvback 0,0,12,1 -> 0,15,12,16");
    EXPECT_EQ(log[30], "sbvback 0,0,12,1 -> 0,45,12,46") << "up to the thumb";
    EXPECT_EQ(log[31], "sbvback 0,0,12,1 -> 0,54,12,55") << "after the thumb";
    // This last piece lies one pixel under the second arrow, which starts at 85 and covers it
    // because the arrows are drawn last.
    EXPECT_EQ(log[62], "sbvback 0,0,12,1 -> 0,85,12,86");
    EXPECT_EQ(log[63], "sbvhandleT 0,0,12,1 -> 0,46,12,47");
    EXPECT_EQ(log[64], "sbvhandleB 0,0,12,1 -> 0,53,12,54");
    EXPECT_EQ(log[65], "sbvhandle 0,0,12,1 -> 0,47,12,53") << "stretched";
    EXPECT_EQ(log[66], "sbvup 0,0,12,15 -> 0,0,12,15");
    EXPECT_EQ(log[67], "sbvdown 0,0,12,15 -> 0,85,12,100");

    value->setEnabled(false);
    log = drawn(*bar);
    EXPECT_EQ(log.size(), 73u) << "the whole track of 71 and the arrows, no thumb";

    Bar* ends = make(URect(0, 0, 12, 100), Bar::kVertical | Bar::kTrackEnds | Bar::kTrackUnderThumb, 0, 10);
    log = drawn(*ends);
    EXPECT_EQ(log[0], "trackT 0,0,12,3 -> 0,15,12,18");
    EXPECT_EQ(log[1], "trackB 0,0,12,3 -> 0,82,12,85");
    EXPECT_EQ(log[2], "sbvback 0,0,12,1 -> 0,18,12,19");
    // Two ends, 65 track pieces from 18 on and two arrows. The range of 0 leaves no thumb to draw.
    EXPECT_EQ(log.size(), 2u + 65u + 2u);

    Bar* shortBar = make(URect(0, 0, 12, 25), Bar::kVertical, 10, 1);
    log = drawn(*shortBar);
    EXPECT_TRUE(shortBar->hasHalfSizeArrows());
    // 25 pixels cannot hold two arrows of 15, so they share the length as 13 and 12. The source
    // stays 15 rows high and is squeezed, and no track is drawn.
    EXPECT_EQ(log, (DrawLog { "sbvup 0,0,12,15 -> 0,0,12,13", "sbvdown 0,0,12,15 -> 0,13,12,25" }));
}

TEST(BitmapScrollBarPainting, TheBarPaintsIntoTheDeviceItIsPaintedInto)
{
    auto filled = [](int32 width, int32 height, uint32 colour) {
        OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
        // Declared after the bitmap, so the device is gone before the bitmap's last local
        // reference is.
        UOffscreen device(bitmap.get());
        device.setBrush(UBrush(UColor(colour)));
        device.fillRect(Rect(0, 0, width, height));
        return bitmap;
    };
    OPtr<UBitmapCollection> sections = adoptRef(new UBitmapCollection);
    const Point sizes[] = { { 12, 30 }, { 12, 30 }, { 12, 1 }, { 12, 1 }, { 12, 1 }, { 12, 1 } };
    const uint32 colours[] = { ViewTests::kBlue, ViewTests::kBlue, ViewTests::kRed, ViewTests::kGreen, ViewTests::kGreen,
        ViewTests::kGreen };
    // The names are null, so the bar can tell these sections apart by position only.
    for (int32 i = 0; i < 6; ++i)
        sections->addBitmap(filled(sizes[i].x, sizes[i].y, colours[i]).get(), nullptr);
    OPtr<UScrollValue> value = adoptRef(new UScrollValue);
    value->setMax(90);
    value->setVisibleRange(10);
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 12, 100), nullptr));
    root->addSubview(new UBitmapScrollBar(URect(0, 0, 12, 100), sections.get(), UBitmapScrollBar::kVertical, value.get(), true, 2, 0));
    OPtr<UBitmap> page = adoptRef(new UBitmap(Point(12, 100), 0));
    {
        // The inner block ends the device before the pixels are read below.
        UOffscreen offscreen(page.get(), root.get());
        root->paint(URect(0, 0, 12, 100));
    }
    EXPECT_EQ(ViewTests::pixelAt(*page, 6, 5), ViewTests::kBlue) << "the up arrow";
    // The track is 70 long, so the thumb is about 7 and starts at 15. Row 18 is clear of both
    // 1-pixel caps, and row 60 is well past the thumb.
    EXPECT_EQ(ViewTests::pixelAt(*page, 6, 18), ViewTests::kGreen) << "the thumb's stretched middle";
    EXPECT_EQ(ViewTests::pixelAt(*page, 6, 60), ViewTests::kRed) << "the track";
    EXPECT_EQ(ViewTests::pixelAt(*page, 6, 95), ViewTests::kBlue) << "the down arrow";
    root->removeAll();
}

TEST_F(BitmapScrollBar, HoldingTheTrackPagesOnARepeatAndThenDragsTheThumb)
{
    Bar* bar = make(URect(10, 10, 22, 400), Bar::kVertical, 90, 10);
    value->setPageStep(10);
    value->setLineStep(1);
    // The steps reach the bar by notification, so the change has to be announced and delivered
    // before the bar's page step is read.
    value->changed(UValue::kChanged);
    deliver();
    EXPECT_EQ(bar->getPageStep(), 10);
    // The pointer rests at 300 in the bar: the thumb reaches it at 70 (267..303).
    press(*bar, Point(15, 310), 700);
    // At 60 the thumb covers 231 to 267 and the pointer at 300 is still beyond it; at 70 it covers
    // 267 to 303 and paging stops.
    EXPECT_EQ(target.values, (std::vector<int32> { 10, 20, 30, 40, 50, 60, 70 }));
    // The first page comes at once, the second after 500, and the others follow 20 apart.
    EXPECT_EQ(target.times, (std::vector<int32> { 0, 500, 520, 540, 560, 580, 600 }));
    EXPECT_EQ(value->getValue(), 70) << "the drag holds the thumb under the pointer";
    EXPECT_EQ(window->messages, (std::vector<std::string> { "VerticalScroll", "ScrollDone" }));
    EXPECT_EQ(bar->getPressedPart(), Bar::kNoPart);

    target.values.clear();
    // Released at event 2, long before a repeat is due, so one step is all that may be reported.
    press(*bar, Point(15, 395), 2);
    EXPECT_EQ(target.values, (std::vector<int32> { 71 })) << "the second arrow steps a line";
    target.values.clear();
    press(*bar, Point(15, 12), 2);
    EXPECT_EQ(target.values, (std::vector<int32> { 70 }));
}

TEST_F(BitmapScrollBar, TheThumbFollowsThePointerByItsGrabOffset)
{
    // Track 370, thumb 37 at 15; the grab is 5 pixels into the thumb.
    Bar* bar = make(URect(10, 10, 410, 22), 0, 90, 10);
    // Written out here because press() can only release the button, while this drag must also move
    // the pointer midway.
    script = [this](int32 event) {
        if (event == 5)
            setMouse(Point(130, 15), IViewEventController::kPrimaryButton);
        if (event >= 700)
            setMouse(Point(130, 15), 0);
    };
    setMouse(Point(30, 15), IViewEventController::kPrimaryButton);
    eventCount = 0;
    target.start = clock.now;
    UPoint p(20, 5);
    EXPECT_TRUE(bar->onMouseDown(p));
    // 100 * 90 / 333 + 0.5 is 27.5, cut to 27. The later passes find the pointer unmoved and
    // report nothing more.
    script = nullptr;
    // (120 - 5 - 15) * 90 / 333 + 0.5
    EXPECT_EQ(target.values, (std::vector<int32> { 27 }));
    EXPECT_EQ(target.times, (std::vector<int32> { 520 }))
        << "each pass moves to the pointer read at the end of the one before";
    EXPECT_EQ(window->messages, (std::vector<std::string> { "HorizontalScroll", "ScrollDone" }));
}

TEST_F(BitmapScrollBar, AFullThumbLeavesOnlyTheArrowsAndDisabledValuesIgnoreClicks)
{
    // A track of 4 and a thumb of at least 4.
    Bar* bar = make(URect(10, 10, 22, 44), Bar::kVertical, 3, 1000);
    // This is 17 in the bar, inside the track of 15 to 19. Neither a value nor a scroll message
    // may result.
    press(*bar, Point(15, 27), 2);
    EXPECT_TRUE(target.values.empty());
    EXPECT_TRUE(window->messages.empty());
    press(*bar, Point(15, 40), 2);
    EXPECT_EQ(target.values, (std::vector<int32> { 1 }));

    target.values.clear();
    value->setEnabled(false);
    press(*bar, Point(15, 40), 2);
    EXPECT_TRUE(target.values.empty());
    // The same turn would raise an enabled value to 2; the 1 left by the arrow press has to stay.
    EXPECT_EQ(wheel(*bar, -1), 1);
}

TEST_F(BitmapScrollBar, TheWheelStepsShortRangesAndMovesLongOnesByTheSpan)
{
    Bar* bar = make(URect(0, 0, 12, 400), Bar::kVertical, 10, 1);
    EXPECT_EQ(wheel(*bar, -1), 1) << "down the vertical bar";
    // 1 - 2 would be -1, and the value stops at its minimum of 0.
    EXPECT_EQ(wheel(*bar, 2), 0);
    Bar* across = make(URect(0, 0, 400, 12), 0, 1000, 1);
    // On the range of 1000 a distance of 5 moves 50, where the range of 10 moved one step per
    // unit.
    EXPECT_EQ(wheel(*across, 5), 50);
    controller.setModifierState(UKeyCode::kShift);
    EXPECT_EQ(wheel(*across, 5), 60) << "Shift moves a fifth as far";
    // The modifier is cleared before the next turn, which would otherwise move by 10 and not by
    // 50.
    controller.setModifierState(0);
    value->setKind(UValue::kReversedKind);
    // The reversed kind turns the direction round: 60 - 50 = 10.
    EXPECT_EQ(wheel(*across, 5), 10);
}

} // namespace
} // namespace Quillmark::ControlTests
