/*
 * Delivers messages to receivers, either at once through the send methods or later through a
 * queue. Posting wraps the message in an FPostedMessage and puts it in m_posted; dispatchMessages
 * moves what is due to m_ready and delivers it from there. The registry lock guards names and
 * groups, the post lock m_posted, and the dispatch lock m_ready with its name counts. Where the
 * dispatch and post locks are both needed, the dispatch lock is taken first. Receivers are
 * borrowed, so their messages must be cancelled before they go.
 */
#include "base/runtime/messages/FMessenger.h"

#include "base/core/thread/FLockGuard.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmAssociation.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FPostedMessage.h"

#include <new>
#include <string_view>
#include <vector>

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

MetaClass messengerInterfaceRecord(nullptr, messengerInterface, &IMessenger::iid);

FPostedMessage* postedAt(CmIterator& iterator)
{
    return static_cast<FPostedMessage*>(iterator.next());
}

// Takes every posted message for this very receiver (named name, when given) out of queue,
// which releases it; the others keep their order.
void removeMatching(CmQueue& queue, const FUnknown* receiver, const char8* name)
{
    // Matches are gathered first, so that the queue is not changed while its iterator walks it.
    CmLinkedList matching;
    for (auto it = queue.newIterator(); !it->done();) {
        FPostedMessage* posted = postedAt(*it);
        if (posted->receiver() == receiver && posted->matches(nullptr, name))
            matching.append(posted);
    }
    while (CmObject* posted = matching.removeFirst())
        queue.remove(posted);
}

bool holdsMatching(const CmQueue& queue, const FUnknown* receiver, const char8* name)
{
    for (auto it = queue.newIterator(); !it->done();) {
        if (postedAt(*it)->matches(receiver, name))
            return true;
    }
    return false;
}

// Queued receivers are compared by address, and an object can have several FUnknown bases. Posting
// and cancelling must therefore convert through the same base, FObject.
FUnknown* asReceiver(CmObject* receiver)
{
    return static_cast<FObject*>(receiver);
}

} // namespace

FMessenger::FMessenger()
{
    // Owning queues release the posts they still hold when they are removed or destroyed; a
    // dequeued post belongs to whoever took it.
    m_posted.setOwnership(CmContainer::kOwned);
    m_ready.setOwnership(CmContainer::kOwned);
}

// Receivers are borrowed and stay untouched; the names and every message still queued go.
FMessenger::~FMessenger()
{
    if (g_messenger == this)
        g_messenger = nullptr;
    m_groups.reset();
    // The map does not release its keys, so their references are collected here. They are dropped
    // when names goes out of scope, after the map has let go of the keys.
    std::vector<OPtr<CmObject>> names;
    for (auto it = m_receivers.newIterator(); !it->done();)
        names.push_back(adoptRef(static_cast<CmAssociation*>(it->next())->key()));
    m_receivers.removeAll();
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
    // The reference added by queryInterface is given back at once; the result is borrowed and
    // lives on the caller's own reference.
    object->release();
    return object->isTypeOf("FMessage", true) ? static_cast<FMessage*>(object) : nullptr;
}

// On success the message's reference passes to the queue. With kInvalidArgument nothing was taken
// and it stays with the caller.
tresult FMessenger::post(FUnknown* receiver, FUnknown* message)
{
    FMessage* taken = messageOf(message);
    if (!taken)
        return kInvalidArgument;
    postMessage(receiver, taken);
    return kResultOk;
}

// Only the message's name matters: other posts of that name to the receiver are cancelled too, and
// a null message cancels everything posted to it.
tresult FMessenger::cancel(FUnknown* receiver, FUnknown* message)
{
    cancelMessages(receiver, messageOf(message));
    return kResultOk;
}

// Takes no lock itself: callers hold m_registryLock for as long as they use the returned entry.
CmAssociation* FMessenger::findReceiver(const char8* name) const
{
    if (!name)
        return nullptr;
    CmString key(name);
    return m_receivers.findAssociation(&key);
}

bool FMessenger::registerReceiver(const char8* name, CmObject* receiver)
{
    if (!name)
        return false;
    FLockGuard guard(&m_registryLock);
    auto* key = new (std::nothrow) CmString(name);
    if (!key)
        return false;
    // On success the key's reference stays with the map until unregisterReceiver or the destructor
    // releases it.
    if (m_receivers.put(key, receiver))
        return true;
    key->release();
    return false;
}

bool FMessenger::unregisterReceiver(const char8* name)
{
    FLockGuard guard(&m_registryLock);
    CmAssociation* entry = findReceiver(name);
    if (!entry)
        return false;
    // Key and receiver are read out before the removal, as the entry may not outlive it.
    CmObject* key = entry->key();
    CmObject* receiver = entry->value();
    m_receivers.remove(key);
    key->release();
    // This cancels every post to the receiver, including those not sent by name, so none reaches
    // it after it has gone.
    cancelMessages(asReceiver(receiver));
    return true;
}

