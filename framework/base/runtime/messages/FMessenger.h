#pragma once

#include "base/core/thread/FLock.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/TOrderedArray.h"
#include "base/objects/containers/CmBTreeDictionary.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmQueue.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/ILanMessenger.h"
#include "base/runtime/messages/IMessenger.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quillmark {

class FPostedMessage;

// The module's mail room: receivers by name and groups by id get messages at once, and
// posted messages wait for dispatch cycles that the main thread's idle pass runs. Post
// operations take over the caller's reference to the message; send operations borrow it.
// Receivers are borrowed: a receiver cancels its messages before it goes.
//
// Locks are taken in the order registry, dispatch, post.
class FMessenger : public CmObject, public IMessenger {
    QM_CLASS(FMessenger, CmObject)
public:
    FMessenger();
    ~FMessenger();
    FMessenger(const FMessenger&) = delete;
    FMessenger& operator=(const FMessenger&) = delete;

    // The module's messenger; null once it is gone.
    static FMessenger* instance();

    // A static object: references are not counted.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult queryInterface(const FUID& iid, void** obj) override;

    // IMessenger
    tresult post(FUnknown* receiver, FUnknown* message) override;
    tresult cancel(FUnknown* receiver, FUnknown* message) override;
    bool isPending(FUnknown* receiver) override { return isPending(receiver, nullptr); }

    bool registerReceiver(const char8* name, CmObject* receiver);
    // Also cancels every message queued for the receiver.
    bool unregisterReceiver(const char8* name);
    // 0 when the name is not registered. With toLan, when a receiver of the name is
    // registered here and a LAN messenger is installed, the message also goes to the
    // receivers of that name on the other hosts the LAN messenger knows, before it is
    // delivered here.
    int32 sendToNamed(const char8* name, FMessage* message, bool toLan = false);
    int32 sendMessage(CmObject* receiver, FMessage* message);
    void postToNamed(const char8* name, FMessage* message, bool toLan = false);
    // The LAN messenger the network flag hands messages to; null removes it. It must stay
    // alive while installed.
    void setLanMessenger(ILanMessenger* lan) { m_lan.store(lan); }
    ILanMessenger* getLanMessenger() const { return m_lan.load(); }
    // unique: nothing is queued when a message of the same name for the receiver waits.
    void postMessage(FUnknown* receiver, FMessage* message, bool unique = false, int32 delay = 0);
    // Every queued message for receiver, or only those named as message when given.
    void cancelMessages(FUnknown* receiver, FMessage* message = nullptr);
    // With neither receiver nor name: whether any message waits for a cycle.
    bool isPending(FUnknown* receiver, const char8* name);
    // Whether a message for receiver, named name when given, is still to come in the cycle
    // being delivered; what was posted meanwhile waits for the next cycle and does not count.
    bool isDueInCycle(FUnknown* receiver, const char8* name);
    // How many cycles have begun: a message posted while the count stays the same waits
    // for the same cycle as the others posted meanwhile.
    uint64 cyclesBegun() const { return m_cyclesBegun.load(std::memory_order_acquire); }
    void dispatchMessages();
    // Returns the previous state.
    bool setPaused(bool paused);

    int32 createGroup();
    bool removeGroup(int32 id);
    bool addToGroup(int32 id, CmObject* receiver);
    bool removeFromGroup(int32 id, CmObject* receiver);
    // False only when no group was ever created here.
    bool sendToGroup(int32 id, FMessage* message);
    // Queues a clone for every member; the message is released in every case.
    void postToGroup(int32 id, FMessage* message);
    // Queues the message itself for every member, without cloning it: for a message that
    // neither its poster nor a member changes once posted, which a poster may then keep and
    // post again. Takes over the caller's reference in every case.
    void postSharedToGroup(int32 id, FMessage* message);

private:
    // The FMessage behind message, or null.
    static FMessage* messageOf(FUnknown* message);
    // Queues message, or a clone of it, for every member of the group; takes over the
    // caller's reference.
    void postToMembers(int32 id, FMessage* message, bool shared);

    // A group of receivers, borrowed, in the order they were added; found by id.
    struct Group {
        int32 id = 0;
        IPtr<CmLinkedList> members;

        bool operator==(const Group& other) const { return id == other.id; }
        bool operator<(const Group& other) const { return id < other.id; }
    };

    // Queues a new posted message for receiver, taking over the reference to message.
    void append(FMessage* message, FUnknown* receiver, int32 delay);
    // The receiver's entry, or null; call under the registry lock.
    CmAssociation* findReceiver(const char8* name) const;
    // Hands message to the LAN messenger when asked, one is installed and name is
    // registered here.
    void handToLan(const char8* name, FMessage& message, bool toLan);
    // Stores m_ready's count for the lock-free check; call under the dispatch lock.
    void noteReadyCount();
    // Counts posted's name as entering (change 1) or leaving (-1) m_ready; call under the
    // dispatch lock.
    void countReadyName(const FPostedMessage& posted, int32 change);
    // Null when there is no such group; call under the registry lock.
    CmLinkedList* findGroup(int32 id) const;

    FLock m_postLock { "FLock" };
    // Messages waiting for a cycle, oldest first (FPostedMessage, kOwned).
    CmQueue m_posted;
    // Read by the dispatch cycle without the lock.
    std::atomic<int32> m_postedCount { 0 };
    FLock m_dispatchLock { "FLock" };
    // The messages due in the cycle being delivered (kOwned).
    CmQueue m_ready;
    // Hashes a name as a string_view, so that a name is looked up without a string made of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    // How many of m_ready's messages bear each name, so that asking whether a name is due
    // is not a walk of the cycle's messages; under the dispatch lock. A posted message keeps
    // its name. Names that leave are kept with a count of 0: there are few of them.
    std::unordered_map<std::string, int32, NameHash, std::equal_to<>> m_readyNames;
    // m_ready's count, read by the dispatch cycle without the lock.
    std::atomic<int32> m_readyCount { 0 };
    std::atomic<uint64> m_cyclesBegun { 0 };
    FLock m_registryLock { "FLock" };
    std::atomic<bool> m_paused { false };
    // Receiver name (a CmString the messenger owns) to receiver (borrowed).
    CmBTreeDictionary m_receivers { 3 };
    // Made with the first group.
    // Ordered by id, so that a post to a group finds it by halves among the hundreds a
    // console setup makes.
    std::unique_ptr<TOrderedArray<Group>> m_groups;
    std::atomic<ILanMessenger*> m_lan { nullptr };
};

} // namespace Quillmark
