/*
 * Checks the bitmaps of the default graphics factory as callers see them: sizes, locks, the opaque
 * option, resources, icons and the exchange with Cairo surfaces. Pixels are bytes in the order
 * blue, green, red, alpha. The tests write through one lock and read through another, with or
 * without premultiplied alpha, to show how the two forms convert. Each helper holds its lock for
 * one copy only, so the accessor of a write is gone before the next read begins.
 */
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapOptions.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IImageEncoder.h"
#include "ui/graphics/interfaces/IPlatformBitmapFactory.h"
#include "ui/graphics/bitmaps/UBitmapResource.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmapFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "platform/files/IconTheme.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

class CairoBitmapTest : public testing::Test {
protected:
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    // Borrowed from the factory and declared after it, since its initial value comes from there.
    // It must not be used once a test has let the factory go.
    IBitmapFactory* bitmaps = factory->getBitmapFactory();

    OPtr<IBitmap> make(double width, double height) { return adoptRef(bitmaps->createBitmap({ width, height })); }

    // The fixture keeps the reference and the caller gets a borrowed pointer, so the result must
    // not be adopted. Each call replaces the stored reference.
    IPlatformBitmapFactory* platformBitmaps()
    {
        platformFactory = adoptRef(queryInterfaceOf<IPlatformBitmapFactory>(bitmaps));
        return platformFactory;
    }

    OPtr<IBitmap> loadFile(const std::string& native)
    {
        FNPath path;
        path.setNativePath(native.c_str(), FPath::kFile);
        return adoptRef(bitmaps->loadFromFile(&path.access()));
    }

    // The stored bytes of every pixel, rows top down.
    static std::vector<uint8> bytesOf(IBitmap* bitmap)
    {
        std::vector<uint8> bytes;
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(kLockPremultiplied));
        // Copies 4 bytes per pixel of each row and goes by getRow for the next one, so padding
        // between rows would not enter the comparison.
        for (int32 y = 0; y < int32(bitmap->getSize().y); ++y)
            bytes.insert(bytes.end(), access->getRow(y), access->getRow(y) + 4 * int32(bitmap->getSize().x));
        return bytes;
    }

    OPtr<IPlatformBitmapFactory> platformFactory;

    // Touches the first pixel only. Taking the array by reference fixes its length at 4 and lets
    // callers pass a braced list. The accessor is released on return, which completes the write.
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
    // Reports a size of 1 x 1, so the refusals in the tests come from its type and not from an
    // empty size.
    QM_CLASS(ForeignBitmap, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IBitmap>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    Graphics::Point getSize() override { return { 1, 1 }; }
    IBitmapAccessor* lock(int32) override { return nullptr; }
};

} // namespace

TEST_F(CairoBitmapTest, ANewBitmapHasTheCutSizeAndNoPixelSet)
{
    OPtr<IBitmap> bitmap = make(10.7, 3.2);
    ASSERT_TRUE(bitmap);
    // Fractions are cut and not rounded: 10.7 gives 10 and 3.2 gives 3.
    EXPECT_EQ(bitmap->getSize().x, 10);
    EXPECT_EQ(bitmap->getSize().y, 3);
    CairoBitmap* cairo = CairoBitmap::fromInterface(bitmap);
    ASSERT_TRUE(cairo);
    EXPECT_TRUE(cairo->hasAlpha());
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(kLockPremultiplied));
    EXPECT_EQ(access->getPixelFormat(), kPixelFormatBGRA);
    // 10 pixels of 4 bytes each, without padding, which is why row 1 starts exactly 40 bytes after
    // row 0.
    EXPECT_EQ(access->getRowBytes(), 40);
    for (int32 y = 0; y < 3; ++y)
        for (int32 i = 0; i < 40; ++i)
            ASSERT_EQ(access->getRow(y)[i], 0);
    // The rows run from 0 to 2; asking for one past the end gives null and no stray pointer.
    EXPECT_EQ(access->getRow(3), nullptr);
    EXPECT_EQ(access->getRow(1), access->getRow(0) + 40);
}

TEST_F(CairoBitmapTest, StraightLocksRoundUpAndStoreBackUnchanged)
{
    OPtr<IBitmap> bitmap = make(1, 1);
    // Red 128 under alpha 128 is full red in premultiplied form: 128 * 255 / 128 = 255 in the
    // straight lock. Looking at it that way must leave the stored bytes as they were.
    store(bitmap, kLockPremultiplied, { 0, 0, 128, 128 });
    EXPECT_EQ(read(bitmap, 0), (std::array<uint8, 4> { 0, 0, 255, 128 }));
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 0, 0, 128, 128 }));
    // Straight pixels written through a straight lock are stored premultiplied.
    store(bitmap, kLockWrite, { 200, 100, 50, 51 });
    // An alpha of 51 is a fifth of 255, so 200, 100 and 50 are stored as 40, 20 and 10.
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 40, 20, 10, 51 }));
    store(bitmap, kLockWrite, { 9, 9, 9, 0 });
    // With alpha 0 the product is 0 for each channel, so the colour 9, 9, 9 is lost on storing.
    EXPECT_EQ(read(bitmap, kLockPremultiplied), (std::array<uint8, 4> { 0, 0, 0, 0 }));
}

