// Writing and reading 100 000 small objects through the binary object archive, 30 % of
// the records being references to objects written before, beside raw stream writes of the
// same bytes.
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace Quillmark {

// A small record: two numbers.
class BenchItem : public CmObject {
    QM_CMOBJECT_CLASS(BenchItem, CmObject)
public:
    BenchItem() = default;
    explicit BenchItem(int32 value)
        : value(value)
    {
    }
    bool writeToStream(CmStreamContext& context) override
    {
        return context.stream()->writeInt32(value) && context.stream()->writeInt32(value * 3);
    }
    bool readFromStream(CmStreamContext& context) override
    {
        int32 check = 0;
        return context.stream()->readInt32(value) && context.stream()->readInt32(check);
    }
    int32 value = 0;
};

QM_REGISTER_CLASS(BenchItem, &CmObject::metaClassRecord);

} // namespace Quillmark

using namespace Quillmark;

namespace {

constexpr int kRecords = 100000;

// The records in order: 70 % new objects, 30 % an object written before.
std::vector<BenchItem*> recordSequence(std::vector<OPtr<BenchItem>>& owned)
{
    std::mt19937 random(110);
    std::vector<BenchItem*> sequence;
    sequence.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        if (!owned.empty() && random() % 10 < 3) {
            sequence.push_back(owned[random() % owned.size()].get());
            continue;
        }
        owned.push_back(adoptRef(new BenchItem(i)));
        sequence.push_back(owned.back().get());
    }
    return sequence;
}

void archiveWrite(benchmark::State& state)
{
    std::vector<OPtr<BenchItem>> owned;
    std::vector<BenchItem*> sequence = recordSequence(owned);
    int64 bytes = 0;
    for (auto _ : state) {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        CmObjectArchive archive(stream, true);
        for (BenchItem* item : sequence)
            archive.writeObject(item);
        bytes = stream->getSize();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void archiveRead(benchmark::State& state)
{
    std::vector<OPtr<BenchItem>> owned;
    std::vector<BenchItem*> sequence = recordSequence(owned);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectArchive archive(stream, true);
        for (BenchItem* item : sequence)
            archive.writeObject(item);
    }
    for (auto _ : state) {
        stream->rewind();
        CmObjectArchive archive(stream, false);
        archive.allowClass("BenchItem");
        for (int i = 0; i < kRecords; ++i)
            OPtr<CmObject> read = adoptRef(archive.readObject(nullptr));
    }
    state.SetBytesProcessed(state.iterations() * stream->getSize());
}

// The same bytes as the archive writes, as one raw write per int32.
void rawWrite(benchmark::State& state)
{
    std::vector<OPtr<BenchItem>> owned;
    std::vector<BenchItem*> sequence = recordSequence(owned);
    OPtr<FMemoryStream> reference = adoptRef(new FMemoryStream);
    {
        CmObjectArchive archive(reference, true);
        for (BenchItem* item : sequence)
            archive.writeObject(item);
    }
    const uint8* data = reference->getData();
    int64 size = reference->getSize();
    for (auto _ : state) {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        for (int64 at = 0; at + 4 <= size; at += 4)
            stream->writeRaw(data + at, 4);
        benchmark::DoNotOptimize(stream->getSize());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK(archiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(archiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(rawWrite)->Unit(benchmark::kMillisecond);
