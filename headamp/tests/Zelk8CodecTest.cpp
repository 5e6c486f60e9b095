// The frames of the serial head amps: requests built from records, and the received stream
// cut into frames and decoded.
#include "headamp/Zelk8Codec.h"

#include <gtest/gtest.h>

#include <vector>

using namespace PRAM;
using Quillmark::int32;
using Quillmark::uint8;

namespace {

using Bytes = std::vector<uint8>;

// A refused packet gives size 0 and so an empty result, which the tests below read as "nothing was
// built". The kind minus one goes along as the encoder's last argument, so each record must carry
// the kind it is meant for.
Bytes encode(const Zelk8Packet& packet, std::size_t capacity = 1024)
{
    Bytes buffer(capacity);
    int32 size = encodeZelk8Packet(packet, buffer.data(), capacity, 0, packet.kind - 1);
    buffer.resize(static_cast<std::size_t>(size));
    return buffer;
}

Zelk8Packet record(int32 kind, uint8 unit)
{
    Zelk8Packet packet {};
    packet.kind = kind;
    packet.unitId = unit;
    return packet;
}

// The deframer keeps its held bytes outside the fixture, so a half frame left by one test would be
// read as the start of the next one. That is why it is reset both before and after each test.
class Zelk8Stream : public ::testing::Test {
protected:
    void SetUp() override { resetZelk8Deframer(); }
    void TearDown() override { resetZelk8Deframer(); }

