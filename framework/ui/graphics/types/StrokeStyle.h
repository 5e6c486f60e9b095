#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"

namespace Quillmark {

// How a pen strokes: caps, joins, miter limit and dashes, handed to the back end as it is.
using StrokeStyle = Graphics::PenStyle;

// A cleared stroke style: flat caps, miter joins, miter limit 0, no dashes (solid).
constexpr StrokeStyle solidStrokeStyle()
{
    StrokeStyle style;
    style.miterLimit = 0;
    return style;
}

// One on, one off.
constexpr StrokeStyle dottedStrokeStyle()
{
    StrokeStyle style = solidStrokeStyle();
    style.dashCount = 2;
    style.dashes[0] = 1.0;
    style.dashes[1] = 1.0;
    return style;
}

} // namespace Quillmark
