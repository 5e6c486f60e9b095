#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UView;
class UWindow;

// What views and windows ask of the desktop: its idle list, the window under the mouse,
// activation and focus, and its list of windows. The desktop installs itself with
// setViewDesktop while it exists; without one these requests are skipped.
class IViewDesktop {
public:
    virtual void setIdleView(UView* view, bool enabled) = 0;
    // A view leaves its tree: the desktop drops its focus, edit and capture links to it.
    virtual void forgetView(UView* view) = 0;
    virtual UWindow* getMouseWindow() = 0;
    virtual void setMouseWindow(UWindow* window) = 0;
    virtual UWindow* getActiveWindow() = 0;
    virtual void windowActivated(UWindow* window, bool active) = 0;
    // Hands the keyboard focus to the window's focus view.
    virtual void adoptWindowFocus(UWindow* window) = 0;
    virtual bool isFrontWindowOfItsType(UWindow* window) = 0;
    // Enters a window into the desktop's registry when it is first shown.
    virtual void addWindow(UWindow* window) = 0;
    // Takes a closing window out of the registry; true.
    virtual bool removeWindow(UWindow* window) = 0;
    // Adopts a window that has no owner.
    virtual void addOwnedWindow(UWindow* window) = 0;
    // The set of windows or their titles changed (the desktop's change code 1).
    virtual void windowsChanged() = 0;

protected:
    ~IViewDesktop() = default;
};

// Null while no desktop exists.
IViewDesktop* viewDesktop();
void setViewDesktop(IViewDesktop* desktop);

} // namespace Quillmark