TEST_F(CairoBitmapTest, AnOpaqueBitmapKeepsItsAlphaAt255)
{
    OPtr<IBitmap> bitmap = make(2, 1);
    OPtr<IBitmapOptions> options = adoptRef(queryInterfaceOf<IBitmapOptions>(bitmap));
    ASSERT_TRUE(options);
    EXPECT_EQ(options->setOptions(IBitmapOptions::kOpaque), kResultOk);
    EXPECT_FALSE(CairoBitmap::fromInterface(bitmap)->hasAlpha());
    // The new bitmap was fully transparent; setting the option has raised its alpha from 0 to 255
    // and left the colour black.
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
    // Drops the test's own reference while the lock is still held. The write below must reach
    // living memory, and releasing the accessor then lets the bitmap go. There is nothing to
    // compare: a mistake here would show as a crash or in a memory checker.
    bitmap = nullptr;
    access->getRow(0)[3] = 7;
    access = nullptr;
}

TEST_F(CairoBitmapTest, SizesThatAreNoPixelsGiveEmptyBitmaps)
{
    // Zero, a negative size, a size beyond any integer and a value that is no number all give a
    // bitmap object of size 0, not null, and such a bitmap cannot be locked.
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
    // A pointer to IBitmap says nothing about the class behind it, so fromInterface has to find
    // out and answer null instead of casting blindly.
    EXPECT_EQ(CairoBitmap::fromInterface(static_cast<IBitmap*>(foreign)), nullptr);
    EXPECT_EQ(CairoBitmap::fromInterface(nullptr), nullptr);
    EXPECT_EQ(factory->createBitmapDevice(foreign), nullptr);
    ImageCodecList codecs;
    ASSERT_EQ(bitmaps->enumerateCodecs(&codecs), kResultOk);
    OPtr<IImageEncoder> encoder = adoptRef(codecs.at(0)->createEncoder());
    EXPECT_EQ(encoder->addFrame(foreign, nullptr), kInvalidArgument);
    OPtr<IPlatformBitmapFactory> platform = adoptRef(queryInterfaceOf<IPlatformBitmapFactory>(bitmaps));
    ASSERT_TRUE(platform);
    // Starts as true and has to stay so: the refused call returns null without clearing the flag.
    bool callerOwns = true;
    EXPECT_EQ(platform->getNativeBitmap(foreign, callerOwns), nullptr);
    EXPECT_TRUE(callerOwns);
    EXPECT_EQ(platform->createFromScreen({ 0, 0, 10, 10 }), nullptr);
}

TEST_F(CairoBitmapTest, ModuleResourcesDecodeByNumberAndByName)
{
    const std::string icons = QM_GRAPHICS_TEST_DIR "/../icons/resources/";
    struct Case {
        // Either a text or a small number carried in the pointer itself. The number must not be
        // read as a string, so failures print the file name instead.
        const char16* name;
        const char* file;
    };
    // Both spellings of "picture" have to find the same resource, as names are matched without
    // regard to case.
    const Case cases[] = {
        { reinterpret_cast<const char16*>(uintptr_t(7)), "exclamation.png" },
        { u"picture", "question.png" },
        { u"PICTURE", "question.png" },
    };
    for (const Case& c : cases) {
        OPtr<IBitmap> resource = adoptRef(platformBitmaps()->loadFromResource(nullptr, c.name));
        ASSERT_TRUE(resource) << c.file;
        OPtr<IBitmap> file = loadFile(icons + c.file);
        EXPECT_EQ(resource->getSize().x, 32) << c.file;
        EXPECT_EQ(bytesOf(resource), bytesOf(file)) << c.file;
    }
    EXPECT_EQ(platformBitmaps()->loadFromResource(nullptr, reinterpret_cast<const char16*>(uintptr_t(8))), nullptr);
    EXPECT_EQ(platformBitmaps()->loadFromResource(nullptr, u"nothing"), nullptr);
    EXPECT_EQ(platformBitmaps()->loadFromResource(nullptr, u"not-an-image"), nullptr) << "raw data, not a bitmap";

    OPtr<UBitmapResource> present = adoptRef(new UBitmapResource(7, nullptr));
    EXPECT_TRUE(present->isValid());
    EXPECT_EQ(present->getWidth(), 32);
    // The constructor cannot return null, so a missing resource shows through isValid.
    OPtr<UBitmapResource> absent = adoptRef(new UBitmapResource(8, nullptr));
    EXPECT_FALSE(absent->isValid());
}

