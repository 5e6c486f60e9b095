/*
 * Checks the bytes that the encoders produce, first against hand-written hex and then by letting
 * separate programs read them. An encoder takes its values in the constructor, a ring its levels
 * through addLevel(), and packet() returns a packet with a single item: 16 bytes of packet header,
 * 16 of item header, the payload, and zeros up to a multiple of four. The item's length leaves the
 * padding out, while the packet's length includes it. The last test turns to send(), which must
 * refuse when there is no core, session or role to send with.
 */
#include "extension/device/encode/KIV_EncodeAttributeEvent.h"
#include "extension/device/encode/KIV_EncodeBitmapFileData.h"
#include "extension/device/encode/KIV_EncodeFader.h"
#include "extension/device/encode/KIV_EncodeGPIOData.h"
#include "extension/device/encode/KIV_EncodeHardwareSetup.h"
#include "extension/device/encode/KIV_EncodeMonoColorRingLEDWithFlag.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/encode/KIV_EncodeRFBProtocolData.h"
#include "extension/device/encode/KIV_EncodeZelk8ConnectionStatus.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>

using namespace Quillmark;
using Bytes = std::vector<uint8>;

namespace {

// The bytes in groups of four, as the unit protocol's tables write them.
std::string hexOf(const Bytes& bytes, size_t from = 0, size_t count = std::string::npos)
{
    std::string text;
    // npos is handled apart because adding from to it would wrap round: 1033 + npos is 1032, and
    // the tail would come out empty.
    const size_t end = std::min(bytes.size(), count == std::string::npos ? bytes.size() : from + count);
    for (size_t index = from; index < end; ++index) {
        if (index > from && (index - from) % 4 == 0)
            text += ' ';
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02X", bytes[index]);
        text += pair;
    }
    return text;
}

// The table writes some groups of eight for the reader's sake.
std::string withoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Counts 1, 2, 3 and on; after 255 the byte wraps, so the 256th byte is 0 and the 257th is 1
// again. A shift by anything but a multiple of 256 therefore shows in a comparison.
Bytes counting(size_t count)
{
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8(1));
    return bytes;
}

} // namespace

