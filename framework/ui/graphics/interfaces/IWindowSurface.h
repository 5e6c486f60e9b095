#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IBitmap;

// The pixels of a native window on this platform: every window draws into an ARGB32 back
// buffer that its platform window shows. A platform window answers this interface to its
// interface query; the window devices of a back end draw into the buffer.
class IWindowSurface : public FUnknown {
public:
    static constexpr FUID iid { 0x1C5E0B7A, 0x6D2F4E19, 0x9A43C8B1, 0x57E2D064 };

    // The back buffer as an image of the back end, borrowed; null while the window has
    // none. A window that changes size may replace it.
    virtual IBitmap* getBackBuffer() = 0;

protected:
    ~IWindowSurface() = default;
};

} // namespace Quillmark::Graphics
