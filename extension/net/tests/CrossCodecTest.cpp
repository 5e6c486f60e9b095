// The unit wire frames of the extension against the simulated unit's codec, which shares
// no code with it: each side reads what the other writes.
#include "extension/net/SentItemHistory.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

using namespace Quillmark;
using Bytes = std::vector<uint8>;

namespace {

constexpr uint64 kUnitKey = 0x0011223344550010ull;

// The bytes count up from 0xA0, so a lost, doubled or shifted byte shows in the text: payloadOf(3)
// is a0a1a2. The cast wraps to 00 after 96 bytes.
Bytes payloadOf(size_t length)
{
    Bytes payload(length);
    for (size_t index = 0; index < length; ++index)
        payload[index] = static_cast<uint8>(0xA0 + index);
    return payload;
}

// An empty payload becomes "-", which keeps the third part of an item present in the text form, as
// in "0:1:-".
std::string hexOf(const Bytes& bytes)
{
    if (bytes.empty())
        return "-";
    std::string text;
    // Two hex digits and the terminating null.
    char pair[3];
    for (uint8 byte : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

// A packet of one item as the encoders build it.
Bytes onePacket(uint8 type, const Bytes& payload)
{
    Bytes packet;
    // The item length counts the item's header and payload without the fill, while the packet
    // length counts the padded item. The reader can so drop the fill: a payload of 13 bytes comes
    // back as 13.
    int32 itemLength = UnitFrames::kItemHeaderLength + int32(payload.size());
    UnitFrames::writeVrcpHeader(UnitFrames::kPacketHeaderLength + UnitFrames::padded(itemLength), itemLength, type, packet);
    packet.insert(packet.end(), payload.begin(), payload.end());
    // The zero fill brings the buffer to the length its header already announces. Without it the
    // next frame of a joined stream would be read from the wrong offset.
    packet.resize(size_t(UnitFrames::kPacketHeaderLength + UnitFrames::padded(itemLength)), 0);
    return packet;
}

// The extension's reading of a frame, in the simulated codec's text form.
std::string lineOf(const Bytes& frame)
{
    std::ostringstream line;
    if (UnitFrames::isSessionFrame(frame.data(), int32(frame.size()))) {
        uint8 command = frame[UnitFrames::kCommandOffset];
        // Commands 0, 2, 5 and 7 hold a 64-bit key at 20 and one byte each at 28 and 29, hence the
        // least size of 30. The others hold a 16-bit word at 20 instead, and their key and byte
        // fields are printed as zero.
        bool carriesKey = frame.size() >= 30 && (command == 0 || command == 2 || command == 5 || command == 7);
        char key[17];
        std::snprintf(key, sizeof(key), "%016llx",
            carriesKey ? static_cast<unsigned long long>(UnitFrames::get64(frame.data() + 20)) : 0ull);
        line << "vrsm " << unsigned(command) << ' ' << (carriesKey ? 0 : UnitFrames::get16(frame.data() + 20)) << ' '
             << key << ' ' << (carriesKey ? unsigned(frame[28]) : 0) << ' ' << (carriesKey ? unsigned(frame[29]) : 0);
        return line.str();
    }
    // A packet that can't be split gives a word that no table line contains, so the comparison of
    // the lists reports it.
    std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(frame.data(), int32(frame.size()));
    if (!items)
        return "invalid";
    // The acknowledged number comes first, then type:sequence:payload for each item: "vrcp 7
    // 1:8:00030300" acknowledges 7 and carries item 8 of type 1.
    line << "vrcp " << UnitFrames::get16(frame.data() + UnitFrames::kAcknowledgedOffset);
    for (const UnitFrames::Item& item : *items)
        line << ' ' << unsigned(item.type) << ':' << item.sequence << ':'
             << hexOf(Bytes(frame.begin() + item.offset + 16, frame.begin() + item.offset + item.length));
    return line.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(CrossCodecTest, SimulatedUnitFramesReadByTheExtension)
{
    // The same lines are the encoder's input and the expected reading. They include the largest
    // 16-bit numbers, an empty payload and payloads that need fill.
    const std::vector<std::string> table = {
        "vrsm 0 0 0011223344550010 1 0",
        "vrsm 5 0 0011223344550010 3 0",
        "vrsm 2 0 0011223344550030 2 7",
        "vrsm 7 0 0011223344550030 0 1",
        "vrsm 3 0 0000000000000000 0 0",
        "vrsm 10 65535 0000000000000000 0 0",
        "vrcp 0 0:1:-",
        "vrcp 7 1:8:00030300 1:9:0003030002bc 4:10:a0a1a2",
        "vrcp 65535 2:65535:a0a1a2a3a4a5a6a7a8a9aaabacadaeaf 3:0:a0",
    };
    TestSupport::TemporaryFolder folder;
    std::string text;
    for (const std::string& line : table)
        text += line + "\n";
    TestSupport::writeFile(folder.path() + "/in.txt", text);
    ASSERT_EQ(TestSupport::runProgram(SIM_UNITFRAMES, { "encode", folder.path() + "/in.txt", folder.path() + "/out.bin" },
                  {}, folder.path()),
        0);
    std::string bytes = TestSupport::readFile(folder.path() + "/out.bin");
    Bytes stream(bytes.begin(), bytes.end());
    std::vector<std::string> read;
    // The frames follow one another without separators. The total length stands at 4 in the frame,
    // so 8 bytes must be there before it is read.
    for (size_t offset = 0; offset + 8 <= stream.size();) {
        uint32 total = UnitFrames::get32(stream.data() + offset + 4);
        // A total of 0 would keep the loop at the same offset for ever; the next check keeps the
        // copy inside the stream.
        ASSERT_GE(total, 8u);
        ASSERT_LE(offset + total, stream.size());
        Bytes frame(stream.begin() + std::ptrdiff_t(offset), stream.begin() + std::ptrdiff_t(offset + total));
        EXPECT_EQ(total % 4, 0u) << "padded";
        read.push_back(lineOf(frame));
        offset += total;
    }
    EXPECT_EQ(read, table);
}

TEST(CrossCodecTest, ExtensionFramesReadByTheSimulatedUnit)
{
    // The second argument of sessionFrame lands in different places: 0xA102 is the word 41218 of a
    // join answer, but the 5 of the close with a key is the last byte, printed after the 1.
    std::vector<Bytes> frames = {
        UnitFrames::sessionFrame(UnitFrames::kJoinRemoteAnswer, 0, 0, 0),
        UnitFrames::sessionFrame(UnitFrames::kJoinMonitorAnswer, 0xA102, 0, 0),
        UnitFrames::sessionFrame(UnitFrames::kCloseRemotePort, 5, kUnitKey, 1),
        UnitFrames::sessionFrame(UnitFrames::kCloseMonitorPortAnswer, 0, 0, 0),
        UnitFrames::sessionFrame(UnitFrames::kResendRequest, 4, 0, 0),
        onePacket(1, Bytes { 0, 3, 3, 0, 2, 0xBC }),
        onePacket(0, {}),
        onePacket(2, payloadOf(13)),
    };
    // Several stored items sent again in one packet.
    SentItemHistory history;
    // Items 1 to 3 have payloads of 1 to 3 bytes, so that each is known by its length as well as
    // by its number.
    for (uint16 number = 1; number <= 3; ++number) {
        Bytes item = onePacket(1, payloadOf(number));
        // onePacket leaves the sequence at zero. The item starts after the 16 bytes of the packet
        // header, which the history is not given either.
        UnitFrames::set16(item.data() + 16 + UnitFrames::kItemSequenceOffset, number);
        history.add(number, item.data() + 16, int32(item.size()) - 16);
    }
    TxQueue queue("cross");
    // Sends again from item 2 and acknowledges 9: item 1 stays out, and items 2 and 3 share the
    // packet read as "vrcp 9 1:2:a0a1 1:3:a0a1a2".
    ASSERT_TRUE(history.resendFrom(queue, 2, 9));
    frames.push_back(queue.takeAll().at(0));

    const std::vector<std::string> expected = {
        "vrsm 1 0 0000000000000000 0 0",
        "vrsm 6 41218 0000000000000000 0 0",
        "vrsm 2 0 0011223344550010 1 5",
        "vrsm 8 0 0000000000000000 0 0",
        "vrsm 10 4 0000000000000000 0 0",
        "vrcp 0 1:0:0003030002bc",
        "vrcp 0 0:0:-",
        "vrcp 0 2:0:a0a1a2a3a4a5a6a7a8a9aaabac",
        "vrcp 9 1:2:a0a1 1:3:a0a1a2",
    };
    TestSupport::TemporaryFolder folder;
    std::string stream;
    for (const Bytes& frame : frames)
        stream.append(frame.begin(), frame.end());
    TestSupport::writeFile(folder.path() + "/in.bin", stream);
    ASSERT_EQ(TestSupport::runProgram(SIM_UNITFRAMES, { "decode", folder.path() + "/in.bin", folder.path() + "/out.txt" },
                  {}, folder.path()),
        0);
    EXPECT_EQ(linesOf(TestSupport::readFile(folder.path() + "/out.txt")), expected);
}
