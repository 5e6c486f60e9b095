/*
 * Wraps a back-end image and offers loading, drawing, scaling, filtering and direct pixel changes
 * on it. The image and its size are set together in setImage, so the two stay in step; a failed
 * load leaves no image and a size of 0 by 0. Drawing ends in drawAlphaOn, whatever the entry
 * point. Filters either replace the image or yield a new bitmap, while the pixel methods write
 * into the image in place. An opacity is kept beside the image and applied when it is drawn, so
 * code that copies by drawing has to keep it from counting twice.
 */
#include "ui/graphics/UBitmap.h"

#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/filters/FilterCreation.h"
#include "ui/graphics/filters/Vector.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IBitmapOptions.h"
#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IVector.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UColor.h"
#include "base/archives/compression/FCompressionStream.h"
#include "base/archives/files/FArchiveManager.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/urls/FUrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quillmark {

using Graphics::getGraphicsFactory;
using Graphics::IBitmap;
using Graphics::IBitmapFactory;
using Graphics::IBitmapFilter;
using Graphics::IBitmapFilterFactory;
using Graphics::IBitmapOptions;
using Graphics::IDrawDevice;
using Graphics::IGraphicsFactory;
using Graphics::IVector;
using Graphics::Vector;
using namespace FilterCreation;

namespace {

// A compression stream's stated size is read whole only up to this.
constexpr int64 kMaxCompressedImageBytes = int64(256) << 20;

// The back end wants origin and size instead of edges: left 10, top 20, right 50, bottom 80 become
// 10, 20, 40, 60.
Graphics::Rect backEndRect(const Rect& rect)
{
    return { double(rect.left), double(rect.top), double(rect.right - rect.left), double(rect.bottom - rect.top) };
}

// A compression stream is read whole into memory of its stated size and decoded from there.
IBitmap* decode(IBitmapFactory& bitmaps, IByteStream* stream)
{
    // The query adds a reference, which is given back at once; the pointer stays usable because
    // the caller holds the stream throughout.
    FObject* object = queryInterfaceOf<FObject>(stream);
    auto* compressed = object && object->isTypeOf("FCompressionStream", true) ? static_cast<FCompressionStream*>(object) : nullptr;
    if (object)
        object->release();
    if (!compressed)
        return bitmaps.loadFromStream(stream);
    int64 size = compressed->getDeclaredSize();
    // Checked before the allocation, since the size comes from the data itself. Exactly 256 MiB
    // still passes; zero and negative sizes give no image.
    if (size <= 0 || size > kMaxCompressedImageBytes)
        return nullptr;
    std::vector<uint8> bytes(static_cast<size_t>(size));
    // A short read means the data is cut off or the stated size is wrong, so nothing is decoded.
    if (compressed->readRaw(bytes.data(), size) != size)
        return nullptr;
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream(bytes.data(), size));
    return bitmaps.loadFromStream(memory);
}

// The native path of a "file" URL: its file part percent-decoded.
void nativePathOf(const FUrl& url, FNPath& path)
{
    // Decoding comes before the conversion to UTF-8, which narrowText then hands to the path:
    // "/a%20b.png" becomes "/a b.png".
    String file = url.getFile();
    FUrl::percentDecode(file);
    file.toMultiByte(kCodePageUtf8);
    path.setNativePath(file.narrowText(), FPath::kFile);
}

} // namespace

UBitmap::UBitmap(IBitmap* image)
{
    setImage(image);
}

UBitmap::UBitmap(FPath& path)
{
    // loadImage passes a reference to its caller; it is adopted here and dropped at the end, after
    // setImage has taken its own.
    OPtr<IBitmap> image = adoptRef(loadImage(path));
    setImage(image);
}

UBitmap::UBitmap(IByteStream* stream)
{
    IBitmapFactory* bitmaps = Graphics::getGraphicsBitmapFactory();
    if (!bitmaps || !stream)
        return;
    OPtr<IBitmap> image = adoptRef(decode(*bitmaps, stream));
    setImage(image);
}

UBitmap::UBitmap(const Point& size, uint32 option)
{
    IBitmapFactory* bitmaps = Graphics::getGraphicsBitmapFactory();
    // An empty or negative size makes a bitmap without an image instead of asking the factory for
    // one.
    if (!bitmaps || size.x <= 0 || size.y <= 0)
        return;
    OPtr<IBitmap> image = adoptRef(bitmaps->createBitmap({ double(size.x), double(size.y) }));
    if (image && option) {
        if (OPtr<IBitmapOptions> options = adoptRef(queryInterfaceOf<IBitmapOptions>(image)))
            options->setOptions(int32(option));
    }
    setImage(image);
}

