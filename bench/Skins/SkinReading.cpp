// Reading a skin into its element tree, beside the tag parser alone reading the same text
// with a handler that does nothing: what the reader adds to the markup's cost. The argument
// is the skin's size in KiB (2 MiB in the table; the other sizes show whether the cost grows
// in proportion).

#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace Quillmark {
namespace {

constexpr size_t kBytesPerKiB = 1024;
// One resource per this many bytes of skin, the rest templates.
constexpr size_t kBytesPerResource = 512;

// Resources and templates with views until the text reaches about that size.
std::string makeLargeSkin(size_t skinBytes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin>\n<resources>\n";
    const auto resources = int32(skinBytes / kBytesPerResource);
    for (int32 index = 0; index < resources; ++index) {
        std::string name = "res" + std::to_string(index);
        text += "  <bitmap name=\"" + name + "\" path=\"images\\" + name + ".png\"/>\n";
    }
    text += "</resources>\n<templates>\n";
    for (int32 index = 0; text.size() < skinBytes; ++index) {
        text += "  <template name=\"Template" + std::to_string(index) + "\">\n";
        text += "    <view name=\"outer\" size=\"0,0,200,40\">\n";
        for (int32 child = 0; child < 6; ++child)
            text += "      <view name=\"inner" + std::to_string(child) + "\" size=\"0,0,*,20\"/>\n";
        text += "    </view>\n  </template>\n";
    }
    text += "</templates>\n</skin>\n";
    return text;
}

// The skin of the benchmark's size, made once per size.
const std::string& largeSkin(const benchmark::State& state)
{
    static std::map<int64_t, std::string> texts;
    const int64_t kib = state.range(0);
    auto found = texts.find(kib);
    if (found == texts.end())
        found = texts.emplace(kib, makeLargeSkin(size_t(kib) * kBytesPerKiB)).first;
    return found->second;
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

void skinReader(benchmark::State& state)
{
    const std::string& text = largeSkin(state);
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
BENCHMARK(skinReader)->Arg(512)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond);

void tagParserAlone(benchmark::State& state)
{
    const std::string& text = largeSkin(state);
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
BENCHMARK(tagParserAlone)->Arg(512)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
