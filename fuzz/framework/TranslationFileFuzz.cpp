// Translation files: the input parsed into a sink that takes every entry.
#include "base/objects/text/ITranslationSink.h"
#include "base/objects/text/TranslationFileParser.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

namespace {

class AcceptingSink : public ITranslationSink {
public:
    int32 addLanguage(const char8*, const char16*) override { return 0; }
    int32 addTranslation(const char16*, const char8*, const char16*) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AcceptingSink sink;
    TranslationFileParser parser(&sink, reinterpret_cast<const char8*>(data), int32(size), false);
    parser.parse(false);
    return 0;
}
