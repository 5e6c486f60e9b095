#include "ui/controls/images/URepeatedHorizontalMarginImage.h"

#include "ui/graphics/bitmaps/ImageFitting.h"

namespace Quillmark {

URepeatedHorizontalMarginImage::URepeatedHorizontalMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins)
    : UImage(frame, bitmap)
    , m_type(type)
    , m_margins(margins)
{
}

bool URepeatedHorizontalMarginImage::drawBackground(const URect& update)
{
    return drawWoven(kWeaveThreePartHorizontal, update, m_margins);
}

} // namespace Quillmark
