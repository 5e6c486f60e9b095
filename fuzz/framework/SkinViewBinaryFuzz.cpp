// The binary form of a view element, read from the input.
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/model/UIViewElement.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    UIViewElement element;
    if (element.readBinary(*stream))
        element.getExtent();
    return 0;
}
