/*
 * Builds a link from plain texts, storing null as empty, so that readers of its fields need no
 * null test.
 */
#include "ui/controls/help/ULinkCollectionEntry.h"

namespace Quillmark {

ULinkCollectionEntry::ULinkCollectionEntry(const char8* id, const char16* title, const char16* address,
    const char16* category)
    : m_id(id ? id : "")
    , m_title(title ? title : u"")
    , m_address(address ? address : u"")
    , m_category(category ? category : u"")
{
}

} // namespace Quillmark
