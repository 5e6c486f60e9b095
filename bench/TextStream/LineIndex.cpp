// The text stream viewer's index of line starts over a generated 200 MB text, beside a
// plain memchr count of the line ends of the same bytes. The index must count one line
// more than there are line ends, as the text does not end with one.
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/textstream/UTextStreamViewer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr size_t kTextSize = 200u * 1000u * 1000u;

// Lines of 1 to 120 characters ended by LF, the last one without its end.
const std::string& generatedText()
{
    static const std::string text = [] {
        std::string made;
        made.reserve(kTextSize);
        uint32 seed = 12345;
        while (made.size() < kTextSize) {
            seed = seed * 1103515245u + 12345u;
            size_t length = 1 + (seed >> 16) % 120;
            made.append(std::min(length, kTextSize - made.size()), 'a' + char(seed % 26));
            if (made.size() < kTextSize)
                made += '\n';
        }
        if (made.back() == '\n')
            made.back() = 'z';
        return made;
    }();
    return text;
}

size_t countLineEnds(const std::string& text)
{
    size_t count = 0;
    for (const char *at = text.data(), *end = text.data() + text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))) != nullptr; ++at)
        ++count;
    return count;
}

void textStreamLineIndex(benchmark::State& state)
{
    const std::string& text = generatedText();
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<char*>(text.data()), int64(text.size())));
    std::vector<int64> starts;
    for (auto _ : state) {
        UTextStreamViewer::indexLineStarts(*stream, starts);
        benchmark::DoNotOptimize(starts.data());
    }
    if (starts.size() != countLineEnds(text) + 1)
        state.SkipWithError("the index does not count the lines that the line ends make");
    state.counters["lines"] = double(starts.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void memchrLineEndCount(benchmark::State& state)
{
    const std::string& text = generatedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(countLineEnds(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(memchrLineEndCount);
BENCHMARK(textStreamLineIndex);
