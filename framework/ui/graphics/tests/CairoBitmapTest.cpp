#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapOptions.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IImageEncoder.h"
#include "ui/graphics/interfaces/IPlatformBitmapFactory.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

class CairoBitmapTest : public testing::Test {
protected:
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    IBitmapFactory* bitmaps = factory->getBitmapFactory();

    OPtr<IBitmap> make(double width, double height) { return adoptRef(bitmaps->createBitmap({ width, height })); }

    static void store(IBitmap* bitmap, int32 mode, const uint8 (&pixel)[4])
    {
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(mode));
        std::memcpy(access->getRow(0), pixel, 4);
    }
    static std::array<uint8, 4> read(IBitmap* bitmap, int32 mode)
    {
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(mode));
        std::array<uint8, 4> pixel;
        std::memcpy(pixel.data(), access->getRow(0), 4);
        return pixel;
    }
};

// A bitmap of some other back end.
class ForeignBitmap : public FObject, public IBitmap {
    QM_CLASS(ForeignBitmap, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IBitmap>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    Point getSize() override { return { 1, 1 }; }
    IBitmapAccessor* lock(int32) override { return nullptr; }
};

} // namespace

TEST_F(CairoBitmapTest, ANewBitmapHasTheCutSizeAndNoPixelSet)
{
    OPtr<IBitmap> bitmap = make(10.7, 3.2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->getSize().x, 10);
    EXPECT_EQ(bitmap->getSize().y, 3);
    CairoBitmap* cairo = CairoBitmap::fromInterface(bitmap);
    ASSERT_TRUE(cairo);
    EXPECT_TRUE(cairo->hasAlpha());
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(kLockPremultiplied));
    EXPECT_EQ(access->getPixelFormat(), kPixelFormatBGRA);
    EXPECT_EQ(access->getRowBytes(), 40);
    for (int32 y = 0; y < 3; ++y)
        for (int32 i = 0; i < 40; ++i)
            ASSERT_EQ(access->getRow(y)[i], 0);
    EXPECT_EQ(access->getRow(3), nullptr);
    EXPECT_EQ(access->getRow(1), access->getRow(0) + 40);
}

TEST_F(CairoBitmapTest, StraightLocksRoundUpAndStoreBackUnchanged)
{
    OPtr<IBitmap> bitmap = make(1, 1);
    store(bitmap, kLockPremultiplied, { 0, 0, 128, 128 });
    EXPECT_EQ(read(bitmap, 0), (std::array<uint8, 4> { 0, 0, 255, 128 }));
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 0, 0, 128, 128 }));
    // Straight pixels written through a straight lock are stored premultiplied.
    store(bitmap, kLockWrite, { 200, 100, 50, 51 });
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 40, 20, 10, 51 }));
    store(bitmap, kLockWrite, { 9, 9, 9, 0 });
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 0, 0, 0, 0 }));
}

TEST_F(CairoBitmapTest, AnOpaqueBitmapKeepsItsAlphaAt255)
{
    OPtr<IBitmap> bitmap = make(2, 1);
    OPtr<IBitmapOptions> options = adoptRef(queryInterfaceOf<IBitmapOptions>(bitmap));
    ASSERT_TRUE(options);
    EXPECT_EQ(options->setOptions(IBitmapOptions::kOpaque), kResultOk);
    EXPECT_FALSE(CairoBitmap::fromInterface(bitmap)->hasAlpha());
    EXPECT_EQ(read(bitmap, 0), (std::array<uint8, 4> { 0, 0, 0, 255 }));
    // A read lock of an opaque bitmap writes its alpha back to 255.
    store(bitmap, 0, { 1, 2, 3, 4 });
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 1, 2, 3, 255 }));
    // A write lock gives the bitmap an alpha channel.
    store(bitmap, kLockWrite | kLockPremultiplied, { 1, 2, 3, 4 });
    EXPECT_TRUE(CairoBitmap::fromInterface(bitmap)->hasAlpha());
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 1, 2, 3, 4 }));
}

TEST_F(CairoBitmapTest, TheAccessorKeepsItsBitmapAlive)
{
    OPtr<IBitmap> bitmap = make(1, 1);
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(kLockWrite));
    bitmap = nullptr;
    access->getRow(0)[3] = 7;
    access = nullptr;
}

TEST_F(CairoBitmapTest, SizesThatAreNoPixelsGiveEmptyBitmaps)
{
    for (double size : { 0.0, -4.0, 1e300, std::numeric_limits<double>::quiet_NaN() }) {
        OPtr<IBitmap> bitmap = make(size, 5);
        ASSERT_TRUE(bitmap) << size;
        EXPECT_EQ(bitmap->getSize().x, 0) << size;
        EXPECT_EQ(bitmap->lock(0), nullptr) << size;
    }
}

TEST_F(CairoBitmapTest, BitmapsOfAnotherBackEndAreRefused)
{
    OPtr<ForeignBitmap> foreign = adoptRef(new ForeignBitmap);
    EXPECT_EQ(CairoBitmap::fromInterface(static_cast<IBitmap*>(foreign)), nullptr);
    EXPECT_EQ(CairoBitmap::fromInterface(nullptr), nullptr);
    EXPECT_EQ(factory->createBitmapDevice(foreign), nullptr);
    ImageCodecList codecs;
    ASSERT_EQ(bitmaps->enumerateCodecs(&codecs), kResultOk);
    OPtr<IImageEncoder> encoder = adoptRef(codecs.at(0)->createEncoder());
    EXPECT_EQ(encoder->addFrame(foreign, nullptr), kInvalidArgument);
    OPtr<IPlatformBitmapFactory> platform = adoptRef(queryInterfaceOf<IPlatformBitmapFactory>(bitmaps));
    ASSERT_TRUE(platform);
    bool callerOwns = true;
    EXPECT_EQ(platform->getNativeBitmap(foreign, callerOwns), nullptr);
    EXPECT_TRUE(callerOwns);
    EXPECT_EQ(platform->createFromScreen({ 0, 0, 10, 10 }), nullptr);
}

TEST_F(CairoBitmapTest, BitmapsOutliveTheBackEnd)
{
    OPtr<IBitmap> bitmap = make(4, 4);
    factory = nullptr;
    EXPECT_EQ(bitmap->getSize().x, 4);
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(0));
    EXPECT_TRUE(access->getRow(3));
}
