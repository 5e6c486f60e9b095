#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

class IPlatformWindow;
class UWindow;

// The platform window of a window being shown, owned by the explicit parent when one is
// given, else by the platform window of the window's owner (the top of its chain when the
// owner is a child window), else inside a plug-in module by the thread's top window; a
// desktop window and a full-screen window that does not activate have none.
// On an X display every window but an overlay is an XcbWindow, null when the server
// refuses it; without a display every window is an OffscreenWindow. Null without a window.
OPtr<IPlatformWindow> createPlatformWindow(UWindow* window, IPlatformWindow* parent);

// The platform window of an overlay lying over parent, at rect (screen coordinates);
// null when parent is not a platform window of this layer.
OPtr<IPlatformWindow> createOverlayPlatformWindow(UWindow* window, const Rect& rect, IPlatformWindow* parent);

// The calling thread's top window, the owner of new windows inside a plug-in module: the
// front-most visible tool window (floating, popup, non-activating full screen), followed
// up its chain of owners to the last one. Its system handle, or null when none qualifies.
void* findThreadTopWindow();

} // namespace Quillmark
