#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostCloseWindowNotification;

// A window that the host's window service built from a skin template. Results: kResultOk,
// kResultFalse once the window has closed, kInvalidArgument.
class IHostWindow : public FUnknown {
public:
    static constexpr FUID iid { 0x733876D8, 0xB0644BDE, 0xBE6DC6FB, 0xDEB45463 };

    // Brings the window to the front.
    virtual tresult activate() = 0;
    virtual tresult show() = 0;
    // notification is told once, when the window closes.
    virtual tresult registerCloseNotification(IHostCloseWindowNotification* notification) = 0;
    // Closes the window, which tells its close notifications.
    virtual tresult close() = 0;

protected:
    ~IHostWindow() = default;
};

} // namespace Quillmark
