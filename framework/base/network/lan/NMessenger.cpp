/*
 * Keeps the table of known peers and connects the framework messenger with the LAN threads.
 * Outgoing messages are encoded in queue and passed to the sender thread; incoming ones arrive
 * through deliverReceived, and announcements through handleDatagram, which also maintains the
 * peers. m_stateLock guards the sender pointer, port, names and tick source, and m_peerLock guards
 * the peers and the accepted receiver names. start brings up the message receiver before the other
 * threads, and stop ends the announcement receiver first.
 */
#include "base/network/lan/NMessenger.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/network/lan/NBroadcastReceiverThread.h"
#include "base/network/lan/NLanCodec.h"
#include "base/network/lan/NMessageReceiverThread.h"
#include "base/network/lan/NMessageSenderThread.h"
#include "base/network/lan/NNameLookupJob.h"
#include "base/runtime/workers/FWorkerThread.h"
#include "base/objects/sockets/HostNameLookUp.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/text/CmString.h"
#include "base/objects/urls/FUrl.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/network/Socket.h"
#include "platform/loop/SystemClock.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(NMessenger, &CmObject::metaClassRecord);

namespace {

// Set by the first messenger constructed and cleared by that one's destructor; it owns nothing.
std::atomic<NMessenger*> theLanMessenger { nullptr };

// Monotonic, so a change of the wall clock neither expires peers nor keeps them alive.
int64 nowMilliseconds() { return platform::monotonicMicroseconds() / 1000; }

// Tests whether the text parses, not the value, so the any address counts as dotted here, unlike
// in isPeerAddress.
bool isDottedAddress(const String& host) { return bool(platform::parseIPv4Address(host.narrowText())); }

// A peer is a host's own address: dotted, neither the any address nor a broadcast.
bool isPeerAddress(const String& host)
{
    std::optional<uint32> address = platform::parseIPv4Address(host.narrowText());
    return address && *address != platform::kAnyAddress && *address != platform::kBroadcastAddress;
}

String dotted(uint32 address)
{
    String text;
    NSocket::addressText(address, text);
    return text;
}

} // namespace

NMessenger::NMessenger()
{
    m_acceptedReceivers.emplace_back(kReceiverName);
    NMessenger* none = nullptr;
    // A further messenger stays outside the framework messenger: its m_groupId remains 0, so
    // addListener and removeListener answer false.
    if (!theLanMessenger.compare_exchange_strong(none, this))
        return;
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    m_registered = messenger->registerReceiver(kReceiverName, this);
    m_groupId = messenger->createGroup();
    messenger->addToGroup(m_groupId, this);
    messenger->setLanMessenger(this);
}

NMessenger::~NMessenger()
{
    // The threads hold a reference to this object, so they are ended before anything they use is
    // taken down.
    stop();
    setTickSource(nullptr);
    if (m_nameServer)
        m_nameServer->terminate();
    FMessenger* messenger = FMessenger::instance();
    // Only the messenger that won the exchange in the constructor has a group and a process-wide
    // entry to undo.
    if (theLanMessenger.load() == this) {
        if (messenger) {
            if (messenger->getLanMessenger() == this)
                messenger->setLanMessenger(nullptr);
            messenger->cancelMessages(this);
            messenger->removeFromGroup(m_groupId, this);
            messenger->removeGroup(m_groupId);
        }
        theLanMessenger.store(nullptr);
    }
}

NMessenger* NMessenger::instance() { return theLanMessenger.load(); }

// start creates the message receiver first and resets it on failure, so this one pointer stands
// for the started state.
bool NMessenger::isStarted() const { return m_messageReceiver != nullptr; }

