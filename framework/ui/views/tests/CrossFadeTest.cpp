#include "base/core/object/IPtr.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/animation/UFadeAnimation.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quillmark::ViewTests {
namespace {

OPtr<UBitmap> plainPicture(uint32 argb)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(20, 20), 0));
    OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(picture.get()));
    offscreen->setBrush(UBrush(UColor(argb)));
    offscreen->fillRect(Rect(0, 0, 20, 20));
    return picture;
}

// A view that counts the presses it takes.
class PressedView : public ColourView {
public:
    using ColourView::ColourView;
    bool onMouseDown(UPoint&) override
    {
        ++presses;
        return true;
    }
    int32 presses = 0;
};

struct FadeWindow : ShownWindow {
    FadeWindow()
        : view(new PressedView(URect(10, 10, 110, 60), kGreen))
    {
        platform->makeBackBuffer(400, 300);
        window->addSubview(view);
    }

    AnimationClock clock;
    PressedView* view;
};

TEST(CrossFade, WithoutPicturesNoOverlayIsMadeAndTheAnimationEnds)
{
    FadeWindow shown;
    crossFade(shown.window.get(), URect(0, 0, 50, 50), nullptr, nullptr, 100, shown.view);
    EXPECT_EQ(shown.window->getSubviewCount(), 1);
    EXPECT_TRUE(isAnimationRunning(shown.view));
    shown.clock.tick();
    EXPECT_FALSE(isAnimationRunning(shown.view));
}

TEST(CrossFade, AMidFadeFrameBlendsTheTwoPictures)
{
    FadeWindow shown;
    OPtr<UBitmap> red = plainPicture(kRed);
    OPtr<UBitmap> blue = plainPicture(kBlue);
    crossFade(shown.window.get(), URect(200, 100, 240, 140), red.get(), blue.get(), 100, shown.window.get());
    ASSERT_EQ(shown.window->getSubviewCount(), 2);
    shown.clock.run(5);
    shown.clock.tick(); // 50 of 100 ms: value 0.5
    OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
    shown.window->paint(URect(0, 0, 400, 300));
    keepForViewing(*shown.platform->backBuffer, "cross-fade");
    // Red with opacity 127, then blue with opacity 127 over it (premultiplied).
    uint32 pixel = pixelAt(*shown.platform->backBuffer, 220, 120);
    int32 expected[] = { 191, 63, 0, 127 };
    for (int32 channel = 0; channel < 4; ++channel)
        EXPECT_LE(std::abs(int32(pixel >> (24 - 8 * channel) & 0xFF) - expected[channel]), 1) << channel;

    shown.clock.run(6);
    EXPECT_FALSE(isAnimationRunning(shown.window.get()));
    EXPECT_EQ(shown.window->getSubviewCount(), 1) << "the overlay leaves with the fade";
}

TEST(CrossFade, AMidFadeWindowMatchesItsGoldenPicture)
{
    FadeWindow shown;
    shown.platform->makeBackBuffer(160, 100);
    shown.window->setSize(URect(0, 0, 160, 100), false);
    // The overlay reaches over the green view's right half and the window beside it.
    OPtr<UBitmap> red = plainPicture(kRed);
    OPtr<UBitmap> blue = plainPicture(kBlue);
    crossFade(shown.window.get(), URect(60, 20, 140, 80), red.get(), blue.get(), 100, shown.window.get());
    shown.clock.run(3);
    shown.clock.tick(); // 30 of 100 ms
    OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
    shown.window->paint(URect(0, 0, 160, 100));
    expectGoldenPicture(*shown.platform->backBuffer, std::string(QM_VIEWS_TEST_DIR) + "/golden", "cross-fade", 2, 0);
}

TEST(CrossFade, AClickRemovesTheOverlayAndReachesTheViewBelow)
{
    FadeWindow shown;
    fadeView(shown.view, 200);
    ASSERT_EQ(shown.window->getSubviewCount(), 2);
    EXPECT_EQ(Rect(shown.window->getLastSubview()->getFrame()), Rect(10, 10, 110, 60));
    UPoint p(20, 20);
    EXPECT_TRUE(shown.window->onMouseDown(p));
    EXPECT_EQ(shown.view->presses, 1);
    EXPECT_EQ(shown.window->getSubviewCount(), 1);
    shown.clock.tick();
    EXPECT_FALSE(isAnimationRunning(shown.view)) << "the fade ends at its next step";
}

TEST(CrossFade, ASecondFadeReplacesTheFirst)
{
    FadeWindow shown;
    fadeView(shown.view, 200);
    // Held, so that the second overlay cannot be made at the first one's freed address.
    IPtr<UView> first(shown.window->getLastSubview());
    shown.clock.run(3);
    fadeView(shown.view, 200);
    EXPECT_EQ(shown.window->getSubviewCount(), 2);
    EXPECT_NE(shown.window->getLastSubview(), first.get());
    EXPECT_EQ(AnimationEngine::instance().countRunning(), 1);
}

TEST(CrossFade, APartlyHiddenViewIsNotFadedButItsAnimationsStop)
{
    FadeWindow shown;
    fadeView(shown.view, 200);
    ASSERT_TRUE(isAnimationRunning(shown.view));
    // Half of it beyond the window's right edge.
    shown.view->setSize(URect(350, 10, 450, 60), false);
    fadeView(shown.view, 200);
    EXPECT_FALSE(isAnimationRunning(shown.view));
    EXPECT_EQ(shown.window->getSubviewCount(), 1);
}

} // namespace
} // namespace Quillmark::ViewTests
