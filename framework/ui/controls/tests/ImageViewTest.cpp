#include "base/runtime/messages/FMessage.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/UBitmapValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/UImage.h"
#include "ui/controls/images/UScaledImage.h"
#include "ui/controls/images/USnapScaledImage.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ImageTests {
namespace {

using Test::DrawLog;
using Test::LoggedBitmap;

OPtr<UBitmap> blank(int32 width, int32 height)
{
    return adoptRef(new UBitmap(Point(width, height), 0));
}

// Records the names of the messages it is sent and the last one's "Where" and "View".
class MouseListener : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        names.emplace_back(message.getName());
        if (auto* where = static_cast<UPoint*>(message.getObject("Where")))
            lastWhere = *where;
        lastView = message.getObject("View");
        return 1;
    }
    std::vector<std::string> names;
    Point lastWhere;
    CmObject* lastView = nullptr;
};

TEST(ImageView, APlainImageShowsItsBitmapUnscaledAtTheTopLeft)
{
    LoggedRoot drawing;
    OPtr<UBitmap> bitmap = blank(40, 30);
    OPtr<UImage> sized = UImage::create(URect(5, 6, 5, 6), bitmap.get(), 0, URect());
    ASSERT_TRUE(sized && sized->isA("UImage"));
    EXPECT_EQ(sized->getFrame(), URect(5, 6, 45, 36)) << "an empty frame takes the bitmap's size";
    EXPECT_EQ(sized->getBitmap(), bitmap.get());

    UImage* narrow = drawing.add(adoptRef(new UImage(URect(0, 0, 10, 20), bitmap.get())));
    EXPECT_EQ(drawing.drawn(narrow), DrawLog { "device 0,0,10,20 -> 0,0,10,20" }) << "only the left 10 columns";
    UImage* wide = drawing.add(adoptRef(new UImage(URect(0, 0, 100, 100), bitmap.get())));
    wide->setDrawMode(5);
    EXPECT_EQ(drawing.drawn(wide, URect(20, 10, 100, 100)), DrawLog { "device 20,10,40,30 -> 20,10,40,30 mode 5" })
        << "the update cut to the bitmap, in the image's draw mode";
    EXPECT_TRUE(drawing.drawn(wide, URect(50, 50, 100, 100)).empty()) << "an update beside the bitmap draws nothing";

    UImage* empty = drawing.add(adoptRef(new UImage(URect(0, 0, 10, 10), nullptr)));
    EXPECT_TRUE(drawing.drawn(empty).empty());
    EXPECT_FALSE(drawing.lastAnswer) << "no current bitmap: false";
}

TEST(ImageView, BoundValuesChooseTheBitmap)
{
    LoggedRoot drawing;
    OPtr<UBitmap> first = blank(10, 10), second = blank(20, 10), third = blank(30, 10);
    UImage* image = drawing.add(adoptRef(new UImage(URect(0, 0, 50, 10), first.get())));
    image->addBitmap(second.get());
    image->addBitmap(third.get());
    EXPECT_FALSE(image->addBitmap(nullptr));
    EXPECT_EQ(image->getBitmap(), first.get()) << "adding keeps the current one";

    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    image->setValueObject(value.get());
    value->setValue(2);
    deliverDeferredChanges();
    EXPECT_EQ(image->getBitmap(), third.get());
    value->setValue(5);
    deliverDeferredChanges();
    EXPECT_EQ(image->getBitmap(), nullptr) << "no entry 5: nothing shown";
    EXPECT_TRUE(drawing.drawn(image).empty());
    EXPECT_FALSE(drawing.lastAnswer);

    // A bitmap value's bitmap becomes the one entry.
    OPtr<UBitmapValue> pictures = adoptRef(new UBitmapValue);
    pictures->setBitmap(second.get());
    image->setValueObject(pictures.get());
    EXPECT_EQ(image->countBitmaps(), 1);
    EXPECT_EQ(image->getBitmap(), second.get());
    pictures->setBitmap(first.get());
    deliverDeferredChanges();
    EXPECT_EQ(image->getBitmap(), first.get());
    EXPECT_EQ(image->countBitmaps(), 1);
    EXPECT_EQ(ViewTests::refCount(third.get()), 1u) << "the emptied list let go of the others";

    value->setValue(1);
    deliverDeferredChanges();
    EXPECT_EQ(image->getBitmap(), first.get()) << "the value bound before is no longer followed";
}

