/*
 * Checks how a separator bar sits between two sibling views: the room it makes when it is built,
 * and how it shifts the views when it is moved, dragged, reset or restored. SeparatedPair holds a
 * parent with two views and adds the bar in separate(), after both views are in the parent.
 * DraggedSeparator puts such a pair into a shown window, queues mouse positions and then lets
 * onMouseDown run the whole drag. Its sprite maker writes to one global log, so a test can compare
 * the steps of the ghost bar as strings.
 */
#include "base/objects/attributes/FAttributes.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/drawing/ISprite.h"
#include "ui/views/drawing/USprite.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// Takes a width and a height where Rect takes right and bottom: spanOf(120, 60, 10, 10) is
// Rect(120, 60, 130, 70).
Rect spanOf(int32 left, int32 top, int32 width, int32 height) { return Rect(left, top, left + width, top + height); }

// A parent answering "Reset Position" with the answer given.
class ResettingParent : public UView {
public:
    explicit ResettingParent(const URect& frame)
        : UView(frame, nullptr)
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage("Reset Position"))
            return UView::handleMessage(message);
        // Counted whatever the answer is, so a test can tell that the parent was asked even when
        // it declines with 0.
        ++resets;
        return answer;
    }
    int32 answer = 0;
    int32 resets = 0;
};

// A parent with a first and a second view, separated when separate is called.
struct SeparatedPair {
    SeparatedPair(const Rect& first, const Rect& second, const URect& parentFrame = URect(0, 0, 200, 100))
        : parent(adoptRef(new ResettingParent(parentFrame)))
        , first(new UView(URect(first), nullptr))
        , second(new UView(URect(second), nullptr))
    {
        // The parameters hide the members of the same names, so this-> is needed to reach the new
        // views. The parent takes over their references.
        parent->addSubview(this->first);
        parent->addSubview(this->second);
    }

    // The frames of both views may have changed when this returns, since the bar makes its room at
    // their cost. Without a bitmap the width comes from the style and the thickness.
    USeparatorView* separate(uint32 style, int32 thickness = 5, UBitmap* bitmap = nullptr)
    {
        separator = new USeparatorView(first, second, style, bitmap, thickness);
        parent->addSubview(separator);
        return separator;
    }

    OPtr<ResettingParent> parent;
    // Plain pointers, like the separator below: the parent's references keep these views alive, so
    // a view taken out and released must not be used through them again.
    UView* first;
    UView* second;
    USeparatorView* separator = nullptr;
};

