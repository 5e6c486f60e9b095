#pragma once

#include "base/core/geometry/Rect.h"

namespace Quillmark::RFB {

// The framebuffer server as its source view reports to it.
class ISourceViewHandler {
public:
    // The rectangle has been redrawn into the framebuffer; called with the framebuffer lock
    // held, in the hold that drew it, so that the handler may read its pixels as drawn.
    virtual void invalidate(const Rect& rect) = 0;
    // The source view has finished an idle call's drawing: what the clients asked for goes
    // out. Main thread, without the framebuffer lock.
    virtual void update() = 0;

protected:
    ~ISourceViewHandler() = default;
};

} // namespace Quillmark::RFB
