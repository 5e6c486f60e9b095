#pragma once

#include "base/core/object/Types.h"

namespace PRAM {

// The numbers of the head-amp parameters by which other modules ask the head-amp module's
// parameter accessor for their value objects. A serial parameter is its base plus the
// channel 0 to 7; the stage-box kinds name one parameter of a channel.
enum PRAM_ParamId : Quillmark::int32 {
    kParamGain = 10300,
    kParamPhantomPower = 10400,
    kParamHighPassOn = 10500,
    kParamTrim = 10700,
    kParamHighPassFrequency = 11100,

    // Stage boxes of the first family.
    kVoaPhantomPower = 20000,
    kVoaHighPassOn = 20001,
    kVoaGainCompensationOn = 20002,
    kVoaHighPassFrequency = 20003,
    kVoaGain = 20004,
    kVoaCompensationGain = 20005,

    // Stage boxes of the second family, which have no high-pass frequency.
    kQvmPhantomPower = 30000,
    kQvmHighPassOn = 30001,
    kQvmGainCompensationOn = 30002,
    kQvmGain = 30003,
    kQvmCompensationGain = 30004,
};

// The channels of a serial head amp, and so the inputs of one block.
constexpr Quillmark::int32 kSerialChannelCount = 8;

} // namespace PRAM