UBitmap::UBitmap(const UBitmap& other)
    : CmObject(other)
    , m_opacity(other.m_opacity)
    , m_size(other.m_size)
    , m_transparencyApplied(other.m_transparencyApplied)
{
    // The pixels are duplicated by drawing the other bitmap into a blank one, so later changes to
    // either do not show in the other. Without an image only the plain members are copied.
    if (!other.m_image)
        return;
    OPtr<UBitmap> blank = adoptRef(new UBitmap(m_size, 0));
    setImage(blank->getImage());
    if (!m_image)
        return;
    // Mode 0 leaves the source's pixels alone; drawing takes a bitmap that a mode may change.
    Rect whole(0, 0, m_size.x, m_size.y);
    copyFrom(const_cast<UBitmap&>(other), whole, whole, 0);
    // The draw above already applied the other's opacity to the pixels. Keeping it too would apply
    // it again: 0.5 would show as 0.25.
    m_opacity = 1.0;
}

tresult UBitmap::queryInterface(const FUID& iid, void** obj)
{
    // Lets the wrapper stand in where a back-end bitmap is asked for: the answer is the image
    // itself, not this object. Without an image the request fails and the result is set to null.
    if (iid == IBitmap::iid) {
        if (!m_image) {
            *obj = nullptr;
            return kNoInterface;
        }
        return answerInterface<IBitmap>(iid, m_image.get(), obj) ? kResultOk : kNoInterface;
    }
    return CmObject::queryInterface(iid, obj);
}

void UBitmap::setImage(IBitmap* image)
{
    // Takes a reference of its own, so callers may drop theirs afterwards. The size is reset
    // first, so a null image leaves 0 by 0; fractions in the image's size are cut off.
    m_image = image;
    m_size = Point(0, 0);
    if (!m_image)
        return;
    Graphics::Point size = m_image->getSize();
    m_size = Point(int32(size.x), int32(size.y));
}

// Tries an archive that holds the path first, then a "file" URL, then the path as it stands. The
// caller owns the image returned; null means it could not be loaded.
IBitmap* UBitmap::loadImage(FPath& path)
{
    IBitmapFactory* bitmaps = Graphics::getGraphicsBitmapFactory();
    if (!bitmaps)
        return nullptr;
    FArchiveManager* archives = FArchiveManager::instance();
    if (FFileSystem* archive = archives ? archives->getFileSystem(&path) : nullptr) {
        OPtr<FStream> stream = FStoredFiles::openBounded(*archive, path, kMaxFileBytes, "it is not read");
        if (!stream)
            return nullptr;
        IBitmap* image = decode(*bitmaps, static_cast<IByteStream*>(stream.get()));
        // The stream goes back through the archive that opened it, also when decoding failed. take
        // gives up the local reference, so it is not released a second time.
        archive->closeStream(stream.take());
        return image;
    }
    if (path.isTypeOf("FUrl", true) && static_cast<FUrl&>(path).getProtocol() == "file") {
        FNPath native;
        nativePathOf(static_cast<FUrl&>(path), native);
        return bitmaps->loadFromFile(&native.access());
    }
    return bitmaps->loadFromFile(&path.access());
}

bool UBitmap::copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode)
{
    UOffscreen device(this);
    // Draws through an offscreen device on this bitmap, so the source's opacity and the effects of
    // the mode end up in the pixels.
    device.drawBitmap(&source, sourceRect, destination, mode);
    return true;
}

UBitmap* UBitmap::copyRegion(const Rect& rect)
{
    // The caller owns the result, or gets null for an empty rectangle or a missing image. The new
    // bitmap has the full size of the rectangle, even where that reaches past the image.
    if (rect.isEmpty() || !m_image)
        return nullptr;
    OPtr<UBitmap> region = adoptRef(new UBitmap(Point(rect.right - rect.left, rect.bottom - rect.top), 0));
    if (!region->isValid())
        return nullptr;
    region->copyFrom(*this, rect, Rect(0, 0, region->getWidth(), region->getHeight()), 0);
    return region.take();
}

bool UBitmap::draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode)
{
    // Only a physical device has a back end to draw on; for others it stays null and drawAlphaOn
    // refuses, unless the opacity is 0.
    IDrawDevice* backEnd = device.isTypeOf("UPhysicalDrawDevice", true) ? static_cast<UPhysicalDrawDevice&>(device).getBackEnd() : nullptr;
    return drawOn(backEnd, source, destination, mode);
}

