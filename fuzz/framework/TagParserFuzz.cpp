// The markup tag parser over the input. The first byte chooses the options and the
// reading mode; the handler parses every element from startElement, as the readers built
// on the parser do, and skips the elements named "s".
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/FXmlTagParser.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace Quillmark;

namespace {

class NestingParser : public FXmlTagParser {
public:
    using FXmlTagParser::FXmlTagParser;

    bool startElement(const char8* name, CmArray&, bool isEmpty, void* user) override
    {
        if (isEmpty)
            return true;
        return std::strcmp(name, "s") == 0 ? skipElement() : parse(user);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data + 1), int64(size - 1)));
    NestingParser parser(stream, (data[0] & 0x80) != 0);
    parser.setOptions(data[0] & 0x7F);
    parser.parse(nullptr);
    parser.getErrorText();
    return 0;
}
