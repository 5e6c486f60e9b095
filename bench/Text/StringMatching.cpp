// The string matcher ranking 5 000 command names against a 10-character search text, as the
// menu-tree popup does on every key, beside a plain case-insensitive substring search over
// the same names (the goal: under 16 ms a key). The argument is the number of names.
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/text/IObjectDescriptionList.h"
#include "base/objects/text/IStringMatchList.h"
#include "base/objects/text/IStringMatcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int kCommandNames = 5000;
// Most of the names miss the pattern, so that the near match runs for nearly all of them.
constexpr const char* kPattern = "transposer";

std::vector<std::string> commandNames(int count)
{
    static const char* const kWords[]
        = { "Edit", "Track", "Mixer", "Channel", "Insert", "Send", "Volume", "Pan", "Transport", "Marker", "Zoom",
              "Select", "Solo", "Mute", "Record", "Tempo", "Quantize", "Automation", "Window", "Transpose" };
    constexpr int kWordCount = int(std::size(kWords));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(kWords[i % kWordCount]) + " " + kWords[(i / kWordCount) % kWordCount] + " "
            + std::to_string(i));
    return names;
}

std::u16string wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

void stringMatcherRanking(benchmark::State& state)
{
    const std::vector<std::string> names = commandNames(int(state.range(0)));
    IPtr<IObjectDescriptionList> descriptions = adoptRef(createObjectDescriptionList());
    for (const std::string& name : names)
        descriptions->add(nullptr, wide(name).c_str(), nullptr);
    const std::u16string pattern = wide(kPattern);
    int32 matched = 0;
    for (auto _ : state) {
        IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(pattern.c_str()));
        IPtr<IStringMatchList> list = adoptRef(matcher->createMatchList(descriptions));
        matched = list->getCount();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matches"] = matched;
}
BENCHMARK(stringMatcherRanking)->Arg(kCommandNames)->Unit(benchmark::kMillisecond);

void plainSubstringSearch(benchmark::State& state)
{
    std::vector<std::string> names = commandNames(int(state.range(0)));
    for (std::string& name : names)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string pattern = kPattern;
    for (auto _ : state) {
        int32 found = 0;
        for (const std::string& name : names)
            found += name.find(pattern) != std::string::npos;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(plainSubstringSearch)->Arg(kCommandNames)->Unit(benchmark::kMillisecond);

} // namespace
