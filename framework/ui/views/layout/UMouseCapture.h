#pragma once

namespace Quillmark {

class UView;
class UWindow;

// Gives a view's window the mouse capture for the guard's lifetime, then hands it back to
// the window that had it before (or to none).
class UMouseCapture {
public:
    explicit UMouseCapture(UView* view);
    ~UMouseCapture();
    UMouseCapture(const UMouseCapture&) = delete;
    UMouseCapture& operator=(const UMouseCapture&) = delete;

private:
    UWindow* m_previous = nullptr;
    bool m_captured = false;
};

} // namespace Quillmark
