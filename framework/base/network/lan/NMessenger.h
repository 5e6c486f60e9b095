#pragma once

#include "base/core/object/OPtr.h"
#include "base/network/lan/NTickSource.h"
#include "base/core/string/String.h"
#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/ILanMessenger.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Quillmark {

class FUrl;
class FWorkerThread;
class NBroadcastReceiverThread;
class NMessageReceiverThread;
class NMessageSenderThread;
class NTickSource;

// Carries framework messages between the framework's instances on the hosts of the local
// IPv4 network. Started, it announces itself by a UDP broadcast to port 6990, listens for
// the announcements of others and receives messages on TCP port 6991; messages that the
// framework messenger posts or sends with its network flag go to every peer it knows.
//
// It is careful with what the network gives it: a peer is the source address of an
// announcement or of a connection (never an address named in one), their number is capped
// and a peer not heard of for the peer lifetime is dropped; a received message reaches
// only a receiver that accepts messages from the network (acceptFromNetwork), checked
// before the message body is read; only integer, float and text attributes cross, no
// object; messages and their attribute counts are capped; each connection has a time
// limit; no name is looked up for an address received. Messages leave through one sender
// thread and its queue.
//
// At most one messenger is in use in the process (instance); while it lives it is the
// framework messenger's LAN messenger. Nothing starts it by itself: start and stop run on
// the main thread, which also receives its messages.
class NMessenger : public CmObject, public ILanMessenger {
    QM_CMOBJECT_CLASS(NMessenger, CmObject)
public:
    static constexpr uint16 kMessagePort = 6991;
    static constexpr uint16 kAnnouncePort = 6990;
    // The port value after the message port could not be listened on.
    static constexpr uint16 kListenFailed = 65535;
    static constexpr char8 kReceiverName[] = "kNetMessengerName";
    static constexpr char8 kHelloMessage[] = "kSendHalloMsg";
    static constexpr char8 kProgramNameAttribute[] = "kNetProgramName";
    static constexpr char8 kProgramVersionAttribute[] = "kNetProgramVersion";
    static constexpr char8 kRemotePortAttribute[] = "kMsgRemotePort";
    static constexpr char8 kRemoteAddressAttribute[] = "kMsgRemoteIPAddr";
    static constexpr char8 kSenderAttribute[] = "Sender";
    static constexpr char8 kMessagePortAttribute[] = "msgPort";
    static constexpr char8 kSentTickAttribute[] = "oTcK";
    static constexpr char8 kArrivalTickAttribute[] = "iTcK";
    static constexpr int32 kListenBacklog = 32;
    static constexpr int32 kThreadWaitMs = 10000;
    // How long start waits for the message receiver to listen, in steps of kPollStepMs.
    static constexpr int32 kStartWaitMs = 2000;
    static constexpr int32 kPollStepMs = 20;
    static constexpr int32 kMaxPeers = 64;
    static constexpr int32 kPeerLifetimeMs = 30 * 60 * 1000;
    // The time one received connection may take, and one sent connection.
    static constexpr int32 kConnectionTimeoutMs = 2000;
    static constexpr int32 kMaxQueuedMessages = 256;

    // Registers under kReceiverName, joins a receiver group of its own and becomes the
    // process-wide messenger and the LAN messenger unless another one is.
    NMessenger();
    NMessenger(const NMessenger&) = delete;
    NMessenger& operator=(const NMessenger&) = delete;
    // Stops, then leaves and removes its group and ends the name look-ups.
    ~NMessenger() override;

    // The process-wide messenger, or null.
    static NMessenger* instance();

    // A messenger owns threads and sockets: not cloned.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // Opens the receivers and the sender; true when the message port listens. True at once
    // when started already. With checkReverseLookup, host names are no longer looked up
    // for addresses in the process when this host's address has no name.
    bool start(bool checkReverseLookup);
    // Shuts every connection, ends and joins the threads (the broadcast receiver says bye
    // on its way out) and unregisters the receiver name it registered.
    void stop();
    bool isStarted() const;

    // Queues message for receiver on every peer; nothing while not started or when the
    // queue is full. Any thread; start and stop run on the main thread.
    void sendToAll(const char8* receiver, FMessage& message) override;
    void send(const char8* receiver, FMessage& message) { sendToAll(receiver, message); }
    // Queues message for receiver on the host and port of url ("stmp"); false when not
    // started, for a url without dotted IPv4 host, or when the queue is full.
    bool sendTo(const FUrl& url, const char8* receiver, FMessage& message);

