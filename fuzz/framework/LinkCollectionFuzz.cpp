// Link collections: the input loaded as a collection, then looked up.
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/help/ULinkCollection.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    OPtr<ULinkCollection> collection = adoptRef(new ULinkCollection);
    collection->load(*stream);
    collection->findEntry("Separator");
    return 0;
}
