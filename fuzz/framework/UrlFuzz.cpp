// URL texts: parsed, printed and parsed again, and the percent coding both ways.
#include "base/objects/urls/FUrl.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    String text;
    text.assignUtf8(bytes.c_str());
    FUrl url(text.wideText());
    String printed;
    url.getUrlText(printed);
    FUrl reparsed(printed.wideText());
    String file(url.getFile());
    FUrl::percentEncode(file);
    FUrl::percentDecode(file);
    FUrl::percentDecode(text);
    return 0;
}
