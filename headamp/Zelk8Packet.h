#pragma once

#include "base/core/object/Types.h"

namespace PRAM {

// The kinds of the messages between the module and a serial head amp (model Zelk8), each
// shared by a request and its reply; 0 is no message.
enum Zelk8Kind : Quillmark::int32 {
    kZelk8None = 0,
    kZelk8Search = 1,
    kZelk8WriteSetting01 = 2,
    kZelk8ReadUnitStatus = 3,
    kZelk8WriteSetting10 = 4,
    kZelk8ReadSetting10 = 5,
    kZelk8WriteGain = 6,
    kZelk8ReadGain = 7,
    kZelk8WritePhantom = 8,
    kZelk8ReadPhantom = 9,
    kZelk8WriteHighPassOn = 10,
    kZelk8ReadHighPassOn = 11,
    kZelk8WriteSetting23 = 12,
    kZelk8WriteTrim = 13,
    kZelk8ReadTrim = 14,
    kZelk8WriteSetting25 = 15,
    kZelk8ReadSetting25 = 16,
    kZelk8WriteSetting26 = 17,
    kZelk8ReadSetting26 = 18,
    kZelk8ReadStatus27 = 19,
    kZelk8WriteHighPassFrequency = 20,
    kZelk8ReadHighPassFrequency = 21,
    kZelk8Kinds = 22,
};

// One message between the manager and the wire. An array field holds the values of all
// eight channels at their channel positions; start and count say which of them travel.
struct Zelk8Packet {
    static constexpr int kChannels = 8;
    static constexpr int kTextSize = 8;

    Quillmark::int32 kind;
    Quillmark::uint8 unitId;
    // Only the low byte travels.
    Quillmark::int32 setting01;
    Quillmark::uint8 unitText[kTextSize];
    Quillmark::int32 setting10;
    Quillmark::uint8 gainRaw[kChannels];
    Quillmark::uint8 gainStart;
    Quillmark::uint8 gainCount;
    Quillmark::uint8 phantomRaw[kChannels];
    Quillmark::uint8 phantomStart;
    Quillmark::uint8 phantomCount;
    Quillmark::uint8 hpfOnRaw[kChannels];
    Quillmark::uint8 hpfOnStart;
    Quillmark::uint8 hpfOnCount;
    Quillmark::uint8 reportA3[kChannels];
    Quillmark::uint8 setting23;
    Quillmark::uint8 trimRaw[kChannels];
    Quillmark::uint8 trimStart;
    Quillmark::uint8 trimCount;
    Quillmark::uint8 setting25;
    Quillmark::uint8 setting26;
    Quillmark::uint8 status27;
    Quillmark::uint8 hpfFreqRaw[kChannels];
    Quillmark::uint8 hpfFreqStart;
    Quillmark::uint8 hpfFreqCount;
};

} // namespace PRAM
