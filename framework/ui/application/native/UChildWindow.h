#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

// A window whose native window is a child of another native window: the host's plug-in
// parent, a dialog that embeds a view, or the native window of another framework window.
// Inserted into a view tree as a subview, it takes the native window of its new parent's
// window as its parent, and gets a new native window each time it is attached. It is told
// when any ancestor moves or changes size.
class UChildWindow : public UWindow {
    QM_CLASS(UChildWindow, UWindow)
public:
    // A hidden window of the frame (relative to the parent) inside the native window
    // parentHandle (null: the parent is found when the window is attached).
    UChildWindow(void* parentHandle, const URect& frame, uint32 style, const char16* title);
    // A hidden window of 800 x 600 with no parent and no size limit above.
    UChildWindow();
    UChildWindow(const UChildWindow& other);

    [[nodiscard]] CmObject* clone() const override { return new UChildWindow(*this); }

    void* getParentHandle() const { return m_parentHandle; }
    const UPoint& getRequestedSize() const { return m_requestedSize; }
    // Resizes the frame from its top-left corner when the size differs; true.
    bool setRequestedSize(int32 width, int32 height);

    // Makes the native window first when there is none; false when none can be made.
    bool show() override;
    bool attached(UView* parent) override;
    // Leaving a view tree, it leaves the desktop and drops the native window and the parent
    // handle.
    bool removed(UView* parent) override;
    int32 getWindowType() override { return kChild; }
    // Placed by its parent: the desktop never moves it onto a monitor.
    bool keepOnScreen() override { return false; }

protected:
    void setParentHandle(void* handle) { m_parentHandle = handle; }

private:
    // The native window of the parent view's window becomes the parent, unless one is known.
    void adoptParentHandle(UView* parent);
    void createNativeWindow();

    UPoint m_requestedSize { 800, 600 };
    void* m_parentHandle = nullptr;
};

} // namespace Quillmark