TEST(SeparatorView, MakesTheGapItNeedsBetweenTheViews)
{
    struct Case {
        const char* name;
        Rect first;
        Rect second;
        uint32 style;
        // Zero stands for no bitmap; the bar then goes by the thickness of 5 passed in the loop.
        int32 bitmapWidth;
        Rect firstAfter;
        Rect secondAfter;
        Rect separator;
    };
    // In "centred" the gap from 100 to 102 grows by a pixel on each side, to 99 and 103. With the
    // first view kept, the second is pushed from 96 past the overlap to 105; with the second kept,
    // the first is cut to 95. A bitmap 7 wide overrides the thickness of 5: 98 to 105. "stacked"
    // does the same sums in y. "beneath" leaves both frames alone and lays the bar over the second
    // view's first 5 pixels.
    for (const Case& c : {
             Case { "centred", spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50), 0, 0, spanOf(0, 0, 99, 50), Rect(103, 0, 200, 50),
                 Rect(99, 0, 103, 50) },
             Case { "overlap keeps the first", spanOf(0, 0, 100, 50), Rect(96, 0, 200, 50), USeparatorView::kKeepTopLeft, 0,
                 spanOf(0, 0, 100, 50), Rect(105, 0, 200, 50), Rect(100, 0, 105, 50) },
             Case { "keeps the second", spanOf(0, 0, 100, 50), Rect(100, 0, 200, 50), USeparatorView::kKeepBottomRight, 0,
                 spanOf(0, 0, 95, 50), Rect(100, 0, 200, 50), Rect(95, 0, 100, 50) },
             Case { "bitmap width", spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50), 0, 7, spanOf(0, 0, 98, 50), Rect(105, 0, 200, 50),
                 Rect(98, 0, 105, 50) },
             Case { "bitmap as wide as the gap", spanOf(0, 0, 100, 50), Rect(103, 0, 200, 50), 0, 3, spanOf(0, 0, 100, 50),
                 Rect(104, 0, 200, 50), Rect(100, 0, 104, 50) },
             Case { "stacked", spanOf(0, 0, 100, 40), Rect(0, 42, 100, 100), USeparatorView::kVertical, 0, spanOf(0, 0, 100, 39),
                 Rect(0, 43, 100, 100), Rect(0, 39, 100, 43) },
             Case { "beneath", spanOf(0, 0, 100, 50), Rect(100, 0, 200, 50), USeparatorView::kBeneath, 0, spanOf(0, 0, 100, 50),
                 Rect(100, 0, 200, 50), Rect(100, 0, 105, 50) },
         }) {
        // A new pair for each case, because building the separator alters the frames that the next
        // case would start from.
        SeparatedPair pair(c.first, c.second);
        OPtr<UBitmap> bitmap = c.bitmapWidth ? adoptRef(new UBitmap(Point(c.bitmapWidth, 4), 0)) : OPtr<UBitmap>();
        USeparatorView* separator = pair.separate(c.style, 5, bitmap.get());
        EXPECT_EQ(Rect(pair.first->getFrame()), c.firstAfter) << c.name;
        EXPECT_EQ(Rect(pair.second->getFrame()), c.secondAfter) << c.name;
        EXPECT_EQ(Rect(separator->getFrame()), c.separator) << c.name;
    }
}

TEST(SeparatorView, AttachBitsLetOneSideStretch)
{
    SeparatedPair pair(spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50));
    USeparatorView* separator = pair.separate(0);
    // The first view and the bar are held at the left, top and bottom but not at the right, so a
    // wider or narrower parent is made up for by the second view, which has the full mask.
    EXPECT_EQ(pair.first->getAttach(), uint32(UView::kAttachLeft | UView::kAttachTop | UView::kAttachBottom));
    EXPECT_EQ(separator->getAttach(), pair.first->getAttach());
    EXPECT_EQ(pair.second->getAttach(), uint32(UView::kAttachMask));
    EXPECT_TRUE(separator->hasFlags(UView::kSavesState | UView::kParentSizeNotify));
    EXPECT_EQ(separator->getThickness(), 5);
    SeparatedPair simple(spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50));
    // The simple style sets its own thickness of 3 and disregards the 9 passed in.
    EXPECT_EQ(simple.separate(USeparatorView::kSimple, 9)->getThickness(), 3);
}

TEST(SeparatorView, MovesTheViewsAndRestoresItsPosition)
{
    SeparatedPair pair(spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50));
    USeparatorView* separator = pair.separate(0);
    auto* follower = new UView(URect(spanOf(120, 60, 10, 10)), nullptr);
    pair.parent->addSubview(follower);
    // A moved view is shifted whole: the follower goes from 120 to 130 and keeps its size, while
    // the two separated views change just the edge next to the bar.
    separator->addMovedView(follower);
    // The bar starts at 99, so it ends at 109. The first view's right edge goes along to 109 and
    // the second view's left edge from 103 to 113; its right edge stays at 200.
    separator->moveBy(10, false);
    EXPECT_EQ(Rect(pair.first->getFrame()), spanOf(0, 0, 109, 50));
    EXPECT_EQ(Rect(pair.second->getFrame()), Rect(113, 0, 200, 50));
    EXPECT_EQ(Rect(follower->getFrame()), spanOf(130, 60, 10, 10));
    EXPECT_EQ(separator->getPosition(), 109);

    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    EXPECT_TRUE(separator->storeAttributes(*stored));
    // Takes the bar to 79, away from the stored 109, so that restoring has something to undo.
    separator->moveBy(-30, false);
    EXPECT_TRUE(separator->restoreAttributes(*stored));
    EXPECT_EQ(separator->getPosition(), 109);
    EXPECT_EQ(Rect(pair.first->getFrame()), spanOf(0, 0, 109, 50));
    // Attributes without a stored position still count as restored and leave the bar where it is.
    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    EXPECT_TRUE(separator->restoreAttributes(*empty));
    EXPECT_EQ(separator->getPosition(), 109);
}

