#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <functional>

namespace Quillmark {

class String;
class UView;

// What the two views that embed a foreign plug-in view share: their place in window
// coordinates, the focus at attachment, the guard around every call into the foreign
// view and the resize that the foreign view asks for.
class PlugViewSupport {
public:
    // handleMessage's answer for a message handled.
    static constexpr int32 kHandled = 1;

    // The view's rectangle in its window's coordinates.
    static Rect windowRectOf(UView& view);
    // Makes view the focus view of its window when the window has none.
    static void focusWhenNone(UView& view);
    // Runs call; an exception it throws is caught (and, with an owner name, shown in an
    // alert naming the plug-in), and then fallback is the answer.
    static tresult guarded(const String& owner, tresult fallback, const std::function<tresult()>& call);
    // The new frame keeps view's top-left corner and takes size's width and height; false
    // when that is the frame already.
    static bool newFrameFor(UView& view, const Rect& size, Rect& frame);
    // Grows or shrinks view's window by the difference between frame and view's frame.
    static void growWindow(UView& view, const Rect& oldFrame, const Rect& frame);
};

} // namespace Quillmark
