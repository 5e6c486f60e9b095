/*
 * Keeps the back end's codecs in one cached host list and answers questions about image formats
 * from it. getImageCodecs fills the cache on demand through makeCodecList; the file type listing
 * and the codec search then walk the list by index. A one-time procedure empties the cache, and
 * pointers borrowed from the list must not be used after that.
 */
#include "ui/graphics/bitmaps/ImageCodecs.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/modules/services/IHostList.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FPath.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IImageCodec.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"

namespace Quillmark {

namespace {

// The only reference the framework keeps to the list.
OPtr<IHostList>& codecCache()
{
    static OPtr<IHostList> cache;
    return cache;
}

OPtr<IHostList> makeCodecList(Graphics::IBitmapFactory& factory)
{
    OPtr<IHostList> list = adoptRef(static_cast<IHostList*>(ClassFactory::instance()->createObject(IHostList::iid)));
    Graphics::ImageCodecList codecs;
    // Null from here is stored as the cache, so the next getImageCodecs call starts over.
    if (!list || factory.enumerateCodecs(&codecs) != kResultOk)
        return nullptr;
    for (IPtr<Graphics::IImageCodec>& codec : codecs)
        list->add(codec.get());
    return list;
}

// The codec face of an entry, borrowed; null for an entry without one.
Graphics::IImageCodec* codecAt(IHostList& list, int32 index)
{
    Graphics::IImageCodec* codec = queryInterfaceOf<Graphics::IImageCodec>(list.getAt(index));
    // The query added a reference; giving it back at once leaves the list as the holder, so the
    // pointer is good only while the list keeps the codec.
    if (codec)
        codec->release();
    return codec;
}

bool releaseCodecs(OneTimeProcedure&)
{
    codecCache() = nullptr;
    return true;
}

OneTimeProcedure codecRelease { false, releaseCodecs, "UBitmap", 50 };

} // namespace

IHostList* getImageCodecs()
{
    OPtr<IHostList>& cache = codecCache();
    if (cache)
        return cache.get();
    Graphics::IGraphicsFactory* graphics = Graphics::getGraphicsFactory(true);
    Graphics::IBitmapFactory* bitmaps = graphics ? graphics->getBitmapFactory() : nullptr;
    if (!bitmaps)
        return nullptr;
    cache = makeCodecList(*bitmaps);
    return cache.get();
}

// True means that a codec list exists, even when no codec qualified and nothing was appended.
bool getImageFileTypes(CmContainer& list, bool forWriting)
{
    IHostList* codecs = getImageCodecs();
    if (!codecs)
        return false;
    // The entries below are made with new and nothing here deletes them, so the container has to
    // own them.
    list.setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < codecs->getCount(); ++i) {
        Graphics::IImageCodec* codec = codecAt(*codecs, i);
        if (!codec || !(forWriting ? codec->canEncode() : codec->canDecode()))
            continue;
        // A codec with two extensions yields two file types under the same name.
        for (int32 j = 0; j < codec->countExtensions(); ++j)
            list.add(new FFileType(codec->getName(), nullptr, codec->getExtension(j), nullptr, nullptr, nullptr));
    }
    return true;
}

Graphics::IImageCodec* findImageCodec(const FFileType& type)
{
    IHostList* codecs = getImageCodecs();
    if (!codecs)
        return nullptr;
    for (int32 i = 0; i < codecs->getCount(); ++i) {
        Graphics::IImageCodec* codec = codecAt(*codecs, i);
        for (int32 j = 0; codec && j < codec->countExtensions(); ++j) {
            // The probe carries nothing but the extension, so the codec's name plays no part in
            // the match.
            FFileType probe(nullptr, nullptr, codec->getExtension(j), nullptr, nullptr, nullptr);
            if (type.matches(probe))
                return codec;
        }
    }
    return nullptr;
}

bool canLoadImage(FPath& path)
{
    return findImageCodec(path.getFileType()) != nullptr;
}

} // namespace Quillmark