TEST(SeparatorView, AParentResizeKeepsTheMinimaWhereBothSidesCanGive)
{
    SeparatedPair pair(spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50));
    USeparatorView* separator = pair.separate(0);
    // The second view stretches with the parent; below its minimum the separator moves.
    pair.parent->setSize(URect(0, 0, 130, 100), false);
    // At 130 wide the second view would reach from 103 to 130, 27 pixels, 8 short of its minimum
    // of 35. The bar gives those 8, so the view starts at 95.
    EXPECT_EQ(separator->getPosition(), 99 - 8);
    EXPECT_EQ(pair.second->getFrame().right - pair.second->getFrame().left, USeparatorView::defaultMinimum());
}

TEST(SeparatorView, SurvivesLosingASide)
{
    SeparatedPair pair(spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50));
    USeparatorView* separator = pair.separate(0);
    EXPECT_TRUE(separator->separates(pair.second));
    // The separator has to let go of the view before the view is released below, or it would keep
    // a pointer to a destroyed object. A second removal finds nothing and reports false.
    EXPECT_TRUE(separator->removeView(pair.second));
    EXPECT_FALSE(separator->separates(pair.second));
    EXPECT_FALSE(separator->removeView(pair.second));
    pair.parent->removeSubview(pair.second);
    // Removing a subview leaves its reference with the caller, so it is given up here. After this
    // pair.second must not be followed.
    pair.second->release();
    // Resizing the parent and pressing the mouse both reach for the two sides, so they are tried
    // with one gone: the resize has to pass and the press is refused.
    pair.parent->setSize(URect(0, 0, 60, 100), false);
    UPoint p(1, 1);
    EXPECT_FALSE(separator->onMouseDown(p));
    EXPECT_EQ(separator->getSecondView(0), nullptr);
}

// A bitmap of the size, red in its left half and blue in its right half.
OPtr<UBitmap> halvesBitmap(int32 width, int32 height)
{
    // The middle is width / 2, rounded down: a width of 4 gives columns 0 and 1 in red, 2 and 3 in
    // blue, and an odd width gives blue the extra column.
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(bitmap.get()));
    offscreen->setBrush(UBrush(UColor(kRed)));
    offscreen->fillRect(Rect(0, 0, width / 2, height));
    offscreen->setBrush(UBrush(UColor(kBlue)));
    offscreen->fillRect(Rect(width / 2, 0, width, height));
    return bitmap;
}

TEST(SeparatorView, TilesOrStretchesItsBitmapAlongTheBar)
{
    for (uint32 style : { USeparatorView::kVertical | USeparatorView::kTiled, USeparatorView::kVertical }) {
        ShownWindow shown;
        shown.platform->makeBackBuffer(400, 300);
        // The gap from 20 to 24 is as high as the bitmap, so the bar fills it and neither view has
        // to give way.
        SeparatedPair pair(spanOf(0, 0, 10, 20), Rect(0, 24, 10, 40), URect(0, 0, 10, 40));
        OPtr<UBitmap> bitmap = halvesBitmap(4, 4);
        USeparatorView* separator = pair.separate(style, 5, bitmap.get());
        EXPECT_EQ(Rect(separator->getFrame()), Rect(0, 20, 10, 24));
        // The window gets a reference of its own through the temporary IPtr, since the pair goes
        // on holding the parent.
        shown.window->addSubview(IPtr<ResettingParent>(pair.parent).take());
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 400, 300));
        std::string row;
        // Row 21 lies inside the bar, which spans 20 to 24. A '?' marks a pixel that is neither
        // pure red nor pure blue.
        for (int32 x = 0; x < 10; ++x)
            row += pixelAt(*shown.platform->backBuffer, x, 21) == kRed ? 'R' : (pixelAt(*shown.platform->backBuffer, x, 21) == kBlue ? 'B' : '?');
        if (style & USeparatorView::kTiled) {
            // The bar is 10 wide and a tile 4, so two whole tiles are followed by the red half of
            // a third.
            EXPECT_EQ(row, "RRBBRRBBRR");
        } else {
            // Stretched: the halves spread over the bar, blended where they meet.
            EXPECT_EQ(row.substr(0, 3), "RRR");
            // Columns 3 to 6 are left unchecked, as the blend may reach into them.
            EXPECT_EQ(row.substr(7), "BBB");
        }
    }
}

