/*
 * Joins messenger groups for a page and passes their messages to the page's handler, whose answer
 * goes back to the messenger unchanged. The list of joined groups links the two halves: joining
 * adds to it, leaving works through it and empties it.
 */
#include "extension/setup/SetupItemListener.h"

#include "base/core/runtime/Assert.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/console/IKIV_SetupItem.h"

#include <algorithm>
#include <utility>

using namespace Quillmark;

SetupItemListener::SetupItemListener(Handler handler)
    : m_handler(std::move(handler))
{
}

SetupItemListener::~SetupItemListener()
{
    leave();
}

void SetupItemListener::join(kiv_setup::IKIV_SetupItem* item)
{
    FMessenger* messenger = FMessenger::instance();
    if (!item || !messenger)
        return;
    const int32 group = item->getMessageGroup();
    if (std::find(m_groups.begin(), m_groups.end(), group) != m_groups.end())
        return;
    // Recorded after a successful join, so a group that was refused can be tried again by a later
    // call.
    if (messenger->addToGroup(group, this))
        m_groups.push_back(group);
}

void SetupItemListener::leave()
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    for (const int32 group : m_groups)
        messenger->removeFromGroup(group, this);
    m_groups.clear();
    messenger->cancelMessages(this);
}

int32 SetupItemListener::handleMessage(FMessage& message)
{
    QM_ASSERT(m_handler, "a listener hands its messages to its page");
    return m_handler(message);
}
