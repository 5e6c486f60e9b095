// A library with module resources and its own copy of the framework, as a real module.
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/files/PlatformResource.h"

using namespace Quillmark;

// The size of the library's own resource name as its framework copy finds it, or -1
// when it cannot be loaded.
extern "C" __attribute__((visibility("default"))) int32 ResourceTestOwnSize(const char16* name)
{
    PlatformResource resource(PlatformResource::kRawData, name);
    FMemoryStream* stream = resource.load();
    if (!stream)
        return -1;
    int32 size = static_cast<int32>(stream->getSize());
    stream->release();
    return size;
}
