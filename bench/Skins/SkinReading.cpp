// Reading a skin into its element tree, beside the tag parser alone reading the same text
// with a handler that does nothing, in turn: what the reader adds to the markup's cost. The
// skins read are the module's own (skins/deskbridge/skin.xml) and larger ones made like it,
// its resources and templates repeated under names of their own. The argument of the large
// ones is their size in KiB: the program's parameter --document-kib (2048, the table's 2 MiB)
// and a quarter and four times of it. Each size also reads a skin of a quarter of its size in
// turn, which shows whether the cost grows in proportion; e.g.
// skins_bench --document-kib=8192 --benchmark_filter=skinReader.

#include "BenchParameter.h"
#include "IterationSeconds.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace Quillmark {
namespace {

constexpr size_t kBytesPerKiB = 1024;
// The smallest size's quarter (a sixteenth of the parameter) is larger than the module's skin
// of some 115 KiB, the larger size four times the parameter's, and the text's length an int32.
constexpr int64_t kLeastDocumentKiB = 2048;
constexpr int64_t kMostDocumentKiB = 128 * 1024;
constexpr int64_t kDocumentSizeSteps = 4;

const BenchParameter documentKiB("document-kib", 2048, kLeastDocumentKiB, kMostDocumentKiB,
    "size in KiB of the skin the reader reads, beside a quarter and four times of it");

// The module's skin, read once.
const std::string& moduleSkin()
{
    static const std::string text = [] {
        std::ifstream in(QM_DESKBRIDGE_SKIN, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return text;
}

// The part of text between the end of the first open and the start of the first close, or
// empty when either is missing.
std::string between(const std::string& text, const std::string& open, const std::string& close)
{
    const size_t start = text.find(open);
    const size_t end = text.find(close);
    if (start == std::string::npos || end == std::string::npos || end < start + open.size())
        return {};
    return text.substr(start + open.size(), end - start - open.size());
}

// part with every name made its copy's own: name="x" becomes name="c<copy>_x".
std::string copyOf(const std::string& part, int32 copy)
{
    const std::string name = "name=\"";
    const std::string renamed = name + "c" + std::to_string(copy) + "_";
    std::string text;
    size_t done = 0;
    for (size_t found; (found = part.find(name, done)) != std::string::npos; done = found + name.size())
        text.append(part, done, found - done).append(renamed);
    return text.append(part, done, std::string::npos);
}

// The module's skin with its resources and its templates repeated until the text reaches
// about that size; empty when the skin lacks either list.
std::string makeLargeSkin(size_t skinBytes)
{
    const std::string& skin = moduleSkin();
    const std::string resourcesOpen = "<resources>", resourcesClose = "</resources>";
    const std::string templatesOpen = "<templates>", templatesClose = "</templates>";
    const std::string resources = between(skin, resourcesOpen, resourcesClose);
    const std::string templates = between(skin, templatesOpen, templatesClose);
    if (resources.empty() || templates.empty())
        return {};
    std::string resourceCopies = resources, templateCopies = templates;
    for (int32 copy = 1; resourceCopies.size() + templateCopies.size() < skinBytes; ++copy) {
        resourceCopies += copyOf(resources, copy);
        templateCopies += copyOf(templates, copy);
    }
    const size_t resourcesStart = skin.find(resourcesOpen) + resourcesOpen.size();
    const size_t resourcesEnd = skin.find(resourcesClose);
    const size_t templatesStart = skin.find(templatesOpen) + templatesOpen.size();
    const size_t templatesEnd = skin.find(templatesClose);
    return skin.substr(0, resourcesStart) + resourceCopies + skin.substr(resourcesEnd, templatesStart - resourcesEnd)
        + templateCopies + skin.substr(templatesEnd);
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

// The description read from text, or null when it does not read.
OPtr<UIDescription> readSkin(const std::string& text)
{
    UIDescriptionReader reader(text.data(), int32(text.size()));
    if (!reader.parse(nullptr))
        return {};
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(false));
    benchmark::DoNotOptimize(description.get());
    return description;
}

bool parseTagsAlone(const std::string& text)
{
    FMemoryStream stream(const_cast<char*>(text.data()), int64(text.size()));
    NullTagParser parser(&stream);
    return parser.parse(nullptr);
}

// The reader and its parser on text in turn, and when quarter is given, the reader on it
// after them: this machine's speed changes within seconds (either side may run 2x slower from
// one second to the next), so the sides of each ratio are measured a few milliseconds apart,
// at the same speed. The benchmark's time is the reader's (manual time), the counter "tag
// parser bytes per second" the parser's rate, the counter "quarter size reader" the time of
// one read of the quarter. A read ends with the description in hand: its tree's teardown,
// which reading does not include (a skin's description lives while the module does), is
// timed apart, the counter "teardown", and so is the quarter's in turn, the counter "quarter
// size teardown". A tree read just now lies partly in the processor's cache while it is not
// much larger than that (2 and 8 MiB of skin make some 8 and 33 MB of tree, 32 MiB some
// 131 MB), so its teardown costs up to a fifth less per element there than at 32 MiB or on a
// tree gone cold. Each read is made once before the timing: the figures are the steady state.
// The first read of a large skin also faults in its tree's fresh memory (about 175 MB at
// 32 MiB, some 150 ms here), which the parser alone has none of.
void readerBesideParser(benchmark::State& state, const std::string& text, const std::string* quarter)
{
    if (!readSkin(text) || !parseTagsAlone(text) || (quarter && !readSkin(*quarter))) {
        state.SkipWithError("the skin does not read");
        return;
    }
    double parserSeconds = 0;
    double quarterSeconds = 0;
    double teardownSeconds = 0;
    double quarterTeardownSeconds = 0;
    OPtr<UIDescription> description;
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] { description = readSkin(text); }));
        teardownSeconds += secondsOf([&] { description = nullptr; });
        parserSeconds += secondsOf([&] { parseTagsAlone(text); });
        if (quarter) {
            quarterSeconds += secondsOf([&] { description = readSkin(*quarter); });
            quarterTeardownSeconds += secondsOf([&] { description = nullptr; });
        }
    }
    const auto reads = double(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
    state.counters["tag parser bytes per second"] = benchmark::Counter(
        reads * double(text.size()) / parserSeconds, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["teardown"] = teardownSeconds / reads;
    if (quarter) {
        state.counters["quarter size reader"] = quarterSeconds / reads;
        state.counters["quarter size teardown"] = quarterTeardownSeconds / reads;
    }
}

// The skin of range(0) KiB made like the module's, beside a quarter of it.
void skinReader(benchmark::State& state)
{
    const int64_t kib = state.range(0);
    readerBesideParser(state, largeSkin(kib), &largeSkin(kib / kDocumentSizeSteps));
}

// The module's own skin.
void moduleSkinReader(benchmark::State& state)
{
    readerBesideParser(state, moduleSkin(), nullptr);
}
BENCHMARK(moduleSkinReader)->UseManualTime()->Unit(benchmark::kMillisecond);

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
