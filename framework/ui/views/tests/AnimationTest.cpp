/*
 * Steps the animation engine by hand and checks what comes out of it: values at recording targets,
 * step times at counting tasks, frames and end messages at a recording view. Engine tests create
 * an AnimationClock before the animations, so it is destroyed after them and shuts the engine down
 * last. A tick runs at the current time and the clock moves on afterwards, so tick n of an
 * animation sees an elapsed time of (n - 1) * 10 ms. Animations are found again by the address of
 * their key, which is a local integer or the animation object itself.
 */
#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/animation/BitmapAnimation.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/animation/IAnimationTask.h"
#include "ui/views/animation/UBlendAnimation.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/animation/UEasedTranslator.h"
#include "ui/views/animation/ULinearTranslator.h"
#include "ui/views/animation/UQuadraticTranslator.h"
#include "ui/views/animation/URotateAnimation.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// Records the values it is given; refuses them from refuseAfter on.
class AnimationRecordingTarget : public FObject, public IAnimationTarget {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IAnimationTarget>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool setAnimatedValue(int32 tag, double value) override
    {
        tags.push_back(tag);
        values.push_back(value);
        // The value is stored before the count is compared, so the refused one is recorded too:
        // with refuseAfter 3 the calls return true, true, false and three values remain.
        return static_cast<int32>(values.size()) < refuseAfter;
    }
    std::vector<int32> tags;
    std::vector<double> values;
    // High enough that a target accepts whatever these tests send, unless a test lowers it.
    int32 refuseAfter = 1 << 30;
};

// Counts its steps and the elapsed times they got.
class CountingTask : public FObject, public IAnimationTask {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IAnimationTask>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool animationStep(uint32 elapsed) override
    {
        steps.push_back(elapsed);
        // The task asks to go on after each step and so does not end by itself; a test has to stop
        // its key or let the clock shut the engine down.
        return true;
    }
    std::vector<uint32> steps;
};

TEST(AnimationEngine, AValueAnimationGivesAValueOnEveryTickAndEndsJustAfterItsDuration)
{
    AnimationClock clock;
    OPtr<AnimationRecordingTarget> target = adoptRef(new AnimationRecordingTarget);
    int32 key = 0;
    ASSERT_TRUE(animateValue(target.get(), 7, 0, 100, 1000, &key));
    EXPECT_TRUE(AnimationEngine::instance().hasTimer());

    clock.run(101); // elapsed 0 to 1000
    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(target->values.size(), 101U) << "one value per tick";
    EXPECT_EQ(target->values.front(), 0);
    // Index 50 is the tick at 500 ms, half of the duration: 100 * 500 / 1000 = 50.
    EXPECT_DOUBLE_EQ(target->values[50], 50);
    EXPECT_EQ(target->values.back(), 100) << "the end value at 1000 ms";
    EXPECT_TRUE(isAnimationRunning(&key));

    clock.tick(); // 1010 ms
    EXPECT_FALSE(isAnimationRunning(&key)) << "the first tick after the duration ends it";
    EXPECT_EQ(target->values.back(), 100);
    EXPECT_FALSE(AnimationEngine::instance().hasTimer()) << "no timer while nothing runs";
    for (int32 tag : target->tags)
        EXPECT_EQ(tag, 7);
}

