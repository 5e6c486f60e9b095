#pragma once

namespace Quillmark {

class IHostWindow;

// Told by a host window that it closed. The window does not count the reference: the
// notification stays alive while it is registered.
class IHostCloseWindowNotification {
public:
    virtual void onWindowClosed(IHostWindow* window) = 0;

protected:
    ~IHostCloseWindowNotification() = default;
};

} // namespace Quillmark
