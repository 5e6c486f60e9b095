// The expat wrapper over the input with a handler that takes every event.
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/XmlHandler.h"
#include "base/objects/streams/FMemoryStream.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<XmlHandler> handler = adoptRef(new XmlHandler);
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler, "UTF-8"));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    if (!parser->parse(stream)) {
        String message;
        parser->getErrorText(message);
    }
    return 0;
}