    // Peers by dotted IPv4 address and port; false for a host that is no such address
    // and, when adding, when kMaxPeers are known.
    bool addPeer(const String& host, uint16 port);
    bool removePeer(const String& host, uint16 port);
    bool hasPeer(const String& host, uint16 port) const;
    int32 countPeers() const;
    // Tests shorten it.
    void setPeerLifetime(int32 milliseconds) { m_peerLifetimeMs.store(milliseconds); }

    // The receivers whose messages may come from the network; kReceiverName accepts from
    // the start.
    void acceptFromNetwork(const char8* receiver);
    void refuseFromNetwork(const char8* receiver);
    bool acceptsFromNetwork(const String& receiver) const;

    uint16 getPort() const;
    void setPort(uint16 port);

    // listener also receives "kNetAvailableMessage" and "kNetByeByeMessage".
    bool addListener(CmObject* listener);
    bool removeListener(CmObject* listener);

    // The local host's name, looked up until it is known.
    String getHostName();
    // The first IPv4 address of name as dotted text; false when it has none.
    static bool resolveAddress(const char8* name, String& out);
    // The name of a dotted address when names are looked up (HostNameLookUp.h) and it has
    // one: true. Else out is the address text and the answer false.
    static bool resolveHostName(const char8* address, String& out);
    // Looks the name of address up on the worker "Name Server" (made on first use) and
    // posts the result to receiver (NNameLookupJob). Answers false: nothing is known yet.
    bool lookupHostName(const char8* address, CmObject* receiver);

    // "kSendHalloMsg" adds its sender's address with its "msgPort"; the announcements are
    // acted on as they arrive (handleDatagram) and only counted as handled here.
    int32 handleMessage(FMessage& message) override;
    // An announcement from sender (dotted address): posts "kNetAvailableMessage" or
    // "kNetByeByeMessage" to the group, one per address it lists, and adds or removes the
    // peer at sender and the port announced; a new peer is greeted with "kSendHalloMsg".
    void handleDatagram(const uint8* bytes, int32 length, const String& sender);
    // A message received from sender: posted to its receiver with the sender's address
    // and port and, when not 0, the arrival tick; the receiver was checked to accept from
    // the network.
    void deliverReceived(const String& receiver, FMessage* message, const String& sender, uint16 senderPort,
        int64 arrivalTick);

    // The clock messages are stamped with; null for none (at first). The messenger keeps
    // a reference.
    void setTickSource(NTickSource* source);
    NTickSource* getTickSource() const;
    // The source's tick, 0 without a source or a tick.
    int64 currentTick() const;

    // The application's name and version the announcements carry; empty at first.
    void setProgram(const char8* name, const char8* version);
    // The hello or bye datagram of this host.
    std::string makeAnnouncement(bool hello);

private:
    struct Peer {
        String host;
        uint16 port = 0;
        int64 lastHeardMs = 0;
    };

    // Drops the peers not heard of for the lifetime; under the peer lock.
    void expirePeers(int64 nowMs);
    // Adds or refreshes the peer; true when it is new.
    bool notePeer(const String& host, uint16 port);
    // False while not started, when the message cannot be written or the queue is full.
    bool queue(const String& host, uint16 port, const char8* receiver, FMessage& message);
    void greet(const String& host, uint16 port);

    std::vector<Peer> m_peers;
    std::vector<String> m_acceptedReceivers;
    std::unique_ptr<NMessageReceiverThread> m_messageReceiver;
    std::unique_ptr<NBroadcastReceiverThread> m_broadcastReceiver;
    std::unique_ptr<NMessageSenderThread> m_sender;
    // Ends through its terminate, which destroys it.
    FWorkerThread* m_nameServer = nullptr;
    String m_hostName;
    IPtr<NTickSource> m_tickSource;
    String m_programName;
    String m_programVersion;
    int32 m_groupId = 0;
    uint16 m_port = 0;
    bool m_registered = false;
    std::atomic<int32> m_peerLifetimeMs { kPeerLifetimeMs };
    mutable FLock m_stateLock { "FLock" };
    mutable FLock m_peerLock { "FLock" };
};

} // namespace Quillmark
