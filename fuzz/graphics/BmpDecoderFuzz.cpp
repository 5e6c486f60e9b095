// The BMP decoder of the Cairo back end over any bytes: it must answer a bitmap or null
// and never read or write outside its buffers.
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/BmpImage.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/IStreamWrapper.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;
using namespace Quillmark::Graphics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    IStreamWrapper* input = new IStreamWrapper(stream);
    OPtr<CairoBitmap> bitmap = adoptRef(BmpImage::decode(*input));
    input->release();
    if (bitmap && bitmap->pixels())
        bitmap->unpremultiply();
    return 0;
}
