/*
 * Holds the name that presets and lists have in common; a null name becomes an empty text, at
 * construction too.
 */
#include "base/presets/FPresetItem.h"

namespace Quillmark {

FPresetItem::FPresetItem(const char16* name)
    : m_name(name ? name : u"")
{
}

FPresetItem::FPresetItem(const FPresetItem& other)
    : CmObject(other)
    , m_name(other.m_name)
{
}

CmObject* FPresetItem::clone() const
{
    return new FPresetItem(*this);
}

void FPresetItem::setName(const char16* text)
{
    m_name.assign(text ? text : u"");
}

} // namespace Quillmark
