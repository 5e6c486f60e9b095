#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's transport.
class IHostTransport : public FUnknown {
public:
    static constexpr FUID iid { 0xDA69724F, 0x97614D6D, 0xB66DD707, 0xEED389F0 };

    // The cursor's position, in the unit of event positions.
    virtual double getCursorPosition() = 0;

protected:
    ~IHostTransport() = default;
};

} // namespace Quillmark