void FMessenger::handToLan(const char8* name, FMessage& message, bool toLan)
{
    ILanMessenger* lan = toLan ? m_lan.load() : nullptr;
    if (!lan)
        return;
    {
        // Only a name registered here goes out to the network. The lock is dropped before
        // sendToAll, so a slow send does not hold up the registry.
        FLockGuard guard(&m_registryLock);
        if (!findReceiver(name))
            return;
    }
    lan->sendToAll(name, message);
}

int32 FMessenger::sendToNamed(const char8* name, FMessage* message, bool toLan)
{
    if (message)
        handToLan(name, *message, toLan);
    FLockGuard guard(&m_registryLock);
    CmAssociation* entry = findReceiver(name);
    if (!entry || !entry->value() || !message)
        return 0;
    // The handler runs with the registry lock held, so another thread cannot unregister the
    // receiver in the middle of the call.
    return entry->value()->handleMessage(*message);
}

int32 FMessenger::sendMessage(CmObject* receiver, FMessage* message)
{
    if (!receiver || !message)
        return 0;
    return receiver->handleMessage(*message);
}

void FMessenger::postToNamed(const char8* name, FMessage* message, bool toLan)
{
    if (!message)
        return;
    handToLan(name, *message, toLan);
    {
        FLockGuard guard(&m_registryLock);
        CmAssociation* entry = findReceiver(name);
        if (entry) {
            // Appended under the registry lock: if unregisterReceiver could run between the lookup
            // and this call, its cancelling would miss the message.
            append(message, asReceiver(entry->value()), 0);
            return;
        }
    }
    message->release();
}

void FMessenger::postMessage(FUnknown* receiver, FMessage* message, bool unique, int32 delay)
{
    if (!message)
        return;
    {
        // Held over both the search and the append, so two threads cannot both find no match and
        // post twice. As append takes the same lock again, the code relies on a thread being able
        // to re-enter it.
        FLockGuard guard(&m_postLock);
        const char8* name = message->getName();
        // Only m_posted is searched. A like message already moved to the ready queue does not stop
        // a new one, which then arrives in a later cycle.
        if (!unique || !name || !holdsMatching(m_posted, receiver, name)) {
            append(message, receiver, delay);
            return;
        }
    }
    // Released outside the lock: a message's attributes may run any code as they go.
    message->release();
}

// Consumes the message's reference on every path: the post holds it, or it is released when the
// post cannot be made or queued.
void FMessenger::append(FMessage* message, FUnknown* receiver, int32 delay)
{
    if (!message)
        return;
    auto* posted = new (std::nothrow) FPostedMessage(message, receiver, delay);
    if (!posted) {
        message->release();
        return;
    }
    FLockGuard guard(&m_postLock);
    if (!m_posted.enqueue(posted)) {
        posted->release();
        return;
    }
    // Published under the lock, so that dispatchMessages can see without locking whether there is
    // work.
    m_postedCount.store(m_posted.count(), std::memory_order_release);
}

void FMessenger::cancelMessages(FUnknown* receiver, FMessage* message)
{
    // Another thread waits here until a running cycle has ended, so after the return no earlier
    // post to this receiver is still being delivered by it. A handler gets through on its own
    // thread and thins out the rest of its cycle.
    FLockGuard dispatchGuard(&m_dispatchLock);
    FLockGuard postGuard(&m_postLock);
    const char8* name = message ? message->getName() : nullptr;
    removeMatching(m_posted, receiver, name);
    m_postedCount.store(m_posted.count(), std::memory_order_release);
    removeMatching(m_ready, receiver, name);
    // The removed posts are not reported by name, so all counts restart at zero and are rebuilt
    // from what is left.
    for (auto& named : m_readyNames)
        named.second = 0;
    for (auto it = m_ready.newIterator(); !it->done();)
        countReadyName(*postedAt(*it), 1);
    noteReadyCount();
}

// Keeps, per name, the number of posts in m_ready. Names that drop to zero stay in the map, which
// is why isDueInCycle tests the count as well as the presence.
void FMessenger::countReadyName(const FPostedMessage& posted, int32 change)
{
    FMessage* message = posted.message();
    const char8* name = message ? message->getName() : nullptr;
    if (!name)
        return;
    auto found = m_readyNames.find(std::string_view(name));
    if (found == m_readyNames.end())
        found = m_readyNames.emplace(name, 0).first;
    found->second += change;
}

void FMessenger::noteReadyCount()
{
    m_readyCount.store(m_ready.count(), std::memory_order_release);
}

bool FMessenger::isPending(FUnknown* receiver, const char8* name)
{
    FLockGuard dispatchGuard(&m_dispatchLock);
    FLockGuard postGuard(&m_postLock);
    // With neither receiver nor name, the question is only whether anything waits in m_posted.
    if (!receiver && !name)
        return !m_posted.isEmpty();
    return holdsMatching(m_posted, receiver, name) || holdsMatching(m_ready, receiver, name);
}

bool FMessenger::isDueInCycle(FUnknown* receiver, const char8* name)
{
    FLockGuard dispatchGuard(&m_dispatchLock);
    if (name) {
        // The counts settle a name that is not due, or one asked for without a receiver, without
        // walking the queue.
        const auto found = m_readyNames.find(std::string_view(name));
        if (found == m_readyNames.end() || found->second <= 0)
            return false;
        if (!receiver)
            return true;
    }
    return holdsMatching(m_ready, receiver, name);
}

