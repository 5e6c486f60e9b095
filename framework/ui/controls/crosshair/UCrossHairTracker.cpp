/*
 * Passes draw and mouse events on to the cursor, and ignores them while none is set.
 */
#include "ui/controls/crosshair/UCrossHairTracker.h"

namespace Quillmark {

void UCrossHairTracker::draw(const URect& update)
{
    if (m_cursor)
        m_cursor->draw(update);
}

void UCrossHairTracker::onMouseMove(const UPoint& point)
{
    if (m_cursor)
        m_cursor->moveTo(convertPoint(point));
}

void UCrossHairTracker::onMouseEnter(const UPoint& point)
{
    if (!m_cursor)
        return;
    // Moved while still hidden, so that the cursor doesn't first appear at its old position.
    onMouseMove(point);
    m_cursor->show();
}

void UCrossHairTracker::onMouseLeave()
{
    if (m_cursor)
        m_cursor->hide();
}

} // namespace Quillmark
