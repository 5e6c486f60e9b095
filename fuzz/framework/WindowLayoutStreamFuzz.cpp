// One window layout read from a stream (every version), then stored as attributes and
// written again.
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/application/layouts/UWindowLayout.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

// Passes a layout through both of its forms: the stream fills one object, its attributes fill a
// second, and the second is what gets written, so a value the attributes lose never reaches the
// writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectStreamContext context(stream, 0);
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
    layout->readFromStream(context);
    FAttributes tree;
    layout->storeAttributes(tree);
    // A fresh object, so the tree is its one source of values.
    OPtr<UWindowLayout> copy = adoptRef(new UWindowLayout);
    copy->restoreAttributes(tree);
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    CmObjectStreamContext writer(out, 1);
    copy->writeToStream(writer);
    return 0;
}