bool UBitmap::drawAlpha(UDrawDevice& device, const Rect& source, const Rect& destination, double opacity)
{
    // Nothing would be visible, so this counts as drawn. The opacity given here replaces the
    // bitmap's own and is not multiplied with it.
    if (opacity == 0)
        return true;
    IDrawDevice* backEnd = device.isTypeOf("UPhysicalDrawDevice", true) ? static_cast<UPhysicalDrawDevice&>(device).getBackEnd() : nullptr;
    return drawAlphaOn(backEnd, source, destination, opacity);
}

bool UBitmap::drawOn(IDrawDevice* backEnd, const Rect& source, const Rect& destination, int16 mode)
{
    // Modes 3 and 8 make white transparent, modes 5 and 8 draw the disabled look, so 8 does both.
    // The white is removed from this bitmap's own pixels, lastingly, and the flag keeps it from
    // being done again.
    if ((mode == 3 || mode == 8) && !m_transparencyApplied)
        makeColorTransparent(UColor(kWhite));
    if (mode == 5 || mode == 8)
        return drawDisabled(backEnd, source, destination);
    return drawAlphaOn(backEnd, source, destination, m_opacity);
}

bool UBitmap::drawDisabled(IDrawDevice* backEnd, const Rect& source, const Rect& destination)
{
    // Works on a copy, so this bitmap keeps its colours for later draws.
    OPtr<UBitmap> copy = adoptRef(copyRegion(source));
    if (!copy)
        return false;
    OPtr<IBitmapFilter> filter = adoptRef(createDesaturateFilter(Graphics::getGraphicsFilterFactory(), 0.5, 0.5));
    if (!filter || !copy->applyFilter(filter))
        return false;
    // The copy starts at its own origin: a source from 10, 10 to 42, 42 is 0, 0 to 32, 32 in it.
    // Its own opacity is used, as copyRegion has already applied this bitmap's.
    Rect whole(0, 0, source.right - source.left, source.bottom - source.top);
    return copy->drawAlphaOn(backEnd, whole, destination, copy->m_opacity);
}

bool UBitmap::drawAlphaOn(IDrawDevice* backEnd, const Rect& source, const Rect& destination, double opacity)
{
    if (opacity == 0)
        return true;
    if (!backEnd || !m_image)
        return false;
    Graphics::Rect src = backEndRect(source);
    Graphics::Rect dst = backEndRect(destination);
    // Equal sizes need no scaling. The source is then cut at the right and bottom edge of the
    // image: in an image 100 wide, a source from 90 to 120 shrinks from 30 to 10.
    if (src.width == dst.width && src.height == dst.height) {
        if (source.right > m_size.x)
            src.width -= source.right - m_size.x;
        if (source.bottom > m_size.y)
            src.height -= source.bottom - m_size.y;
        return backEnd->drawBitmap(m_image, src, { dst.left, dst.top }, opacity) == kResultOk;
    }
    // The stretching call takes no source rectangle, so it serves the whole image directly; for a
    // part, that part is first cut out into a bitmap of its own.
    if (source == Rect(0, 0, m_size.x, m_size.y))
        return backEnd->drawBitmapStretched(m_image, dst, opacity) == kResultOk;
    OPtr<UBitmap> part = adoptRef(copyRegion(source));
    if (!part || !part->m_image)
        return false;
    return backEnd->drawBitmapStretched(part->m_image, dst, opacity) == kResultOk;
}

UBitmap* UBitmap::createScaled(int32 width, int32 height, int32 mode)
{
    // The caller owns the result on each path. An unchanged size gives a plain copy, whatever the
    // mode.
    if (width == m_size.x && height == m_size.y)
        return new UBitmap(*this);
    if (mode == 1) {
        OPtr<Vector> size = adoptRef(new Vector(width, height));
        return copyWithMadeFilter([&](IBitmapFilterFactory* filters) { return createScaleFilter(filters, static_cast<IVector*>(size.get())); });
    }
    if (mode != 0)
        return createStretched(width, height);
    // Mode 0 scales in one step unless a side shrinks to less than half; then it goes by way of a
    // size midway. From 100 by 100 to 60 by 60 is direct, to 20 by 20 passes through 60 by 60.
    // Both steps use mode 1, so there is no further splitting.
    if (2 * width >= m_size.x && 2 * height >= m_size.y)
        return createScaled(width, height, 1);
    OPtr<UBitmap> intermediate = adoptRef(createScaled((width + m_size.x) / 2, (height + m_size.y) / 2, 1));
    if (!intermediate)
        return nullptr;
    return intermediate->createScaled(width, height, 1);
}

