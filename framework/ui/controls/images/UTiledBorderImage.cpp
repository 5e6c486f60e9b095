#include "ui/controls/images/UTiledBorderImage.h"

#include "ui/graphics/bitmaps/ImageFitting.h"

namespace Quillmark {

UTiledBorderImage::UTiledBorderImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins)
    : UImage(frame, bitmap)
    , m_type(type)
    , m_margins(defaultedMargins(margins))
{
}

bool UTiledBorderImage::drawBackground(const URect& update)
{
    return drawWoven(kWeaveFrameTiled, update, m_margins);
}

void UTiledBorderImage::updateClientRect()
{
    UImage::updateClientRect();
    invalidate();
}

} // namespace Quillmark
