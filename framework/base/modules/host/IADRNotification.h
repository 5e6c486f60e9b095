#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// What the host's ADR controller tells those registered with it.
class IADRNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x5C1D7A42, 0x8E3B4F60, 0xA2D19B77, 0x3F04C6E1 };

    // The controller goes away: the receiver lets go of its values and of the controller.
    virtual void adrControllerClosed() = 0;
    // The controller's take or tracks changed; its values stay.
    virtual void adrControllerChanged() = 0;

protected:
    ~IADRNotification() = default;
};

} // namespace Quillmark
