#include "ui/tree/tools/GToolOption.h"

namespace Quillmark {

GToolOption::GToolOption(const char16* name, int32 value, UBitmap* icon, UCursor* cursor)
    : m_name(name ? name : u"")
    , m_value(value)
    , m_icon(icon)
    , m_cursor(cursor)
{
}

} // namespace Quillmark