TEST(ImageView, TheListHoldsAReferencePerEntryAndClonesHoldTheirOwn)
{
    OPtr<UBitmap> first = blank(10, 10), second = blank(20, 10);
    OPtr<UImage> image = adoptRef(new UImage(URect(0, 0, 50, 10), first.get()));
    image->addBitmap(second.get());
    image->selectBitmap(1);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    image->setValueObject(value.get());
    MouseListener listener;
    image->setListener(&listener);
    image->setDrawMode(5);

    OPtr<UImage> copy = adoptRef(static_cast<UImage*>(image->clone()));
    EXPECT_EQ(copy->getBitmap(), second.get());
    EXPECT_EQ(copy->countBitmaps(), 2);
    EXPECT_EQ(copy->getListener(), &listener);
    EXPECT_EQ(copy->getValueObject(), value.get());
    EXPECT_EQ(copy->getDrawMode(), 5);
    EXPECT_EQ(ViewTests::refCount(second.get()), 3u);
    value->setValue(0);
    deliverDeferredChanges();
    EXPECT_EQ(copy->getBitmap(), first.get()) << "the copy follows the value too";

    // setBitmap replaces the current entry; null leaves none.
    OPtr<UBitmap> replacement = blank(5, 5);
    image->setBitmap(replacement.get());
    EXPECT_EQ(image->countBitmaps(), 2);
    EXPECT_EQ(image->getBitmap(), replacement.get());
    EXPECT_EQ(image->getBitmapAt(0), second.get()) << "the replaced entry left the list";
    image->setBitmap(nullptr);
    EXPECT_EQ(image->getBitmap(), nullptr);
    EXPECT_EQ(image->countBitmaps(), 1);
    image->removeAllBitmaps();
    EXPECT_EQ(image->countBitmaps(), 0);
    copy = nullptr;
    EXPECT_EQ(ViewTests::refCount(first.get()), 1u);
    EXPECT_EQ(ViewTests::refCount(second.get()), 1u);
    EXPECT_EQ(ViewTests::refCount(replacement.get()), 1u);

    OPtr<UImage> resources = adoptRef(new UImage(URect(0, 0, 5, 5), 100, 3, nullptr));
    EXPECT_EQ(resources->countBitmaps(), 3);
    EXPECT_TRUE(resources->getBitmapAt(2)->isA("UBitmapResource"));
    EXPECT_EQ(static_cast<UBitmapResource*>(resources->getBitmapAt(2))->getResourceId(), 102);
}

TEST(ImageView, AListenerHearsTheMouse)
{
    OPtr<UBitmap> bitmap = blank(10, 10);
    OPtr<UImage> image = adoptRef(new UImage(URect(0, 0, 10, 10), bitmap.get()));
    UPoint where(3, 4);
    EXPECT_FALSE(image->onMouseEnter(where)) << "without a listener the mouse is not tracked";
    MouseListener listener;
    image->setListener(&listener);
    EXPECT_TRUE(image->onMouseEnter(where));
    image->onMouseDown(where);
    image->onMouseUp(where);
    EXPECT_TRUE(image->onMouseMove(where));
    EXPECT_EQ(listener.names, (std::vector<std::string> { "MouseDown", "MouseUp", "MouseMove" }));
    EXPECT_EQ(listener.lastWhere, Point(3, 4));
    EXPECT_EQ(listener.lastView, image.get());
}

