#include "ui/graphics/bitmaps/USkinBitmapFill.h"

namespace Quillmark {

USkinBitmapFill::USkinBitmapFill(int32 width, int32 height, const char8* colourName, const UColor& fallback,
    float opacity)
    : UBitmapFill(width, height, fallback, opacity)
    , m_colorName(colourName ? colourName : "")
    , m_fallback(fallback.getArgb())
{
    resolve();
}

void USkinBitmapFill::onSkinReloaded()
{
    resolve();
}

void USkinBitmapFill::resolve()
{
    // The by-name constructor asks the skin first, then reads the name as a literal.
    setColor(UColor(m_colorName.narrowText(), UColor(m_fallback)));
}

} // namespace Quillmark
