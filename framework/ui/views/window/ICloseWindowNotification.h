#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IWindow;

// Told when a window closes.
class ICloseWindowNotification {
public:
    virtual void windowClosed(IWindow* window) = 0;

protected:
    ~ICloseWindowNotification() = default;
};

} // namespace Quillmark
