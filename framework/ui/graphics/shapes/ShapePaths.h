#pragma once

#include "base/core/geometry/Rect.h"

namespace Quillmark::Graphics {

class IGraphicsPath;

// Paths of shapes that the back ends' figure builders, which know only lines and cubic
// Bezier segments, do not draw by themselves. Each answers a new path with one reference
// for the caller, or null when the process-wide factory or the path cannot be had.

// An empty path of the process-wide factory.
[[nodiscard]] IGraphicsPath* createGraphicsPath();

// One closed figure: the centre of the rectangle, the arc of its inscribed ellipse from
// the start angle clockwise over the sweep (radians; 0 points at the middle of the right
// edge), one line per started degree, and the centre again. A zero sweep gives null
// without asking for a factory; a negative one gives centre, start point, centre. A sweep
// that is no number or infinite gives null, and one beyond a full turn draws one turn.
[[nodiscard]] IGraphicsPath* createArcPath(const Quillmark::Rect& rect, float startAngle, float sweep);

// One closed figure of the rectangle with its corners rounded by one Bezier segment each,
// whose control points both lie on the corner. Radius -1 takes a tenth of the width; any
// other radius is used as it is.
[[nodiscard]] IGraphicsPath* createRoundRectPath(const Quillmark::Rect& rect, double radius);

} // namespace Quillmark::Graphics
