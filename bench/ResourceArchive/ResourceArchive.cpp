// Reading a resource archive of about the size of a module's skin archive (900 entries,
// 25 MiB unpacked, all deflated): opening it, and opening and reading every entry through
// the archive, beside inflating the same zlib streams straight from memory, in turn.
#include "IterationSeconds.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/archives/resources/FResourceArchive.h"
#include "base/archives/resources/FResourceEntry.h"
#include "base/objects/files/FNPath.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Writes a temporary archive once, copies each entry's compressed bytes out of it, and times the
// two ways of unpacking them. fixture() builds this data on first use and both benchmarks share
// it. The archive side walks the tree through readTree, the reference runs the copied streams
// through zlib, and both totals are compared with the unpacked size the entries state, so a short
// result becomes an error. The division below gives 29 127 bytes an entry, 26 214 300 in all, 100
// short of 25 MiB.
constexpr int kFolders = 30;
constexpr int kEntriesPerFolder = 30;
constexpr int kEntrySize = 25 * 1024 * 1024 / (kFolders * kEntriesPerFolder);
constexpr int32 kReadShared = FFileSystem::kRead | FFileSystem::kShareRead;

// Text of words from a small vocabulary with runs of noise: deflates to about a third.
std::string entryContent(std::mt19937& random)
{
    static const char* words[] = { "<View ", "name=", "\"fader\" ", "size=\"0,0,40,200\" ",
        "image=", "\"knob.png\" ", "/>\n", "<Bitmap ", "frames=\"64\" ", "colour=\"#", "\" " };
    std::string text;
    text.reserve(kEntrySize);
    while (text.size() < size_t(kEntrySize)) {
        // About one round in eight puts six characters between '0' and 'o' before its word, which
        // keeps the text from deflating too well.
        if (random() % 8 == 0) {
            for (int i = 0; i < 6; ++i)
                text += char('0' + random() % 64);
        }
        text += words[random() % std::size(words)];
    }
    // The loop ends after the piece that crosses the limit, so the text can be some bytes too
    // long; the cut gives every entry exactly kEntrySize.
    text.resize(kEntrySize);
    return text;
}

struct Fixture {
    std::filesystem::path file;
    FNPath path;
    // The zlib stream of every entry and its unpacked size.
    std::vector<std::pair<std::string, int64>> streams;
    int64 unpacked = 0;

    Fixture()
    {
        file = std::filesystem::temp_directory_path() / "qm-archive-bench.qrf";
        path.setNativePath(file.c_str(), FPath::kFile);
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&path));
        archive->create(FResourceArchive::kCompress, nullptr);
        // The fixed seed gives the same entry contents on each run, so times of different runs can
        // be compared.
        std::mt19937 random(900);
        for (int f = 0; f < kFolders; ++f) {
            FFileArchiveNode* folder = archive->newNode(true);
            folder->setName(String(("folder" + std::to_string(f)).c_str()).wideText());
            archive->getRoot()->addChild(folder);
            for (int e = 0; e < kEntriesPerFolder; ++e) {
                std::string content = entryContent(random);
                auto* entry = static_cast<FResourceEntry*>(archive->newNode(false));
                // The same 30 names recur in each folder, so only the whole path tells one entry
                // from another.
                String name(("bitmap" + std::to_string(e) + ".png").c_str());
                name.toWideString();
                entry->setName(name.wideText());
                OPtr<FMemoryStream> source = adoptRef(new FMemoryStream(content.data(), int64(content.size())));
                archive->writeEntryData(source.get(), archive->getArchiveStream(), entry, nullptr);
                folder->addChild(entry);
            }
        }
        archive->save();
        // Closed before the file is read back below: the bytes must be those of the finished file
        // for the entries' offsets to fit them.
        archive->close();

        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        archive->open();
        collect(*archive->getRoot(), bytes);
    }
    ~Fixture() { std::filesystem::remove(file); }

    // Walks the tree depth first. Offsets are taken as positions from the start of the file, so
    // bytes must hold the whole file, read in binary mode; the stored size is the compressed
    // length, getSize() the length after inflation.
    void collect(FFileArchiveNode& folder, const std::string& bytes)
    {
        for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
            auto* entry = static_cast<FResourceEntry*>(link);
            if (entry->isFolder()) {
                collect(*entry, bytes);
                continue;
            }
            streams.emplace_back(bytes.substr(size_t(entry->getOffset()), size_t(entry->getStoredSize())),
                entry->getSize());
            unpacked += entry->getSize();
        }
    }
};

