// The presence path of the workgroup program without the network: decoding datagrams,
// the document applying the records of 200 units, and a flood of made-up ids with the
// sweep of the 200 ms tick running beside it (list size as a counter), and new ids once
// the list is at its bound.
#include "document/CrewlinkDoc.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceRecord.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

const quint8 Sender[16] = { 0xfe, 0x80 };

QByteArray datagram(quint64 deviceId)
{
    QByteArray d(184, '\0');
    d.replace(0, 4, "VKWP");
    d[21] = 48;
    for (int i = 0; i < 8; ++i)
        d[36 + i] = char(deviceId >> (56 - 8 * i));
    d[152] = 1;
    d[156 + 1] = 3;
    d[168] = 1;
    d[172 + 1] = 3;
    return d;
}

PresenceRecord record(const CrewlinkDoc& doc, quint64 deviceId)
{
    const QByteArray bytes = datagram(deviceId);
    PresenceRecord r = Heartbeat::decode(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size(), Sender, 0);
    r.scopeId = doc.interfaceList().interfaceListSelectedScope();
    return r;
}

void BM_DecodePresence(benchmark::State& state)
{
    const QByteArray bytes = datagram(0x0211223344550030);
    for (auto _ : state)
        benchmark::DoNotOptimize(Heartbeat::decode(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size(), Sender, 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodePresence);

void BM_PresenceOf200Units(benchmark::State& state)
{
    CrewlinkDoc doc(nullptr);
    std::vector<PresenceRecord> records;
    for (quint64 i = 0; i < 200; ++i)
        records.push_back(record(doc, 0x0a00000000000030 + (i << 16)));
    for (auto _ : state) {
        for (const PresenceRecord& r : records)
            doc.onPresence(r);
        doc.presenceSweep();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    state.counters["list size"] = double(doc.memberList(true).size());
}
BENCHMARK(BM_PresenceOf200Units);

// Made-up ids at the listener's highest rate, 100 datagrams per second: 20 per 200 ms
// sweep. The list grows to what 30 sweeps hold and no further.
void BM_SpoofedIdFlood(benchmark::State& state)
{
    CrewlinkDoc doc(nullptr);
    quint64 next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i)
            doc.onPresence(record(doc, 0x0b00000000000030 + (++next << 16)));
        doc.presenceSweep();
    }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["list size"] = double(doc.memberList(true).size());
}
BENCHMARK(BM_SpoofedIdFlood);

// The datagram of a new id after so many distinct ids were heard that the list is at its
// bound (no sweep between): each one replaces the entry heard longest ago, at a cost that
// does not grow with the ids heard before.
void BM_NewIdAfterDistinctIds(benchmark::State& state)
{
    CrewlinkDoc doc(nullptr);
    quint64 next = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        doc.onPresence(record(doc, 0x0c00000000000030 + (++next << 16)));
    for (auto _ : state)
        doc.onPresence(record(doc, 0x0c00000000000030 + (++next << 16)));
    state.SetItemsProcessed(state.iterations());
    state.counters["list size"] = double(doc.memberList(true).size());
}
BENCHMARK(BM_NewIdAfterDistinctIds)->Arg(2000)->Arg(16000);

}
