/*
 * Checks that an animated resize moves the window in steps, gives way to a later resize and stops
 * when the window closes. The first test drives an animation by hand; the others go through
 * resizeAnimated and advance it with the AnimationClock.
 */
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/UWindowResizeAnimation.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

struct ResizedWindow : ShownWindow {
    ResizedWindow() { window->setSize(URect(0, 0, 100, 100), false); }
    AnimationClock clock;
};

// Half-way, the right side has gone half of 101, and 100 + 50.5 is cut to 150. The bottom side
// would move by 0.5, which is cut to 0, so it stays at 100.
TEST(WindowResizeAnimation, AStepMovesEverySideItsShareTruncated)
{
    ResizedWindow shown;
    OPtr<UWindowResizeAnimation> animation = adoptRef(new UWindowResizeAnimation(shown.window.get(), URect(0, 0, 100, 100), URect(0, 0, 201, 101)));
    EXPECT_TRUE(animation->setAnimatedValue(0, 0.5));
    EXPECT_EQ(Rect(shown.window->getFrame()), Rect(0, 0, 150, 100));
    EXPECT_STREQ(animation->getClassName(), "UWindowResizeAnimation");
    animation->detach();
    EXPECT_FALSE(animation->setAnimatedValue(0, 0.7)) << "detached, it does nothing";
    EXPECT_EQ(Rect(shown.window->getFrame()), Rect(0, 0, 150, 100));
}

TEST(WindowResizeAnimation, ASecondResizeDetachesTheFirstAndTheWindowEndsOnItsTarget)
{
    ResizedWindow shown;
    shown.window->resizeAnimated(URect(0, 0, 300, 200), 100);
    const auto* entry = shown.window->attributes().find(UWindowResizeAnimation::kAttribute);
    ASSERT_NE(entry, nullptr);
    // Keeps a reference to the first animation, which can then still be asked for its window after
    // the second one has replaced it.
    IPtr<FObject> first(adoptRef(queryInterfaceOf<FObject>(entry->getInterface())));
    shown.clock.run(3);
    shown.window->resizeAnimated(URect(50, 50, 250, 150), 100);
    EXPECT_EQ(static_cast<UWindowResizeAnimation*>(first.get())->getWindow(), nullptr);
    shown.clock.run(5);
    EXPECT_NE(Rect(shown.window->getFrame()), Rect(50, 50, 250, 150)) << "half-way";
    shown.clock.run(8);
    EXPECT_FALSE(isAnimationRunning(shown.window.get()));
    EXPECT_EQ(Rect(shown.window->getFrame()), Rect(50, 50, 250, 150));
    EXPECT_EQ(shown.window->attributes().find(UWindowResizeAnimation::kAttribute), nullptr);
}

TEST(WindowResizeAnimation, ClosingTheWindowStopsIt)
{
    ResizedWindow shown;
    shown.window->resizeAnimated(URect(0, 0, 300, 200), 100);
    shown.clock.run(3);
    // The frame after three steps. Ten more steps after the close must not change it.
    Rect during(shown.window->getFrame());
    shown.window->closeNow();
    EXPECT_FALSE(isAnimationRunning(shown.window.get()));
    shown.clock.run(10);
    EXPECT_EQ(Rect(shown.window->getFrame()), during) << "no size reaches the closed window";
}

} // namespace
} // namespace Quillmark::ViewTests
