#pragma once

#include "extension/iounit/RouteBatch.h"
#include "extension/iounit/tests/RecordingCore.h"
#include "extension/protocol/UnitFrames.h"

#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

namespace IoUnitTest {

// One direct-monitoring route record as a unit receives it: source, destination, gain.
using RouteRecord = std::tuple<Quillmark::int32, Quillmark::int32, float>;

// The route batches that the core queued for the device, their records in order; each
// batch's item length is checked against its count.
inline std::vector<std::vector<RouteRecord>> routeBatches(const RecordingCore& core, Quillmark::int32 deviceId)
{
    using RUX::RouteBatch;
    std::vector<std::vector<RouteRecord>> found;
    for (const RecordingCore::UnitPacket& sent : core.unitPackets) {
        const Quillmark::uint8* item = sent.packet.data() + UnitFrames::kPacketHeaderLength;
        const Quillmark::uint8* command = item + UnitFrames::kItemHeaderLength;
        // The route command is 04 00 00 00, the close command 04 01 00 00.
        if (sent.deviceId != deviceId || item[UnitFrames::kItemTypeOffset] != UnitFrames::kItemControl || command[1] != 0)
            continue;
        const Quillmark::uint8* batch = command + 4;
        const Quillmark::uint32 count = UnitFrames::get32(batch);
        EXPECT_EQ(UnitFrames::get32(item + UnitFrames::kLengthOffset),
            Quillmark::uint32(UnitFrames::kItemHeaderLength + 4 + RouteBatch::kCountLength + count * RouteBatch::kRecordLength));
        std::vector<RouteRecord> records;
        for (Quillmark::uint32 n = 0; n < count; ++n) {
            const Quillmark::uint8* at = batch + RouteBatch::kCountLength + n * RouteBatch::kRecordLength;
            records.emplace_back(Quillmark::int32(at[0] << 8 | at[1]), Quillmark::int32(at[2] << 8 | at[3]),
                std::bit_cast<float>(UnitFrames::get32(at + 4)));
        }
        found.push_back(records);
    }
    return found;
}

inline std::vector<RouteRecord> routeRecords(const RecordingCore& core, Quillmark::int32 deviceId)
{
    std::vector<RouteRecord> all;
    for (const std::vector<RouteRecord>& batch : routeBatches(core, deviceId))
        all.insert(all.end(), batch.begin(), batch.end());
    return all;
}

} // namespace IoUnitTest
