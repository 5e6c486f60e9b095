/*
 * Checks how host drawing calls arrive at a device and how a bitmap surface guards its single
 * bitmap. The context draws on a physical device whose back end records calls as strings. Calling
 * take() hands over the recorded strings and empties the record, so it is called before a draw to
 * drop older calls and after it to read the new ones. Polygons and surfaces are created by class
 * id and used through their interfaces.
 */
#include "base/core/object/ClassFactory.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/RecordingDrawDevice.h"
#include "ui/views/host/HostDrawContext.h"
#include "ui/views/host/IHostBitmapSurface.h"
#include "ui/views/host/IHostPolygon.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

// A physical device over a back end that records its calls, for the host's drawing.
class HostRecordedDevice : public UPhysicalDrawDevice {
public:
    HostRecordedDevice()
        : backEnd(adoptRef(new Test::RecordingDrawDevice))
    {
        // The device adopts a reference, so one is added for it; otherwise the member and the
        // device would both release the same one.
        backEnd->addRef();
        adoptBackEnd(backEnd.get());
    }

    OPtr<Test::RecordingDrawDevice> backEnd;
};

template<class I>
OPtr<I> createById(const FUID& classId)
{
    // This first reference is dropped on return, and the object lives on through the one obtained
    // for the requested interface.
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(classId));
    return adoptRef(queryInterfaceOf<I>(made.get()));
}

TEST(HostDrawing, OpacitiesBecomeAlphasAndModesPickTheShapes)
{
    OPtr<HostRecordedDevice> device = adoptRef(new HostRecordedDevice);
    OPtr<HostDrawContext> context = adoptRef(new HostDrawContext(device.get()));
    context->setPen(0x100000FFu, 3, 0.5f);
    // Half of 65535 is 32767.5, cut to 32767; the 0x10 alpha in the colour plays no part.
    EXPECT_EQ(device->getPen().getColor().getAlpha(), 32767) << "the colour's own alpha is replaced";
    EXPECT_EQ(device->getPen().getWidth(), 3);
    context->setBrush(0xFF00FF00u, 1.0f);
    EXPECT_EQ(device->getBrush().getColor().getAlpha(), 65535);

    device->backEnd->take();
    context->drawRect(Rect(0, 0, 10, 10), IHostDrawContext::kFilledAndOutlined);
    std::vector<std::string> both = device->backEnd->take();
    context->drawRect(Rect(0, 0, 10, 10), IHostDrawContext::kFilled);
    std::vector<std::string> filled = device->backEnd->take();
    context->drawRect(Rect(0, 0, 10, 10), IHostDrawContext::kOutline);
    std::vector<std::string> outlined = device->backEnd->take();
    ASSERT_FALSE(filled.empty());
    ASSERT_FALSE(outlined.empty());
    // Mode order matters: the outline must come after the fill, or the fill would cover the inner
    // part of the line.
    std::vector<std::string> fillThenOutline = filled;
    fillThenOutline.insert(fillThenOutline.end(), outlined.begin(), outlined.end());
    EXPECT_EQ(both, fillThenOutline);
    context->drawRect(Rect(0, 0, 10, 10), 3);
    EXPECT_TRUE(device->backEnd->take().empty()) << "mode 3 draws nothing";

    // A polygon by its class id; other objects are ignored.
    OPtr<IHostPolygon> polygon = createById<IHostPolygon>(IHostPolygon::kSecondIid);
    ASSERT_TRUE(polygon);
    polygon->addPoint(Point(0, 0));
    polygon->addPointF(10.5, 0);
    polygon->addPoint(Point(5, 8));
    context->drawPolygon(polygon.get(), IHostDrawContext::kFilled);
    EXPECT_FALSE(device->backEnd->take().empty());
    context->drawPolygon(static_cast<FObject*>(context.get()), IHostDrawContext::kFilled);
    EXPECT_TRUE(device->backEnd->take().empty());

    // Without a device nothing happens and nothing is written.
    OPtr<HostDrawContext> empty = adoptRef(new HostDrawContext);
    // An unlikely starting value shows that the width is not written. The clip behaves differently
    // and comes back as an empty Rect().
    int32 width = -7;
    empty->getStringWidth(u"text", width);
    EXPECT_EQ(width, -7);
    Rect clip(1, 2, 3, 4);
    empty->getClipRect(clip);
    EXPECT_EQ(clip, Rect());
}

TEST(HostDrawing, ASurfaceTakesOneBitmapAndRaisesItsAlphas)
{
    OPtr<IHostBitmapSurface> surface = createById<IHostBitmapSurface>(IHostBitmapSurface::iid);
    ASSERT_TRUE(surface);
    // The surface itself answers as a draw context, and one fetched before the bitmap exists draws
    // into it afterwards.
    OPtr<IHostDrawContext> context = adoptRef(queryInterfaceOf<IHostDrawContext>(surface.get()));
    ASSERT_TRUE(context);
    UBitmap* bitmap = nullptr;
    EXPECT_EQ(surface->getBitmap(128, bitmap), kResultFalse) << "no bitmap yet";

    EXPECT_EQ(surface->createBitmap(4, 2), kResultOk);
    EXPECT_EQ(surface->createBitmap(8, 8), kResultFalse);
    // The left half a translucent red, the right half clear.
    context->setBrush(0xFFFF0000u, 0.25f);
    context->drawRect(Rect(0, 0, 2, 2), IHostDrawContext::kFilled);
    ASSERT_EQ(surface->getBitmap(255, bitmap), kResultOk);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getWidth(), 4);
    EXPECT_EQ(pixelAt(*bitmap, 3, 0) >> 24, 0u) << "255 leaves the pixels";
    uint32 red = pixelAt(*bitmap, 0, 0) >> 24;
    // An opacity of 0.25 gives an alpha near 64, below the 128 asked for next, so the red pixels
    // must be raised as well as the clear ones.
    EXPECT_LT(red, 128u);
    ASSERT_EQ(surface->getBitmap(128, bitmap), kResultOk);
    EXPECT_EQ(pixelAt(*bitmap, 3, 0) >> 24, 128u);
    EXPECT_EQ(pixelAt(*bitmap, 0, 1) >> 24, 128u);

    // A surface given a bitmap refuses a second one.
    OPtr<IHostBitmapSurface> other = createById<IHostBitmapSurface>(IHostBitmapSurface::iid);
    OPtr<UBitmap> given = adoptRef(new UBitmap(Point(3, 3), 0));
    EXPECT_EQ(other->setBitmap(static_cast<FObject*>(given.get())), kResultOk);
    EXPECT_EQ(other->createBitmap(5, 5), kResultFalse);
    ASSERT_EQ(other->getBitmap(255, bitmap), kResultOk);
    // The surface hands out the very object it was given, not a copy.
    EXPECT_EQ(bitmap, given.get());
    // Even the bitmap it already holds is refused the second time.
    EXPECT_EQ(other->setBitmap(static_cast<FObject*>(given.get())), kResultFalse);
}

} // namespace
} // namespace Quillmark::ViewTests
