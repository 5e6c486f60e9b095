// Reading a skin into its element tree, beside the tag parser alone reading the same text
// with a handler that does nothing, in turn: what the reader adds to the markup's cost. The
// argument is the skin's size in KiB: the program's parameter --document-kib (2048, the
// table's 2 MiB) and a quarter and four times of it. Each size also reads a skin of a quarter
// of its size in turn, which shows whether the cost grows in proportion; e.g.
// skins_bench --document-kib=8192 --benchmark_filter=skinReader.

#include "BenchParameter.h"
#include "IterationSeconds.h"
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
// The smallest size's quarter is at least a KiB, the larger size four times the parameter's,
// and the text's length an int32.
constexpr int64_t kLeastDocumentKiB = 16;
constexpr int64_t kMostDocumentKiB = 128 * 1024;
constexpr int64_t kDocumentSizeSteps = 4;

const BenchParameter documentKiB("document-kib", 2048, kLeastDocumentKiB, kMostDocumentKiB,
    "size in KiB of the skin the reader reads, beside a quarter and four times of it");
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

// The skin of that size, made once per size.
const std::string& largeSkin(int64_t kib)
{
    static std::map<int64_t, std::string> texts;
    auto found = texts.find(kib);
    if (found == texts.end())
        found = texts.emplace(kib, makeLargeSkin(size_t(kib) * kBytesPerKiB)).first;
    return found->second;
}

// The tag parser with nothing done per tag, handing attributes over in the form the reader
// takes them (views into its text).
class NullTagParser final : public FXmlTagParser {
public:
    explicit NullTagParser(FStream* stream)
        : FXmlTagParser(stream, true, AttributeForm::kViews)
    {
    }
    bool startTag(const char8*, const XmlTagAttributes&, bool, void*) override { return true; }
};

bool readSkin(const std::string& text)
{
    UIDescriptionReader reader(text.data(), int32(text.size()));
    if (!reader.parse(nullptr))
        return false;
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(false));
    benchmark::DoNotOptimize(description.get());
    return true;
}

bool parseTagsAlone(const std::string& text)
{
    FMemoryStream stream(const_cast<char*>(text.data()), int64(text.size()));
    NullTagParser parser(&stream);
    return parser.parse(nullptr);
}

// The reader and its parser in turn: each iteration reads the skin, parses it alone, then
// reads the skin of a quarter of its size. This machine's speed changes within seconds
// (either side may run 2x slower from one second to the next), so the sides of each ratio are
// measured a few milliseconds apart, at the same speed. The benchmark's time is the reader's
// (manual time), the counter "tag parser bytes per second" the parser's rate, the counter
// "quarter size reader" the time of one read of the quarter. Each read is made once before
// the timing: the figures are the steady state. The first read of a large skin also faults in
// its tree's fresh memory (about 175 MB at 32 MiB, some 150 ms here), which the parser alone
// has none of.
void skinReader(benchmark::State& state)
{
    const int64_t kib = state.range(0);
    const std::string& text = largeSkin(kib);
    const std::string& quarter = largeSkin(kib / kDocumentSizeSteps);
    if (!readSkin(text) || !parseTagsAlone(text) || !readSkin(quarter)) {
        state.SkipWithError("the generated skin does not read");
        return;
    }
    double parserSeconds = 0;
    double quarterSeconds = 0;
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] { readSkin(text); }));
        parserSeconds += secondsOf([&] { parseTagsAlone(text); });
        quarterSeconds += secondsOf([&] { readSkin(quarter); });
    }
    const auto reads = double(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
    state.counters["tag parser bytes per second"] = benchmark::Counter(
        reads * double(text.size()) / parserSeconds, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["quarter size reader"] = quarterSeconds / reads;
}

const BenchParameter::Registration readingRegistration([] {
    const int64_t kib = documentKiB.value();
    for (int64_t size : { kib / kDocumentSizeSteps, kib, kib * kDocumentSizeSteps }) {
        benchmark::RegisterBenchmark("skinReader", skinReader)
            ->Arg(size)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
});

} // namespace
} // namespace Quillmark