    // Decodes one frame of what is held after the bytes; answers the record.
    Zelk8Packet decode(const Bytes& bytes = {}, int32* taken = nullptr)
    {
        // The record starts zeroed, so a field that the decoder leaves alone reads as 0 in the
        // checks. An empty call passes size 0 and asks only for what is already held.
        Zelk8Packet packet {};
        int32 size = decodeZelk8Packet(bytes.data(), static_cast<int32>(bytes.size()), &packet);
        if (taken)
            *taken = size;
        return packet;
    }
};

// In these frames the first byte counts the bytes after it, and the last is the inverted low byte
// of the sum of those between. The trims give 0x24 + 0x02 + 0x06 + 0xF1 + 0x0F = 0x12C, low byte
// 0x2C, inverted 0xD3.
TEST(Zelk8Encoding, RequestsHaveTheirFramesAndChecksums)
{
    Zelk8Packet gainWrite = record(kZelk8WriteGain, 1);
    gainWrite.gainStart = 2;
    gainWrite.gainCount = 1;
    gainWrite.gainRaw[2] = 0x2A;
    Zelk8Packet gainRead = record(kZelk8ReadGain, 1);
    gainRead.gainCount = 8;
    Zelk8Packet setting = record(kZelk8WriteSetting01, 1);
    // Wider than a byte on purpose: the expected frame carries just the low byte, 0x03.
    setting.setting01 = 0x103;
    // Unit and setting are filled in to show that a search ignores them; its expected frame has
    // 0x00 as unit and no setting.
    Zelk8Packet search = record(kZelk8Search, 9);
    search.setting01 = 7;
    Zelk8Packet console = gainWrite;
    console.gainRaw[2] = zelk8GainToWire(42);
    Zelk8Packet trims = record(kZelk8WriteTrim, 2);
    trims.trimStart = 6;
    trims.trimCount = 2;
    trims.trimRaw[6] = zelk8TrimToWire(0);
    trims.trimRaw[7] = zelk8TrimToWire(30);
    struct Case {
        Zelk8Packet packet;
        Bytes frame;
    };
    for (const Case& c : { Case { search, { 0x03, 0x00, 0x00, 0xFF } },
             Case { setting, { 0x04, 0x01, 0x01, 0x03, 0xFA } },
             Case { record(kZelk8ReadUnitStatus, 1), { 0x03, 0x41, 0x01, 0xBD } },
             Case { gainWrite, { 0x05, 0x20, 0x01, 0x02, 0x2A, 0xB2 } },
             Case { console, { 0x05, 0x20, 0x01, 0x02, 0x1E, 0xBE } },
             Case { gainRead, { 0x05, 0x60, 0x01, 0x00, 0x08, 0x96 } },
             Case { trims, { 0x06, 0x24, 0x02, 0x06, 0xF1, 0x0F, 0xD3 } },
             Case { record(kZelk8WritePhantom, 3), { 0x04, 0x21, 0x03, 0x00, 0xDB } } })
        EXPECT_EQ(encode(c.packet), c.frame) << c.packet.kind;
}

TEST(Zelk8Encoding, NothingIsBuiltOutsideTheChannelsTheKindsOrTheRoom)
{
    // Channels run from 0 to 7. Two gains from channel 7 would touch channel 8, and the read
    // below, eight from channel 1, would end there too.
    Zelk8Packet past = record(kZelk8WriteGain, 1);
    past.gainStart = 7;
    past.gainCount = 2;
    EXPECT_TRUE(encode(past).empty());
    Zelk8Packet readPast = record(kZelk8ReadHighPassFrequency, 1);
    readPast.hpfFreqStart = 1;
    readPast.hpfFreqCount = 8;
    EXPECT_TRUE(encode(readPast).empty());
    EXPECT_TRUE(encode(record(kZelk8None, 1)).empty());
    EXPECT_TRUE(encode(record(kZelk8Kinds, 1)).empty());
    EXPECT_TRUE(encode(record(kZelk8ReadUnitStatus, 1), 3).empty()) << "too little room";
    EXPECT_EQ(encodeZelk8Packet(record(kZelk8Search, 0), nullptr, 1024, 0, 0), 0);
}

TEST(Zelk8Encoding, WireBytesAndValuesConvert)
{
    // Trims are signed on the wire with 15 as their middle: 0xF1 is -15 and gives 0, 0x0F gives
    // 30. Gains run backwards from 72, so 42 travels as 30, and the high-pass values here are
    // shifted by 4.
    EXPECT_EQ(zelk8TrimFromWire(0xF1), 0);
    EXPECT_EQ(zelk8TrimFromWire(0x00), 15);
    EXPECT_EQ(zelk8TrimFromWire(0x0F), 30);
    EXPECT_EQ(zelk8HighPassFrequencyFromWire(4), 0);
    EXPECT_EQ(zelk8HighPassFrequencyToWire(59), 63);
    EXPECT_EQ(zelk8GainFromWire(30), 42);
    EXPECT_EQ(zelk8GainToWire(72), 0);
}

// A reply has bit 0x80 where a read request has 0x40: the gain request 0x60 is answered by 0xA0.
// The number of gains is not sent but follows from the length: 6, less command, unit, start and
// checksum, leaves 2.
TEST_F(Zelk8Stream, RepliesFillTheirRecords)
{
    Zelk8Packet search = decode({ 0x03, 0x80, 0x01, 0x7E });
    EXPECT_EQ(search.kind, kZelk8Search);
    EXPECT_EQ(search.unitId, 1);

    Zelk8Packet status = decode({ 0x0C, 0x81, 0x02, 0x03, 'Z', 'E', 'L', 'K', '8', 0, 0, 0, 0x0B });
    EXPECT_EQ(status.kind, kZelk8ReadUnitStatus);
    EXPECT_EQ(status.setting01, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(status.unitText), 5), "ZELK8");

    Zelk8Packet gains = decode({ 0x06, 0xA0, 0x01, 0x02, 0x1E, 0x00, 0x3E });
    EXPECT_EQ(gains.kind, kZelk8ReadGain);
    EXPECT_EQ(gains.gainStart, 2);
    EXPECT_EQ(gains.gainCount, 2);
    EXPECT_EQ(gains.gainRaw[2], 0x1E);
    EXPECT_EQ(gains.gainRaw[3], 0x00);
    EXPECT_EQ(gains.gainRaw[0], 0);

    Zelk8Packet setting = decode({ 0x04, 0xA6, 0x01, 0x05, 0x53 });
    EXPECT_EQ(setting.kind, kZelk8ReadSetting26);
    EXPECT_EQ(setting.setting26, 5);

