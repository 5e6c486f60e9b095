// The older binary preset file: a pool merges the preset lists of the input.
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/presets/FPresetPool.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    OPtr<FPresetPool> pool = adoptRef(new FPresetPool);
    CmObjectStreamContext context(stream, 0);
    pool->readFromStream(context);
    return 0;
}
