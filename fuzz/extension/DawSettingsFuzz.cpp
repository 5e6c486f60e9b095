// The reader of the extension's host settings file (dawSetup.xml) over the input.
#include "base/objects/streams/FMemoryStream.h"
#include "extension/net/MyXmlParser.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

// Parses the input from a memory stream, then walks the collected entries and traps if a workgroup
// id, nickname or device id is longer than kMaxValueText; a text of exactly that length passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    MyXmlParser parser(stream);
    parser.parse(nullptr);
    for (const auto& [key, texts] : parser.texts()) {
        if (texts.workgroupId.size() > MyXmlParser::kMaxValueText || texts.nickname.size() > MyXmlParser::kMaxValueText
            || texts.deviceId.size() > MyXmlParser::kMaxValueText)
            __builtin_trap();
    }
    return 0;
}