TEST_F(CairoBitmapTest, IconsComeFromTheDesktopsIconTheme)
{
    // Does the same lookup at the same size as the factory is expected to do, which gives the file
    // to compare with. A machine without the theme skips the test and does not fail it.
    std::string file = platform::findThemeIcon("user-trash", CairoBitmapFactory::kIconSize);
    if (file.empty())
        GTEST_SKIP() << "the desktop's icon theme is not installed";
    OPtr<IBitmap> icon = adoptRef(platformBitmaps()->createFromIcon(const_cast<char*>("user-trash")));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getSize().x, CairoBitmapFactory::kIconSize);
    EXPECT_EQ(bytesOf(icon), bytesOf(loadFile(file)));
    EXPECT_EQ(platformBitmaps()->createFromIcon(const_cast<char*>("no-such-icon-in-any-theme")), nullptr);
    EXPECT_EQ(platformBitmaps()->createFromIcon(nullptr), nullptr);
}

TEST_F(CairoBitmapTest, NativeBitmapsAreImageSurfacesCopiedBothWays)
{
    struct Case {
        cairo_format_t format;
        uint32 stored; // the surface's first pixel as Cairo keeps it
        std::array<uint8, 4> pixel; // blue, green, red, alpha as the bitmap keeps it
        bool alpha;
    };
    // On a little-endian machine 0x80402010 lies in memory as 10 20 40 80, which is blue, green,
    // red, alpha. RGB24 leaves its top byte unused, so the alpha becomes 0xFF and no alpha flag is
    // set. A8 has no colour, so only the alpha is filled.
    const Case cases[] = {
        { CAIRO_FORMAT_ARGB32, 0x80402010, { 0x10, 0x20, 0x40, 0x80 }, true },
        { CAIRO_FORMAT_RGB24, 0x00112233, { 0x33, 0x22, 0x11, 0xFF }, false },
        { CAIRO_FORMAT_A8, 0x60, { 0, 0, 0, 0x60 }, true },
    };
    for (const Case& c : cases) {
        cairo_surface_t* surface = cairo_image_surface_create(c.format, 3, 2);
        // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards, or
        // it may go on working with older contents.
        cairo_surface_flush(surface);
        uint8* data = cairo_image_surface_get_data(surface);
        // A8 keeps one byte per pixel; copying four would also write to its neighbours.
        if (c.format == CAIRO_FORMAT_A8)
            data[0] = uint8(c.stored);
        else
            std::memcpy(data, &c.stored, 4);
        cairo_surface_mark_dirty(surface);
        OPtr<IBitmap> bitmap = adoptRef(platformBitmaps()->createFromNativeBitmap(surface));
        // Destroyed before the bitmap is read, so the checks below hold only if the pixels were
        // copied.
        cairo_surface_destroy(surface);
        ASSERT_TRUE(bitmap) << c.format;
        EXPECT_EQ(bitmap->getSize().x, 3);
        EXPECT_EQ(bitmap->getSize().y, 2);
        std::vector<uint8> bytes = bytesOf(bitmap);
        EXPECT_EQ(std::vector<uint8>(bytes.begin(), bytes.begin() + 4), std::vector<uint8>(c.pixel.begin(), c.pixel.end())) << c.format;
        EXPECT_EQ(CairoBitmap::fromInterface(bitmap)->hasAlpha(), c.alpha) << c.format;

        // Starts as false, so the true seen below was set by the call. The surface then belongs to
        // the test, which destroys it once it has been copied back.
        bool callerOwns = false;
        auto* native = static_cast<cairo_surface_t*>(platformBitmaps()->getNativeBitmap(bitmap, callerOwns));
        ASSERT_TRUE(native);
        EXPECT_TRUE(callerOwns);
        EXPECT_EQ(cairo_image_surface_get_format(native), CAIRO_FORMAT_ARGB32);
        OPtr<IBitmap> again = adoptRef(platformBitmaps()->createFromNativeBitmap(native));
        cairo_surface_destroy(native);
        EXPECT_EQ(bytesOf(again), bytes) << c.format;
    }
    // A recording surface holds drawing commands and no pixel memory, so it cannot be taken over
    // as a bitmap.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    EXPECT_EQ(platformBitmaps()->createFromNativeBitmap(recording), nullptr);
    cairo_surface_destroy(recording);
    EXPECT_EQ(platformBitmaps()->createFromNativeBitmap(nullptr), nullptr);
}

TEST_F(CairoBitmapTest, BitmapsOutliveTheBackEnd)
{
    OPtr<IBitmap> bitmap = make(4, 4);
    // After this the borrowed bitmaps pointer is no longer valid, but the bitmap itself has to
    // keep working, down to row 3, its last.
    factory = nullptr;
    EXPECT_EQ(bitmap->getSize().x, 4);
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(0));
    EXPECT_TRUE(access->getRow(3));
}
