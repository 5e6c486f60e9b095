/*
 * Fills a tag list and searches it with probe entries that carry a name alone, which suffices
 * because entries compare by name.
 */
#include "ui/skins/attributes/UTagList.h"

#include "base/runtime/valueobjects/UStringListValue.h"

namespace Quillmark {

UTagList::UTagList()
    : m_entries(0, kGrowthStep)
{
}

bool UTagList::addEntry(const char8* name, const char16* title, const char8* data)
{
    UTagEntry entry;
    // Null texts are stored as empty ones.
    entry.name.assign(name ? name : "");
    entry.title.assign(title ? title : u"");
    entry.data.assign(data ? data : "");
    return m_entries.add(entry);
}

UTagEntry UTagList::probe(const char8* name)
{
    UTagEntry entry;
    entry.name.assign(name ? name : "");
    return entry;
}

void UTagList::fillStringList(UStringListValue& list) const
{
    // Off until the last title is in, so no notification reports a half-filled list.
    list.setNotify(false);
    list.removeAll();
    for (const UTagEntry& entry : m_entries)
        list.addString(String(entry.title).wideText());
    list.setNotify(true);
}

} // namespace Quillmark
