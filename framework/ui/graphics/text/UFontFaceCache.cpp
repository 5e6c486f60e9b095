/*
 * Hands out shared font faces by name, size and style, creating a face through the graphics
 * factory's font collection on a miss. Both lookups search the entries first, empty a full cache
 * next and create last, so the face they return is one the cache still holds. The pointers are
 * borrowed: a later miss on a full cache drops the cache's reference, and a caller that keeps a
 * face needs its own.
 */
#include "ui/graphics/text/UFontFaceCache.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/Singletons.h"
#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"

namespace Quillmark {

namespace {

UFontFaceCache* s_cache = nullptr;

} // namespace

UFontFaceCache* UFontFaceCache::instance()
{
    if (s_cache || Singletons::isTerminated())
        return s_cache;
    s_cache = new UFontFaceCache;
    Singletons::registerInstance(s_cache);
    return s_cache;
}

Graphics::IFontFace* UFontFaceCache::find(const String& name, int32 size, uint16 style) const
{
    for (const Entry& entry : m_entries) {
        if (entry.size == size && entry.style == style && entry.name.compare(name, ConstString::kCaseSensitive) == 0)
            return entry.face.get();
    }
    return nullptr;
}

Graphics::IFontFace* UFontFaceCache::make(const String& name, Graphics::IFontFamily* family, int32 size,
    uint16 style)
{
    if (!family)
        return nullptr;
    // The bold and italic bits alone reach the new face, while the entry keeps the full style:
    // 0x005 creates a face with style 1 yet stays a separate entry from 0x001. A failed creation
    // stores nothing, so the next request tries again.
    OPtr<Graphics::IFontFace> face = adoptRef(family->createFontFace(size, style & 3));
    if (!face)
        return nullptr;
    m_entries.push_back({ name, size, style, face });
    return face.get();
}

Graphics::IFontFace* UFontFaceCache::get(const String& name, int32 size, uint16 style)
{
    if (Graphics::IFontFace* face = find(name, size, style))
        return face;
    if (count() >= kLimit)
        clear();
    Graphics::IFontCollection* collection = Graphics::getGraphicsFontCollection();
    if (!collection)
        return nullptr;
    const char16* familyName = name.isEmpty() ? u"default" : name.wideText();
    return make(name, collection->findFamily(familyName), size, style);
}

Graphics::IFontFace* UFontFaceCache::getForFamily(Graphics::IFontFamily* family, int32 size, uint16 style)
{
    if (!family)
        return nullptr;
    String name(family->getName());
    if (Graphics::IFontFace* face = find(name, size, style))
        return face;
    if (count() >= kLimit)
        clear();
    return make(name, family, size, style);
}

bool UFontFaceCache::clear()
{
    m_entries.clear();
    return true;
}

} // namespace Quillmark