void FMessenger::dispatchMessages()
{
    if (m_paused.load())
        return;
    // A cycle started inside a handler (a loop that follows the mouse) also delivers what
    // its outer cycle still holds, though nothing new was posted.
    if (m_postedCount.load(std::memory_order_acquire) < 1 && m_readyCount.load(std::memory_order_acquire) == 0)
        return;
    FLockGuard dispatchGuard(&m_dispatchLock);
    {
        FLockGuard postGuard(&m_postLock);
        // Counted under the post lock, so a cycle's start and its split of the queue appear as one
        // step to other posting threads.
        m_cyclesBegun.fetch_add(1, std::memory_order_acq_rel);
        CmQueue waiting;
        while (auto* posted = static_cast<FPostedMessage*>(m_posted.dequeue())) {
            // The delay counts cycles: a post with delay 2 is set to 1 in the first, to 0 in the
            // second, and delivered in the third.
            if (posted->delay <= 0) {
                if (m_ready.enqueue(posted))
                    countReadyName(*posted, 1);
                continue;
            }
            --posted->delay;
            waiting.enqueue(posted);
        }
        // Put back in their old order and before the post lock is released, so delayed posts stay
        // ahead of anything posted later. What handlers post during delivery waits for another
        // cycle.
        while (CmObject* posted = waiting.dequeue())
            m_posted.enqueue(posted);
        m_postedCount.store(m_posted.count(), std::memory_order_release);
    }
    noteReadyCount();
    // A handler may cancel messages still in the ready queue, so it is read afresh each time.
    while (auto* posted = static_cast<FPostedMessage*>(m_ready.dequeue())) {
        // The counts are brought up to date before the handler runs, so that isDueInCycle, asked
        // from inside it, does not include the message being delivered.
        countReadyName(*posted, -1);
        noteReadyCount();
        posted->deliver();
        posted->release();
    }
}

bool FMessenger::setPaused(bool paused)
{
    return m_paused.exchange(paused);
}

CmLinkedList* FMessenger::findGroup(int32 id) const
{
    if (!m_groups)
        return nullptr;
    // A group with just its id set serves as the search key; the list returned is still owned by
    // the group.
    Group probe;
    probe.id = id;
    return m_groups->find(probe).members;
}

int32 FMessenger::createGroup()
{
    FLockGuard guard(&m_registryLock);
    if (!m_groups)
        m_groups = std::make_unique<TOrderedArray<Group>>(0, -1);
    Group group;
    // Incremented before use, so ids begin at 1 and 0 is free to report failure.
    group.id = ++g_lastGroupId;
    group.members = adoptRef(new (std::nothrow) CmLinkedList);
    if (!group.members || !m_groups->add(group))
        return 0;
    return group.id;
}

bool FMessenger::removeGroup(int32 id)
{
    FLockGuard guard(&m_registryLock);
    Group probe;
    probe.id = id;
    return m_groups && m_groups->remove(probe);
}

bool FMessenger::addToGroup(int32 id, CmObject* receiver)
{
    FLockGuard guard(&m_registryLock);
    CmLinkedList* members = findGroup(id);
    return members && members->append(receiver);
}

bool FMessenger::removeFromGroup(int32 id, CmObject* receiver)
{
    FLockGuard guard(&m_registryLock);
    CmLinkedList* members = findGroup(id);
    return members && members->remove(receiver);
}

bool FMessenger::sendToGroup(int32 id, FMessage* message)
{
    FLockGuard guard(&m_registryLock);
    if (!m_groups)
        return false;
    CmLinkedList* members = findGroup(id);
    if (!members || !message)
        return true;
    // Handlers run one after another on the calling thread, with the registry lock held
    // throughout.
    for (auto it = members->newIterator(); !it->done();)
        it->next()->handleMessage(*message);
    return true;
}

void FMessenger::postToGroup(int32 id, FMessage* message)
{
    postToMembers(id, message, false);
}

void FMessenger::postSharedToGroup(int32 id, FMessage* message)
{
    postToMembers(id, message, true);
}

void FMessenger::postToMembers(int32 id, FMessage* message, bool shared)
{
    // Declared before the guard and so destroyed after it: the caller's reference is released once
    // the lock is free, and also on the early return.
    OPtr<FMessage> taken = adoptRef(message);
    FLockGuard guard(&m_registryLock);
    CmLinkedList* members = findGroup(id);
    if (!members || !taken)
        return;
    // Shared, every member's post holds a reference of its own to the one message; else every
    // member gets a clone of its own, and the caller's message goes with taken.
    for (auto it = members->newIterator(); !it->done();) {
        CmObject* member = it->next();
        // Append consumes one reference per member. With three members the count rises from 1 to
        // 4, and when taken goes the three posts hold the remaining 3.
        if (shared)
            taken->addRef();
        if (auto* posted = shared ? taken.get() : static_cast<FMessage*>(taken->clone()))
            append(posted, asReceiver(member), 0);
    }
}

} // namespace Quillmark
