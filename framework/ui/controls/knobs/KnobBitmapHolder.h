#pragma once

#include "ui/graphics/caches/DerivedBitmap.h"

namespace Quillmark {

class Point;

// A bitmap of a knob, scaled to a target size that starts as the source's own: at that
// size the source itself is drawn; a new size is scaled once, when next asked for, and
// the scaled copy is kept in the derived-bitmap cache, where copies of the knob find it.
class KnobBitmapHolder : public DerivedBitmap {
public:
    // source may be null: the holder then gives none.
    explicit KnobBitmapHolder(UBitmap* source);
    // The same source and target size.
    KnobBitmapHolder(const KnobBitmapHolder& other);
    KnobBitmapHolder& operator=(const KnobBitmapHolder&) = delete;

    // Marks the holder stale when the size differs from the target.
    void setSize(const Point& size);
};

} // namespace Quillmark
