/*
 * The constructor saves the bitmap's opacity as a float and the destructor writes it back if the
 * value differs by then, so nested scopes must end in reverse order.
 */
#include "ui/graphics/bitmaps/BitmapOpacityScope.h"

#include "ui/graphics/UBitmap.h"

namespace Quillmark {

BitmapOpacityScope::BitmapOpacityScope(UBitmap* bitmap, float opacity)
    : m_bitmap(bitmap)
{
    if (!m_bitmap)
        return;
    m_savedOpacity = static_cast<float>(m_bitmap->getOpacity());
    if (opacity != m_savedOpacity)
        m_bitmap->setOpacity(opacity);
}

BitmapOpacityScope::~BitmapOpacityScope()
{
    if (m_bitmap && m_bitmap->getOpacity() != m_savedOpacity)
        m_bitmap->setOpacity(m_savedOpacity);
}

} // namespace Quillmark
