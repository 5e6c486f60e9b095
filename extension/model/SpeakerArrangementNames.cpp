/*
 * Translates between speaker masks and names, using one table of whole arrangements and one of
 * single speakers indexed by bit number. Arrangements are searched row by row in both directions,
 * by mask or by name, and must match exactly. Single speakers are found by counting the set bits
 * of a mask from the lowest up. The returned names are static text, which the caller must not
 * free.
 */
#include "extension/model/SpeakerArrangementNames.h"

#include <array>
#include <cstring>
#include <utility>

using namespace Quillmark;

namespace {

// The names of the speaker bits 0 to 49; the bits above have none.
constexpr std::array<const char8*, 50> kSpeakerBitNames { "L", "R", "C", "LFE", "Ls", "Rs", "Lc", "Rc", "S", "Sl",
    "Sr", "Tc", "Tfl", "Tfc", "Tfr", "Trl", "Trc", "Trr", "LFE2", "M", "0", "1", "2", "3", "Tsl", "Tsr", "Lcs", "Rcs",
    "Bfl", "Bfc", "Bfr", "Pl", "Pr", "Bsl", "Bsr", "Brl", "Brc", "Brr", "4", "5", "6", "7", "8", "9", "10", "11", "12",
    "13", "14", "15" };

// Each mask is the sum of its speaker bits: 0x3F sets bits 0 to 5 (L, R, C, LFE, Ls, Rs), and
// 0x2D03F adds bits 12, 14, 15 and 17 (Tfl, Tfr, Trl, Trr) for "5.1.4". Keep masks and names
// unique, because both searches stop at the first match.
constexpr std::pair<uint64, const char8*> kArrangementNames[] = {
    { 0x3, "Stereo" },
    { 0x7, "LRC" },
    { 0xC, "Stereo (C LFE)" },
    { 0xF, "LRC+LFE" },
    { 0x30, "Stereo (Ls Rs)" },
    { 0x33, "Quadro" },
    { 0x37, "5.0" },
    { 0x3B, "Quadro+LFE" },
    { 0x3F, "5.1" },
    { 0xC0, "Stereo (Lc Rc)" },
    { 0xF7, "7.0 Cine (SDDS)" },
    { 0xFF, "7.1 Cine (SDDS)" },
    { 0x103, "LRS" },
    { 0x107, "LRCS" },
    { 0x10B, "LRS+LFE" },
    { 0x10F, "LRCS+LFE" },
    { 0x137, "6.0 Cine" },
    { 0x13F, "6.1 Cine" },
    { 0x1F7, "8.0 Cine" },
    { 0x1FF, "8.1 Cine" },
    { 0x600, "Stereo (Sl Sr)" },
    { 0x633, "6.0 Music" },
    { 0x637, "7.0 Music (Dolby)" },
    { 0x63B, "6.1 Music" },
    { 0x63F, "7.1 Music (Dolby)" },
    { 0x737, "8.0 Music" },
    { 0x73F, "8.1 Music" },
    { 0x93F, "7.1 Cine Top Center" },
    { 0x213F, "7.1 Cine Center High" },
    { 0x5000, "Stereo (Tfl Tfr)" },
    { 0x503F, "7.1 Cine Front High" },
    { 0x28000, "Stereo (Trl Trr)" },
    { 0x2D033, "8.0 Cube" },
    { 0x2D037, "5.0.4" },
    { 0x2D03F, "5.1.4" },
    { 0x2D637, "7.0.4" },
    { 0x2D63F, "7.1.4" },
    { 0x2D837, "10.0 Auro-3D" },
    { 0x2D83F, "10.1 Auro-3D" },
    { 0x2F837, "11.0 Auro-3D" },
    { 0x2F83F, "11.1 Auro-3D" },
    { 0x2FE37, "13.0 Auro-3D" },
    { 0x2FE3F, "13.1 Auro-3D" },
    { 0x6F03F, "10.2 Experimental" },
    { 0x6F0FF, "12.2" },
    { 0x80000, "Mono" },
    { 0xF00000, "1st Order Ambisonics" },
    { 0x3000000, "Stereo (Tsl Tsr)" },
    { 0x300003F, "7.1 Cine Side High" },
    { 0x300063F, "9.1 Dolby Atmos" },
    { 0xC00003F, "7.1 Cine Full Rear" },
    { 0x2000703B, "8.1 MPEG" },
    { 0x50000000, "Stereo (Bfl Bfr)" },
    { 0x7307FFFF, "22.2" },
    { 0x18000003F, "7.1 Proximity" },
    { 0x285002D633, "14.0" },
    { 0x7C000F00000, "2nd Order Ambisonics" },
    { 0x3FFC000F00000, "3rd Order Ambisonics" },
};

// Stands for "no name" in place of null, so callers can read the result without a null test.
constexpr const char8* kNoName = "";

} // namespace

// A mask with one speaker more or less than a row does not match it: 0x13 (L, R, Ls) has no name
// although 0x33 is "Quadro".
const char8* getSpeakerArrangementName(uint64 mask)
{
    for (const auto& [arrangement, name] : kArrangementNames) {
        if (arrangement == mask)
            return name;
    }
    return kNoName;
}

// Zero means that the name is unknown; no row has mask 0, so it cannot be confused with a known
// arrangement. The comparison is case-sensitive.
uint64 speakerArrangementFromName(const char8* name)
{
    if (!name || !*name)
        return 0;
    for (const auto& [arrangement, known] : kArrangementNames) {
        if (std::strcmp(known, name) == 0)
            return arrangement;
    }
    return 0;
}

// Here n counts the speakers present, from zero, and is not a bit number. With mask 0x33 and n =
// 2, bits 0 and 1 are passed over, bits 2 and 3 are not set, and bit 4 gives "Ls".
const char8* getSpeakerName(const uint64& mask, int32 n)
{
    // Without this test a negative n would return the first speaker, since the count below starts
    // at 0 and is never less than n.
    if (n < 0)
        return kNoName;
    int32 seen = 0;
    for (int32 bit = 0; bit < 64; ++bit) {
        // The 1 must be 64 bits wide, as shifting a 32-bit int by 32 or more is undefined.
        if ((mask & (uint64(1) << bit)) == 0)
            continue;
        if (seen++ < n)
            continue;
        // Bits 50 to 63 count as speakers but lie beyond the name table, so the size test guards
        // the index.
        return bit < int32(kSpeakerBitNames.size()) ? kSpeakerBitNames[size_t(bit)] : kNoName;
    }
    return kNoName;
}