TEST(ImageView, StretchedImagesFillTheViewOrKeepTheirAspect)
{
    LoggedRoot drawing;
    OPtr<UBitmap> bitmap = blank(100, 50);
    UImage* stretched = drawing.add(UImage::create(URect(0, 0, 40, 40), bitmap.get(), UImage::kScale, URect()));
    ASSERT_TRUE(stretched->isA("UScaledImage"));
    EXPECT_EQ(drawing.drawn(stretched), DrawLog { "device 0,0,100,50 -> 0,0,40,40" });
    UImage* fitted = drawing.add(
        UImage::create(URect(0, 0, 40, 40), bitmap.get(), UImage::kScale | UImage::kKeepAspect, URect()));
    EXPECT_EQ(static_cast<UScaledImage*>(fitted)->getFlags(), UImage::kKeepAspect);
    EXPECT_EQ(drawing.drawn(fitted), DrawLog { "device 0,0,100,50 -> 0,10,40,30" }) << "40 x 20, 10 below the top";
    OPtr<UBitmap> small = blank(20, 10);
    fitted->setBitmap(small.get());
    EXPECT_EQ(drawing.drawn(fitted), DrawLog { "device 0,0,20,10 -> 10,15,30,25" }) << "one that fits stays unscaled";
}

TEST(ImageView, RepeatedImagesTileFromTheirEdges)
{
    LoggedRoot drawing;
    OPtr<UBitmap> bitmap = blank(30, 20);
    UImage* across = drawing.add(UImage::create(URect(0, 0, 100, 20), bitmap.get(), UImage::kRepeatAcross, URect()));
    ASSERT_TRUE(across->isA("URepeatedImage"));
    EXPECT_EQ(drawing.drawn(across), (DrawLog { "device 0,0,30,20 -> 0,0,30,20", "device 0,0,30,20 -> 30,0,60,20", "device 0,0,30,20 -> 60,0,90,20", "device 0,0,10,20 -> 90,0,100,20" }));
    EXPECT_EQ(drawing.drawn(across, URect(35, 0, 55, 20)), DrawLog { "device 0,0,30,20 -> 30,0,60,20" })
        << "tiles outside the update are skipped";

    UImage* margins = drawing.add(
        UImage::create(URect(0, 0, 70, 20), bitmap.get(), UImage::kAcrossMargin, URect(5, 0, 5, 0)));
    ASSERT_TRUE(margins->isA("URepeatedHorizontalMarginImage"));
    EXPECT_EQ(drawing.drawn(margins), (DrawLog { "device 0,0,5,20 -> 0,0,5,20", "device 5,0,25,20 -> 5,0,25,20", "device 5,0,25,20 -> 25,0,45,20", "device 5,0,25,20 -> 45,0,65,20", "device 25,0,30,20 -> 65,0,70,20" }));
}

TEST(ImageView, TiledImagesRepeatTheirEdgesAndTheBorderKindLeavesTheCentre)
{
    LoggedRoot drawing;
    OPtr<UBitmap> bitmap = blank(30, 30);
    const DrawLog corners { "device 0,0,10,10 -> 0,0,10,10", "device 20,0,30,10 -> 40,0,50,10",
        "device 0,20,10,30 -> 0,30,10,40", "device 20,20,30,30 -> 40,30,50,40" };
    UImage* border = drawing.add(UImage::create(URect(0, 0, 50, 40), bitmap.get(), UImage::kTiledBorder,
        URect(10, 10, 10, 10)));
    DrawLog drawn = drawing.drawn(border);
    EXPECT_EQ(DrawLog(drawn.begin(), drawn.begin() + 4), corners) << "corners unscaled";
    EXPECT_EQ(drawn.size(), 4u + 3 * 2 + 2 * 2) << "three tiles on each long edge, two on each short one";
    UImage* margin = drawing.add(UImage::create(URect(0, 0, 50, 40), bitmap.get(), UImage::kTiledMargin,
        URect(10, 10, 10, 10)));
    EXPECT_EQ(drawing.drawn(margin).size(), drawn.size() + 3 * 2) << "and the centre, repeated both ways";

    UImage* down = drawing.add(UImage::create(URect(0, 0, 30, 50), bitmap.get(), UImage::kDownMargin,
        URect(0, 10, 0, 10)));
    EXPECT_EQ(drawing.drawn(down), (DrawLog { "device 0,0,30,10 -> 0,0,30,10", "device 0,10,30,20 -> 0,10,30,20", "device 0,10,30,20 -> 0,20,30,30", "device 0,10,30,20 -> 0,30,30,40", "device 0,20,30,30 -> 0,40,30,50" }));
}

