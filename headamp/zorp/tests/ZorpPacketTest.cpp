#include "headamp/zorp/ZorpPacket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ZORP;

namespace {

const std::string kServiceName = "_ulm-scp";
const std::uint8_t kMac[kZorpHardwareAddressBytes] = { 0x00, 0xa0, 0xde, 0x01, 0x02, 0x03 };

ZorpAddress ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    ZorpAddress address;
    address.family = kZorpFamilyIPv4;
    address.address[0] = a;
    address.address[1] = b;
    address.address[2] = c;
    address.address[3] = d;
    return address;
}

// The payload must outlive the fields.
ZorpPacketFields serviceFields(std::uint8_t kind, const std::string& payload)
{
    ZorpPacketFields fields;
    fields.kind = kind;
    fields.localAddress = ipv4(192, 168, 1, 20);
    fields.hardwareAddress = kMac;
    fields.nameLength = static_cast<std::uint8_t>(kServiceName.size());
    fields.name = reinterpret_cast<const std::uint8_t*>(kServiceName.data());
    fields.payloadLength = static_cast<std::uint16_t>(payload.size());
    fields.payload = reinterpret_cast<const std::uint8_t*>(payload.data());
    return fields;
}

// A received datagram with name length N, payload length P and the length field L (by default
// the one that fits), arriving with extra bytes after it.
std::vector<std::uint8_t> received(int nameLength, int payloadLength, int lengthField = -1,
    int extra = 0, std::uint8_t family = 4)
{
    int total = 33 + nameLength + payloadLength;
    if (lengthField < 0)
        lengthField = total - 6;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(total + extra), 'x');
    std::memcpy(bytes.data(), "ZORP", 4);
    bytes[4] = static_cast<std::uint8_t>(lengthField >> 8);
    bytes[5] = static_cast<std::uint8_t>(lengthField);
    bytes[6] = 0x80;
    bytes[7] = family;
    bytes[30] = static_cast<std::uint8_t>(nameLength);
    bytes[31 + nameLength] = static_cast<std::uint8_t>(payloadLength >> 8);
    bytes[32 + nameLength] = static_cast<std::uint8_t>(payloadLength);
    return bytes;
}

ZorpResult parse(const std::vector<std::uint8_t>& bytes, ZorpPacketView* view = nullptr)
{
    ZorpPacketView local;
    return parsePacket(view ? view : &local, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

ZorpHostInfo hostOf(const std::vector<std::uint8_t>& bytes, const ZorpAddress& sender)
{
    ZorpPacketView view;
    EXPECT_EQ(parse(bytes, &view), kZorpOk);
    ZorpHostInfo info;
    auto local = ipv4(192, 168, 1, 20);
    EXPECT_EQ(toHostInfo(&info, &view, &sender, &local), kZorpOk);
    return info;
}

TEST(ZorpPacketTest, AQueryWithoutPayloadIs41Bytes)
{
    std::uint8_t datagram[kZorpDatagramBytes];
    std::uint32_t length = 0;
    const std::string noPayload;
    ASSERT_EQ(buildPacket(serviceFields(2, noPayload), datagram, &length), kZorpOk);
    ASSERT_EQ(length, 41u);
    const std::uint8_t header[] = { 'Z', 'O', 'R', 'P', 0x00, 0x23, 0x00, 4, 192, 168, 1, 20, 0, 0 };
    EXPECT_EQ(std::memcmp(datagram, header, sizeof header), 0);
    EXPECT_EQ(std::memcmp(datagram + 24, kMac, 6), 0);
    EXPECT_EQ(datagram[30], 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(datagram + 31), 8), kServiceName);
    EXPECT_EQ(datagram[39], 0);
    EXPECT_EQ(datagram[40], 0);

    std::vector<std::uint8_t> bytes(datagram, datagram + length);
    auto info = hostOf(bytes, ipv4(192, 168, 1, 7));
    EXPECT_EQ(info.kind, kZorpHostQuery);
    EXPECT_EQ(info.payloadLength, 0);
}

TEST(ZorpPacketTest, AnAnnouncementCarriesItsFieldsThroughParseAndDescription)
{
    const std::string payload("Ulmero\0Voa-M", 12);
    auto fields = serviceFields(1, payload);
    fields.flagField3 = 5;
    fields.flagField4 = 9;
    std::uint8_t datagram[kZorpDatagramBytes];
    std::uint32_t length = 0;
    ASSERT_EQ(buildPacket(fields, datagram, &length), kZorpOk);
    EXPECT_EQ(datagram[6], 0xd9);
    auto sender = ipv4(10, 0, 0, 2);
    auto info = hostOf(std::vector<std::uint8_t>(datagram, datagram + length), sender);
    EXPECT_EQ(info.kind, kZorpHostAnnouncement);
    EXPECT_EQ(info.flagField3, 5);
    EXPECT_EQ(info.flagField4, 9);
    EXPECT_EQ(info.rawFlags, 0xd9);
    EXPECT_EQ(info.rawFamily, 4);
    EXPECT_TRUE(sameAddress(info.address, fields.localAddress));
    EXPECT_TRUE(sameAddress(info.senderAddress, sender));
    EXPECT_EQ(std::memcmp(info.hardwareAddress, kMac, 6), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.name), info.nameLength), kServiceName);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.payload), info.payloadLength), payload);
    EXPECT_EQ(std::memcmp(info.magic, "ZORP", 4), 0);
}