UBitmap* UBitmap::createStretched(int32 width, int32 height)
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    IBitmapFactory* bitmaps = factory ? factory->getBitmapFactory() : nullptr;
    if (!bitmaps || !m_image)
        return nullptr;
    OPtr<IBitmap> image = adoptRef(bitmaps->createBitmap({ double(width), double(height) }));
    if (!image)
        return nullptr;
    OPtr<IDrawDevice> device = adoptRef(factory->createBitmapDevice(image));
    if (!device)
        return nullptr;
    // The opacity goes into the pixels here, which is why the new bitmap isn't given it as well.
    device->drawBitmapStretched(m_image, { 0, 0, double(width), double(height) }, m_opacity);
    // Releases the device before the image is passed on, so this method no longer holds a device
    // that draws into it.
    device = nullptr;
    return new UBitmap(image);
}

// Hands the image to the filter and reads the result back under the same parameter name. True
// means the filter answered; the result can still be null if it was no bitmap, so both callers
// check for that.
bool UBitmap::runFilter(IBitmapFilter* filter, OPtr<IBitmap>& result)
{
    if (!m_image || !filter)
        return false;
    VariantValue input;
    input.type = VariantValue::kObject;
    input.object = m_image.get();
    filter->setParameter("Bitmap", input);
    VariantValue output;
    if (filter->getParameter("Bitmap", output, 1) != kResultOk)
        return false;
    result = adoptRef(queryInterfaceOf<IBitmap>((output.type & VariantValue::kObject) ? output.object : nullptr));
    return true;
}

bool UBitmap::applyFilter(IBitmapFilter* filter)
{
    OPtr<IBitmap> result;
    if (!runFilter(filter, result))
        return false;
    // setImage also renews the size, which a filter may have changed. The opacity stays as it was,
    // since the filter saw the raw pixels.
    setImage(result);
    return m_image;
}

UBitmap* UBitmap::applyFilterToCopy(IBitmapFilter* filter)
{
    OPtr<IBitmap> result;
    if (!runFilter(filter, result) || !result)
        return nullptr;
    auto* copy = new UBitmap(result);
    // Filtering does not apply the opacity, so the copy must carry it on; compare the copy
    // constructor, where drawing has used it up.
    copy->m_opacity = m_opacity;
    return copy;
}

// The callable gets the filter factory and returns a new filter, whose reference is adopted here.
// If none could be made, the bitmap stays untouched and the answer is false.
template<class Make>
bool UBitmap::applyMadeFilter(Make make)
{
    OPtr<IBitmapFilter> filter = adoptRef(make(Graphics::getGraphicsFilterFactory()));
    return filter && applyFilter(filter);
}

template<class Make>
UBitmap* UBitmap::copyWithMadeFilter(Make make)
{
    OPtr<IBitmapFilter> filter = adoptRef(make(Graphics::getGraphicsFilterFactory()));
    return filter ? applyFilterToCopy(filter) : nullptr;
}

bool UBitmap::tint(const UColor& color, float factor)
{
    return applyMadeFilter([&](IBitmapFilterFactory* filters) { return createTintFilter(filters, color.toArgb(), factor); });
}

bool UBitmap::tintPercent(const UColor& color, int32 percent)
{
    // Values above 100 wrap around and are not clamped: 100 gives 1.0, 101 gives 0 and 150 gives
    // 0.49.
    return tint(color, float(percent % 101) / 100.0f);
}

bool UBitmap::desaturate(float grayFactor, float alphaFactor)
{
    return applyMadeFilter([&](IBitmapFilterFactory* filters) { return createDesaturateFilter(filters, grayFactor, alphaFactor); });
}

UBitmap* UBitmap::desaturatedCopy(float grayFactor, float alphaFactor)
{
    return copyWithMadeFilter([&](IBitmapFilterFactory* filters) { return createDesaturateFilter(filters, grayFactor, alphaFactor); });
}

bool UBitmap::adjustHSL(int32 hue, int32 saturation, int32 luminance)
{
    return applyMadeFilter([&](IBitmapFilterFactory* filters) { return createAdjustHSLFilter(filters, hue, saturation, luminance); });
}

