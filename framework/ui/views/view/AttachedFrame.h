#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

// The new frame of a subview under its attach bits when its parent changed by dw, dh.
inline Rect attachedFrame(const Rect& frame, uint32 flags, int32 dw, int32 dh)
{
    Rect out = frame;
    if (flags & UView::kAttachRight) {
        if (!(flags & UView::kAttachLeft))
            out.left += dw;
        out.right += dw;
    }
    if (flags & UView::kAttachBottom) {
        if (!(flags & UView::kAttachTop))
            out.top += dh;
        out.bottom += dh;
    }
    return out;
}

} // namespace Quillmark
