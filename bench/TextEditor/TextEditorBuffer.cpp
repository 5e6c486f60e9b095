// A 10 MiB UTF-8 text file as the text editor takes it: loaded into its buffer, detected
// as UTF-8 by its declaration and converted, then written back with CR LF line ends in
// UTF-8; beside the platform's code page conversion of the same bytes alone.
#include "base/objects/streams/FMemoryStream.h"
#include "platform/locale/TextCodec.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Times a whole load, detect and write pass through the editor's buffer, and separately a bare
// UTF-8 to UTF-16 conversion. Both read the one text that utf8File builds on first use, and both
// count its UTF-8 bytes as processed, so their rates compare directly. The editor pass reports its
// own clock reading, which is why it is registered with manual time.
constexpr size_t kFileSize = 10u << 20;

const std::string& utf8File()
{
    static const std::string text = [] {
        std::string made = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        const std::string line = "<Channel name=\"Vocals \xe2\x80\x93 Lead\" note=\"Gr\xc3\xbc\xc3\x9f"
                                 "e\"/>\n";
        made.reserve(kFileSize + line.size());
        while (made.size() + line.size() <= kFileSize)
            made += line;
        // Pads to exactly kFileSize with a one-byte character, so no multi-byte sequence is cut at
        // the end; the last line therefore has no line end.
        made.append(kFileSize - made.size(), 'x');
        return made;
    }();
    return text;
}

void textEditorBufferLoadDetectWrite(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = utf8File();
    for (auto _ : state) {
        // Made before the clock starts, so constructing the stream is not timed, while
        // constructing the buffer is. Both are released at the end of the iteration, after the
        // time has been taken.
        OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
        Clock::time_point start = Clock::now();
        OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(false));
        buffer->put(text.data(), uint32(text.size()));
        buffer->detectUtf8();
        // A buffer that did not become wide is not written at all, and the run is then reported as
        // an error.
        bool written = buffer->isWide() && buffer->writeText(*out, false);
        benchmark::DoNotOptimize(out->getData());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!written)
            state.SkipWithError("not detected or not written");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void textCodecUtf8ToUtf16(benchmark::State& state)
{
    const std::string& text = utf8File();
    // One unit per byte is always enough: UTF-8 sequences of 1, 2 or 3 bytes become one unit,
    // those of 4 bytes two. Allocated once, outside the timing.
    std::vector<char16_t> units(text.size() + 1);
    for (auto _ : state) {
        size_t converted = platform::multiByteToWide(
            platform::kCodePageUtf8, true, text.data(), text.size(), units.data(), units.size());
        benchmark::DoNotOptimize(converted);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(textCodecUtf8ToUtf16);
BENCHMARK(textEditorBufferLoadDetectWrite)->UseManualTime();