// Every packet against the payload tables written out by hand: the packet header with its
// length and item count, the item header with its length and type, the payload and the
// padding.
TEST(Encoders, PacketsOfEveryCommand)
{
    struct Case {
        const char* name;
        std::function<Bytes()> build;
        const char* hex;
    };
    const Bytes gpio { 0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87 };
    const Bytes framebuffer { 'R', 'F', 'B', ' ', '0' };
    // In the fader packet 700 is 02BC, the item length is 16 + 6 = 0x16, and the packet length is
    // 16 + 24 = 0x28 because two padding bytes follow. The ring of 15 has an item length of 16 + 6
    // + 15 = 0x25. The dim flag is dropped when all three colours are 0 but kept for a blue of 1.
    // The display mode ignores its third argument: the 9 appears nowhere.
    const Case cases[] = {
        { "fader 700 in area 3", [] { return KIV_EncodeFader(3, 0, 700).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000016 00010000 00000000 00030300 02BC0000" },
        { "lit LED", [] { return KIV_EncodeMultiColorLEDWithFlag(10, 5, 255, 165, 0, false).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000018 00010000 00000000 01040A05 FFA50000" },
        { "dimmed LED", [] { return KIV_EncodeMultiColorLEDWithFlag(2, 7, 0, 0, 1, true).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000018 00010000 00000000 01040207 00000101" },
        { "dark LED never dimmed", [] { return KIV_EncodeMultiColorLEDWithFlag(2, 7, 0, 0, 0, true).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000018 00010000 00000000 01040207 00000000" },
        { "ring without levels", [] { return KIV_EncodeMonoColorRingLEDWithFlag(4, 2, 1).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000016 00010000 00000000 01050402 00010000" },
        { "ring of 15 levels",
            [] {
                KIV_EncodeMonoColorRingLEDWithFlag ring(4, 2, 9);
                for (uint8 level = 1; level <= 15; ++level)
                    ring.addLevel(uint8(level * 16));
                return ring.packet();
            },
            "56524350 00000038 00000001 00000000 5652434D 00000025 00010000 00000000 01050402 0F102030 "
            "405060708090A0B0 C0D0E0F0 09000000" },
        { "framebuffer data", [&] { return KIV_EncodeRFBProtocolData(framebuffer.data(), 5).packet(); },
            "56524350 0000002C 00000001 00000000 5652434D 00000019 00010000 00000000 02000100 52464220 30000000" },
        { "GPIO data", [&] { return KIV_EncodeGPIOData(gpio.data(), 8).packet(); },
            "56524350 0000002C 00000001 00000000 5652434D 0000001C 00010000 00000000 02030000 10213243 54657687" },
        { "display mode", [] { return KIV_EncodeAttributeEvent(KIV_EncodeAttributeEvent::kDisplayMode, 2, 9).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000015 00010000 00000000 03000000 02000000" },
        { "numeric-pad mode",
            [] { return KIV_EncodeAttributeEvent(KIV_EncodeAttributeEvent::kNumericPadMode, 3, 1).packet(); },
            "56524350 00000028 00000001 00000000 5652434D 00000016 00010000 00000000 03010000 03010000" },
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(withoutBlanks(hexOf(testCase.build())), withoutBlanks(testCase.hex)) << testCase.name;
}

TEST(Encoders, ARingTakesAtMost127Levels)
{
    KIV_EncodeMonoColorRingLEDWithFlag ring(1, 1, 0);
    for (int32 level = 0; level < KIV_EncodeMonoColorRingLED::kMaxLevels; ++level)
        ASSERT_TRUE(ring.addLevel(uint8(level)));
    // A refused level must leave the ring as it was, which the sizes and the count byte below
    // confirm.
    EXPECT_FALSE(ring.addLevel(0));
    const Bytes packet = ring.packet();
    // 16 + 16 + 6 + 127, padded: the count byte says 127.
    EXPECT_EQ(packet.size(), 168u);
    // Offset 20 is the item's length field, 4 bytes into its header; it says 149, while padding
    // takes the packet from 165 to 168 bytes.
    EXPECT_EQ(UnitFrames::get32(packet.data() + 20), 22u + 127u);
    EXPECT_EQ(packet[36], 127);
}

TEST(Encoders, ADisplayPictureTravelsAsOneItem)
{
    const Bytes picture = counting(516);
    const Bytes packet = KIV_EncodeBitmapFileData(6, 2, picture.data(), 516).packet();
    // 16 + 16 + 4 + 516 is 552, already a multiple of four, so the picture runs to the packet's
    // very end with no padding.
    ASSERT_EQ(packet.size(), 552u);
    EXPECT_EQ(hexOf(packet, 0, 36), "56524350 00000228 00000001 00000000 5652434D 00000218 00010000 00000000 02010602");
    EXPECT_EQ(Bytes(packet.begin() + 36, packet.end()), picture);
    // Without data the item carries its four payload bytes only.
    KIV_EncodeBitmapFileData empty(6, 2, nullptr, 516);
    // The 516 passed along with a null pointer must not count: the length falls to 0 and the item
    // is 16 + 4 = 0x14 bytes.
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(hexOf(empty.packet()), "56524350 00000024 00000001 00000000 5652434D 00000014 00010000 00000000 02010602");
}

TEST(Encoders, AHardwareSetupDocumentIsTheWholePayloadOfAType5Item)
{
    OPtr<FMemoryStream> document = adoptRef(new FMemoryStream);
    const Bytes text = counting(1001);
    ASSERT_EQ(document->writeRaw(text.data(), int64(text.size())), 1001);
    // The stream is handed over as the writing left it, with no seek, and the payload must still
    // begin with the document's first byte. 32 + 1001 = 1033 needs three zeros to reach 1036,
    // while the item length stays 16 + 1001 = 0x3F9.
    const Bytes packet = KIV_EncodeHardwareSetup(document.get(), 8).packet();
    ASSERT_EQ(packet.size(), 1036u);
    EXPECT_EQ(hexOf(packet, 0, 32), "56524350 0000040C 00000001 00000000 5652434D 000003F9 00050000 00000000");
    EXPECT_EQ(Bytes(packet.begin() + 32, packet.begin() + 1033), text);
    EXPECT_EQ(hexOf(packet, 1033), "000000");
}

TEST(Encoders, HeadAmpStatusPayload)
{
    // The numbers of a pair are narrowed in different ways: 0x102 is cut to its low byte 02, but
    // 300 is held at 255 and appears as FF. The number passed to payload() comes first, with its
    // high byte in front, and a zero byte follows the text.
    const KIV_EncodeZelk8ConnectionStatus status({ { 0x102, 8 }, { 3, 300 } }, String("abc"));
    const Bytes payload = status.payload(0x0102030405060708);
    EXPECT_EQ(hexOf(payload),
        "01020304 05060708 00020000 00000000 00000000 02080000 00000000 00000000 03FF0000 61626300");
    EXPECT_EQ(payload.size(), 40u);
}

// The simulated unit, whose codec shares no code with the extension, reads each packet as
// one item of its type and payload.
TEST(Encoders, TheSimulatedUnitReadsEveryPacket)
{
    const Bytes gpio { 0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87 };
    const Bytes picture = counting(516);
    OPtr<FMemoryStream> document = adoptRef(new FMemoryStream);
    ASSERT_EQ(document->writeRaw("<a/>", 4), 4);
    KIV_EncodeMonoColorRingLEDWithFlag ring(4, 2, 9);
    for (uint8 level : { 0x10, 0x20, 0x30 })
        ring.addLevel(level);
    // An expected line starts with the item's type, 5 for the hardware setup and 1 for the rest,
    // and ends with the payload in hex. Padding is not part of it, so the fader's line shows six
    // bytes and not eight.
    const std::vector<std::pair<Bytes, std::string>> packets = {
        { KIV_EncodeFader(3, 0, 700).packet(), "1:0:0003030002bc" },
        { KIV_EncodeMultiColorLEDWithFlag(10, 5, 255, 165, 0, false).packet(), "1:0:01040a05ffa50000" },
        { ring.packet(), "1:0:010504020310203009" },
        { KIV_EncodeMonoColorRingLEDWithFlag(4, 2, 1).packet(), "1:0:010504020001" },
        { KIV_EncodeRFBProtocolData(picture.data(), 5).packet(), "1:0:020001000102030405" },
        { KIV_EncodeGPIOData(gpio.data(), 8).packet(), "1:0:020300001021324354657687" },
        { KIV_EncodeAttributeEvent(KIV_EncodeAttributeEvent::kDisplayMode, 2).packet(), "1:0:0300000002" },
        { KIV_EncodeAttributeEvent(KIV_EncodeAttributeEvent::kNumericPadMode, 3, 1).packet(), "1:0:030100000301" },
        { KIV_EncodeHardwareSetup(document.get(), 2).packet(), "5:0:3c612f3e" },
        { KIV_EncodeBitmapFileData(6, 2, picture.data(), 516).packet(),
            "1:0:02010602" + withoutBlanks(hexOf(picture)) },
    };
    TestSupport::TemporaryFolder folder;
    std::string stream;
    // The packets go into one stream back to back, so a wrong length in one also spoils the
    // reading of those after it.
    for (const auto& [packet, line] : packets)
        stream.append(packet.begin(), packet.end());
    TestSupport::writeFile(folder.path() + "/in.bin", stream);
    ASSERT_EQ(TestSupport::runProgram(SIM_UNITFRAMES, { "decode", folder.path() + "/in.bin", folder.path() + "/out.txt" },
                  {}, folder.path()),
        0);
    std::istringstream read(TestSupport::readFile(folder.path() + "/out.txt"));
    for (const auto& [packet, line] : packets) {
        std::string decoded;
        ASSERT_TRUE(std::getline(read, decoded)) << line;
        std::string expected = "vrcp 0 " + line;
        // hexOf() writes capitals and the program's lines are lower case, so the expected text is
        // lowered before comparing.
        for (char& c : expected)
            c = char(std::tolower(c));
        EXPECT_EQ(decoded, expected);
    }
}

// The simulated fader unit, whose reader shares nothing with the encoders, reads a strip's
// fader position, colour-bar LED and ring as they are meant; a black LED is never dim.
TEST(Encoders, TheSimulatedFaderUnitReadsPositionsAndLeds)
{
    KIV_EncodeMonoColorRingLEDWithFlag ring(11, 14, 1);
    for (uint8 level : { 0, 128, 255 })
        ring.addLevel(level);
    // The strip is the area less 10, so area 10 is strip 0 and area 25 is strip 15. The black LED
    // is built with the dim flag set, yet its line must end at the colours.
    const std::vector<std::pair<Bytes, std::string>> packets = {
        { KIV_EncodeFader(10, 0, 816).packet(), "fader strip 0 -> 816" },
        { KIV_EncodeFader(25, 0, 1023).packet(), "fader strip 15 -> 1023" },
        { KIV_EncodeMultiColorLEDWithFlag(25, 1, 255, 165, 0, true).packet(),
            "led area 25 (strip 15) led 1 -> 255 165 0 dim" },
        { KIV_EncodeMultiColorLEDWithFlag(10, 1, 0, 0, 0, true).packet(), "led area 10 (strip 0) led 1 -> 0 0 0" },
        { ring.packet(), "ring area 11 (strip 1) element 14 -> 0 128 255 flag 1" },
    };
    TestSupport::TemporaryFolder folder;
    std::string stream;
    for (const auto& [packet, line] : packets)
        stream.append(packet.begin(), packet.end());
    TestSupport::writeFile(folder.at("in.bin"), stream);
    ASSERT_EQ(TestSupport::runProgram(SIM_FADERUNIT, { "decode", "in.bin", "out.txt" }, {}, folder.path()), 0);
    std::istringstream read(TestSupport::readFile(folder.at("out.txt")));
    for (const auto& [packet, line] : packets) {
        std::string decoded;
        ASSERT_TRUE(std::getline(read, decoded)) << line;
        EXPECT_EQ(decoded, line);
    }
}

// Points XDG_CONFIG_HOME at a temporary folder, so whatever is looked up through that variable
// during a test stays out of the user's own configuration.
class EncoderSend : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(m_temporary.at("quillmark")); }

    TestSupport::TemporaryFolder m_temporary;
    // Must come after m_temporary: it uses that folder's path when it is built, and it is
    // destroyed first, before the folder goes.
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
};

// Without a core nothing is built; without a unit session nothing is queued.
TEST_F(EncoderSend, NothingIsSentWithoutACoreOrASession)
{
    const Bytes data = counting(8);
    KIV_EncodeFader fader(3, 0, 700);
    KIV_EncodeGPIOData gpio(data.data(), 8);
    KIV_EncodeZelk8ConnectionStatus status({}, String("x"));
    // A null core must be refused by plain unit commands and by the status alike.
    for (KIV_Encoder* encoder : std::initializer_list<KIV_Encoder*> { &fader, &gpio, &status })
        EXPECT_FALSE(encoder->send(nullptr, 1, 0));

    FixedInterfaceSource source;
    source.add(0x021122334455, 1);
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
    // The core must have started, or the refusals below would show a failed start rather than the
    // missing session.
    ASSERT_TRUE(core->startup(nullptr, nullptr));
    for (uint8 useMonitor : { 0, 1 }) {
        EXPECT_FALSE(fader.send(core.get(), 1, useMonitor));
        EXPECT_FALSE(gpio.send(core.get(), 1, useMonitor));
    }
    // The head-amp status waits for the management role.
    ASSERT_EQ(core->networkSetup()->hostRole(), -1);
    // With the role asserted as -1 just above, the status must be refused even though the core
    // runs.
    EXPECT_FALSE(status.send(core.get(), 0, 0));
}
