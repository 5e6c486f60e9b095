// Attribute trees from XML: the input read as a settings document and as an object
// document; stored objects are made by class name.
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/attributes/AttrXmlDocument.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
        AttrXmlDocument document(stream, false);
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        document.readTreeDocument("Cfg", *tree);
    }
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    AttrXmlDocument document(stream, false);
    document.readObjectDocument("Cfg", nullptr, false);
    return 0;
}