TEST(AnimationEngine, CurvesAndRepeatModesFollowTheirFormulas)
{
    struct Case {
        const char* name;
        OPtr<UInterpolatingTranslatorBase> translator;
        std::vector<std::pair<uint32, double>> expected;
        // 0 marks a translator that repeats without end; the last value is not checked for it.
        uint32 endsAt;
        double last;
    };
    std::vector<Case> cases;
    // On the way back the value falls from 100 again: at 150 ms it is 50 ms into the return, which
    // gives 50, and at 190 ms 10 is left. Both ways together take 200 ms, so that is where it
    // ends, on the start value.
    cases.push_back({ "forth and back once", adoptRef<UInterpolatingTranslatorBase>(new ULinearTranslator(0, 100, 100, 2)),
        { { 50, 50 }, { 100, 100 }, { 150, 50 }, { 190, 10 } }, 200, 0 });
    // At exactly 100 ms the loop still shows its end value; the wrap shows at 110 ms, which counts
    // as 10 ms into the next round.
    cases.push_back({ "loop", adoptRef<UInterpolatingTranslatorBase>(new ULinearTranslator(0, 100, 100, 1)),
        { { 100, 100 }, { 110, 10 }, { 250, 50 } }, 0, 0 });
    // The middle value is a weight and not a point on the curve. At half time the three values
    // count 1/4, 1/2 and 1/4: 0 + 96 + 63.75 = 159.75, not 192.
    cases.push_back({ "quadratic", adoptRef<UInterpolatingTranslatorBase>(new UQuadraticTranslator(0, 192, 255, 200, 0)),
        { { 100, 159.75 }, { 200, 255 } }, 210, 255 });
    // The values fit a cubic that is mirrored at half time: a quarter of the way gives 255 * 4 /
    // 64 = 15.9375, three quarters give 255 - 15.9375 = 239.0625. The times are out of order on
    // purpose of the check: a result must depend on the elapsed time alone, not on earlier calls.
    cases.push_back({ "eased", adoptRef<UInterpolatingTranslatorBase>(new UEasedTranslator(0, 255, 800, 0)),
        { { 400, 127.5 }, { 600, 239.0625 }, { 200, 15.9375 } }, 810, 255 });
    for (Case& c : cases) {
        for (auto [elapsed, value] : c.expected) {
            // No case expects -1, so a translator that leaves the output untouched fails the
            // comparison.
            double got = -1;
            EXPECT_EQ(c.translator->translate(elapsed, got), IValueTranslator::kGoingOn) << c.name << " " << elapsed;
            EXPECT_NEAR(got, value, 1e-9) << c.name << " at " << elapsed;
        }
        if (c.endsAt == 0)
            continue;
        double got = -1;
        EXPECT_EQ(c.translator->translate(c.endsAt, got), IValueTranslator::kLastValue) << c.name;
        EXPECT_EQ(got, c.last) << c.name;
    }
    ULinearTranslator none(0, 1, 0, 0);
    double value = 0;
    EXPECT_EQ(none.translate(0, value), IValueTranslator::kNoValue) << "a duration of 0 gives no value";
}

TEST(AnimationEngine, ARepeatModeTwoAnimationRunsForthBackAndEndsOnTheStartValue)
{
    AnimationClock clock;
    OPtr<AnimationRecordingTarget> target = adoptRef(new AnimationRecordingTarget);
    int32 key = 0;
    // The temporary pointer is gone after this statement, so the running animation has to keep the
    // translator alive itself.
    startValueAnimation(target.get(), 1, adoptRef<IValueTranslator>(new ULinearTranslator(10, 20, 100, 2)), &key);
    // Thirty ticks reach 290 ms, well past the end at 2 * 100 ms.
    clock.run(30);
    EXPECT_FALSE(isAnimationRunning(&key));
    ASSERT_FALSE(target->values.empty());
    // Indexes stand for ticks of 10 ms: 10 is the turning point at 100 ms, 15 is halfway back at
    // 150 ms, 20 - 10 * 50 / 100 = 15.
    EXPECT_EQ(target->values[10], 20) << "forth";
    EXPECT_EQ(target->values[15], 15) << "back";
    EXPECT_EQ(target->values.back(), 10) << "ends on the start value";
}

TEST(AnimationEngine, TwoAnimationsOfOneKeyBothRunAndStopTogether)
{
    AnimationClock clock;
    OPtr<AnimationRecordingTarget> first = adoptRef(new AnimationRecordingTarget);
    OPtr<AnimationRecordingTarget> second = adoptRef(new AnimationRecordingTarget);
    // Both integers hold 0; their addresses are what tells the two keys apart.
    int32 key = 0, other = 0;
    animateValue(first.get(), 0, 0, 1, 500, &key);
    // A second start under the same key adds an animation and does not replace the first.
    animateValue(second.get(), 0, 0, 1, 500, &key);
    OPtr<CountingTask> unrelated = adoptRef(new CountingTask);
    startAnimation(unrelated.get(), &other, 0);
    clock.run(3);
    EXPECT_EQ(first->values.size(), 3U);
    EXPECT_EQ(second->values.size(), 3U);

    stopAnimation(&key);
    EXPECT_FALSE(isAnimationRunning(&key));
    EXPECT_TRUE(isAnimationRunning(&other));
    clock.run(3);
    EXPECT_EQ(first->values.size(), 3U);
    // Three steps before the stop and three after it: stopping one key leaves the entries of other
    // keys alone.
    EXPECT_EQ(unrelated->steps.size(), 6U);
    stopAnimation(&other);
    EXPECT_FALSE(AnimationEngine::instance().hasTimer());
}

