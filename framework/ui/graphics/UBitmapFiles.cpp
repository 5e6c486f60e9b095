// The writing of bitmaps into files and streams through the back end's codecs.

#include "ui/graphics/UBitmap.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FStream.h"
#include "ui/graphics/bitmaps/ImageCodecs.h"
#include "ui/graphics/interfaces/IImageCodec.h"
#include "ui/graphics/interfaces/IImageEncoder.h"

namespace Quillmark {

namespace {

// An encoder of the type's format holding image, or null.
OPtr<Graphics::IImageEncoder> encoderWith(const FFileType& type, Graphics::IBitmap* image, FUnknown* options)
{
    // Without an image no codec is looked up, so one null test covers both a missing image and an
    // unknown type.
    Graphics::IImageCodec* codec = image ? findImageCodec(type) : nullptr;
    if (!codec || !codec->canEncode())
        return nullptr;
    OPtr<Graphics::IImageEncoder> encoder = adoptRef(codec->createEncoder());
    // The image goes in here, so an encoder that refuses it counts as a failure before a caller
    // writes anything.
    if (!encoder || encoder->addFrame(image, options) != kResultOk)
        return nullptr;
    return encoder;
}

} // namespace

// The encoder already holds the image before the file is opened, so a type that cannot be encoded
// fails before createStream runs.
bool UBitmap::saveToFile(FPath& path, FUnknown* options)
{
    OPtr<Graphics::IImageEncoder> encoder = encoderWith(path.getFileType(), getImage(), options);
    if (!encoder)
        return false;
    FNFileSystem& files = FNFileSystem::instance();
    FStream* stream = files.createStream(&path, FFileSystem::kWrite, nullptr);
    if (!stream)
        return false;
    bool written = encoder->save(stream) == kResultOk;
    // The stream is closed after a failed save too, which is why the result is kept first.
    files.closeStream(stream);
    return written;
}

// Unlike saveToFile, this leaves closing the stream to the caller.
bool UBitmap::saveToStream(FStream& stream, FUnknown* options)
{
    OPtr<Graphics::IImageEncoder> encoder = encoderWith(stream.getFileType(), getImage(), options);
    return encoder && encoder->save(&stream) == kResultOk;
}

} // namespace Quillmark
