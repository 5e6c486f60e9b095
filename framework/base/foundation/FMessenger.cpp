#include "base/foundation/FMessenger.h"

#include "base/core/FLockGuard.h"
#include "base/core/OPtr.h"

#include <algorithm>

namespace Quillmark {

namespace {

FMessenger g_messengerObject;
FMessenger* g_messenger = &g_messengerObject;
// Group ids are process-wide and never reused.
std::atomic<int32> g_lastGroupId { 0 };

// Code in other modules reaches this module's messenger by its interface id.
FUnknown* messengerInterface()
{
    return g_messenger ? static_cast<IMessenger*>(g_messenger) : nullptr;
}

MetaClass interfaceRecord(nullptr, messengerInterface, &IMessenger::iid);

template<class Queue, class Match>
void eraseMatching(Queue& queue, Match match)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(), match), queue.end());
}

} // namespace

FMessenger::FMessenger() = default;

FMessenger::~FMessenger()
{
    if (g_messenger == this)
        g_messenger = nullptr;
}

FMessenger* FMessenger::instance()
{
    return g_messenger;
}

tresult FMessenger::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessenger>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

FMessage* FMessenger::messageOf(FUnknown* message)
{
    FObject* object = nullptr;
    if (!message || message->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return nullptr;
    object->release();
    return object->isTypeOf("FMessage", true) ? static_cast<FMessage*>(object) : nullptr;
}

tresult FMessenger::post(FUnknown* receiver, FUnknown* message)
{
    FMessage* taken = messageOf(message);
    if (!taken)
        return kInvalidArgument;
    postMessage(receiver, taken);
    return kResultOk;
}

tresult FMessenger::cancel(FUnknown* receiver, FUnknown* message)
{
    cancelMessages(receiver, messageOf(message));
    return kResultOk;
}

bool FMessenger::registerReceiver(const char8* name, CmObject* receiver)
{
    FLockGuard guard(&m_registryLock);
    return name && m_receivers.emplace(name, receiver).second;
}

bool FMessenger::unregisterReceiver(const char8* name)
{
    FLockGuard guard(&m_registryLock);
    auto found = name ? m_receivers.find(name) : m_receivers.end();
    if (found == m_receivers.end())
        return false;
    CmObject* receiver = found->second;
    m_receivers.erase(found);
    cancelMessages(static_cast<FObject*>(receiver));
    return true;
}

int32 FMessenger::sendToNamed(const char8* name, FMessage* message)
{
    FLockGuard guard(&m_registryLock);
    auto found = name ? m_receivers.find(name) : m_receivers.end();
    if (found == m_receivers.end() || !found->second || !message)
        return 0;
    return found->second->handleMessage(*message);
}

int32 FMessenger::sendMessage(CmObject* receiver, FMessage* message)
{
    if (!receiver || !message)
        return 0;
    return receiver->handleMessage(*message);
}

void FMessenger::postToNamed(const char8* name, FMessage* message)
{
    OPtr<FMessage> taken = message;
    FLockGuard guard(&m_registryLock);
    auto found = name ? m_receivers.find(name) : m_receivers.end();
    if (found == m_receivers.end())
        return;
    append({ std::move(taken), static_cast<FObject*>(found->second), 0 });
}

void FMessenger::postMessage(FUnknown* receiver, FMessage* message, bool unique, int32 delay)
{
    OPtr<FMessage> taken = message;
    if (!taken)
        return;
    FLockGuard guard(&m_postLock);
    if (unique) {
        const char8* name = taken->getName();
        for (const FPostedMessage& waiting : m_posted) {
            if (waiting.receiver == receiver && name && waiting.message->isMessage(name))
                return;
        }
    }
    append({ std::move(taken), receiver, delay });
}

void FMessenger::append(FPostedMessage posted)
{
    FLockGuard guard(&m_postLock);
    m_posted.push_back(std::move(posted));
    m_postedCount.store(int32(m_posted.size()), std::memory_order_release);
}

void FMessenger::cancelMessages(FUnknown* receiver, FMessage* message)
{
    FLockGuard dispatchGuard(&m_dispatchLock);
    FLockGuard postGuard(&m_postLock);
    const char8* name = message ? message->getName() : nullptr;
    auto match = [&](const FPostedMessage& posted) {
        return posted.receiver == receiver && posted.matches(receiver, name);
    };
    eraseMatching(m_posted, match);
    m_postedCount.store(int32(m_posted.size()), std::memory_order_release);
    eraseMatching(m_ready, match);
}

bool FMessenger::isPending(FUnknown* receiver, const char8* name)
{
    FLockGuard dispatchGuard(&m_dispatchLock);
    FLockGuard postGuard(&m_postLock);
    if (!receiver && !name)
        return !m_posted.empty();
    auto match = [&](const FPostedMessage& posted) { return posted.matches(receiver, name); };
    return std::any_of(m_posted.begin(), m_posted.end(), match)
        || std::any_of(m_ready.begin(), m_ready.end(), match);
}

void FMessenger::dispatchMessages()
{
    if (m_paused.load() || m_postedCount.load(std::memory_order_acquire) < 1)
        return;
    FLockGuard dispatchGuard(&m_dispatchLock);
    {
        FLockGuard postGuard(&m_postLock);
        std::deque<FPostedMessage> waiting;
        for (FPostedMessage& posted : m_posted) {
            if (posted.delay <= 0) {
                m_ready.push_back(std::move(posted));
                continue;
            }
            --posted.delay;
            waiting.push_back(std::move(posted));
        }
        m_posted = std::move(waiting);
        m_postedCount.store(int32(m_posted.size()), std::memory_order_release);
    }
    // A handler may cancel messages still in the ready queue, so it is read afresh each time.
    while (!m_ready.empty()) {
        FPostedMessage posted = std::move(m_ready.front());
        m_ready.pop_front();
        posted.deliver();
    }
}

bool FMessenger::setPaused(bool paused)
{
    return m_paused.exchange(paused);
}

FMessenger::Group* FMessenger::findGroup(int32 id)
{
    auto found = std::find_if(m_groups.begin(), m_groups.end(),
        [id](const Group& group) { return group.id == id; });
    return found == m_groups.end() ? nullptr : &*found;
}

int32 FMessenger::createGroup()
{
    FLockGuard guard(&m_registryLock);
    m_hasGroups = true;
    int32 id = ++g_lastGroupId;
    m_groups.push_back({ id, {} });
    return id;
}

bool FMessenger::removeGroup(int32 id)
{
    FLockGuard guard(&m_registryLock);
    Group* group = findGroup(id);
    if (!group)
        return false;
    m_groups.erase(m_groups.begin() + (group - m_groups.data()));
    return true;
}

bool FMessenger::addToGroup(int32 id, CmObject* receiver)
{
    FLockGuard guard(&m_registryLock);
    Group* group = findGroup(id);
    if (!group || !receiver)
        return false;
    group->members.push_back(receiver);
    return true;
}

bool FMessenger::removeFromGroup(int32 id, CmObject* receiver)
{
    FLockGuard guard(&m_registryLock);
    Group* group = findGroup(id);
    if (!group)
        return false;
    auto found = std::find(group->members.begin(), group->members.end(), receiver);
    if (found == group->members.end())
        return false;
    group->members.erase(found);
    return true;
}

bool FMessenger::sendToGroup(int32 id, FMessage* message)
{
    FLockGuard guard(&m_registryLock);
    if (!m_hasGroups)
        return false;
    Group* group = findGroup(id);
    if (!group || !message)
        return true;
    for (CmObject* member : group->members)
        member->handleMessage(*message);
    return true;
}

void FMessenger::postToGroup(int32 id, FMessage* message)
{
    OPtr<FMessage> taken = message;
    FLockGuard guard(&m_registryLock);
    Group* group = findGroup(id);
    if (!group || !taken)
        return;
    for (CmObject* member : group->members)
        append({ OPtr<FMessage>(static_cast<FMessage*>(taken->clone())), static_cast<FObject*>(member), 0 });
}

} // namespace Quillmark
