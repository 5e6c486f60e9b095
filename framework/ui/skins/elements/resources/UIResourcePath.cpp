#include "ui/skins/elements/resources/UIResourcePath.h"

#include <cstring>

namespace Quillmark {

void UIResourcePath::keep(const char8* value)
{
    const size_t length = value ? std::strlen(value) : 0;
    // An empty value, or one without memory for its block, is made at once.
    if (length > 0 && m_path.keepPooled(value, length))
        return;
    m_path.drop();
    convert(m_path.edit(convert), value ? value : "", uint32(length));
}

void UIResourcePath::convert(FString& path, const char8* value, uint32)
{
    // Straight from the UTF-8 bytes into UTF-16 (8-bit as it is when they do not convert).
    path.assignUtf8(value);
    path.replaceChars(u"/", u'\\');
}

} // namespace Quillmark