// Records what the separator does with its ghost bar.
std::vector<std::string> separatorSpriteLog;

// Draws nothing. It logs just the left edge of a rectangle, which is enough for a bar that is
// dragged sideways.
class RecordingSprite : public ISprite {
public:
    void createView() override { separatorSpriteLog.push_back("show"); }
    void setRect(const URect& r) override { separatorSpriteLog.push_back("at " + std::to_string(r.left)); }
    void removeView() override { separatorSpriteLog.push_back("hide"); }
};

// A plain function has no test object to write to, which is why the log is global. The first entry
// holds the bar's start and the colour asked for.
std::unique_ptr<ISprite> makeRecordingSprite(UWindow&, const URect& r, int32 color)
{
    separatorSpriteLog.push_back("made " + std::to_string(r.left) + " colour " + std::to_string(color));
    return std::make_unique<RecordingSprite>();
}

// A separator in a shown window, dragged along a path of window positions.
struct DraggedSeparator : ShownWindow {
    explicit DraggedSeparator(uint32 style)
        : pair(spanOf(0, 0, 100, 50), Rect(102, 0, 200, 50))
    {
        separator = pair.separate(style);
        window->addSubview(IPtr<ResettingParent>(pair.parent).take());
        platform->hasMouse = true;
        ISprite::setMaker(makeRecordingSprite);
        // Entries from an earlier test would otherwise stand before those of this one.
        separatorSpriteLog.clear();
    }
    // The maker is set for ISprite as a whole, so it would go on serving later tests if it were
    // left in place.
    ~DraggedSeparator() { ISprite::setMaker(nullptr); }

    bool drag(const std::vector<int32>& path)
    {
        std::vector<Point> points;
        for (int32 x : path)
            points.emplace_back(x, 10);
        // The positions must be queued before the press, because onMouseDown returns only when the
        // drag is over.
        holdMouseAlong(controller, *platform, points);
        // The grab is in the bar's own coordinates, the path in the window's. Being held 2 pixels
        // in, the bar lands 2 left of the mouse: 150 puts it at 148.
        UPoint grab(2, 10);
        return separator->onMouseDown(grab);
    }

    TestEventController controller;
    SeparatedPair pair;
    USeparatorView* separator;
};

TEST(SeparatorView, ADragPinsAtTheLimitsAndMovesOnceOnRelease)
{
    DraggedSeparator dragged(0);
    EXPECT_TRUE(dragged.drag({ 150, 300, 170 }));
    // The upper limit is the second view's right edge less its minimum: 200 - 35.
    EXPECT_EQ(dragged.separator->getPosition(), 165);
    // Three mouse positions give two "at" entries: 300 is pinned to 165, and 170 would give 168,
    // which is pinned to the same place and needs no new step.
    EXPECT_EQ(separatorSpriteLog, (std::vector<std::string> { "made 99 colour 9", "show", "at 148", "at 165", "hide" }));
    EXPECT_EQ(Rect(dragged.pair.first->getFrame()), spanOf(0, 0, 165, 50));
}

