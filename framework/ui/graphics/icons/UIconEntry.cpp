/*
 * Holds one key with a fixed set of icon slots; the filling constructor and later replacements go
 * through the same range-asserting setter.
 */
#include "ui/graphics/icons/UIconEntry.h"

#include "platform/system/Assert.h"

#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(UIconEntry, &CmILink::metaClassRecord);

UIconEntry::UIconEntry(CmObject* key, UBitmap* icon, int32 slot)
    : m_key(key)
{
    setIcon(slot, icon);
}

UIconEntry::UIconEntry(const UIconEntry& other)
    : CmILink()
    , m_key(other.m_key)
{
    // Only pointers are copied, so both entries share the bitmap objects, while replacing a slot
    // later affects one entry alone.
    for (int32 slot = 0; slot < kSlots; ++slot)
        m_icons[slot] = other.m_icons[slot];
}

UBitmap* UIconEntry::getIcon(int32 slot) const
{
    QM_ASSERT(slot >= 0 && slot < kSlots, "icon slot out of range");
    return m_icons[slot].get();
}

void UIconEntry::setIcon(int32 slot, UBitmap* icon)
{
    QM_ASSERT(slot >= 0 && slot < kSlots, "icon slot out of range");
    if (m_icons[slot].get() != icon)
        m_icons[slot] = icon;
}

} // namespace Quillmark
