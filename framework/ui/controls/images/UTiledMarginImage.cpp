#include "ui/controls/images/UTiledMarginImage.h"

#include "ui/graphics/bitmaps/ImageFitting.h"

namespace Quillmark {

UTiledMarginImage::UTiledMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins)
    : UImage(frame, bitmap)
    , m_type(type)
    , m_margins(defaultedMargins(margins))
{
}

bool UTiledMarginImage::drawBackground(const URect& update)
{
    return drawWoven(kWeaveNinePartTiled, update, m_margins);
}

void UTiledMarginImage::updateClientRect()
{
    UImage::updateClientRect();
    invalidate();
}

} // namespace Quillmark
