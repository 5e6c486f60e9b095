#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UView;
class UWindow;

namespace Graphics {
class IDrawDevice;
class IWindowSurface;
}

// The name of the window attribute that keeps a window's back-end device across paints.
inline constexpr const char* kPermanentDrawDeviceAttribute = "permanentDD";

// The back-end device the window keeps for its paints, borrowed (the window's attribute
// holds it). Made through the graphics factory when create is true and the window has
// none; null when it cannot be made.
Graphics::IDrawDevice* getPermanentDrawDevice(UWindow* window, bool create);
// Drops the device the view keeps, if any; view may be null.
void removePermanentDrawDevice(UView* view);
// The pixels of the window's platform window, which a back end's window device draws
// into: the window handle of this platform. Null without a platform window or when it
// offers none.
OPtr<Graphics::IWindowSurface> getWindowSurface(UWindow* window);

} // namespace Quillmark
