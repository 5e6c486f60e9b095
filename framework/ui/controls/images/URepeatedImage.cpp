#include "ui/controls/images/URepeatedImage.h"

#include "ui/graphics/bitmaps/ImageFitting.h"

namespace Quillmark {

URepeatedImage::URepeatedImage(const URect& frame, UBitmap* bitmap, int32 type)
    : UImage(frame, bitmap)
    , m_type(type)
{
}

bool URepeatedImage::drawBackground(const URect& update)
{
    int32 mode = kWeaveTiledVertically;
    if ((m_type & kRepeatBoth) == kRepeatBoth)
        mode = kWeaveTiled;
    else if (m_type & kRepeatAcross)
        mode = kWeaveTiledHorizontally;
    return drawWoven(mode, update, Rect());
}

} // namespace Quillmark
