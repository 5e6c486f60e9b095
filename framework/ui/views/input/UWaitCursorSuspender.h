#pragma once

namespace Quillmark {

// Hides the wait cursor for a scope (a modal run) and brings it back at the end, on the UI
// thread only; elsewhere it does nothing.
class UWaitCursorSuspender {
public:
    UWaitCursorSuspender();
    ~UWaitCursorSuspender();
    UWaitCursorSuspender(const UWaitCursorSuspender&) = delete;
    UWaitCursorSuspender& operator=(const UWaitCursorSuspender&) = delete;

private:
    bool m_found = false;
    bool m_set = false;
};

} // namespace Quillmark
