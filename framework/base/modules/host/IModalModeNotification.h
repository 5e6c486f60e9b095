#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Told by the host when it opens its first modal dialog and when it closes its last.
class IModalModeNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x7B8AD649, 0x351B4913, 0x8A0D3AAD, 0xEA214E17 };

    virtual void enterModalMode() = 0;
    virtual void leaveModalMode() = 0;

protected:
    ~IModalModeNotification() = default;
};

} // namespace Quillmark
