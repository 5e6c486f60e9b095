// A colour set read from any bytes, then written back and stored and restored as
// attributes: a count beyond the bytes or a short stream must fail without reading past
// the data.
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/colors/UColorSet.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectStreamContext context(stream, 0);
    OPtr<UColorSet> set = adoptRef(new UColorSet);
    if (!set->readFromStream(context))
        return 0;
    set->getColor(set->countColors() - 1);
    OPtr<FMemoryStream> written = adoptRef(new FMemoryStream);
    CmObjectStreamContext writer(written, 1);
    set->writeToStream(writer);
    FAttributes tree;
    set->storeAttributes(tree);
    OPtr<UColorSet> copy = adoptRef(new UColorSet);
    copy->restoreAttributes(tree);
    copy->restoreDefaults();
    return 0;
}
