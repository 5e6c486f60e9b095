/*
 * Brackets an access to a bitmap's pixels: the constructor turns them into the form the mode asks
 * for, and the destructor restores the form the bitmap keeps. Rows point straight into the bitmap,
 * so they are valid only while the accessor lives.
 */
#include "ui/graphics/cairo/bitmaps/CairoBitmapAccessor.h"

#include "base/core/runtime/Assert.h"

namespace Quillmark::Graphics {

CairoBitmapAccessor::CairoBitmapAccessor(CairoBitmap& bitmap, int32 mode)
    : m_bitmap(&bitmap)
    , m_mode(mode)
{
    if (!(m_mode & kLockPremultiplied) && m_bitmap->hasAlpha())
        m_bitmap->unpremultiply();
}

CairoBitmapAccessor::~CairoBitmapAccessor()
{
    // The flag has to be set before the tests below. An opaque bitmap was not converted at the
    // start, as at alpha 255 both forms are equal, but what was written into it is straight alpha
    // and is premultiplied here.
    if (m_mode & kLockWrite)
        m_bitmap->setAlpha(true);
    if (!m_bitmap->hasAlpha())
        m_bitmap->makeOpaque();
    else if (!(m_mode & kLockPremultiplied))
        m_bitmap->premultiply();
}

tresult CairoBitmapAccessor::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IBitmapAccessor>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

uint8* CairoBitmapAccessor::getRow(int32 y)
{
    QM_ASSERT(y >= 0);
    if (y < 0 || y >= m_bitmap->height())
        return nullptr;
    return m_bitmap->row(y);
}

} // namespace Quillmark::Graphics
