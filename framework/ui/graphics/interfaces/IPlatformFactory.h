#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/interfaces/LogFont.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IDrawDevice;
class IFontFace;
class ITransferTarget;

// The platform part of a graphics factory. Drawing contexts are the platform's native
// handles; a window is its IWindowSurface, the back buffer its platform window shows.
class IPlatformFactory : public FUnknown {
public:
    static constexpr FUID iid { 0x21EA6D51, 0x46E3443C, 0x91BA876D, 0x1F1FCC34 };

    // Flag of createContextDevice: the device frees the drawing context when destroyed.
    static constexpr int32 kOwnsContext = 1;

    // A device on the window's client area; updateRect, which may be null, is the part
    // that the caller repaints.
    virtual IDrawDevice* createWindowDevice(void* window, const Rect* updateRect) = 0;
    // A device on an existing drawing context; target, which may be null, receives the
    // finished drawing.
    virtual IDrawDevice* createContextDevice(void* context, const Rect* area, int32 flags, ITransferTarget* target) = 0;
    // A device kept by a window for its whole life; null where the back end has none.
    virtual IDrawDevice* createPermanentWindowDevice(void* window, ITransferTarget* target) = 0;
    virtual IFontFace* createFontFaceFromLogFont(const LogFont* logFont) = 0;

protected:
    ~IPlatformFactory() = default;
};

} // namespace Quillmark::Graphics