bool UBitmap::mirror(int32 horizontal, bool vertical)
{
    return applyMadeFilter([&](IBitmapFilterFactory* filters) { return createMirrorFilter(filters, horizontal != 0, vertical); });
}

UBitmap* UBitmap::mirroredCopy(int32 horizontal, bool vertical)
{
    return copyWithMadeFilter([&](IBitmapFilterFactory* filters) { return createMirrorFilter(filters, horizontal != 0, vertical); });
}

UBitmap* UBitmap::rotatedCopy(float degrees, bool extend)
{
    return copyWithMadeFilter([&](IBitmapFilterFactory* filters) { return createRotateFilter(filters, degrees, extend, true, nullptr); });
}

// Calls the visitor on one pixel after another until the access reports no more. The access object
// lives for the whole walk, so visitors must not use a pixel pointer after it ends.
template<class Visit>
void UBitmap::forEachPixel(Visit visit)
{
    BitmapPixelAccess access(m_image, Graphics::kLockWrite);
    for (; access.pixel(); access.advance())
        visit(access, access.pixel());
}

void UBitmap::makeColorTransparent(const UColor& color)
{
    if (!m_image || m_transparencyApplied)
        return;
    // The alpha is compared too: with opaque white as 0xFFFFFFFF, a pixel of 0xFEFFFFFF stays.
    // Matching pixels lose their colour along with their alpha.
    uint32 key = color.toArgb();
    forEachPixel([key](BitmapPixelAccess& access, uint8* pixel) {
        if (access.argb(pixel) == key)
            access.setArgb(pixel, 0);
    });
    // From now on further calls do nothing, even with another colour.
    m_transparencyApplied = true;
}

bool UBitmap::colorize(const UColor& color, int32 mode)
{
    if (!m_image)
        return false;
    uint32 argb = color.toArgb();
    // Modes 1 and 2 recolour only the pixels that are not fully transparent and keep the shape of
    // the image; other modes overwrite the whole area.
    const bool everyPixel = mode != 1 && mode != 2;
    // Every pixel an opaque colour: stored as it is, so the pixels need no conversion before
    // or after.
    if (everyPixel && (argb >> 24) == 0xFF) {
        BitmapPixelAccess access(m_image, Graphics::kLockWrite | Graphics::kLockPremultiplied);
        uint8 bytes[4];
        // The colour is encoded once in the image's own channel order and then copied as four
        // bytes per pixel. At full alpha the premultiplied form equals the plain one, so this lock
        // is right only for opaque colours.
        access.setArgb(bytes, argb);
        uint32 pixel = 0;
        std::memcpy(&pixel, bytes, sizeof(pixel));
        const int32 width = access.width();
        for (int32 y = 0; y < access.height(); ++y) {
            uint8* row = access.row(y);
            if (!row)
                continue;
            for (int32 x = 0; x < width; ++x)
                std::memcpy(row + 4 * x, &pixel, sizeof(pixel));
        }
        return true;
    }
    // Brings the colour's 16-bit alpha to the range 0 to 1. In mode 2 a colour alpha of 32768
    // turns a pixel alpha of 200 into 100; mode 1 leaves it at 200.
    double alphaScale = color.getAlpha() / 65535.0;
    forEachPixel([argb, alphaScale, mode, everyPixel](BitmapPixelAccess& access, uint8* pixel) {
        uint32 alpha = pixel[access.alpha()];
        if (!everyPixel) {
            if (alpha == 0)
                return;
            if (mode == 2)
                alpha = uint32(alphaScale * alpha);
            // Joins the pixel's alpha with the new colour: alpha 0x80 and colour 0xFF102030 give
            // 0x80102030.
            access.setArgb(pixel, alpha << 24 | (argb & 0xFFFFFF));
            return;
        }
        access.setArgb(pixel, argb);
    });
    return true;
}

bool UBitmap::clearPixels()
{
    forEachPixel([](BitmapPixelAccess& access, uint8* pixel) { access.setArgb(pixel, 0); });
    return true;
}

void UBitmap::scaleAlpha(double factor)
{
    forEachPixel([factor](BitmapPixelAccess& access, uint8* pixel) {
        double alpha = pixel[access.alpha()] * factor;
        // Clamped before the conversion, because a double outside the range of uint8 has no
        // defined result: 200 times 1.5 is stored as 255. The colour channels are not touched.
        pixel[access.alpha()] = uint8(std::clamp(alpha, 0.0, 255.0));
    });
}

} // namespace Quillmark