    // An array past channel 7, a command that is no reply and a reply that is too short
    // give no message.
    Zelk8Packet past = decode({ 0x07, 0xA0, 0x01, 0x06, 0x01, 0x02, 0x03, 0x52 });
    // Start and count are filled in even though the message is refused, so the kind is what tells
    // a usable record.
    EXPECT_EQ(past.kind, kZelk8None);
    EXPECT_EQ(past.gainStart, 6);
    EXPECT_EQ(past.gainCount, 3);
    EXPECT_EQ(decode({ 0x03, 0x41, 0x01, 0xBD }).kind, kZelk8None);
    int32 taken = 0;
    EXPECT_EQ(decode({ 0x03, 0x81, 0x01, 0x7D }, &taken).kind, kZelk8None);
    EXPECT_EQ(taken, 4) << "consumed all the same";
}

TEST_F(Zelk8Stream, FramesComeOutOnePerCallWhateverTheWritesCutThem)
{
    // One and three quarter frames go in, yet the count taken is that of the one frame decoded, 4
    // and not 7. The other three bytes stay held until 0x7D completes them in a later call.
    int32 taken = -1;
    EXPECT_EQ(decode({ 0x03, 0x80, 0x01, 0x7E, 0x03, 0x80, 0x02 }, &taken).unitId, 1);
    EXPECT_EQ(taken, 4);
    EXPECT_EQ(decode({}, &taken).kind, kZelk8None) << "the second frame is not complete";
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(decode({ 0x7D, 0x03, 0x80, 0x03, 0x7C }, &taken).unitId, 2);
    EXPECT_EQ(decode({}, &taken).unitId, 3) << "the next call takes the held frame without new bytes";
    EXPECT_EQ(decode({}, &taken).kind, kZelk8None);
    EXPECT_EQ(taken, 0);
}

TEST_F(Zelk8Stream, TheStreamFindsTheNextFrameAfterABadByte)
{
    struct Case {
        const char* fault;
        Bytes bytes;
    };
    // Each fault is followed by a good search reply of unit 4.
    const Bytes good = { 0x03, 0x80, 0x04, 0x7B };
    for (const Case& c : { Case { "bad checksum", { 0x03, 0x80, 0x01, 0x7F } }, Case { "stray zero", { 0x00 } },
             Case { "stray byte", { 0x55 } }, Case { "corrupt length", { 0x05, 0x80, 0x01, 0x7E } } }) {
        // Leftovers of one fault would otherwise change how the next case is cut.
        resetZelk8Deframer();
        Bytes stream = c.bytes;
        // The good reply is appended twice, because a wrong length may swallow the first copy; one
        // found copy is enough to pass. Unit 1 stands only in the faulty bytes and must not come
        // out.
        stream.insert(stream.end(), good.begin(), good.end());
        stream.insert(stream.end(), good.begin(), good.end());
        int found = 0;
        int32 taken = 0;
        Zelk8Packet packet = decode(stream, &taken);
        for (int call = 0; call < 10 && taken > 0; ++call) {
            found += packet.kind == kZelk8Search && packet.unitId == 4;
            EXPECT_NE(packet.unitId, 1) << c.fault;
            packet = decode({}, &taken);
        }
        EXPECT_GE(found, 1) << c.fault;
    }
}

TEST_F(Zelk8Stream, TheAccumulatorKeepsTheNewestBytes)
{
    Bytes stream;
    constexpr int kFrames = 300;
    for (int unit = 0; unit < kFrames; ++unit) {
        auto id = static_cast<uint8>(unit);
        // Ids wrap after 255, so frame 256 has id 0 again. The checksum wraps the same way: id
        // 0xFF gives 0x17F, and the inverted low byte is 0x80.
        stream.insert(stream.end(), { 0x03, 0x80, id, static_cast<uint8>(~(0x80 + id)) });
    }
    int32 taken = 0;
    Zelk8Packet first = decode(stream, &taken);
    constexpr int kKept = int(kZelk8AccumulatorLimit / 4);
    // The stream is 1200 bytes long. If the limit keeps the last kKept frames, the oldest one left
    // has number 300 - kKept, and all before it are dropped.
    EXPECT_EQ(first.unitId, kFrames - kKept);
    int frames = 1;
    while (decode({}, &taken).kind == kZelk8Search)
        ++frames;
    EXPECT_EQ(frames, kKept);
}

} // namespace
