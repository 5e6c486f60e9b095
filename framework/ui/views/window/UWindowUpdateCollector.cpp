/*
 * Remembers whether the window was already collecting, turns collecting on, and puts the earlier
 * setting back at the end.
 */
#include "ui/views/window/UWindowUpdateCollector.h"

#include "ui/views/window/UWindow.h"

namespace Quillmark {

UWindowUpdateCollector::UWindowUpdateCollector(UView* view, uint32 flags)
    : m_flags(flags)
    , m_window(view ? view->getWindow() : nullptr)
{
    if (!m_window)
        return;
    // Must be read before collectUpdates(1) changes the answer.
    m_wasCollecting = m_window->isCollectingUpdates();
    m_window->collectUpdates(1);
}

UWindowUpdateCollector::~UWindowUpdateCollector()
{
    if (!m_window)
        return;
    m_window->collectUpdates(m_wasCollecting ? 1 : 0);
    if (m_flags & kRedraw)
        m_window->redrawNow();
}

} // namespace Quillmark