bool NMessenger::start(bool checkReverseLookup)
{
    if (isStarted())
        return true;
    // 0 means "not known yet" to the wait below; the receiver thread replaces it with the message
    // port or kListenFailed.
    setPort(0);
    if (checkReverseLookup) {
        String address;
        if (resolveAddress(getHostName().narrowText(), address)) {
            auto parsed = platform::parseIPv4Address(address.narrowText());
            if (parsed && !platform::hostNameOfAddress(*parsed))
                setHostNameLookUpAllowed(false);
        }
    }
    m_messageReceiver = std::make_unique<NMessageReceiverThread>(*this, kMessagePort);
    m_messageReceiver->setPriority(1);
    m_messageReceiver->start();
    if (!m_messageReceiver->getHandle()) {
        m_messageReceiver.reset();
        return false;
    }
    // At most 2000 / 20 = 100 steps; any port value other than 0 ends the wait early.
    for (int32 waited = 0; getPort() == 0 && waited < kStartWaitMs; waited += kPollStepMs)
        platform::sleepMilliseconds(kPollStepMs);
    // Covers both a failed listen (65535) and a wait that ran out (still 0); stop then ends the
    // receiver thread.
    if (getPort() != kMessagePort) {
        stop();
        return false;
    }
    {
        // Other threads queue through the sender under the state lock.
        FLockGuard guard(&m_stateLock);
        m_sender = std::make_unique<NMessageSenderThread>(*this);
    }
    m_sender->setPriority(1);
    m_sender->start();
    // Started after the message port is known to listen, because makeAnnouncement puts m_port into
    // the datagram.
    m_broadcastReceiver = std::make_unique<NBroadcastReceiverThread>(*this, kAnnouncePort);
    m_broadcastReceiver->setPriority(0);
    m_broadcastReceiver->start();
    // This wait only gives the announcement receiver time to come up; start succeeds even when it
    // runs out, since messages can already be received.
    for (int32 waited = 0; !m_broadcastReceiver->isReceiving() && waited < kStartWaitMs; waited += kPollStepMs)
        platform::sleepMilliseconds(kPollStepMs);
    return true;
}

namespace {

// Stops thread and joins it. A thread that does not end in time is left to run with its
// object, which it still uses: that object is never deleted.
template<class Thread>
void endThread(std::unique_ptr<Thread>& thread)
{
    if (!thread)
        return;
    thread->stop();
    if (!thread->waitDone(NMessenger::kThreadWaitMs)) {
        thread->terminate();
        (void)thread.release();
        return;
    }
    thread.reset();
}

} // namespace

void NMessenger::stop()
{
    // The announcement receiver first: it says bye while the message port still listens.
    endThread(m_broadcastReceiver);
    endThread(m_messageReceiver);
    std::unique_ptr<NMessageSenderThread> sender;
    {
        FLockGuard guard(&m_stateLock);
        // With m_sender moved out, queue refuses new messages from here on. The join happens
        // outside the lock, as it can take up to kThreadWaitMs and would block every user of
        // m_stateLock.
        sender = std::move(m_sender);
    }
    endThread(sender);
    // Reset only after the announcement receiver has ended: its bye must carry the real port,
    // since others remove a peer by address and port together.
    setPort(0);
    if (m_registered) {
        if (FMessenger* messenger = FMessenger::instance())
            messenger->unregisterReceiver(kReceiverName);
        m_registered = false;
    }
}

void NMessenger::setTickSource(NTickSource* source)
{
    FLockGuard guard(&m_stateLock);
    m_tickSource = source;
}

NTickSource* NMessenger::getTickSource() const
{
    FLockGuard guard(&m_stateLock);
    return m_tickSource.get();
}

int64 NMessenger::currentTick() const
{
    // Holds its own reference, so a concurrent setTickSource cannot drop the source during
    // getTicks, which runs outside the lock.
    IPtr<NTickSource> source;
    {
        FLockGuard guard(&m_stateLock);
        source = m_tickSource;
    }
    int64 ticks = 0;
    // No source, a failed read and a tick of 0 all give 0, which queue and deliverReceived treat
    // as "no stamp".
    return source && source->getTicks(ticks) ? ticks : 0;
}

bool NMessenger::queue(const String& host, uint16 port, const char8* receiver, FMessage& message)
{
    {
        FLockGuard guard(&m_stateLock);
        // Spares the encoding when not started. The lock is not kept, so m_sender is tested again
        // below: stop may take it in between.
        if (!m_sender)
            return false;
    }
    // Stamped when queued: the bytes are written at once.
    if (int64 tick = currentTick())
        message.setInt(kSentTickAttribute, tick);
    std::string bytes = NLanCodec::encodeMessage(receiver, message);
    // Lock order is m_stateLock, then the sender's own lock inside enqueue; the sender thread must
    // not take them the other way round.
    FLockGuard guard(&m_stateLock);
    return !bytes.empty() && m_sender && m_sender->enqueue(host, port, std::move(bytes));
}

