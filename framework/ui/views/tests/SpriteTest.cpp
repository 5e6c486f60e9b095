/*
 * Checks a sprite that floats over a host view: where its view lies in the window, how it follows
 * the mouse and the host, what gets clipped, and who removes the shared view. A sprite is given a
 * rectangle and a grab point in the host's coordinates, and createView puts a USpriteView on top
 * in the host's window. SpriteHost supplies the window, and its rowAt paints into the back buffer
 * and reads pixels back as text. ClipRecorder takes the place of the drawing callback where just
 * the clip matters.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/drawing/USprite.h"
#include "ui/views/drawing/USpriteView.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// A sprite shown in a window has its rectangle moved to the origin, so this fills the sprite view
// from its own top left corner.
void fillRed(UDrawPort& port, USprite& sprite)
{
    port.setBrush(UBrush(UColor(kRed)));
    port.fillRect(sprite.getRect());
}

// A host view at (10, 20) in a shown window with a back buffer.
struct SpriteHost : ShownWindow {
    SpriteHost()
        : host(new UView(URect(10, 20, 210, 120), nullptr))
    {
        UpdateHandler::instance(); // the host tells the sprite that it moved through it
        platform->makeBackBuffer(400, 300);
        window->addSubview(host);
    }

    // The window painted, as a row of 'R' (the sprite's red) and '.' along y.
    std::string rowAt(int32 y, int32 from, int32 to)
    {
        // Clears the buffer first, so that pixels from an earlier place of the sprite do not
        // count. The arguments are window coordinates, and the column at to is not included.
        OPtr<UOffscreen> eraser = adoptRef(new UOffscreen(platform->backBuffer.get()));
        eraser->clearRect(Rect(0, 0, 400, 300));
        OPtr<UScreen> screen = adoptRef(new UScreen(window.get(), nullptr, nullptr));
        window->paint(URect(0, 0, 400, 300));
        std::string row;
        for (int32 x = from; x < to; ++x)
            row += pixelAt(*platform->backBuffer, x, y) == kRed ? 'R' : '.';
        return row;
    }

    UView* host;
};

TEST(Sprite, TakesItsHotSpotFromTheGrabAndFollowsTheMouse)
{
    SpriteHost shown;
    // The hot spot is the grab less the corner, (110, 60) - (100, 50) = (10, 10). The corner
    // becomes the position and the rectangle keeps just its size.
    USprite sprite(shown.host, URect(100, 50, 140, 70), fillRed, UPoint(110, 60), nullptr);
    EXPECT_EQ(Rect(sprite.getRect()), Rect(0, 0, 40, 20));
    EXPECT_EQ(Point(sprite.getHotSpot()), Point(10, 10));
    EXPECT_EQ(Point(sprite.getPosition()), Point(100, 50));

    sprite.createView();
    ASSERT_NE(sprite.getView(), nullptr);
    EXPECT_EQ(shown.window->getLastSubview(), sprite.getView());
    // The host's client (100, 50) lies at (110, 70) in the window.
    EXPECT_EQ(Rect(sprite.getView()->getFrame()), Rect(110, 70, 150, 90));

    sprite.setRect(UPoint(200, 200));
    // The mouse less the hot spot gives 190 on the host; the host's corner at (10, 20) makes that
    // (200, 210) in the window.
    EXPECT_EQ(Point(sprite.getPosition()), Point(190, 190));
    EXPECT_EQ(Rect(sprite.getView()->getFrame()), Rect(200, 210, 240, 230));

    // Drops what the first move invalidated, so that the list shows the repeated call alone.
    shown.platform->invalidated.clear();
    sprite.setRect(UPoint(200, 200));
    EXPECT_TRUE(shown.platform->invalidated.empty()) << "an equal position redraws nothing";

    // The host moves: the sprite keeps its place on the host.
    shown.host->setSize(URect(30, 20, 230, 120), true);
    EXPECT_EQ(Rect(sprite.getView()->getFrame()), Rect(220, 210, 260, 230));

    sprite.removeView();
    EXPECT_EQ(sprite.getView(), nullptr);
    EXPECT_EQ(shown.window->getLastSubview(), shown.host);
    // With its view gone the sprite has nothing to carry along, and its position on the host stays
    // as it was.
    shown.host->setSize(URect(10, 20, 210, 120), true);
    EXPECT_EQ(Point(sprite.getPosition()), Point(190, 190));
}

TEST(Sprite, WithoutAWindowKeepsTheRectangleAndShowsNothing)
{
    OPtr<UView> loose = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    USprite sprite(loose.get(), URect(100, 50, 140, 70), fillRed, UPoint(110, 60), nullptr);
    // Without a window the rectangle is not moved to the origin and the grab is not turned into a
    // hot spot.
    EXPECT_EQ(Rect(sprite.getRect()), Rect(100, 50, 140, 70));
    EXPECT_EQ(Point(sprite.getHotSpot()), Point(0, 0));
    sprite.createView();
    EXPECT_EQ(sprite.getView(), nullptr);
}

TEST(Sprite, DrawsOnlyWhereTheHostIsVisible)
{
    SpriteHost shown;
    // Reaches 20 pixels beyond the host's right edge (window x 210).
    USprite sprite(shown.host, URect(180, 10, 220, 30), fillRed, UPoint(180, 10), nullptr);
    sprite.createView();
    // The sprite covers 190 to 230 in the window and the host ends at 210, so from 186 there are 4
    // blank, 20 red and 24 blank columns. Row 40 is inside the sprite's 30 to 50.
    EXPECT_EQ(shown.rowAt(40, 186, 234), std::string(4, '.') + std::string(20, 'R') + std::string(24, '.'));
    // Moved, it draws at its new place; without a callback nothing.
    sprite.setRect(UPoint(170, 10));
    // The sprite now spans 180 to 220, so red runs from the first column read, 186, to the host's
    // edge.
    EXPECT_EQ(shown.rowAt(40, 186, 234), std::string(24, 'R') + std::string(24, '.'));
    sprite.setDrawCallback(nullptr);
    EXPECT_EQ(shown.rowAt(40, 186, 234), std::string(48, '.'));
}

TEST(Sprite, ACopySharesTheViewAndEachReleasesItOnceInEitherOrder)
{
    for (bool copyGoesFirst : { true, false }) {
        SCOPED_TRACE(copyGoesFirst ? "the copy goes first" : "the sprite goes first");
        SpriteHost shown;
        int32 data = 0;
        auto sprite = std::make_unique<USprite>(shown.host, URect(0, 0, 10, 10), fillRed, UPoint(5, 5), &data);
        sprite->createView();
        // This reference keeps the view alive after both sprites are gone, so that its parent and
        // count can still be read.
        IPtr<USpriteView> view = sprite->getView();
        auto copy = std::unique_ptr<USprite>(static_cast<USprite*>(sprite->clone()));
        EXPECT_EQ(copy->getView(), view.get()) << "the same sprite view";
        EXPECT_EQ(copy->getUserData(), &data);
        EXPECT_EQ(Point(copy->getHotSpot()), Point(5, 5));
        // The copy already has the shared view, so this adds none: the two subviews are the host
        // and that view.
        copy->createView();
        EXPECT_EQ(shown.window->getSubviewCount(), 2) << "the copy shows no view of its own";
        if (copyGoesFirst) {
            copy.reset();
            EXPECT_EQ(shown.window->getLastSubview(), view.get()) << "the sprite still shows its view";
            sprite.reset();
        } else {
            sprite.reset();
            // The first sprite takes the view out of the window even though the copy still refers
            // to it. The view must forget the sprite too, or it would point at a destroyed one.
            EXPECT_EQ(view->getParent(), nullptr) << "out of the window with its sprite";
            EXPECT_EQ(view->getSprite(), nullptr);
            copy.reset();
        }
        EXPECT_EQ(shown.window->getSubviewCount(), 1);
        // addRef returns the new count, so 2 means that one reference was left; the release below
        // takes the extra one back.
        EXPECT_EQ(view->addRef(), 2u) << "only the test's reference is left";
        view->release();
    }
}

// Records the clip its callback is drawn with.
struct ClipRecorder {
    // Static so that it can serve as a plain callback; the recorder comes in through the sprite's
    // user data, which must therefore point to a ClipRecorder.
    static void record(UDrawPort& port, USprite& sprite)
    {
        Rect clip;
        port.getClipRect(clip);
        static_cast<ClipRecorder*>(sprite.getUserData())->clips.push_back(clip);
    }
    std::vector<Rect> clips;
};

TEST(Sprite, TheViewClipsTheCallbackToTheHostsVisiblePartInItsOwnCoordinates)
{
    struct Case {
        URect host;
        Rect clip;
    };
    const Case cases[] = {
        // The host (40, 30, 140, 80) less the sprite view's (60, 40), cut to its 80 x 80.
        { URect(40, 30, 140, 80), Rect(0, 0, 80, 40) },
        { URect(300, 200, 350, 250), Rect() },
    };
    for (const Case& c : cases) {
        ShownWindow shown;
        shown.platform->makeBackBuffer(400, 300);
        UView* host = new UView(c.host, nullptr);
        shown.window->addSubview(host);
        ClipRecorder recorder;
        USprite sprite(host, URect(0, 0, 80, 80), ClipRecorder::record, UPoint(), &recorder);
        // The view is built by hand instead of through createView, so that its frame can be chosen
        // apart from the host's.
        OPtr<USpriteView> view = adoptRef(new USpriteView(URect(60, 40, 140, 120), &sprite));
        shown.window->addSubview(IPtr<USpriteView>(view).take());
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        EXPECT_TRUE(view->draw(URect(0, 0, 80, 80)));
        ASSERT_EQ(recorder.clips.size(), 1u) << "the callback is called even with nothing to draw";
        // Compared by emptiness, because an empty clip may carry other coordinates than Rect().
        if (c.clip.isEmpty())
            EXPECT_TRUE(recorder.clips[0].isEmpty()) << "a host outside the view";
        else
            EXPECT_EQ(recorder.clips[0], c.clip);
        shown.window->removeSubview(view.get());
        // Gives up the window's reference, which the removal left with the test. The view's own
        // pointer then goes before the sprite, being declared after it.
        view->release();
    }
}

} // namespace
} // namespace Quillmark::ViewTests
