// Conversion of 1 MiB of 8-bit text to UTF-16 in place, from the ANSI code page and from
// UTF-8 (mostly ASCII, as names, paths and XML texts are, and dense with other characters),
// beside a plain copy of the same bytes, in turn. Each conversion is timed alone: copying the
// text into the string it converts is a copy of its own, as long as the reference. The
// benchmark's rate is the conversion's (manual time), the counter "memcpy bytes per second"
// the copy's.
#include "IterationSeconds.h"

#include "base/core/string/String.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr size_t kTextSize = 1 << 20;

// Repeats a sample until the text holds kTextSize bytes.
std::string repeated(const std::string& sample)
{
    std::string text;
    text.reserve(kTextSize + sample.size());
    while (text.size() + sample.size() <= kTextSize)
        text += sample;
    text.append(kTextSize - text.size(), 'x');
    return text;
}

const std::string& ansiText()
{
    static const std::string text = repeated("Mix \x80 Gr\xfc\xdf"
                                             "e \x93Kan\xe4le\x94 \x96 Solo, Bus 12; ");
    return text;
}

const std::string& utf8Text()
{
    static const std::string text = repeated("<Channel name=\"Vocals \xe2\x80\x93 Lead\" gain=\"-3.5\" pan=\"20\" "
                                             "bus=\"Bus 4\" note=\"Gr\xc3\xbc\xc3\x9f"
                                             "e\"/>\n");
    return text;
}

const std::string& denseUtf8Text()
{
    static const std::string text = repeated("Mix \xe2\x82\xac Gr\xc3\xbc\xc3\x9f"
                                             "e \xe2\x80\x9cKan\xc3\xa4le\xe2\x80\x9d Solo ");
    return text;
}

void convert(benchmark::State& state, const std::string& text, uint32 codePage)
{
    std::vector<char> copy(text.size() + 1);
    double copySeconds = 0;
    for (auto _ : state) {
        String s(text.c_str(), static_cast<int32>(text.size()), false);
        bool converted = false;
        state.SetIterationTime(secondsOf([&] {
            converted = s.toWideString(codePage);
            benchmark::DoNotOptimize(s.ptr());
        }));
        if (!converted) {
            state.SkipWithError("conversion failed");
            return;
        }
        copySeconds += secondsOf([&] {
            std::memcpy(copy.data(), text.data(), text.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
    }
    const double bytes = double(state.iterations()) * double(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["memcpy bytes per second"] = copySeconds > 0 ? bytes / copySeconds : 0;
}

void Cp1252ToUtf16(benchmark::State& state)
{
    convert(state, ansiText(), 0);
}

void Utf8ToUtf16(benchmark::State& state)
{
    convert(state, utf8Text(), kCodePageUtf8);
}

void DenseUtf8ToUtf16(benchmark::State& state)
{
    convert(state, denseUtf8Text(), kCodePageUtf8);
}

} // namespace

BENCHMARK(Cp1252ToUtf16)->UseManualTime();
BENCHMARK(Utf8ToUtf16)->UseManualTime();
BENCHMARK(DenseUtf8ToUtf16)->UseManualTime();
