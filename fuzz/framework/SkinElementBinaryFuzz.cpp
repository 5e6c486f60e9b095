// The binary form of a skin element of any kind: the first byte picks the kind, the rest
// is the form its class reads.
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKinds.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::unique_ptr<UIElement> element(UIElement::createElement(data[0] % UIElementKinds::kCount));
    if (!element)
        return 0;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data + 1), int64(size - 1)));
    if (!element->readBinary(*stream))
        return 0;
    // What was read writes again.
    OPtr<FMemoryStream> written = adoptRef(new FMemoryStream);
    element->writeBinary(*written);
    return 0;
}
