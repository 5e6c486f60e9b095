#include "ui/graphics/skin/USkinReloadListener.h"

namespace Quillmark {

namespace {

// A list of plain pointers, so that it is usable from the first constructor to the last
// destructor of the process whatever the order of static objects.
USkinReloadListener* s_first = nullptr;
USkinReloadListener* s_last = nullptr;
// The listeners a running notification tells next and last; a listener that leaves
// moves them.
USkinReloadListener* s_nextToTell = nullptr;
USkinReloadListener* s_lastToTell = nullptr;

} // namespace

USkinReloadListener::USkinReloadListener()
    : m_previous(s_last)
{
    if (s_last)
        s_last->m_next = this;
    else
        s_first = this;
    s_last = this;
}

USkinReloadListener::~USkinReloadListener()
{
    if (s_nextToTell == this)
        s_nextToTell = this == s_lastToTell ? nullptr : m_next;
    if (s_lastToTell == this)
        s_lastToTell = m_previous;
    if (m_previous)
        m_previous->m_next = m_next;
    else
        s_first = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    else
        s_last = m_previous;
}

void USkinReloadListener::notifySkinReloaded() { tellEach(&USkinReloadListener::onSkinReloaded); }

void USkinReloadListener::broadcastSkinEvent() { tellEach(&USkinReloadListener::onSkinEvent); }

void USkinReloadListener::tellEach(void (USkinReloadListener::*callback)())
{
    USkinReloadListener* savedNext = s_nextToTell;
    USkinReloadListener* savedLast = s_lastToTell;
    s_lastToTell = s_last;
    for (USkinReloadListener* listener = s_first; listener; listener = s_nextToTell) {
        s_nextToTell = listener == s_lastToTell ? nullptr : listener->m_next;
        (listener->*callback)();
    }
    s_nextToTell = savedNext;
    s_lastToTell = savedLast;
}

} // namespace Quillmark