TEST(ImageView, SnapScaledCopiesGrowInStepsOf32)
{
    LoggedRoot drawing;
    OPtr<UBitmap> bitmap = paintedBitmap(20, 10, ViewTests::kRed);
    auto* across = static_cast<USnapScaledImage*>(
        drawing.add(UImage::create(URect(0, 0, 64, 10), bitmap.get(), UImage::kSnapWidth, URect())));
    ASSERT_TRUE(across->isA("USnapScaledImage"));
    EXPECT_EQ(across->getSnapKind(), USnapScaledImage::kSnapWidth);
    EXPECT_EQ(drawing.drawn(across), DrawLog { "device 0,0,64,10 -> 0,0,64,10" }) << "one tile, cut at 64";
    UBitmap* copy = across->getScaledCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(Point(copy->getWidth(), copy->getHeight()), Point(96, 10));
    across->setSize(URect(0, 0, 65, 10), false);
    drawing.drawn(across);
    EXPECT_EQ(across->getScaledCopy(), copy) << "65 is still under 96: no new copy";
    across->setSize(URect(0, 0, 96, 10), false);
    drawing.drawn(across);
    EXPECT_EQ(across->getScaledCopy()->getWidth(), 128) << "a width on the grid grows by a step";

    auto* down = static_cast<USnapScaledImage*>(
        drawing.add(UImage::create(URect(0, 0, 50, 40), bitmap.get(), UImage::kSnapHeight, URect())));
    EXPECT_EQ(drawing.drawn(down), (DrawLog { "device 0,0,20,40 -> 0,0,20,40", "device 0,0,20,40 -> 20,0,40,40", "device 0,0,10,40 -> 40,0,50,40" }));
    EXPECT_EQ(Point(down->getScaledCopy()->getWidth(), down->getScaledCopy()->getHeight()), Point(20, 64));

    OPtr<USnapScaledImage> twin = adoptRef(static_cast<USnapScaledImage*>(down->clone()));
    EXPECT_EQ(twin->getSnapKind(), USnapScaledImage::kSnapHeight);
}

// An animated image in a shown window, its animation stepped by the test's clock.
struct AnimatedImage : ::testing::Test {
    // A horizontal strip of four 10 x 10 frames that logs its drawings.
    OPtr<UFilmStrip> strip()
    {
        OPtr<UBitmap> frames = adoptRef<UBitmap>(new LoggedBitmap(log, "strip", 40, 10));
        return adoptRef(new UFilmStrip(frames.get(), 4, true, 20, 0));
    }
    UAnimatedImage* show(OPtr<UImage> image)
    {
        UImage* shown = image.get();
        window.window->addSubview(image.take());
        return static_cast<UAnimatedImage*>(shown);
    }
    void draw(UView* view)
    {
        log.clear();
        view->drawBackground(URect(0, 0, view->getWidth(), view->getHeight()));
    }

    ViewTests::AnimationClock clock;
    ViewTests::SchemeApplication application;
    ViewTests::ShownWindow window;
    DrawLog log;
};

