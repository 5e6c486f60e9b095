#include "base/core/runtime/UpdateHandler.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/drawing/USprite.h"
#include "ui/views/drawing/USpriteView.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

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
    EXPECT_EQ(Point(sprite.getPosition()), Point(190, 190));
    EXPECT_EQ(Rect(sprite.getView()->getFrame()), Rect(200, 210, 240, 230));

    shown.platform->invalidated.clear();
    sprite.setRect(UPoint(200, 200));
    EXPECT_TRUE(shown.platform->invalidated.empty()) << "an equal position redraws nothing";

    // The host moves: the sprite keeps its place on the host.
    shown.host->setSize(URect(30, 20, 230, 120), true);
    EXPECT_EQ(Rect(sprite.getView()->getFrame()), Rect(220, 210, 260, 230));

    sprite.removeView();
    EXPECT_EQ(sprite.getView(), nullptr);
    EXPECT_EQ(shown.window->getLastSubview(), shown.host);
    shown.host->setSize(URect(10, 20, 210, 120), true);
    EXPECT_EQ(Point(sprite.getPosition()), Point(190, 190));
}

TEST(Sprite, WithoutAWindowKeepsTheRectangleAndShowsNothing)
{
    OPtr<UView> loose = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    USprite sprite(loose.get(), URect(100, 50, 140, 70), fillRed, UPoint(110, 60), nullptr);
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
    EXPECT_EQ(shown.rowAt(40, 186, 234), std::string(4, '.') + std::string(20, 'R') + std::string(24, '.'));
    // Moved, it draws at its new place; without a callback nothing.
    sprite.setRect(UPoint(170, 10));
    EXPECT_EQ(shown.rowAt(40, 186, 234), std::string(24, 'R') + std::string(24, '.'));
    sprite.setDrawCallback(nullptr);
    EXPECT_EQ(shown.rowAt(40, 186, 234), std::string(48, '.'));
}

TEST(Sprite, ACloneStartsHiddenAndTheViewGoesOnce)
{
    SpriteHost shown;
    int32 data = 0;
    auto sprite = std::make_unique<USprite>(shown.host, URect(0, 0, 10, 10), fillRed, UPoint(5, 5), &data);
    sprite->createView();
    OPtr<USprite> copy = adoptRef(static_cast<USprite*>(sprite->clone()));
    EXPECT_EQ(copy->getView(), nullptr);
    EXPECT_EQ(copy->getUserData(), &data);
    EXPECT_EQ(Point(copy->getHotSpot()), Point(5, 5));
    EXPECT_EQ(shown.window->getSubviewCount(), 2);
    copy->createView();
    EXPECT_EQ(shown.window->getSubviewCount(), 3);
    sprite.reset();
    EXPECT_EQ(shown.window->getSubviewCount(), 2);
    EXPECT_EQ(shown.window->getLastSubview(), copy->getView());
    copy->removeView();
    copy->removeView();
    EXPECT_EQ(shown.window->getSubviewCount(), 1);
}

} // namespace
} // namespace Quillmark::ViewTests
