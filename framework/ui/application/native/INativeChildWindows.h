#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// Plain native child windows that framework code makes inside a framework window for
// foreign content. The display's platform layer installs its own; without a display they
// are records of their place and parent.
class INativeChildWindows {
public:
    // A shown child window of parent that clips its own children; null when none can be
    // made.
    virtual void* createWindow(void* parent, const char8* title) = 0;
    virtual void destroyWindow(void* handle) = 0;
    // The window's rectangle in its parent's coordinates.
    virtual Rect getWindowRect(void* handle) = 0;
    virtual void setWindowRect(void* handle, const Rect& rect) = 0;
    virtual void* getParent(void* handle) = 0;
    // A null parent is the hidden window that belongs to no shown window tree.
    virtual void setParent(void* handle, void* parent) = 0;
    // The window with the keyboard focus is the window or lies inside it.
    virtual bool holdsFocus(void* handle) = 0;
    virtual void clearFocus() = 0;

    // The installed windows; the headless ones until a display installs its own.
    static INativeChildWindows& installed();
    // Null restores the headless ones.
    static void install(INativeChildWindows* windows);
    // Restores the headless ones where windows are the installed ones; others installed
    // since stay.
    static void uninstall(INativeChildWindows* windows);

protected:
    ~INativeChildWindows() = default;
};

} // namespace Quillmark
