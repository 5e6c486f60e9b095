/*
 * Bases equality, order and hash on the ID alone, so a temporary item built from just a key finds
 * the full item in a hash table.
 */
#include "ui/application/tooltips/UTipExItem.h"

#include "base/core/string/TextHash.h"

namespace Quillmark {

// A null id becomes the empty string.
UTipExItem::UTipExItem(const char8* id)
    : m_id(id ? id : "")
{
}

bool UTipExItem::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("UTipExItem", true))
        return false;
    return m_id.compare(static_cast<const UTipExItem*>(other)->m_id) == 0;
}

int32 UTipExItem::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("UTipExItem", true))
        return -1;
    return m_id.compare(static_cast<const UTipExItem*>(other)->m_id);
}

uint32 UTipExItem::hash(uint32 tableSize) const
{
    return hashString8(m_id.narrowText(), tableSize);
}

} // namespace Quillmark
