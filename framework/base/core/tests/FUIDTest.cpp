#include "base/core/object/FUID.h"
#include "base/core/object/FUnknown.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

std::string registryString(const FUID& id)
{
    char8 text[39];
    id.toRegistryString(text);
    return text;
}

std::string plainString(const FUID& id)
{
    char8 text[33];
    id.toString(text);
    return text;
}

std::string printed(const FUID& id, int32 style)
{
    char8 text[128];
    id.print(text, style);
    return text;
}

// An id whose text forms were checked against Python's uuid.UUID(bytes_le=...).
const unsigned char sampleBytes[16] = { 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18, 0x29, 0x3A, 0x4B,
    0x5C, 0x6D, 0x7E, 0x8F, 0x90 };
const FUID sample(reinterpret_cast<const char8*>(sampleBytes));

} // namespace

TEST(FUID, UnknownIdBytesAndTextForms)
{
    const unsigned char expected[16] = { 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46 };
    TUID bytes;
    FUnknown::iid.toTUID(bytes);
    EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);
    EXPECT_EQ(registryString(FUnknown::iid), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(plainString(FUnknown::iid), "0000000000000000C000000000000046");
    EXPECT_EQ(printed(FUnknown::iid, 2), "FUID (0x00000000, 0x00000000, 0xC0000000, 0x00000046)");
}

TEST(FUID, SampleIdMatchesLittleEndianGuidLayout)
{
    EXPECT_EQ(registryString(sample), "{D4C3B2A1-F6E5-1807-293A-4B5C6D7E8F90}");
    EXPECT_EQ(plainString(sample), "D4C3B2A1F6E51807293A4B5C6D7E8F90");

    uint32 l1, l2, l3, l4;
    sample.to4Int(l1, l2, l3, l4);
    EXPECT_EQ(l1, 0xD4C3B2A1u);
    EXPECT_EQ(l2, 0xF6E51807u);
    EXPECT_EQ(l3, 0x293A4B5Cu);
    EXPECT_EQ(l4, 0x6D7E8F90u);
    EXPECT_EQ(FUID(l1, l2, l3, l4), sample);

    FUID fromWords;
    fromWords.from4Int(0xD4C3B2A1, 0xF6E51807, 0x293A4B5C, 0x6D7E8F90);
    EXPECT_EQ(fromWords, sample);
}