TEST_F(AnimatedImage, WithoutAutoStartOrValueItStaysBlank)
{
    UAnimatedImage* image = show(UImage::create(URect(0, 0, 30, 30), strip(), UImage::kAnimate, URect()));
    ASSERT_TRUE(image->isA("UAnimatedImage"));
    ASSERT_TRUE(image->getAnimation());
    EXPECT_EQ(image->getAnimation()->getMode(), 1) << "the endless loop of create";
    clock.run(10);
    EXPECT_FALSE(image->isRunning());
    draw(image);
    EXPECT_TRUE(log.empty()) << "a stopped animation draws nothing";
}

TEST_F(AnimatedImage, AutoStartPlaysAndLoopsWhileShown)
{
    UAnimatedImage* image = show(UImage::create(URect(0, 0, 30, 30), strip(), UImage::kAnimateScaled, URect()));
    EXPECT_TRUE(image->isAutoStart());
    EXPECT_TRUE(image->isRunning()) << "attached and shown with the auto-start bit";
    // Each step of 20 ms draws its frame and moves on to the next; the step after the last
    // frame draws the first again.
    std::vector<int32> next;
    for (int32 step = 0; step < 6; ++step) {
        clock.run(2);
        next.push_back(image->getAnimation()->getFrame());
    }
    EXPECT_EQ(next, (std::vector<int32> { 1, 2, 3, 4, 1, 2 }));
    draw(image);
    EXPECT_EQ(log, DrawLog { "strip 20,0,30,10 -> 10,10,20,20" }) << "the frame unscaled and centred";
    image->hide();
    EXPECT_FALSE(image->isRunning());
    image->show();
    EXPECT_TRUE(image->isRunning());
    window.window->removeSubview(image);
    EXPECT_FALSE(image->isRunning()) << "removal stops it";
    image->release();
}

TEST_F(AnimatedImage, AControlValuePlaysItWhileNotZero)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    OPtr<UFilmStrip> frames = strip();
    UAnimatedImage* image = show(adoptRef<UImage>(
        new UAnimatedImage(URect(0, 0, 10, 10), frames.get(), UImage::kAnimate, value.get(), 1)));
    EXPECT_FALSE(image->isRunning());
    value->setValue(1);
    deliverDeferredChanges();
    EXPECT_TRUE(image->isRunning());
    value->setValue(0);
    deliverDeferredChanges();
    EXPECT_FALSE(image->isRunning());
    draw(image);
    EXPECT_TRUE(log.empty());

    // A new control value is followed in place of the old one.
    OPtr<UIntValue> next = adoptRef(new UIntValue(0, 1));
    image->setControlValue(next.get());
    value->setValue(1);
    deliverDeferredChanges();
    EXPECT_FALSE(image->isRunning()) << "the old value no longer runs it";
    next->setValue(1);
    deliverDeferredChanges();
    EXPECT_TRUE(image->isRunning());
    image->setControlValue(value.get());
    next->setValue(0);
    deliverDeferredChanges();
    EXPECT_TRUE(image->isRunning());
    value->setValue(0);
    deliverDeferredChanges();
    EXPECT_FALSE(image->isRunning());

    // A copy plays the same strip for itself, and the listener hears an ending.
    OPtr<UAnimatedImage> copy = adoptRef(static_cast<UAnimatedImage*>(image->clone()));
    ASSERT_TRUE(copy->getAnimation());
    EXPECT_NE(copy->getAnimation(), image->getAnimation());
    EXPECT_EQ(copy->getAnimation()->getTarget(), copy.get());
    EXPECT_EQ(copy->getControlValue(), value.get());
    MouseListener listener;
    image->setListener(&listener);
    FMessage done("AnimationDone");
    EXPECT_EQ(image->handleMessage(done), 1);
    FMessage other("Other");
    EXPECT_EQ(image->handleMessage(other), 0);
    EXPECT_EQ(listener.names, std::vector<std::string> { "AnimationDone" });
}

} // namespace
} // namespace Quillmark::ImageTests