TEST(ZorpPacketTest, ADatagramBeyondTheBufferIsNotBuilt)
{
    std::string payload(1300, 'p');
    std::string name(255, 'n');
    auto fields = serviceFields(1, payload);
    fields.nameLength = 255;
    fields.name = reinterpret_cast<const std::uint8_t*>(name.data());
    std::uint8_t datagram[kZorpDatagramBytes] {};
    std::uint32_t length = 7;
    EXPECT_EQ(buildPacket(fields, datagram, &length), kZorpTooLong);
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(datagram[0], 0);
}

TEST(ZorpPacketTest, TheParserChecksEveryLength)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ZorpResult expected;
    };
    auto badMagic = received(8, 0);
    badMagic[0] = 'z';
    auto shortByOne = received(1, 0);
    shortByOne.pop_back();
    const Case cases[] = {
        { "34 bytes, N 1", received(1, 0), kZorpOk },
        { "33 bytes", shortByOne, kZorpBadDatagram },
        { "L 35 in 45 bytes", received(8, 0, 35, 4), kZorpOk },
        { "L 40 in 45 bytes", received(8, 0, 40, 4), kZorpBadDatagram },
        { "N and P against L", received(8, 2, 35, 2), kZorpBadDatagram },
        { "N 0", received(0, 1), kZorpBadDatagram },
        { "L 27", received(1, 0, 27, 4), kZorpBadDatagram },
        { "largest", received(255, 1024), kZorpOk },
        { "payload 1025", received(8, 1025), kZorpBadDatagram },
        { "family 9", received(8, 3, -1, 0, 9), kZorpOk },
        { "magic", badMagic, kZorpBadDatagram },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(parse(testCase.bytes), testCase.expected) << testCase.what;

    auto bytes = received(1, 0);
    EXPECT_EQ(parsePacket(nullptr, bytes.data(), 34), kZorpMissingArgument);
    ZorpPacketView view;
    EXPECT_EQ(parsePacket(&view, nullptr, 34), kZorpMissingArgument);
    ZorpHostInfo info;
    auto address = ipv4(1, 2, 3, 4);
    EXPECT_EQ(toHostInfo(&info, nullptr, &address, &address), kZorpMissingArgument);
}

TEST(ZorpPacketTest, AnUnknownFamilyIsAnIPv4Host)
{
    auto bytes = received(8, 3, -1, 0, 9);
    bytes[8] = 10;
    bytes[9] = 1;
    auto info = hostOf(bytes, ipv4(10, 1, 0, 0));
    EXPECT_EQ(info.address.family, kZorpFamilyIPv4);
    EXPECT_EQ(info.rawFamily, 9);
    EXPECT_TRUE(sameAddress(info.address, ipv4(10, 1, 'x', 'x')));
    EXPECT_EQ(info.address.address[4], 0);

    bytes[7] = 6;
    info = hostOf(bytes, ipv4(10, 1, 0, 0));
    EXPECT_EQ(info.address.family, kZorpFamilyIPv6);
    EXPECT_EQ(info.address.address[15], 'x');
}

// A host's identity leaves out what may change between its announcements.
TEST(ZorpPacketTest, IdentityAndContentOfHosts)
{
    auto base = hostOf(received(8, 4), ipv4(10, 0, 0, 2));
    auto payload = base;
    payload.payload[3] = 'y';
    auto mac = base;
    mac.hardwareAddress[5] ^= 1;
    auto flags = base;
    flags.flagField4 = 1;
    auto sender = base;
    sender.senderAddress = ipv4(10, 0, 0, 3);
    auto name = base;
    name.name[7] = 'y';
    auto kind = base;
    kind.kind = kZorpHostQuery;
    struct Case {
        const char* what;
        const ZorpHostInfo& other;
        bool sameHost;
        bool sameContent;
    };
    const Case cases[] = {
        { "itself", base, true, true },
        { "payload", payload, true, false },
        { "hardware address", mac, true, false },
        { "flag field", flags, true, false },
        { "sender", sender, false, false },
        { "name", name, false, false },
        { "kind", kind, false, false },
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(sameHost(base, testCase.other), testCase.sameHost) << testCase.what;
        EXPECT_EQ(sameHostContent(base, testCase.other), testCase.sameContent) << testCase.what;
    }
}

TEST(ZorpPacketTest, CompareBytesOrdersTheRanges)
{
    const std::uint8_t low[] = { 1, 2, 3 };
    const std::uint8_t high[] = { 1, 2, 4 };
    EXPECT_EQ(compareBytes(low, low, 3), 0u);
    EXPECT_EQ(compareBytes(low, high, 3), 2u);
    EXPECT_EQ(compareBytes(high, low, 3), 1u);
    EXPECT_EQ(compareBytes(low, high, 2), 0u);
    EXPECT_EQ(compareBytes(nullptr, high, 3), kZorpMissingRange);
}

} // namespace
