#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Told by the host when it opens its first modal dialog and when it closes its last.
class IModalModeNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x86C72AF6, 0x6DFA4A0F, 0x90F8E6B6, 0xBFD78D6C };

    virtual void enterModalMode() = 0;
    virtual void leaveModalMode() = 0;

protected:
    ~IModalModeNotification() = default;
};

} // namespace Quillmark
