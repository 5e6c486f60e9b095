/*
 * Forwards collection calls to the skin's collection and answers false, 0 or null while none is
 * held. The constructor only stores the name; onSkinReloaded does the lookup, and a copy starts
 * with whatever collection the other object holds.
 */
#include "ui/graphics/bitmaps/USkinBitmapCollection.h"

#include "ui/graphics/skin/ISkinBitmapSource.h"

namespace Quillmark {

USkinBitmapCollection::USkinBitmapCollection(const char8* name)
    : m_name(name ? name : "")
{
}

USkinBitmapCollection::USkinBitmapCollection(const USkinBitmapCollection& other)
    : UBitmapCollection(other)
    , USkinReloadListener()
    , m_skinCollection(other.m_skinCollection)
    , m_name(other.m_name)
{
}

void USkinBitmapCollection::onSkinReloaded()
{
    // Cleared before the lookup, so that the old skin's collection is let go even when there is no
    // current skin.
    m_skinCollection = nullptr;
    if (ISkinBitmapSource* skin = ISkinBitmapSource::current())
        m_skinCollection = skin->getBitmapCollection(m_name.narrowText());
}

bool USkinBitmapCollection::addResourceBitmap(int32 resourceId, ModuleHandle module)
{
    return m_skinCollection && m_skinCollection->addResourceBitmap(resourceId, module);
}

int32 USkinBitmapCollection::getBitmapCount() const
{
    return m_skinCollection ? m_skinCollection->getBitmapCount() : 0;
}

bool USkinBitmapCollection::selectBitmap(int32 index)
{
    // The selection is kept by the skin's collection, so copies that hold the same one see the
    // change too.
    return m_skinCollection && m_skinCollection->selectBitmap(index);
}

UBitmap* USkinBitmapCollection::getCurrentBitmap() const
{
    return m_skinCollection ? m_skinCollection->getCurrentBitmap() : nullptr;
}

UBitmap* USkinBitmapCollection::getBitmapAt(int32 index) const
{
    return m_skinCollection ? m_skinCollection->getBitmapAt(index) : nullptr;
}

UBitmap* USkinBitmapCollection::getBitmapByName(const char8* name) const
{
    return m_skinCollection ? m_skinCollection->getBitmapByName(name) : nullptr;
}

} // namespace Quillmark
