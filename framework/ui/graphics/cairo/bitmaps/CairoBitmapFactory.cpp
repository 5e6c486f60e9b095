/*
 * Turns files, streams, resources, icons and Cairo surfaces into bitmaps of this back end, and
 * copies such bitmaps out to Cairo surfaces. Files and icons meet in decodeFile, which like the
 * stream and resource loaders leaves the recognition of the format to ImageFormat. Exchange with
 * Cairo surfaces copies the pixels in both directions, so neither side depends on the other's
 * lifetime. The factory keeps no state between calls.
 */
#include "ui/graphics/cairo/bitmaps/CairoBitmapFactory.h"

#include "ui/graphics/cairo/NativePath.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/CairoImageCodec.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/PlatformResource.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "ui/graphics/UBitmap.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/files/IconTheme.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

namespace Quillmark::Graphics {

namespace {

// A size of the bitmap: the value cut to a whole number, 0 for what is no number or
// beyond int32.
int32 sizeOf(double value)
{
    // The range is tested before the cast, since converting a double that int32 cannot hold is
    // undefined. 10.9 gives 10; -3 and NaN give 0.
    if (!std::isfinite(value) || value < 0 || value > double(INT32_MAX))
        return 0;
    return int32(value);
}

IBitmap* decodeFile(const char* native)
{
    FNPath path;
    path.setNativePath(native, FPath::kFile);
    OPtr<FStream> file
        = FStoredFiles::openBounded(FNFileSystem::instance(), path, UBitmap::kMaxFileBytes, "it is not read", FFileSystem::kRead);
    if (!file)
        return nullptr;
    IBitmap* image = ImageFormat::decode(file);
    // take() gives up the pointer's hold on the stream, so that closeStream alone ends it.
    FNFileSystem::instance().closeStream(file.take());
    return image;
}

} // namespace

tresult CairoBitmapFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformBitmapFactory>(iid, this, obj))
        return kResultOk;
    // This id is answered by hand through a cast to the base interface; the reference is added
    // first because the caller receives one of its own.
    if (obj && iid == IBitmapFactory::iid) {
        addRef();
        *obj = static_cast<IBitmapFactory*>(this);
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

IBitmap* CairoBitmapFactory::loadFromFile(IPathAccess* path)
{
    std::string native;
    if (!readNativePath(path, native))
        return nullptr;
    return decodeFile(native.c_str());
}

IBitmap* CairoBitmapFactory::loadFromStream(IByteStream* stream)
{
    return ImageFormat::decode(stream);
}

IBitmap* CairoBitmapFactory::createBitmap(Point size)
{
    OPtr<CairoBitmap> bitmap = adoptRef(new CairoBitmap(sizeOf(size.x), sizeOf(size.y)));
    // A size of 0 by 5 also has no pixels, but that is a valid empty bitmap; only a bitmap with an
    // area and no memory counts as a failure.
    if (!bitmap->pixels() && bitmap->width() > 0 && bitmap->height() > 0)
        return nullptr;
    // The smart pointer releases its reference on return, so this one is left for the caller.
    bitmap->addRef();
    return bitmap;
}

tresult CairoBitmapFactory::enumerateCodecs(ImageCodecList* list)
{
    if (!list)
        return kInvalidArgument;
    for (int32 i = 0; i < ImageFormat::kCount; ++i)
        list->add(adoptRef<IImageCodec>(new CairoImageCodec(ImageFormat::get(i))));
    return kResultOk;
}

IBitmap* CairoBitmapFactory::loadFromResource(void* module, const char16* name)
{
    // A pointer value up to 0xFFFF is taken as the number itself and is never read as text: the
    // value 101 asks for resource 101. A null name therefore asks for number 0.
    auto number = reinterpret_cast<uintptr_t>(name);
    PlatformResource resource = number <= kLargestResourceNumber
        ? PlatformResource(PlatformResource::kBitmap, int32(number), module)
        : PlatformResource(PlatformResource::kBitmap, name, module);
    OPtr<FMemoryStream> stream = adoptRef(resource.load());
    if (!stream)
        return nullptr;
    return ImageFormat::decode(stream);
}

IBitmap* CairoBitmapFactory::createFromIcon(void* icon)
{
    if (!icon)
        return nullptr;
    std::string file = platform::findThemeIcon(static_cast<const char*>(icon), kIconSize);
    if (file.empty())
        return nullptr;
    return decodeFile(file.c_str());
}

// Cairo converts every pixel format while it paints the surface over the copy's memory.
IBitmap* CairoBitmapFactory::createFromNativeBitmap(void* bitmap)
{
    auto* surface = static_cast<cairo_surface_t*>(bitmap);
    // The status is tested first, as a surface in an error state has no dependable size or pixels.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS
        || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    OPtr<CairoBitmap> copy = adoptRef(new CairoBitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
    // An empty surface gives an empty bitmap. This has to come before the test for pixels, which
    // would take it for a lack of memory.
    if (copy->width() == 0 || copy->height() == 0)
        return copy.take();
    if (!copy->pixels())
        return nullptr;
    // Completes drawing still pending on the source before its pixels are read.
    cairo_surface_flush(surface);
    cairo_surface_t* target = cairo_image_surface_create_for_data(copy->pixels(), CAIRO_FORMAT_ARGB32, copy->width(), copy->height(), copy->rowBytes());
    cairo_t* context = cairo_create(target);
    cairo_set_source_surface(context, surface, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context);
    // A failure to create the target or the context also shows up in this status, so one test
    // covers all the steps. It has to be read before the context is destroyed.
    bool painted = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    // Finishing ends Cairo's use of the copy's memory, which from here on belongs to the bitmap
    // alone.
    cairo_surface_finish(target);
    cairo_surface_destroy(target);
    if (!painted)
        return nullptr;
    // RGB24 carries no alpha, so its pixels were painted with alpha 255, as a bitmap with the flag
    // clear requires.
    copy->setAlpha(cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24);
    return copy.take();
}

void* CairoBitmapFactory::getNativeBitmap(IBitmap* bitmap, bool& callerOwns)
{
    CairoBitmap* own = CairoBitmap::fromInterface(bitmap);
    if (!own || !own->pixels())
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, own->width(), own->height());
    // Cairo reports a failure through the status of the returned surface, not through a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    uint8* data = cairo_image_surface_get_data(surface);
    int32 stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because Cairo chooses the stride of its own surface.
    for (int32 y = 0; y < own->height(); ++y)
        std::memcpy(data + size_t(y) * size_t(stride), own->row(y), size_t(own->rowBytes()));
    // Tells Cairo that the pixels were changed behind its back, so that it drops anything it has
    // cached of them.
    cairo_surface_mark_dirty(surface);
    callerOwns = true;
    return surface;
}

} // namespace Quillmark::Graphics
