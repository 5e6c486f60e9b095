#include "ui/controls/images/URepeatedVerticalMarginImage.h"

#include "ui/graphics/bitmaps/ImageFitting.h"

namespace Quillmark {

URepeatedVerticalMarginImage::URepeatedVerticalMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins)
    : UImage(frame, bitmap)
    , m_type(type)
    , m_margins(margins)
{
}

bool URepeatedVerticalMarginImage::drawBackground(const URect& update)
{
    return drawWoven(kWeaveThreePartVertical, update, m_margins);
}

} // namespace Quillmark
