#include "ui/application/lists/UStringListWithTranslation.h"

#include "base/objects/text/CmStringWithId.h"
#include "base/objects/text/TranslationTable.h"

namespace Quillmark {

UStringListWithTranslation::UStringListWithTranslation(const URect& frame, uint64 style, const char16* title)
    : UStringList(frame, style, 0, title)
{
    m_keys.setOwnership(CmContainer::kOwned);
}

CmObject* UStringListWithTranslation::clone() const
{
    auto* copy = new UStringListWithTranslation(getFrame(), getStyle() & ~uint64(kTitle | kMoveTitle));
    copyContentTo(*copy);
    for (int32 position = 0; position < m_keys.count(); ++position)
        copy->m_keys.append(m_keys.at(position)->clone());
    return copy;
}

void UStringListWithTranslation::addTranslatedString(const char16* text, bool translate, const char16* key)
{
    // The key's position, which stays right after rows were removed.
    int32 id = m_keys.count();
    const char16* shown = translate ? TranslationTable::translateText(text) : text;
    const char16* kept = translate ? text : key;
    m_keys.append(new CmString(kept ? kept : u""));
    addItemSorted(new CmStringWithId(shown, id));
}

const String* UStringListWithTranslation::getStringOf(int32 row, bool shown) const
{
    CmString* item = getItem(row);
    if (!item || shown)
        return item;
    if (!item->isTypeOf("CmStringWithId", false))
        return nullptr;
    return static_cast<const CmString*>(m_keys.at(static_cast<CmStringWithId*>(item)->getId()));
}

void UStringListWithTranslation::removeAll()
{
    m_keys.removeAll();
    UStringList::removeAll();
}

} // namespace Quillmark