TEST(AnimationEngine, AnIntervalStepsAtTheFirstTickAndThenAtMostOnceAnInterval)
{
    AnimationClock clock;
    OPtr<CountingTask> slow = adoptRef(new CountingTask);
    OPtr<CountingTask> fast = adoptRef(new CountingTask);
    startAnimation(slow.get(), slow.get(), 1000);
    startAnimation(fast.get(), fast.get(), 0);
    // The extra tick after 300 is the one at 3000 ms, where the fourth slow step falls due.
    clock.run(301);
    EXPECT_EQ(slow->steps, (std::vector<uint32> { 0, 1000, 2000, 3000 }));
    EXPECT_EQ(fast->steps.size(), 301U) << "interval 0 steps on every 10 ms tick";
}

TEST(AnimationEngine, FinishingJumpsAValueAnimationToItsEndAndARefusedValueEndsIt)
{
    AnimationClock clock;
    OPtr<AnimationRecordingTarget> target = adoptRef(new AnimationRecordingTarget);
    int32 key = 0;
    animateValue(target.get(), 0, 0, 80, 1000, &key);
    // Two ticks bring the value to 80 * 10 / 1000 = 0.8, so the 80 found below can come only from
    // finishing.
    clock.run(2);
    EXPECT_TRUE(finishAnimations(&key));
    EXPECT_EQ(target->values.back(), 80);
    EXPECT_FALSE(isAnimationRunning(&key));
    EXPECT_FALSE(finishAnimations(&key)) << "nothing left to finish";

    OPtr<AnimationRecordingTarget> refusing = adoptRef(new AnimationRecordingTarget);
    // The third value is refused but still recorded; the other seven of the ten ticks must deliver
    // nothing.
    refusing->refuseAfter = 3;
    animateValue(refusing.get(), 0, 0, 80, 1000, &key);
    clock.run(10);
    EXPECT_EQ(refusing->values.size(), 3U);
    EXPECT_FALSE(isAnimationRunning(&key));
}

TEST(AnimationEngine, StepsMayStartAndStopAnimations)
{
    AnimationClock clock;
    OPtr<CountingTask> later = adoptRef(new CountingTask);
    // Changes the engine's entries from inside a step, while a tick is under way: it adds the next
    // task and removes itself.
    struct Starter : CountingTask {
        bool animationStep(uint32 elapsed) override
        {
            CountingTask::animationStep(elapsed);
            startAnimation(next, next, 0);
            stopAnimation(this);
            // The task asks to go on although it has just stopped itself; the stop must win, which
            // the single recorded step confirms.
            return true;
        }
        // Not owned. The test holds the task in a pointer declared before the starter, so it
        // outlives it.
        CountingTask* next = nullptr;
    };
    OPtr<Starter> starter = adoptRef(new Starter);
    starter->next = later.get();
    startAnimation(starter.get(), starter.get(), 0);
    clock.run(3);
    EXPECT_EQ(starter->steps.size(), 1U);
    // The first tick belongs to the starter alone, which leaves the second and third for the new
    // task.
    EXPECT_EQ(later->steps.size(), 2U) << "an entry started during a tick runs from the next one";
}

// A view that records, on each invalidation, the frame its animation shows.
class FrameRecordingView : public UView {
public:
    FrameRecordingView()
        : UView(URect(0, 0, 20, 20), nullptr)
    {
    }
    bool invalidate(const URect&) override
    {
        // The base class is not called, so an invalidation is recorded and goes no further.
        // Without an animation it is accepted but leaves no frame.
        if (animation)
            frames.push_back(animation->getFrame());
        return true;
    }
    int32 handleMessage(FMessage& message) override
    {
        if (message.getName() == ConstString("AnimationDone"))
            done.push_back(message.getObject("Animation"));
        return 1;
    }
    // Not owned and read on each invalidation, so it has to be cleared before the animation is
    // destroyed if invalidations can still come.
    UFilmStripAnimation* animation = nullptr;
    std::vector<int32> frames;
    // Bare addresses for comparison; they may outlive the objects they name and must not be
    // followed.
    std::vector<CmObject*> done;
};

