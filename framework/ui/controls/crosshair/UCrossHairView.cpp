/*
 * Lets a view feed its own draw and mouse events to a tracker, whose cursor draws back into the
 * same view.
 */
#include "ui/controls/crosshair/UCrossHairView.h"

namespace Quillmark {

UCrossHairView::UCrossHairView(const URect& frame)
    : UView(frame, nullptr)
{
    // The tracker takes its own reference, which keeps the cursor once this one ends.
    OPtr<UCrossHairCursor> cursor = adoptRef(new UCrossHairCursor(this, 0));
    m_tracker.setCursor(cursor.get());
}

bool UCrossHairView::draw(const URect& update)
{
    UView::draw(update);
    m_tracker.draw(update);
    return true;
}

bool UCrossHairView::onMouseMove(UPoint& p)
{
    m_tracker.onMouseMove(p);
    return true;
}

bool UCrossHairView::onMouseEnter(UPoint& p)
{
    m_tracker.onMouseEnter(p);
    return true;
}

bool UCrossHairView::onMouseLeave(UPoint&)
{
    m_tracker.onMouseLeave();
    return true;
}

} // namespace Quillmark
