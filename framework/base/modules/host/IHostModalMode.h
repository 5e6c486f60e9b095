#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IModalModeNotification;

// The host's modal mode: whether a modal dialog is open now, and who is told when that
// changes.
class IHostModalMode : public FUnknown {
public:
    static constexpr FUID iid { 0xDC1478AE, 0xCB0F4CB3, 0x8A4DB192, 0x62446E9E };

    virtual bool isModal() = 0;
    // The host holds a reference to a registered notification until it is removed;
    // kInvalidArgument for null.
    virtual tresult addModalModeNotification(IModalModeNotification* notification) = 0;
    // kResultFalse when it was not added.
    virtual tresult removeModalModeNotification(IModalModeNotification* notification) = 0;

protected:
    ~IHostModalMode() = default;
};

} // namespace Quillmark
