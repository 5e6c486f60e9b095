#include "platform/loop/EventLoop.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/controls/scrollbars/UBitmapScrollBar.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Quillmark {
namespace {

// The bar on the event-loop platform: the loop of a held button blocks for the idle tick.
TEST(BitmapScrollBarHold, AHeldMotionlessButtonCostsAlmostNoProcessorTime)
{
    UEventLoopPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    UApplication application { UApplication::kPlugInMode, "Hold" };
    ViewTests::ShownWindow shown;
    OPtr<UBitmapCollection> bitmaps = adoptRef(new UBitmapCollection);
    for (int32 i = 0; i < 12; ++i) {
        OPtr<UBitmap> section = adoptRef(new UBitmap(Point(12, i % 6 < 2 ? 30 : 1), 0));
        bitmaps->addBitmap(section.get(), nullptr);
    }
    OPtr<UScrollValue> value = adoptRef(new UScrollValue);
    value->setMax(90);
    value->setVisibleRange(10);
    value->setValue(90);
    shown.window->addSubview(new UBitmapScrollBar(URect(10, 10, 22, 400), bitmaps.get(),
        UBitmapScrollBar::kVertical, value.get(), true, 2, 0));
    auto* bar = static_cast<UBitmapScrollBar*>(shown.window->getLastSubview());

    // The second arrow is held at the end of the range for a second.
    shown.platform->hasMouse = true;
    shown.platform->mousePosition = Point(15, 395);
    shown.platform->mouseButtons = IViewEventController::kPrimaryButton;
    platform::EventLoop& loop = platform::EventLoop::current();
    platform::EventLoop::SourceId release
        = loop.addTimer(1000, [&shown] { shown.platform->mouseButtons = 0; });
    std::clock_t before = std::clock();
    UPoint p(5, 385);
    bar->onMouseDown(p);
    double seconds = double(std::clock() - before) / CLOCKS_PER_SEC;
    loop.remove(release);

    EXPECT_EQ(value->getValue(), 90);
    // A loop that spun would take the whole second; the sanitizers' idle ticks take a few
    // hundredths.
    EXPECT_LT(seconds, 0.25) << "processor time over one second of holding";
    shown.window->removeAll();
}

} // namespace
} // namespace Quillmark
