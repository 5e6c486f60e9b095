#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class UValue;
class UView;

// value, or a new on/off value when it is null.
IPtr<UValue> onOffValueOr(UValue* value);

// Where a button that changes its width to width stays: attach (or style) bits masked
// with 0x500 give kAttachLeft alone to keep the left edge, kAttachRight alone to keep the
// right edge, and anything else to keep the centre.
void placeButtonWidth(Rect& rect, int32 width, uint32 attach);

// Gives view the frame rect when it differs from its own: through its parent when it
// has one (redrawn when shown), else directly without redraw.
void applyButtonFrame(UView& view, const Rect& rect);

} // namespace Quillmark
