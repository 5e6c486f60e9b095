#include "ui/controls/knobs/KnobBitmapHolder.h"

#include "base/core/geometry/Point.h"

namespace Quillmark {

// Made counts as done, so that the source is drawn as it is until a size is set.
KnobBitmapHolder::KnobBitmapHolder(UBitmap* source)
    : DerivedBitmap(source, kScale)
{
    made = true;
}

KnobBitmapHolder::KnobBitmapHolder(const KnobBitmapHolder& other)
    : DerivedBitmap(other.getSource(), kScale)
{
    width = other.width;
    height = other.height;
    scaleMode = other.scaleMode;
    made = true;
}

void KnobBitmapHolder::setSize(const Point& size)
{
    if (size.x == width && size.y == height)
        return;
    width = size.x;
    height = size.y;
    made = false;
}

} // namespace Quillmark
