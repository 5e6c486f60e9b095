/*
 * Holds a document's title and path, where a translation may replace both.
 */
#include "ui/controls/help/UDocumentationEntry.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {

UDocumentationEntry::UDocumentationEntry(const char16* title, FNPath* path)
    : m_title(title ? title : u"")
    , m_path(adoptRef(path))
{
}

void UDocumentationEntry::setTranslation(const char16* title, FNPath* path)
{
    if (title && title[0])
        m_title = String(title);
    // Unlike the title, the path is replaced even by null.
    m_path = adoptRef(path);
}

} // namespace Quillmark