Fixture& fixture()
{
    // Built by the first benchmark that calls this, before its timed loop, and destroyed at
    // program exit, which removes the file.
    static Fixture made;
    return made;
}

// Answers the bytes read below folder. A read of 0 or less ends an entry, so a failed read shows
// only as a total that is too small, which the caller has to compare.
int64 readTree(FResourceArchive& archive, FFileArchiveNode& folder, std::vector<char>& buffer)
{
    int64 total = 0;
    FPath path;
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        auto* entry = static_cast<FResourceEntry*>(link);
        if (entry->isFolder()) {
            total += readTree(archive, *entry, buffer);
            continue;
        }
        entry->getPath(path);
        FStream* stream = archive.openStream(&path, kReadShared, nullptr);
        for (int64 read; (read = stream->readRaw(buffer.data(), int64(buffer.size()))) > 0;)
            total += read;
        archive.closeStream(stream);
    }
    return total;
}

void BM_ArchiveOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The archive object is made and released inside the loop, so both are part of the time.
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&f.path));
        benchmark::DoNotOptimize(archive->open());
    }
    state.counters["entries"] = double(f.streams.size());
}
BENCHMARK(BM_ArchiveOpen)->Unit(benchmark::kMillisecond);

// Inflates every entry's zlib stream straight from memory; answers the bytes unpacked.
int64 inflateTheSameStreams(const Fixture& f, std::vector<Bytef>& buffer)
{
    int64 total = 0;
    for (const auto& [stream, size] : f.streams) {
        // The zeroed struct makes zlib use its own allocator and tells inflateInit that no input
        // is there yet.
        z_stream z {};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
        z.avail_in = uInt(stream.size());
        int result = Z_OK;
        // Z_OK means there is more to do. Z_STREAM_END ends the loop, but so does an error, which
        // then shows as a short total. Each round overwrites the buffer, as only the count is
        // wanted.
        while (result == Z_OK) {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            result = inflate(&z, Z_NO_FLUSH);
            total += int64(buffer.size() - z.avail_out);
        }
        inflateEnd(&z);
    }
    return total;
}

// Each iteration opens the archive and reads every entry, then inflates the same streams from
// memory, in turn: the benchmark's time is the archive's (manual time), the counter "raw
// inflate bytes per second" the straight inflation's rate.
void BM_ArchiveOpenAndReadEveryEntry(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<char> buffer(65536);
    std::vector<Bytef> inflated(65536);
    const double inflateSeconds = referenceSecondsInTurn(
        state,
        [&] {
            // A new archive each time, so that nothing an earlier iteration's object held can
            // shorten the reading.
            OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&f.path));
            archive->open();
            if (readTree(*archive, *archive->getRoot(), buffer) != f.unpacked)
                state.SkipWithError("an entry did not read back whole");
        },
        [&] {
            if (inflateTheSameStreams(f, inflated) != f.unpacked)
                state.SkipWithError("a stream did not inflate whole");
        });
    state.SetBytesProcessed(state.iterations() * f.unpacked);
    // The bytes of one pass are divided by inflateSeconds, which must therefore be the seconds of
    // one pass. kDefaults prints the rate as it stands; a rate flag would divide it by the
    // archive's time again.
    state.counters["raw inflate bytes per second"] = benchmark::Counter(
        double(f.unpacked) / inflateSeconds, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_ArchiveOpenAndReadEveryEntry)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
