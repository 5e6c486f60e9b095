/*
 * Checks the progress bars at three depths: the arguments the framework's bar gives to the scheme,
 * the position of the native control behind the platform's bar, and finally real pixels. For the
 * first, a recording scheme takes the place of the application's scheme and keeps each call
 * instead of drawing. Busy mode is followed through the objects that drive it, an animation for
 * the framework's bar and a timer for the platform's, which must be single while busy and gone
 * afterwards. Time comes from the fixture's clock or from steps and messages given by hand, so no
 * test has to wait.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/progress/UCustomProgressBar.h"
#include "ui/controls/progress/UPlatformProgressBar.h"
#include "ui/controls/progress/UProgressBarAnimation.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/controls/MsProgressBar.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The progress bars: what each asks the scheme to draw, their busy modes, and one golden
// picture of the framework's bar.

namespace Quillmark::ControlTests {
namespace {

// Keeping the pointer at namespace scope makes the registration run before main starts the tests;
// googletest deletes the environment.
const testing::Environment* const progressFontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Keeps what the scheme is asked to draw for a progress bar.
class ProgressRecordingScheme : public UScheme {
public:
    // A null text and an empty one are both kept as an empty string, so hasText is what tells them
    // apart.
    struct Bar {
        URect rect;
        float fraction;
        bool sliding;
        std::u16string text;
        bool hasText;
    };
    // Nothing is drawn, so the draw port is not touched and a bar can be painted without a bitmap
    // behind it.
    void drawProgressBar(UDrawPort&, const URect& rect, float fraction, bool sliding, const char16* text) override
    {
        bars.push_back({ rect, fraction, sliding, text ? text : u"", text != nullptr });
    }
    bool drawFrame(UDrawPort&, const URect& rect, int32, const char16*) override
    {
        frames.push_back(rect);
        return true;
    }
    std::vector<Bar> bars;
    std::vector<URect> frames;
};

struct ProgressBars : ControlFixture {
    ProgressBars()
    {
        // The application owns the scheme and recording only borrows it. A test that puts another
        // scheme into application.scheme, as the golden picture test does, must not use recording
        // or paint() after that.
        application.scheme = adoptRef<UScheme>(new ProgressRecordingScheme);
        recording = static_cast<ProgressRecordingScheme*>(application.scheme.get());
    }

    // The range comes first because the position is set within it; minimum and maximum may be
    // equal, which gives the empty range.
    OPtr<UIntValue> value(int32 minimum, int32 maximum, int32 position, bool enabled = true)
    {
        OPtr<UIntValue> made = adoptRef(new UIntValue(minimum, maximum));
        made->setValue(position);
        made->setEnabled(enabled);
        return made;
    }
    // The bar painted once, background and content.
    ProgressRecordingScheme::Bar paint(UCustomProgressBar& bar)
    {
        // Older calls are dropped so that exactly one drawProgressBar call is expected for one
        // paint. The area is in the bar's own coordinates and covers all of it.
        recording->bars.clear();
        bar.paint(URect(0, 0, bar.getWidth(), bar.getHeight()));
        EXPECT_EQ(recording->bars.size(), 1u);
        // The expectation above does not stop the test, and back() on an empty vector is
        // undefined, so a failed paint gives a zeroed record.
        return recording->bars.empty() ? ProgressRecordingScheme::Bar {} : recording->bars.back();
    }
    // Counts for the whole engine, not for one bar, so the expected numbers hold only while no
    // other animation is left running.
    static int32 running() { return AnimationEngine::instance().countRunning(); }

    // The application's scheme.
    ProgressRecordingScheme* recording = nullptr;
};

TEST_F(ProgressBars, TheFrameworksBarDrawsTheFractionWithItsPercentage)
{
    struct Case {
        const char* name;
        int32 minimum, maximum, position;
        bool enabled;
        uint32 style;
        float fraction;
        const char16* text;
    };
    // The fraction is the position's share of the range and the text its whole percent: 2 of 0..3
    // gives 0.666 and "66 %", where rounding would give 67. With an empty range or a disabled
    // value the bar passes -1 and no text, which also avoids a division by zero.
    const Case cases[] = {
        { "37 of 0..100", 0, 100, 37, true, 0, 0.37f, u"37 %" },
        { "truncated, not rounded", 0, 3, 2, true, 0, 2.f / 3.f, u"66 %" },
        { "an empty range draws the empty bar", 0, 0, 0, true, 0, -1.f, nullptr },
        { "a disabled value draws the empty bar", 0, 100, 50, false, 0, -1.f, nullptr },
        { "no text", 0, 100, 50, true, UCustomProgressBar::kNoText, 0.5f, nullptr },
        { "border and no text", 0, 100, 50, true, UCustomProgressBar::kBorder | UCustomProgressBar::kNoText, 0.5f,
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OPtr<UIntValue> v = value(c.minimum, c.maximum, c.position, c.enabled);
        OPtr<UCustomProgressBar> bar = adoptRef(new UCustomProgressBar(URect(10, 10, 110, 30), v.get(), c.style));
        recording->frames.clear();
        ProgressRecordingScheme::Bar drawn = paint(*bar);
        EXPECT_FLOAT_EQ(drawn.fraction, c.fraction);
        EXPECT_FALSE(drawn.sliding);
        EXPECT_EQ(drawn.hasText, c.text != nullptr);
        EXPECT_EQ(drawn.text, c.text ? c.text : u"");
        bool border = c.style & UCustomProgressBar::kBorder;
        // The border takes 2 on each side, so a bar of 100 by 20 keeps a client area of 96 by 16.
        // The scheme gets that area in client coordinates, starting at 0, 0, while the frame is
        // drawn round the full bar.
        EXPECT_EQ(bar->getClientRect(), border ? URect(2, 2, 98, 18) : URect(0, 0, 100, 20));
        EXPECT_EQ(drawn.rect, border ? URect(0, 0, 96, 16) : URect(0, 0, 100, 20));
        ASSERT_EQ(recording->frames.size(), border ? 1u : 0u);
        if (border) {
            EXPECT_EQ(recording->frames[0], URect(0, 0, 100, 20)) << "the frame lies round the bar";
        }
    }

    // Made without a value, the bar creates one of its own, with a maximum of 1.
    OPtr<UCustomProgressBar> own = adoptRef(new UCustomProgressBar(URect(0, 0, 50, 10), 0));
    EXPECT_TRUE(own->getValueObject()->isA("UProgressIntValue"));
    EXPECT_EQ(own->getValueObject()->getMax(), 1);
    EXPECT_FALSE(own->isValueControl()) << "a bar never joins a radio group";
    for (const char8* name : { "UCustomProgressBar", "UControl", "UView", "CmObject", "FObject" })
        EXPECT_TRUE(own->isTypeOf(name, true)) << name;
}

TEST_F(ProgressBars, ABusyBarBouncesBetween0And1OnOneAnimation)
{
    OPtr<UIntValue> v = value(0, 100, 37);
    OPtr<UCustomProgressBar> bar = adoptRef(new UCustomProgressBar(URect(0, 0, 100, 20), v.get(), 0));
    EXPECT_EQ(bar->getBusyAnimation(), nullptr);
    // Switching from one busy style to another must keep the running animation, and leaving busy
    // must end it. Going round three times would show animations that pile up.
    for (int32 round = 0; round < 3; ++round) {
        bar->setStyle(UCustomProgressBar::kBusy);
        bar->setStyle(UCustomProgressBar::kBusy | UCustomProgressBar::kBorder);
        EXPECT_EQ(running(), 1);
        bar->setStyle(0);
        EXPECT_EQ(running(), 0);
    }
    bar->setStyle(UCustomProgressBar::kBusy);
    UProgressBarAnimation* animation = bar->getBusyAnimation();
    ASSERT_NE(animation, nullptr);

    // One step every 40 ms: 34 steps up to exactly 1, 34 down to exactly 0, then up again.
    std::vector<float> positions;
    // Each step moves by 0.03. After 33 steps the position is about 0.99, so step 34, at index 33,
    // would pass the end and is held at exactly 1; the way down ends in the same way at index 67.
    // The two further steps show it rising again.
    for (int32 step = 0; step < 70; ++step) {
        // The clock counts in ticks of the engine, so the step's interval is divided by the tick
        // period to run just one step.
        clock.run(UProgressBarAnimation::kStepInterval / AnimationEngine::kTickPeriod);
        positions.push_back(animation->getPosition());
    }
    EXPECT_FLOAT_EQ(positions[0], 0.03f);
    EXPECT_EQ(positions[33], 1.f);
    EXPECT_LT(positions[34], 1.f);
    EXPECT_EQ(positions[67], 0.f);
    EXPECT_GT(positions[68], 0.f);
    for (float position : positions) {
        EXPECT_GE(position, 0.f);
        EXPECT_LE(position, 1.f);
    }

    // While busy, the fraction is the animation's position and not the value's 0.37, and the
    // percentage is left out even without kNoText.
    ProgressRecordingScheme::Bar drawn = paint(*bar);
    EXPECT_TRUE(drawn.sliding);
    EXPECT_FLOAT_EQ(drawn.fraction, animation->getPosition());
    EXPECT_FALSE(drawn.hasText);

    // A copy runs an animation of its own; the bar's goes with it.
    OPtr<UCustomProgressBar> copy = adoptRef(static_cast<UCustomProgressBar*>(bar->clone()));
    EXPECT_NE(copy->getBusyAnimation(), animation);
    EXPECT_EQ(running(), 2);
    // Each bar ends its own animation when it goes, so the count must fall from 2 to 0; a shared
    // animation would have shown as 1 above.
    bar = nullptr;
    copy = nullptr;
    EXPECT_EQ(running(), 0);
}

TEST_F(ProgressBars, ThePlatformBarKeepsOneBusyTimerAndIgnoresItsValueWhileBusy)
{
    // This bar is not in a window, so the first half covers the timer alone, without a native
    // control.
    OPtr<UPlatformProgressBar> bar = adoptRef(new UPlatformProgressBar(URect(0, 0, 100, 20), 0));
    for (const char8* name : { "UPlatformProgressBar", "UPlatformControl", "UControl", "UView" })
        EXPECT_TRUE(bar->isTypeOf(name, true)) << name;
    EXPECT_TRUE(bar->getValueObject()->isA("UProgressIntValue"));
    EXPECT_EQ(bar->getBusyTimer(), nullptr);
    bar->setStyle(UCustomProgressBar::kBusy);
    UTimer* timer = bar->getBusyTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getInterval(), UPlatformProgressBar::kBusyInterval);
    EXPECT_EQ(timer->getTarget(), bar.get());
    bar->setStyle(UCustomProgressBar::kBusy | UCustomProgressBar::kBorder);
    EXPECT_EQ(bar->getBusyTimer(), timer) << "still the one timer";
    // A message made by hand stands in for the timer's tick; the bar answers 1 when it has handled
    // it.
    FMessage tick("Timer");
    EXPECT_EQ(bar->handleMessage(tick), 1);
    bar->setStyle(0);
    EXPECT_EQ(bar->getBusyTimer(), nullptr);

    // Shown in a window: the native bar follows the value, and while busy only the timer.
    OPtr<UIntValue> v = value(0, 100, 0);
    // No messages are dispatched between setting the value and reading the native position, so the
    // change has to reach the bar at once.
    v->setImmediate(true);
    UPlatformProgressBar* shownBar = show(adoptRef(new UPlatformProgressBar(URect(0, 0, 100, 20), v.get(), 0)));
    auto* native = static_cast<MsProgressBar*>(shownBar->getPlatformControl());
    ASSERT_NE(native, nullptr);
    v->setValue(40);
    EXPECT_EQ(native->getPosition(), 40);
    shownBar->setStyle(UCustomProgressBar::kBusy);
    ASSERT_TRUE(native->isMarquee()) << "the native control takes the style";
    // Read after the switch to busy, so the check does not depend on where the switch leaves the
    // native bar. Had 70 got through, the position would differ.
    int32 before = native->getPosition();
    v->setValue(70);
    EXPECT_EQ(native->getPosition(), before) << "the value's changes are ignored while busy";
    EXPECT_EQ(shownBar->handleMessage(tick), 1);
    EXPECT_EQ(native->getPosition(), before + MsProgressBar::kStep) << "each tick steps the native bar";
}

TEST_F(ProgressBars, TheFrameworksBarMatchesItsGoldenPicture)
{
    // Takes the place of the recording scheme, which draws nothing; from here on the fixture's
    // recording pointer is not to be used.
    application.scheme = adoptRef(new UScheme);
    // A colour of its own for each scheme colour, so that the picture shows which one each
    // part takes.
    static constexpr uint32 kBases[8] = { 0xFFA00000, 0xFF008000, 0xFF0000A0, 0xFFA06000, 0xFF700070, 0xFF007070,
        0xFF505050, 0xFFA03060 };
    // The bases repeat after eight colours, each round lighter by 0x14 in every channel: index 10
    // gives 0xFF0000A0 + 0x141414 = 0xFF1414B4. The largest channel is 0xA0, so four rounds up
    // reach 0xF0 and a fifth would carry into the next channel.
    for (int32 index = 0; index < UScheme::kColorCount; ++index)
        application.scheme->setColor(index, UColor(kBases[index % 8] + uint32(index / 8) * 0x141414), 0);
    constexpr int32 kWidth = 120, kHeight = 24;
    struct Drawn {
        int32 position;
        bool enabled;
        uint32 style;
    };
    const Drawn drawn[] = { { 37, true, 0 }, { 80, true, UCustomProgressBar::kBorder },
        { 50, true, UCustomProgressBar::kBorder | UCustomProgressBar::kNoText }, { 50, false, 0 },
        { 0, true, UCustomProgressBar::kBusy } };
    // One strip of 24 for each case, so five cases make a picture of 120 by 120. Adding a case
    // changes its height and so needs a new golden picture.
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kHeight * int32(std::size(drawn))), 0));
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, kWidth, kHeight * int32(std::size(drawn))), nullptr));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    root->setDrawDevice(device.get());
    int32 top = 0;
    for (const Drawn& d : drawn) {
        OPtr<UIntValue> v = value(0, 100, d.position, d.enabled);
        // Two pixels stay free on each side of the strip: the second bar, with top = 24, covers
        // 2..118 by 26..46.
        OPtr<UCustomProgressBar> bar = adoptRef(new UCustomProgressBar(URect(2, top + 2, kWidth - 2, top + kHeight - 2), v.get(), d.style));
        // Only the busy case has an animation. Ten steps by hand move it off the start to the same
        // place in each run, without the clock.
        if (UProgressBarAnimation* animation = bar->getBusyAnimation()) {
            for (int32 step = 0; step < 10; ++step)
                animation->advance();
        }
        // The extra reference is for root, which holds the bar as a subview; the local pointer
        // keeps its own. After the removal it is given back by release(), and the bar ends with
        // this round of the loop.
        bar->addRef();
        root->addSubview(bar.get());
        bar->paint(URect(0, 0, bar->getWidth(), bar->getHeight()));
        root->removeSubview(bar.get());
        bar->release();
        top += kHeight;
    }
    // The device is declared after root and so is destroyed first; detaching it here keeps root
    // from holding a device that is gone.
    root->setDrawDevice(nullptr);
    ViewTests::expectGoldenPicture(*bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "progress-bars", 0, 0);
}

TEST(SchemeProgressBar, TheStartedFrameworksSchemeMakesThePlatformsBar)
{
    // No fixture starts the framework for this test, so it runs the start procedures itself,
    // before the scheme is asked for a control.
    OneTimeProcedure::runInit(50);
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    OPtr<UValue> value = adoptRef(new UIntValue(0, 100));
    OPtr<UView> bar = scheme->createControl(UScheme::kProgressBar, URect(0, 0, 100, 20), 0, value, nullptr);
    // Fatal, because the checks below dereference the bar.
    ASSERT_TRUE(bar);
    EXPECT_STREQ(bar->getClassName(), "UPlatformProgressBar");
    // The bar has to take the value it was given instead of making one of its own, as it does when
    // built without one.
    EXPECT_EQ(static_cast<UControl*>(bar.get())->getValueObject(), value.get());
}

} // namespace
} // namespace Quillmark::ControlTests
