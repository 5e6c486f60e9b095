#include "extension/iounit/TQ16D_EncodeOpenProperty.h"
#include "extension/iounit/TQ16D_EncodeZVDM.h"
#include "extension/iounit/TQ64D_MADI_EncodeZVDM.h"
#include "extension/iounit/tests/RecordingCore.h"
#include "extension/protocol/VkwpFrames.h"

#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Quillmark;
using Bytes = std::vector<uint8>;

namespace {

// The bytes in groups of four, as the unit protocol's tables write them.
std::string zvdmHex(const Bytes& bytes)
{
    std::string text;
    for (size_t index = 0; index < bytes.size(); ++index) {
        if (index > 0 && index % 4 == 0)
            text += ' ';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[index]);
        text += pair;
    }
    return text;
}

constexpr int32 kRackDevice = 5;

} // namespace

// The packets written by hand from the byte layout: packet header (magic, total length,
// acknowledgement and item count), item header (magic, item length, type 1), then the
// command and the held bytes with their padding.
TEST(DirectMonitorEncoder, PacketsMatchTheirHandWrittenBytes)
{
    const Bytes batch { 0x00, 0x00, 0x00, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88 };
    const Bytes five { 0xA1, 0xA2, 0xA3, 0xA4, 0xA5 };
    struct Case {
        Bytes packet;
        const char* hex;
    } cases[] {
        // A route batch of one record: 48 bytes, item length 32, no padding.
        { TQ16D_EncodeZVDM(batch.data(), uint32(batch.size())).routePacket(),
            "56524350 00000030 00000001 00000000 5652434D 00000020 00010000 00000000 04000000 00000001 11223344 "
            "55667788" },
        // Five held bytes: item length 25, three bytes of padding, 44 bytes.
        { TQ16D_EncodeZVDM(five.data(), uint32(five.size())).routePacket(),
            "56524350 0000002C 00000001 00000000 5652434D 00000019 00010000 00000000 04000000 A1A2A3A4 A5000000" },
        // The close command: 36 bytes, item length 20.
        { DirectMonitorEncoder::closePacket(),
            "56524350 00000024 00000001 00000000 5652434D 00000014 00010000 00000000 04010000" },
        // Without held bytes the route command is the four command bytes alone.
        { TQ16D_EncodeZVDM().routePacket(),
            "56524350 00000024 00000001 00000000 5652434D 00000014 00010000 00000000 04000000" },
    };
    for (const Case& entry : cases)
        EXPECT_EQ(zvdmHex(entry.packet), entry.hex);
}

TEST(DirectMonitorEncoder, BothUnitKindsQueueTheSameBytesOnTheIoUnitConnection)
{
    const Bytes batch { 0x00, 0x00, 0x00, 0x00 };
    RecordingCore core;
    TQ16D_EncodeZVDM rack(batch.data(), uint32(batch.size()));
    TQ64D_MADI_EncodeZVDM madi(batch.data(), uint32(batch.size()));
    EXPECT_TRUE(rack.send(&core, kRackDevice, 0));
    EXPECT_TRUE(madi.send(&core, kRackDevice + 1, 0));
    EXPECT_TRUE(rack.sendClose(&core, kRackDevice, 0));
    ASSERT_EQ(core.unitPackets.size(), 3u);
    EXPECT_EQ(core.unitPackets[0].packet, core.unitPackets[1].packet);
    EXPECT_EQ(core.unitPackets[2].packet, DirectMonitorEncoder::closePacket());
    for (const RecordingCore::UnitPacket& sent : core.unitPackets)
        EXPECT_EQ(sent.portBit, KIV_Encoder::kPortBitIoUnit);
    EXPECT_EQ(core.unitPackets[1].deviceId, kRackDevice + 1);
    // Without a core nothing is sent.
    EXPECT_FALSE(rack.send(nullptr, kRackDevice, 0));
    EXPECT_FALSE(rack.sendClose(nullptr, kRackDevice, 0));
}

TEST(DirectMonitorEncoder, SetDataReplacesTheHeldBytes)
{
    const Bytes first { 1, 2, 3 };
    const Bytes second { 9 };
    TQ16D_EncodeZVDM encoder(first.data(), uint32(first.size()));
    encoder.setData(second.data(), uint32(second.size()));
    EXPECT_EQ(encoder.dataLength(), 1u);
    const Bytes packet = encoder.routePacket();
    EXPECT_EQ(zvdmHex(Bytes(packet.end() - 8, packet.end())), "04000000 09000000");
    encoder.setData(nullptr, 4);
    EXPECT_EQ(encoder.dataLength(), 0u);
}

TEST(OpenPropertyEncoder, AsksTheWorkgroupProgramWithTheUnitKeyMostSignificantByteFirst)
{
    RecordingCore core;
    TQ16D_EncodeOpenProperty request(0x0102030405060750ull);
    EXPECT_TRUE(request.send(&core, kRackDevice, 0));
    ASSERT_EQ(core.workgroupMessages.size(), 1u);
    EXPECT_EQ(core.workgroupMessages[0].category, 17);
    EXPECT_EQ(core.workgroupMessages[0].command, 0);
    EXPECT_EQ(zvdmHex(core.workgroupMessages[0].payload), "01020304 05060750");
    EXPECT_FALSE(request.send(nullptr, kRackDevice, 0));
}

// The simulated workgroup program, whose codec shares no code with the extension, reads the
// request as the workgroup session sends it: the header the session writes, then the payload.
TEST(OpenPropertyEncoder, TheSimulatedWorkgroupProgramRecordsTheDescriptor)
{
    RecordingCore core;
    ASSERT_TRUE(TQ16D_EncodeOpenProperty(0x0011223344550050ull).send(&core, kRackDevice, 0));
    ASSERT_EQ(core.workgroupMessages.size(), 1u);
    const RecordingCore::WorkgroupMessage& sent = core.workgroupMessages[0];
    const uint32 total = uint32(VkwpFrames::kPayloadOffset + sent.payload.size());
    Bytes message;
    writeVkwpHeader(total, message);
    writeVkwpFields(total - VkwpFrames::kBodyLengthBase, sent.category, sent.command, message);
    message.insert(message.end(), sent.payload.begin(), sent.payload.end());
    EXPECT_EQ(zvdmHex(message), "564B5750 0000001C 00000000 00000010 11000000 00112233 44550050");

    TestSupport::TemporaryFolder folder;
    TestSupport::writeFile(folder.path() + "/request.bin", std::string(message.begin(), message.end()));
    ASSERT_EQ(TestSupport::runProgram(SIM_WGSIM,
                  { "decode-message", folder.path() + "/request.bin", folder.path() + "/request.txt" }, {},
                  folder.path()),
        0);
    EXPECT_EQ(TestSupport::readFile(folder.path() + "/request.txt"),
        "answer 17/0 open-property descriptor=0011223344550050\n");
}