TEST(FUID, PrintStyles)
{
    struct Case {
        int32 style;
        const char* text;
    };
    const Case cases[] = {
        { 0, "INLINE_UID (0xD4C3B2A1, 0xF6E51807, 0x293A4B5C, 0x6D7E8F90)" },
        { 1, "DECLARE_UID (0xD4C3B2A1, 0xF6E51807, 0x293A4B5C, 0x6D7E8F90)" },
        { 2, "FUID (0xD4C3B2A1, 0xF6E51807, 0x293A4B5C, 0x6D7E8F90)" },
        { 3, "DECLARE_CLASS_IID (Interface, 0xD4C3B2A1, 0xF6E51807, 0x293A4B5C, 0x6D7E8F90)" },
        { -1, "DECLARE_CLASS_IID (Interface, 0xD4C3B2A1, 0xF6E51807, 0x293A4B5C, 0x6D7E8F90)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(sample, c.style), c.text) << "style " << c.style;
}

TEST(FUID, PrintWithoutBufferWritesLineToDebugOutput)
{
    testing::internal::CaptureStderr();
    FUnknown::iid.print(nullptr, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "DECLARE_UID (0x00000000, 0x00000000, 0xC0000000, 0x00000046)\n");
}

TEST(FUID, TextFormsRoundTrip)
{
    FUID id;
    ASSERT_TRUE(id.generate());

    FUID back;
    ASSERT_TRUE(back.fromString(plainString(id).c_str()));
    EXPECT_EQ(back, id);

    back = FUID();
    ASSERT_TRUE(back.fromRegistryString(registryString(id).c_str()));
    EXPECT_EQ(back, id);

    back = FUID();
    ASSERT_TRUE(back.fromRegistryString("{d4c3b2a1-f6e5-1807-293a-4b5c6d7e8f90}"));
    EXPECT_EQ(back, sample);
}

TEST(FUID, ParsersRefuseBadTextAndKeepTheId)
{
    const std::string plain = "D4C3B2A1F6E51807293A4B5C6D7E8F90";
    const std::string registry = "{D4C3B2A1-F6E5-1807-293A-4B5C6D7E8F90}";
    const char* badPlain[] = { nullptr, "", "D4C3B2A1F6E51807293A4B5C6D7E8F9", "D4C3B2A1F6E51807293A4B5C6D7E8F900",
        "D4C3B2A1F6E51807293A4B5C6D7E8FG0", "D4C3B2A1 6E51807293A4B5C6D7E8F90" };
    const char* badRegistry[] = { nullptr, "", "{D4C3B2A1-F6E5-1807-293A-4B5C6D7E8F9}",
        "{D4C3B2A1-F6E5-1807-293A-4B5C6D7E8F900}", "{D4C3B2A1-F6E5-18x7-293A-4B5C6D7E8F90}" };

    for (const char* text : badPlain) {
        FUID id = FUnknown::iid;
        EXPECT_FALSE(id.fromString(text)) << (text ? text : "null");
        EXPECT_EQ(id, FUnknown::iid);
    }
    for (const char* text : badRegistry) {
        FUID id = FUnknown::iid;
        EXPECT_FALSE(id.fromRegistryString(text)) << (text ? text : "null");
        EXPECT_EQ(id, FUnknown::iid);
    }
    FUID id;
    EXPECT_TRUE(id.fromString(plain.c_str()));
    EXPECT_EQ(id, sample);
}

TEST(FUID, Validity)
{
    EXPECT_FALSE(FUID().isValid());
    EXPECT_FALSE(FUID(nullptr).isValid());
    EXPECT_TRUE(FUID(0, 0, 0, 1).isValid());
}

TEST(FUID, GenerateMakesDistinctVersion4Ids)
{
    FUID a;
    FUID b;
    ASSERT_TRUE(a.generate());
    ASSERT_TRUE(b.generate());
    EXPECT_NE(a, b);
    for (const FUID& id : { a, b }) {
        std::string text = registryString(id);
        EXPECT_EQ(text[15], '4') << text;
        EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;
    }
}

TEST(FUID, MakeLongKeepsLowBytes)
{
    EXPECT_EQ(FUID::makeLong(0x1AB, 0xCD, 0xEF, 0xF01), 0xABCDEF01u);
}

TEST(FUID, OrderComparesHalvesAsLittleEndianNumbers)
{
    unsigned char low[16] = { 0xFF };
    unsigned char high[16] = {};
    high[7] = 0x01;
    FUID lowId(reinterpret_cast<const char8*>(low));
    FUID highId(reinterpret_cast<const char8*>(high));
    EXPECT_LT(lowId, highId);

    unsigned char secondHalf[16] = {};
    secondHalf[8] = 0x01;
    EXPECT_LT(FUID(), FUID(reinterpret_cast<const char8*>(secondHalf)));
    EXPECT_LT(FUID(reinterpret_cast<const char8*>(secondHalf)), highId);
}

// Equality compares the ids by halves: a difference in any one byte must still tell.
TEST(FUID, EqualityTellsADifferenceInAnyByte)
{
    static_assert(FUnknown::iid == FUID(0x00000000, 0x00000000, 0xC0000000, 0x00000046));
    static_assert(FUnknown::iid != FUID());
    EXPECT_EQ(FUID(sample), sample);
    for (int32 position = 0; position < 16; ++position) {
        unsigned char bytes[16];
        std::memcpy(bytes, sampleBytes, sizeof(bytes));
        bytes[position] ^= 0x01;
        EXPECT_NE(FUID(reinterpret_cast<const char8*>(bytes)), sample) << "byte " << position;
    }
}
