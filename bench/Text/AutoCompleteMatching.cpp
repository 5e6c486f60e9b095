// What the auto-complete of a text edit runs on every key: the typed text (the first
// characters of "transpose", as many as the argument) matched against 10 000 candidates,
// prefix, substring and near matches, beside a plain case-insensitive prefix scan of the
// same candidates (the goal: under 5 ms a key).
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/FObjectDescriptionList.h"
#include "base/objects/text/IStringMatchList.h"
#include "base/objects/text/IStringMatcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Measures two ways of narrowing one fixed list of names by the first typed letters. Names and
// typed text are prepared before the timed loops, so an iteration holds the work of a single key:
// autoCompleteKey makes a new matcher and match list and takes its count, plainPrefixScan compares
// the start of each name. Both get the number of typed characters, 1 to 4, from the benchmark
// argument.
constexpr int kCandidates = 10000;
constexpr const char* kTyped = "transpose";

std::vector<std::string> candidateNames()
{
    static const char* const kWords[] = { "Edit", "Track", "Mixer", "Channel", "Insert", "Send", "Volume", "Pan",
        "Transport", "Marker", "Zoom", "Select", "Solo", "Mute", "Record", "Tempo", "Quantize", "Automation",
        "Window", "Transpose" };
    constexpr int kWordCount = int(std::size(kWords));
    // Index 419 gives "Transpose Edit 419": word 419 % 20 = 19, then word (419 / 20) % 20 = 0.
    // Word pairs recur every 400 names, so the number is what keeps names distinct.
    std::vector<std::string> names;
    for (int i = 0; i < kCandidates; ++i)
        names.push_back(std::string(kWords[i % kWordCount]) + " " + kWords[(i / kWordCount) % kWordCount] + " "
            + std::to_string(i));
    return names;
}

std::u16string wide(const std::string& text)
{
    // Widens each char to one unit, which is right for ASCII text only.
    return std::u16string(text.begin(), text.end());
}

void autoCompleteKey(benchmark::State& state)
{
    OPtr<FObjectDescriptionList> candidates = adoptRef(new FObjectDescriptionList);
    for (const std::string& name : candidateNames())
        candidates->add(nullptr, wide(name).c_str(), nullptr);
    // The argument must stay within the length of kTyped, since this constructor copies that many
    // characters without stopping at the terminator.
    const std::u16string typed = wide(std::string(kTyped, size_t(state.range(0))));
    int32 suggestions = 0;
    for (auto _ : state) {
        IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(typed.c_str()));
        IPtr<IStringMatchList> list = adoptRef(matcher->createMatchList(candidates.get()));
        suggestions = list->getCount();
        benchmark::DoNotOptimize(suggestions);
    }
    state.counters["suggestions"] = suggestions;
}
BENCHMARK(autoCompleteKey)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void plainPrefixScan(benchmark::State& state)
{
    std::vector<std::string> names = candidateNames();
    // Lowercased before timing, so the scan matches the lowercase kTyped regardless of case
    // without paying for the folding.
    for (std::string& name : names)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string typed(kTyped, size_t(state.range(0)));
    for (auto _ : state) {
        int32 found = 0;
        // "tran" finds the names starting with Transport or Transpose, 2 words of 20, so 1 000 of
        // them.
        for (const std::string& name : names)
            found += name.compare(0, typed.size(), typed) == 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(plainPrefixScan)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

} // namespace
