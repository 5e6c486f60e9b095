/*
 * Picks the codec by content when reading and by kind when writing. decode reads the first bytes
 * of the stream, steps back over them and passes the stream to the decoder whose signature
 * matches, while encode switches on the kind of the entry it is called on. Both wrap the caller's
 * stream for the length of the call.
 */
#include "ui/graphics/cairo/codecs/ImageFormat.h"

#include "ui/graphics/cairo/codecs/BmpImage.h"
#include "ui/graphics/cairo/codecs/JpegImage.h"
#include "ui/graphics/cairo/codecs/PngImage.h"
#include "ui/graphics/cairo/codecs/StreamReader.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/core/streams/IByteStream.h"

#include <cstring>

namespace Quillmark::Graphics {

namespace {

// Rows stand in the order of Kind, so get(ImageFormat::kBmp) gives the BMP row.
constexpr ImageFormat kFormats[ImageFormat::kCount] {
    { ImageFormat::kPng, u"PNG", u"*.PNG", true, true },
    { ImageFormat::kJpeg, u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", true, true },
    { ImageFormat::kBmp, u"BMP", u"*.BMP;*.DIB", true, true },
};

// N comes from the array's type; the count test keeps a short stream from being compared against
// the zeros that fill the rest of head.
template<size_t N>
bool startsWith(const uint8* bytes, uint32 count, const uint8 (&signature)[N])
{
    return count >= N && std::memcmp(bytes, signature, N) == 0;
}

} // namespace

const ImageFormat& ImageFormat::get(int32 index)
{
    QM_ASSERT(index >= 0 && index < kCount);
    return kFormats[index];
}

CairoBitmap* ImageFormat::decode(IByteStream* stream)
{
    if (!stream)
        return nullptr;
    OPtr<IStreamWrapper> input = adoptRef(new IStreamWrapper(stream));
    uint8 head[8] {};
    uint32 count = 0;
    if (input->read(head, sizeof(head), &count) != kResultOk)
        return nullptr;
    // Seeks back by what was read, not by sizeof(head): after 5 bytes it moves by -5, so the
    // decoder meets the signature again.
    if (input->seek(-int64(count), IByteStream::kSeekCur, nullptr) != kResultOk)
        return nullptr;
    if (startsWith(head, count, PngImage::kSignature))
        return PngImage::decode(*input);
    if (startsWith(head, count, JpegImage::kSignature))
        return JpegImage::decode(*input);
    if (startsWith(head, count, BmpImage::kSignature))
        return BmpImage::decode(*input);
    return nullptr;
}

bool ImageFormat::encode(CairoBitmap& bitmap, IByteStream* stream) const
{
    if (!stream || !encodes)
        return false;
    OPtr<IStreamWrapper> output = adoptRef(new IStreamWrapper(stream));
    switch (kind) {
    case kPng:
        return PngImage::encode(bitmap, *output);
    case kJpeg:
        return JpegImage::encode(bitmap, *output);
    case kBmp:
        return BmpImage::encode(bitmap, *output);
    }
    return false;
}

} // namespace Quillmark::Graphics
