/*
 * Resolves a stored name through the current skin source and installs the result with setDelegate,
 * which also takes that bitmap's opacity.
 */
#include "ui/graphics/bitmaps/USkinBitmap.h"

#include "ui/graphics/skin/ISkinBitmapSource.h"

namespace Quillmark {

USkinBitmap::USkinBitmap(const char8* name)
    : UDelegatedBitmap(nullptr)
    , m_name(name ? name : "")
{
    lookUp();
}

USkinBitmap::USkinBitmap(const USkinBitmap& other)
    : UDelegatedBitmap(other.getDelegate())
    , USkinReloadListener()
    , m_name(other.m_name)
{
    // Restores an opacity that was set on the other object after its lookup.
    setOpacity(other.getOpacity());
}

void USkinBitmap::lookUp()
{
    ISkinBitmapSource* skin = ISkinBitmapSource::current();
    if (!skin)
        return;
    UBitmap* bitmap = skin->getBitmap(m_name.narrowText(), true);
    if (bitmap && bitmap->isValid())
        setDelegate(bitmap);
}

} // namespace Quillmark
