#include "ui/views/switching/UTemplateList.h"

namespace Quillmark {

void UTemplateList::addEntry(const char8* name, const char16* title)
{
    m_entries.push_back({ String(name ? name : ""), String(title ? title : u"") });
}

const char8* UTemplateList::getTemplateName(int32 index) const
{
    if (index < 0 || index >= countEntries())
        return nullptr;
    return m_entries[size_t(index)].name.narrowText();
}

const char16* UTemplateList::getTitle(int32 index) const
{
    if (index < 0 || index >= countEntries())
        return nullptr;
    return m_entries[size_t(index)].title.wideText();
}

} // namespace Quillmark
