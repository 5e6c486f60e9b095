#pragma once

#include "base/core/object/FUnknown.h"
#include "extension/device/HeadAmpConnection.h"

namespace JLU {

// The fader unit's device as the setup dialog and the device registry's lookup reach it.
class IJLU_Device : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x6C1F3E52, 0x8B0A4D27, 0x9E41C3A8, 0x05D7B69F };

    // Gives fader strips 1 to 16 the head-amp channel of the first of the count entries
    // for their strip index (0-15), -1 for a strip without one, and has the strips show
    // them; a null list changes nothing.
    virtual void setHeadAmpChannels(const HeadAmpConnection* channels, Quillmark::int32 count) = 0;

protected:
    ~IJLU_Device() = default;
};

} // namespace JLU