void NMessenger::sendToAll(const char8* receiver, FMessage& message)
{
    QM_ASSERT(receiver, "a message for the network needs a receiver name");
    std::vector<Peer> peers;
    {
        FLockGuard guard(&m_peerLock);
        expirePeers(nowMilliseconds());
        // Works on a copy, so that m_peerLock is not held while the message is stamped and encoded
        // anew for each peer.
        peers = m_peers;
    }
    for (const Peer& peer : peers)
        queue(peer.host, peer.port, receiver, message);
}

bool NMessenger::sendTo(const FUrl& url, const char8* receiver, FMessage& message)
{
    QM_ASSERT(receiver, "a message for the network needs a receiver name");
    if (!isDottedAddress(url.getHost()))
        return false;
    // A url without a port (0) goes to the standard message port.
    return queue(url.getHost(), url.getPort() ? url.getPort() : kMessagePort, receiver, message);
}

void NMessenger::expirePeers(int64 nowMs)
{
    const int64 lifetime = m_peerLifetimeMs.load();
    // Strictly greater: with the default of 1,800,000 ms, a peer last heard exactly that long ago
    // stays, and one millisecond later it goes. Expiry runs only from sendToAll and notePeer, so
    // countPeers may include peers that are due.
    std::erase_if(m_peers, [&](const Peer& peer) { return nowMs - peer.lastHeardMs > lifetime; });
}

// False has several meanings: address or port refused, peer already known and now refreshed, or
// table full. Only true calls for a greeting.
bool NMessenger::notePeer(const String& host, uint16 port)
{
    if (!isPeerAddress(host) || port == 0)
        return false;
    FLockGuard guard(&m_peerLock);
    const int64 now = nowMilliseconds();
    // Expiring first frees places before the kMaxPeers test, and makes a peer that returns after
    // its lifetime count as new.
    expirePeers(now);
    for (Peer& peer : m_peers) {
        if (peer.port == port && peer.host.compare(host) == 0) {
            peer.lastHeardMs = now;
            return false;
        }
    }
    if (int32(m_peers.size()) >= kMaxPeers)
        return false;
    m_peers.push_back(Peer { host, port, now });
    return true;
}

bool NMessenger::addPeer(const String& host, uint16 port)
{
    notePeer(host, port);
    // The answer of notePeer won't do here, as it is also false for a peer that was merely
    // refreshed.
    return hasPeer(host, port);
}

bool NMessenger::removePeer(const String& host, uint16 port)
{
    FLockGuard guard(&m_peerLock);
    auto found = std::find_if(m_peers.begin(), m_peers.end(),
        [&](const Peer& peer) { return peer.port == port && peer.host.compare(host) == 0; });
    if (found == m_peers.end())
        return false;
    m_peers.erase(found);
    return true;
}

bool NMessenger::hasPeer(const String& host, uint16 port) const
{
    FLockGuard guard(&m_peerLock);
    return std::any_of(m_peers.begin(), m_peers.end(),
        [&](const Peer& peer) { return peer.port == port && peer.host.compare(host) == 0; });
}

int32 NMessenger::countPeers() const
{
    FLockGuard guard(&m_peerLock);
    return int32(m_peers.size());
}

void NMessenger::acceptFromNetwork(const char8* receiver)
{
    QM_ASSERT(receiver, "acceptFromNetwork needs a receiver name");
    FLockGuard guard(&m_peerLock);
    // acceptsFromNetwork takes m_peerLock again on this thread, so this relies on FLock being
    // recursive. Holding it throughout keeps two callers from adding the same name twice.
    if (!acceptsFromNetwork(String(receiver)))
        m_acceptedReceivers.emplace_back(receiver);
}