TEST(SeparatorView, TheGhostBarIsASpriteOverTheWindow)
{
    DraggedSeparator dragged(0);
    // Replaces the recording maker set by the constructor, so that real pixels are drawn; the
    // destructor takes this one out as well.
    ISprite::setMaker(USprite::makeFilled);
    dragged.platform->makeBackBuffer(400, 300);
    uint32 ghost = UColor(kGray70).getArgb(); // the separator's ghost colour
    // Before each step of the drag: the window painted, its pixels at the start and at 149.
    std::vector<std::string> frames;
    std::function<void()> step;
    auto paintAndStep = [&] {
        // Painting does not have to cover old pixels, so the buffer is cleared first; a ghost left
        // from the step before would count as drawn.
        OPtr<UOffscreen> eraser = adoptRef(new UOffscreen(dragged.platform->backBuffer.get()));
        eraser->clearRect(Rect(0, 0, 400, 300));
        OPtr<UScreen> screen = adoptRef(new UScreen(dragged.window.get(), nullptr, nullptr));
        dragged.window->paint(URect(0, 0, 400, 300));
        UBitmap& pixels = *dragged.platform->backBuffer;
        // Column 100 lies in the ghost at its start, 99, and column 149 in the ghost at 148, so
        // each frame should show one of the two.
        frames.push_back(std::string(pixelAt(pixels, 100, 10) == ghost ? "G" : ".")
            + (pixelAt(pixels, 149, 10) == ghost ? "G" : "."));
        step();
    };
    std::vector<Point> points { Point(150, 10) };
    holdMouseAlong(dragged.controller, *dragged.platform, points);
    // holdMouseAlong installs the handler that moves the mouse on, so it has to run before this
    // line. The wrapper calls the kept handler last; without that call the drag would not advance.
    step = dragged.controller.onFlush;
    dragged.controller.onFlush = paintAndStep;
    UPoint grab(2, 10);
    EXPECT_TRUE(dragged.separator->onMouseDown(grab));
    EXPECT_EQ(frames, (std::vector<std::string> { "G.", ".G" }));
    EXPECT_EQ(dragged.window->getLastSubview(), dragged.pair.parent.get()) << "the ghost is gone";
    EXPECT_EQ(dragged.separator->getPosition(), 148);
}

TEST(SeparatorView, ALiveDragFollowsTheMouseWithoutAGhost)
{
    DraggedSeparator dragged(USeparatorView::kUpdate);
    EXPECT_TRUE(dragged.drag({ 0 }));
    // A mouse at 0 asks for -2, and the first view's minimum of 35 stops the bar.
    EXPECT_EQ(dragged.separator->getPosition(), 35);
    EXPECT_TRUE(separatorSpriteLog.empty());
    EXPECT_EQ(Rect(dragged.pair.first->getFrame()), spanOf(0, 0, 35, 50));
    // The grab counts from the bar's new place, so 60 gives 58 again 2 pixels left of the mouse.
    EXPECT_TRUE(dragged.drag({ 60 }));
    EXPECT_EQ(dragged.separator->getPosition(), 58);
}

TEST(SeparatorView, ADoubleClickResetsUnlessTheParentDoes)
{
    DraggedSeparator dragged(USeparatorView::kResetDoubleClick);
    dragged.separator->moveBy(20, false);
    dragged.controller.doubleClick = true;
    // A nonzero answer means that the parent has dealt with the reset, so the bar stays at 99 + 20
    // = 119.
    dragged.pair.parent->answer = 1;
    UPoint p(1, 1);
    EXPECT_TRUE(dragged.separator->onMouseDown(p));
    EXPECT_EQ(dragged.pair.parent->resets, 1);
    EXPECT_EQ(dragged.separator->getPosition(), 119);
    dragged.pair.parent->answer = 0;
    EXPECT_TRUE(dragged.separator->onMouseDown(p));
    // With the parent declining, the bar returns to 99, the place it took when it was built.
    EXPECT_EQ(dragged.separator->getPosition(), 99);
}

} // namespace
} // namespace Quillmark::ViewTests
