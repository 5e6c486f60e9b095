// A binary attribute tree over the input, with objects read through an object stream.
#include "base/objects/attributes/AttrBinaryDocument.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectStreamContext context(stream, 0);
    AttrBinaryDocument document(*stream, &context);
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    document.read(*tree);
    return 0;
}