void NMessenger::refuseFromNetwork(const char8* receiver)
{
    QM_ASSERT(receiver, "refuseFromNetwork needs a receiver name");
    FLockGuard guard(&m_peerLock);
    std::erase_if(m_acceptedReceivers, [&](const String& name) { return name.compare(ConstString(receiver)) == 0; });
}

bool NMessenger::acceptsFromNetwork(const String& receiver) const
{
    FLockGuard guard(&m_peerLock);
    return std::any_of(m_acceptedReceivers.begin(), m_acceptedReceivers.end(),
        [&](const String& name) { return name.compare(receiver) == 0; });
}

uint16 NMessenger::getPort() const
{
    FLockGuard guard(&m_stateLock);
    return m_port;
}

void NMessenger::setPort(uint16 port)
{
    FLockGuard guard(&m_stateLock);
    m_port = port;
}

bool NMessenger::addListener(CmObject* listener)
{
    FMessenger* messenger = FMessenger::instance();
    return listener && m_groupId && messenger && messenger->addToGroup(m_groupId, listener);
}

bool NMessenger::removeListener(CmObject* listener)
{
    FMessenger* messenger = FMessenger::instance();
    return listener && m_groupId && messenger && messenger->removeFromGroup(m_groupId, listener);
}

String NMessenger::getHostName()
{
    FLockGuard guard(&m_stateLock);
    // Only a successful look-up is cached; after a failure the name stays empty and the next call
    // tries again.
    if (m_hostName.isEmpty()) {
        if (std::optional<std::string> name = platform::hostName())
            m_hostName = String(name->c_str());
    }
    return m_hostName;
}

bool NMessenger::resolveHostName(const char8* address, String& out)
{
    // Set before any test, so out holds the address text on each failing path, or empty text for a
    // null address.
    out = String(address ? address : "");
    std::optional<uint32> parsed = address ? platform::parseIPv4Address(address) : std::nullopt;
    if (!parsed || !hostNameLookUpAllowed())
        return false;
    std::optional<std::string> name = platform::hostNameOfAddress(*parsed);
    if (!name)
        return false;
    out = String(name->c_str());
    return true;
}

bool NMessenger::lookupHostName(const char8* address, CmObject* receiver)
{
    QM_ASSERT(address && receiver, "a name look-up needs an address and a receiver");
    // The worker is created on the first look-up and then kept for later ones until the destructor
    // terminates it.
    if (!m_nameServer)
        m_nameServer = new FWorkerThread("Name Server");
    m_nameServer->post(new NNameLookupJob(address, receiver), nullptr);
    return false;
}

void NMessenger::setProgram(const char8* name, const char8* version)
{
    FLockGuard guard(&m_stateLock);
    m_programName = String(name ? name : "");
    m_programVersion = String(version ? version : "");
}

bool NMessenger::resolveAddress(const char8* name, String& out)
{
    // out is left untouched on failure, unlike in resolveHostName.
    if (!name || !*name)
        return false;
    std::optional<uint32> address = platform::resolveIPv4Address(name, platform::kSocketStream, platform::kProtocolTcp);
    if (!address)
        return false;
    out = dotted(*address);
    return true;
}

std::string NMessenger::makeAnnouncement(bool hello)
{
    // The name also when it has no addresses: receivers know their own datagrams by it.
    const String name = getHostName();
    std::string host(name.isEmpty() ? "unknown" : name.narrowText());
    std::vector<std::string> addresses;
    if (std::optional<platform::LocalHost> local = platform::localHost()) {
        for (uint32 address : local->addresses)
            addresses.emplace_back(dotted(address).narrowText());
    }
    // Taken only now, so that the host look-ups above don't hold up other users of the state.
    FLockGuard guard(&m_stateLock);
    return NLanCodec::formatAnnouncement(hello, m_programName.narrowText(), m_programVersion.narrowText(), m_port,
        host.c_str(), addresses);
}

