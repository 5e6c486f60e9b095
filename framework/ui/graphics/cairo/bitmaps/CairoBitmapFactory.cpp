#include "ui/graphics/cairo/bitmaps/CairoBitmapFactory.h"

#include "ui/graphics/cairo/NativePath.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/CairoImageCodec.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FFileStream.h"

#include <cmath>

namespace Quillmark::Graphics {

namespace {

// A size of the bitmap: the value cut to a whole number, 0 for what is no number or
// beyond int32.
int32 sizeOf(double value)
{
    if (!std::isfinite(value) || value < 0 || value > double(INT32_MAX))
        return 0;
    return int32(value);
}

} // namespace

tresult CairoBitmapFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformBitmapFactory>(iid, this, obj))
        return kResultOk;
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
    OPtr<FFileStream> file = adoptRef(new FFileStream(FFileStream::kRead));
    if (!file->open(native.c_str(), false))
        return nullptr;
    return ImageFormat::decode(file);
}

IBitmap* CairoBitmapFactory::loadFromStream(IByteStream* stream)
{
    return ImageFormat::decode(stream);
}

IBitmap* CairoBitmapFactory::createBitmap(Point size)
{
    OPtr<CairoBitmap> bitmap = adoptRef(new CairoBitmap(sizeOf(size.x), sizeOf(size.y)));
    if (!bitmap->pixels() && bitmap->width() > 0 && bitmap->height() > 0)
        return nullptr;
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

} // namespace Quillmark::Graphics