OPtr<UFilmStrip> fourFrameStrip()
{
    // The local pointer ends with this function, so the film strip has to hold the bitmap itself.
    // The 50 comes back as the interval of animations made from the strip.
    OPtr<UBitmap> strip = adoptRef(new UBitmap(Point(10, 40), 0));
    return adoptRef(new UFilmStrip(strip.get(), 4, false, 50, 0));
}

TEST(BitmapAnimations, FilmStripsShowTheirFramesInThePlayModesOrder)
{
    struct Case {
        const char* name;
        int32 playMode;
        int32 repeat;
        std::vector<int32> frames;
        bool ends;
    };
    // Ten steps are enough to tell the modes apart: a run that ends stops short of ten frames, a
    // repeating one gets through two rounds of four and two frames more. Back and forth shows the
    // turning frame 3 once, which makes seven frames.
    const Case cases[] = {
        { "forward once", 0, 0, { 0, 1, 2, 3 }, true },
        { "forward repeating", 0, 1, { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 }, false },
        { "back and forth", UAnimation::kPlayBackAndForth, 0, { 0, 1, 2, 3, 2, 1, 0 }, true },
        { "backward repeating", UAnimation::kPlayBackward, 1, { 3, 2, 1, 0, 3, 2, 1, 0, 3, 2 }, false },
    };
    OPtr<UFilmStrip> strip = fourFrameStrip();
    for (const Case& c : cases) {
        AnimationClock clock;
        OPtr<FrameRecordingView> view = adoptRef(new FrameRecordingView);
        OPtr<UFilmStripAnimation> animation = adoptRef(new UFilmStripAnimation(view.get(), strip.get()));
        // Set before the start, or the first invalidations would go unrecorded.
        view->animation = animation.get();
        EXPECT_EQ(animation->getInterval(), 50);
        animation->setPlayMode(c.playMode);
        animation->setMode(c.repeat);
        ASSERT_TRUE(animation->resumeIfPending()) << c.name;
        EXPECT_FALSE(animation->isPending());
        clock.run(10 * 5); // ten steps of 50 ms
        EXPECT_EQ(view->frames, c.frames) << c.name;
        EXPECT_EQ(!isAnimationRunning(animation.get()), c.ends) << c.name;
        // The end message comes once for a run that ends by itself and not at all for one that is
        // still repeating.
        EXPECT_EQ(view->done.size(), c.ends ? 1U : 0U) << c.name;
        stopAnimation(animation.get());
    }
}

TEST(BitmapAnimations, AnAnimationDestroyedWhileRunningTakesNoStepAfter)
{
    AnimationClock clock;
    OPtr<UFilmStrip> strip = fourFrameStrip();
    OPtr<FrameRecordingView> view = adoptRef(new FrameRecordingView);
    // The optional holds the object in place, so reset() runs the destructor at that very point,
    // whatever the reference count says.
    std::optional<UFilmStripAnimation> animation;
    animation.emplace(view.get(), strip.get());
    // Repeating keeps the animation running until it is destroyed; four frames played once would
    // end by themselves.
    animation->setMode(1);
    view->animation = &*animation;
    animation->resumeIfPending();
    clock.run(12);
    size_t steps = view->frames.size();
    EXPECT_GT(steps, 0U);
    // Cleared first, because an invalidation during or after the destruction would otherwise read
    // a dead animation.
    view->animation = nullptr;
    animation.reset();
    EXPECT_EQ(AnimationEngine::instance().countRunning(), 0);
    clock.run(12);
    EXPECT_EQ(view->frames.size(), steps);
}

TEST(BitmapAnimations, ACopyOfAFilmStripAnimationKeepsTheStripAlive)
{
    OPtr<UFilmStrip> strip = fourFrameStrip();
    OPtr<UFilmStripAnimation> original = adoptRef(new UFilmStripAnimation(nullptr, strip.get()));
    OPtr<CmObject> copy = adoptRef(original->clone());
    // Taken while original and copy both exist, so that dropping the original must lower the count
    // by exactly one.
    uint32 held = refCount(strip.get());
    original = nullptr;
    EXPECT_EQ(refCount(strip.get()), held - 1);
    EXPECT_EQ(static_cast<UFilmStripAnimation*>(copy.get())->getFilmStrip(), strip.get());
}