void NMessenger::handleDatagram(const uint8* bytes, int32 length, const String& sender)
{
    NLanCodec::Announcement announcement;
    if (!NLanCodec::parseAnnouncement(bytes, length, announcement))
        return;
    const String own = getHostName();
    // A broadcast also reaches its own sender; without this test the messenger would list itself
    // as a peer. Case is ignored in comparing the host names.
    if (!own.isEmpty() && own.compare(announcement.host, ConstString::kIgnoreCase) == 0)
        return;
    if (!isPeerAddress(sender))
        return;
    FMessenger* messenger = FMessenger::instance();
    const char8* name = announcement.hello ? NLanCodec::kAvailableMessage : NLanCodec::kByeByeMessage;
    // The first listed address leads, and the datagram's source stands in only when none is
    // listed. An announcement listing A and B gives two messages, for A and B; one listing nothing
    // gives a single message for the sender.
    const String& chosen = announcement.addresses.empty() ? sender : announcement.addresses.front();
    std::vector<String> addresses { chosen };
    for (const String& address : announcement.addresses) {
        if (address.compare(chosen) != 0)
            addresses.push_back(address);
    }
    for (size_t i = 0; messenger && i < addresses.size(); ++i) {
        auto* message = new FMessage(name);
        message->setObject(kProgramNameAttribute, adoptRef(new CmString(announcement.program)).take(), true);
        message->setObject(kProgramVersionAttribute, adoptRef(new CmString(announcement.version)).take(), true);
        message->setInt(kRemotePortAttribute, announcement.port);
        message->setObject(kRemoteAddressAttribute, adoptRef(new CmString(addresses[i])).take(), true);
        // Just the first message carries the host name, so a listener can tell one announcement
        // from its further addresses.
        if (i == 0)
            message->setObject(kSenderAttribute, adoptRef(new CmString(announcement.host)).take(), true);
        messenger->postToGroup(m_groupId, message);
    }
    if (!announcement.hello) {
        // Peers are kept under the datagram's source address, so the bye removes by that and not
        // by the addresses it lists.
        removePeer(sender, announcement.port);
        return;
    }
    // Repeated hellos from a known peer only refresh it and bring no further greeting.
    if (notePeer(sender, announcement.port))
        greet(sender, announcement.port);
}

void NMessenger::greet(const String& host, uint16 port)
{
    OPtr<FMessage> hello = adoptRef(new FMessage(kHelloMessage));
    // Tells the other side where this host listens; its handleMessage adds the peer without
    // greeting back, so greetings don't bounce between two hosts.
    hello->setInt(kMessagePortAttribute, getPort());
    queue(host, port, kReceiverName, *hello);
}

void NMessenger::deliverReceived(
    const String& receiver, FMessage* message, const String& sender, uint16 senderPort, int64 arrivalTick)
{
    QM_ASSERT(message, "deliverReceived needs a message");
    FMessenger* messenger = FMessenger::instance();
    if (!messenger) {
        // This method owns the reference passed in, so it must give it up when there is nobody to
        // post to.
        message->release();
        return;
    }
    message->setObject(kRemoteAddressAttribute, adoptRef(new CmString(sender)).take(), true);
    // This is the port the connection came from, not the one the peer listens on, which is why a
    // greeting carries kMessagePortAttribute as well.
    message->setInt(kRemotePortAttribute, senderPort);
    if (arrivalTick != 0)
        message->setInt(kArrivalTickAttribute, arrivalTick);
    messenger->postToNamed(receiver.narrowText(), message);
}

int32 NMessenger::handleMessage(FMessage& message)
{
    // handleDatagram has already updated the peers by the time these are posted.
    if (message.isMessage(NLanCodec::kAvailableMessage) || message.isMessage(NLanCodec::kByeByeMessage))
        return 1;
    if (!message.isMessage(kHelloMessage))
        return CmObject::handleMessage(message);
    // Null when the attribute is missing or is not text; the greeting is then ignored but still
    // counts as handled.
    auto* address = dynamic_cast<CmString*>(message.getObject(kRemoteAddressAttribute));
    int64 port = message.getInt(kMessagePortAttribute);
    // The range is tested on the 64-bit value, before narrowing: 65537 would otherwise turn into
    // port 1.
    if (address && port > 0 && port <= 65535)
        addPeer(String(*address), uint16(port));
    return 1;
}

} // namespace Quillmark
