#pragma once

namespace Quillmark {

class UView;

// The nested event loops of controls that follow the mouse while its button is held. The
// controller runs one event per round, so that timers, idle work and redraws go on.
namespace PointerTracking {

// A button is held over the view's window; false without a controller, once it quits, or
// once the window stops being live (the press then ends as if released outside).
bool isButtonHeld(UView& view);
// The view's window is shown and not closing: a press tracked in it can still end there.
bool isWindowLive(UView& view);
// Invalidates the whole client area and has the window draw it at once.
void redrawNow(UView& view);
// The view is pressed while the pointer is inside it, until the button comes up; a change
// of the pressed state is drawn at once. True when the button came up inside. The view is
// released at the end, and drawn so when the button came up outside.
bool trackPress(UView& view);

} // namespace PointerTracking

} // namespace Quillmark