TEST(BitmapAnimations, ARotateAnimationTurnsOnceAndTellsItsTarget)
{
    AnimationClock clock;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(16, 16), 0));
    OPtr<UAnimatedBitmap> animated = adoptRef(new UAnimatedBitmap(picture.get()));
    OPtr<FrameRecordingView> view = adoptRef(new FrameRecordingView);
    OPtr<UAnimation> rotate = createBitmapAnimation("rotate", view.get(), animated.get());
    ASSERT_TRUE(rotate);
    EXPECT_TRUE(rotate->isA("URotateAnimation"));
    // The animation is itself the painter. The two casts go down to the concrete class and then to
    // its painter base, so that the right base address is compared.
    EXPECT_EQ(animated->getPainter(), static_cast<IBitmapPainter*>(static_cast<URotateAnimation*>(rotate.get())));
    rotate->resumeIfPending();
    // After 360 ticks the full angle is reached but the animation still runs; it takes one more
    // tick to end it and send the message.
    clock.run(360);
    EXPECT_TRUE(isAnimationRunning(rotate.get()));
    EXPECT_EQ(static_cast<URotateAnimation*>(rotate.get())->getAngle(), 360.0f);
    clock.tick();
    EXPECT_FALSE(isAnimationRunning(rotate.get()));
    ASSERT_EQ(view->done.size(), 1U);
    EXPECT_EQ(view->done[0], rotate.get());
    // Drops the test's reference; the address in view->done is compared before this line because
    // it may be stale afterwards.
    rotate = nullptr;
    EXPECT_EQ(animated->getPainter(), nullptr) << "the painter goes with the animation";
}

TEST(BitmapAnimations, ABlendMarkedPendingComesToRestAtThePicturesOpacity)
{
    AnimationClock clock;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(16, 16), 0));
    picture->setOpacity(0.5);
    OPtr<UAnimatedBitmap> animated = adoptRef(new UAnimatedBitmap(picture.get()));
    OPtr<UAnimation> animation = createBitmapAnimation("blend", nullptr, animated.get());
    ASSERT_TRUE(animation);
    auto* blend = static_cast<UBlendAnimation*>(animation.get());
    EXPECT_EQ(blend->getPlayMode(), UAnimation::kPlayBackAndForth);
    blend->setMode(1);
    blend->resumeIfPending();
    // The resting alpha comes from the picture's opacity, cut to an integer: 0.5 * 255 = 127.5
    // gives 127.
    EXPECT_EQ(blend->getAlpha(), 127);
    EXPECT_EQ(blend->getPhase(), UBlendAnimation::kFadingIn);
    clock.run(2 * 17); // up to 255 and down again
    EXPECT_EQ(blend->getPhase(), UBlendAnimation::kFadingOut);
    // Marking a running blend pending does not freeze it where it is: it goes on until it is back
    // at 127, and 200 ticks leave ample time for that.
    blend->setPending();
    clock.run(200);
    EXPECT_FALSE(isAnimationRunning(blend));
    EXPECT_EQ(blend->getAlpha(), 127);
}

TEST(BitmapAnimations, OnlyAnimatedBitmapsGetBitmapAnimations)
{
    OPtr<UBitmap> plain = adoptRef(new UBitmap(Point(4, 4), 0));
    OPtr<UAnimatedBitmap> animated = adoptRef(new UAnimatedBitmap(plain.get()));
    // Two of these names work for an animated bitmap, so here it is the plain bitmap that is
    // turned down.
    for (const char8* kind : { "blend", "rotate", "film", "" })
        EXPECT_FALSE(createBitmapAnimation(kind, nullptr, plain.get())) << kind;
    EXPECT_FALSE(createBitmapAnimation("Blend", nullptr, animated.get())) << "names compare exactly";
    EXPECT_TRUE(createBitmapAnimation("blend", nullptr, animated.get()));
}

} // namespace
} // namespace Quillmark::ViewTests
