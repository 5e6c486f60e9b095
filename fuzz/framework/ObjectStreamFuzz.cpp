// Object records read from the input until its end or the first error; every class of the
// framework may be named.
#include "base/objects/object/CmObject.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectStreamContext context(stream, 0);
    while (stream->tell() < int64(size) && context.errorCode() == 0)
        OPtr<CmObject> object = adoptRef(context.readObject(nullptr, true));
    return 0;
}
