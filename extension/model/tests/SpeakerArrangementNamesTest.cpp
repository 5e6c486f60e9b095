/*
 * Checks two lookups on 64-bit speaker masks: the name of a whole arrangement and the name of the
 * nth set bit. Both answer an empty string when there is no name, and since EXPECT_STREQ tells
 * null from empty, null would fail.
 */
#include "extension/model/SpeakerArrangementNames.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

TEST(SpeakerArrangementNames, OnlyAWholeMaskOfTheTableHasAName)
{
    // A mask must match exactly: 0x1003 is Stereo with one bit more and 0x3E is 5.1 without its
    // lowest bit, and neither has a name.
    const struct {
        uint64 mask;
        const char8* name;
    } cases[] = { { 0x3F, "5.1" }, { 0x3, "Stereo" }, { 0x80000, "Mono" }, { 0xF00000, "1st Order Ambisonics" },
        { 0x3FFC000F00000, "3rd Order Ambisonics" }, { 0x285002D633, "14.0" }, { 0, "" }, { 0x1003, "" },
        { 0x3E, "" } };
    for (const auto& test : cases)
        EXPECT_STREQ(getSpeakerArrangementName(test.mask), test.name) << std::hex << test.mask;
}

TEST(SpeakerArrangementNames, SpeakersAreNamedByTheirSetBitsFromTheLowest)
{
    const uint64 surround = 0x3F;
    const char8* expected[] = { "L", "R", "C", "LFE", "Ls", "Rs", "" };
    for (int32 n = 0; n < 7; ++n)
        EXPECT_STREQ(getSpeakerName(surround, n), expected[n]) << n;

    const uint64 ambisonic = 0xF00000;
    for (int32 n = 0; n < 4; ++n)
        EXPECT_STREQ(getSpeakerName(ambisonic, n), std::to_string(n).c_str()) << n;
    EXPECT_STREQ(getSpeakerName(ambisonic, 4), "");

    // The 3rd order mask above has 16 bits, 20 to 23 and 38 to 49, numbered from 0, which makes
    // bit 49 number 15. Bits 50 and 63 are still counted as set bits, but they have no name.
    const uint64 highBits = (uint64(1) << 49) | (uint64(1) << 50) | (uint64(1) << 63);
    EXPECT_STREQ(getSpeakerName(highBits, 0), "15");
    EXPECT_STREQ(getSpeakerName(highBits, 1), "") << "bits above 49 have no name";
    EXPECT_STREQ(getSpeakerName(highBits, 2), "");
    EXPECT_STREQ(getSpeakerName(surround, -1), "") << "no set bit is counted as the one before the first";
}

} // namespace
