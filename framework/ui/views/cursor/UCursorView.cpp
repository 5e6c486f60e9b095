/*
 * Hands the held cursor to setCursor when the mouse enters, and declines without one.
 */
#include "ui/views/cursor/UCursorView.h"

namespace Quillmark {

UCursorView::UCursorView(const URect& frame, UCursor* cursor, const char16* name)
    : UView(frame, name)
    , m_cursor(cursor)
{
}

bool UCursorView::onMouseEnter(UPoint&)
{
    return m_cursor && setCursor(m_cursor);
}

} // namespace Quillmark
