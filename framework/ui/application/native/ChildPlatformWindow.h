#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class IPlatformWindow;
class UWindow;

// Makes the platform window of a child window inside the native window parentHandle:
// null when there is no such parent. The platform layer of a display installs its own
// maker (a native child window, made hidden, placed in the parent and shown); without a
// display the child is an offscreen window owned by the parent's offscreen window.
using ChildWindowMaker = OPtr<IPlatformWindow> (*)(UWindow* window, void* parentHandle);

OPtr<IPlatformWindow> createChildPlatformWindow(UWindow* window, void* parentHandle);
// Installs maker for later child windows; null restores the offscreen one. Answers the
// maker installed before.
ChildWindowMaker setChildWindowMaker(ChildWindowMaker maker);

} // namespace Quillmark
