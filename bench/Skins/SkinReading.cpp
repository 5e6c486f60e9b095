// Reading a skin of about 2 MB into its element tree, beside the tag parser alone reading the
// same text with a handler that does nothing: what the reader adds to the markup's cost.

#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Quillmark {
namespace {

constexpr size_t kSkinBytes = 2 * 1024 * 1024;

// Resources and templates with views until the text reaches about 2 MB.
std::string makeLargeSkin()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin>\n<resources>\n";
    for (int32 index = 0; index < 4000; ++index) {
        std::string name = "res" + std::to_string(index);
        text += "  <bitmap name=\"" + name + "\" path=\"images\\" + name + ".png\"/>\n";
    }
    text += "</resources>\n<templates>\n";
    for (int32 index = 0; text.size() < kSkinBytes; ++index) {
        text += "  <template name=\"Template" + std::to_string(index) + "\">\n";
        text += "    <view name=\"outer\" size=\"0,0,200,40\">\n";
        for (int32 child = 0; child < 6; ++child)
            text += "      <view name=\"inner" + std::to_string(child) + "\" size=\"0,0,*,20\"/>\n";
        text += "    </view>\n  </template>\n";
    }
    text += "</templates>\n</skin>\n";
    return text;
}

const std::string& largeSkin()
{
    static const std::string text = makeLargeSkin();
    return text;
}

// The tag parser with nothing done per tag.
class NullTagParser final : public FXmlTagParser {
public:
    explicit NullTagParser(FStream* stream)
        : FXmlTagParser(stream, true)
    {
    }
    bool startElement(const char8*, CmArray&, bool, void*) override { return true; }
};

void skinReaderOn2MB(benchmark::State& state)
{
    const std::string& text = largeSkin();
    for (auto _ : state) {
        UIDescriptionReader reader(text.data(), int32(text.size()));
        if (!reader.parse(nullptr)) {
            state.SkipWithError("the generated skin does not read");
            return;
        }
        OPtr<UIDescription> description = adoptRef(reader.takeDescription(false));
        benchmark::DoNotOptimize(description.get());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(skinReaderOn2MB)->Unit(benchmark::kMillisecond);

void tagParserAloneOn2MB(benchmark::State& state)
{
    const std::string& text = largeSkin();
    for (auto _ : state) {
        FMemoryStream stream(const_cast<char*>(text.data()), int64(text.size()));
        NullTagParser parser(&stream);
        if (!parser.parse(nullptr)) {
            state.SkipWithError("the generated skin does not parse");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(tagParserAloneOn2MB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
