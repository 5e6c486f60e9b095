/*
 * Turns the messages of the joined item groups into one call-back without arguments, and remembers
 * the groups so that stopping can leave them again.
 */
#include "extension/setup/SetupItemFollower.h"

#include "extension/settings/console/IKIV_SetupItem.h"

#include "base/runtime/messages/FMessenger.h"

using namespace Quillmark;

SetupItemFollower::SetupItemFollower(std::function<void()> changed)
    : m_changed(std::move(changed))
{
}

SetupItemFollower::~SetupItemFollower()
{
    stop();
}

void SetupItemFollower::follow(kiv_setup::IKIV_SetupItem* item)
{
    FMessenger* messenger = FMessenger::instance();
    // The insert comes last in the condition, so a group is recorded just when there are both an
    // item and a messenger.
    if (!item || !messenger || !m_groups.insert(item->getMessageGroup()).second)
        return;
    messenger->addToGroup(item->getMessageGroup(), this);
}

void SetupItemFollower::stop()
{
    // Cleared before the messenger check, so a later message does nothing even when there is no
    // messenger to leave.
    m_changed = nullptr;
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    for (int32 group : m_groups)
        messenger->removeFromGroup(group, this);
    m_groups.clear();
    messenger->cancelMessages(this);
}

int32 SetupItemFollower::handleMessage(FMessage&)
{
    if (m_changed)
        m_changed();
    return 0;
}
