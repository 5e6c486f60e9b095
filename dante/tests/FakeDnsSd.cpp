/*
 * Plays the DNS-SD library for tests by keeping a list of live operations, each with a queue of
 * replies and a pipe that signals them. A test scripts or queues replies; start creates an
 * operation and copies the matching scripts into its queue, and process takes one reply off and
 * passes it to the operation's callback. Each handle given out is the address of a Ref and is only
 * compared, so a stale one is not dereferenced. Operations, scripts and counters are changed under
 * m_lock, which is released before a callback runs.
 */
#include "dante/tests/FakeDnsSd.h"

#include "dante/stack/protocol/TxtRecord.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <tuple>
#include <fcntl.h>
#include <unistd.h>

namespace dante::fake {

namespace {

// Not guarded by m_lock: the fake has to be installed before other threads make DNS-SD calls and
// removed after they have stopped.
FakeDnsSd* g_current = nullptr;

} // namespace

// The pipe holds one byte for each entry in replies, so queue and consume must stay paired with
// pushing and popping.
struct FakeDnsSd::Ref {
    DnsSdRequest request;
    void* callback;
    void* context;
    int readEnd;
    int writeEnd;
    // A reply, or the error a process call answers in its place.
    std::deque<std::pair<DnsSdReply, DNSServiceErrorType>> replies;

    ~Ref()
    {
        close(readEnd);
        close(writeEnd);
    }

    // The pipe does not block, so a full one makes the write fail and trips the assertion instead
    // of hanging the test under the lock.
    void queue(const DnsSdReply& reply, DNSServiceErrorType failure = kDNSServiceErr_NoError)
    {
        replies.emplace_back(reply, failure);
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(writeEnd, &byte, 1);
        QM_ASSERT(written == 1, "fake DNS-SD reply not signalled on its pipe");
    }

    // Takes exactly one byte: with three replies queued, two bytes remain and the descriptor stays
    // readable.
    void consume()
    {
        char byte;
        [[maybe_unused]] ssize_t got = read(readEnd, &byte, 1);
        QM_ASSERT(got == 1, "fake DNS-SD reply consumed without its pipe byte");
    }
};

FakeDnsSd::FakeDnsSd()
{
    QM_ASSERT(!g_current, "a second fake DNS-SD library installed");
    g_current = this;
}

FakeDnsSd::~FakeDnsSd()
{
    g_current = nullptr;
}

FakeDnsSd* FakeDnsSd::current()
{
    return g_current;
}

void FakeDnsSd::setDaemonRunning(bool running)
{
    std::lock_guard guard(m_lock);
    m_daemonRunning = running;
}

void FakeDnsSd::failNextStart(DnsSdCall call, DNSServiceErrorType error)
{
    std::lock_guard guard(m_lock);
    // One pending failure is kept for each kind of call; setting another before it is used
    // replaces it.
    m_startFailures[call] = error;
}

void FakeDnsSd::script(DnsSdCall call, const std::string& key, const DnsSdReply& reply)
{
    std::lock_guard guard(m_lock);
    // Replies under an equal key keep their insertion order, so they are delivered in the order
    // scripted. Operations already started are not affected.
    m_scripts.emplace(std::make_pair(call, key), reply);
}

void FakeDnsSd::scriptOnInterface(DnsSdCall call, const std::string& key, std::uint32_t interfaceIndex,
    const DnsSdReply& reply)
{
    std::lock_guard guard(m_lock);
    m_interfaceScripts.emplace(std::make_tuple(call, key, interfaceIndex), reply);
}

void FakeDnsSd::setReconfirmResult(DNSServiceErrorType error)
{
    std::lock_guard guard(m_lock);
    m_reconfirmResult = error;
}

DNSServiceRef FakeDnsSd::find(DnsSdCall call, const std::string& key) const
{
    std::lock_guard guard(m_lock);
    // New operations are appended, so searching from the back finds the newest.
    for (auto it = m_refs.rbegin(); it != m_refs.rend(); ++it) {
        if ((*it)->request.call == call && keyOf((*it)->request) == key)
            return reinterpret_cast<DNSServiceRef>(it->get());
    }
    return nullptr;
}

std::vector<DNSServiceRef> FakeDnsSd::live() const
{
    std::lock_guard guard(m_lock);
    std::vector<DNSServiceRef> refs;
    for (const auto& ref : m_refs)
        refs.push_back(reinterpret_cast<DNSServiceRef>(ref.get()));
    return refs;
}

const DnsSdRequest& FakeDnsSd::request(DNSServiceRef ref) const
{
    std::lock_guard guard(m_lock);
    Ref* found = lookup(ref);
    QM_ASSERT(found, "request of an unknown fake DNS-SD reference");
    // The reference points into the operation and is valid only until that operation is
    // deallocated.
    return found->request;
}

void FakeDnsSd::reply(DNSServiceRef ref, const DnsSdReply& reply)
{
    std::lock_guard guard(m_lock);
    Ref* found = lookup(ref);
    QM_ASSERT(found, "reply to an unknown fake DNS-SD reference");
    found->queue(reply);
}

void FakeDnsSd::failNextProcess(DNSServiceRef ref, DNSServiceErrorType error)
{
    std::lock_guard guard(m_lock);
    Ref* found = lookup(ref);
    QM_ASSERT(found, "failure scripted for an unknown fake DNS-SD reference");
    // The empty reply is a placeholder that gives the error its place in the queue and its pipe
    // byte, so the descriptor becomes readable for it too.
    found->queue(DnsSdReply {}, error);
}

DNSServiceErrorType FakeDnsSd::start(DnsSdRequest request, void* callback, void* context, DNSServiceRef* out)
{
    std::lock_guard guard(m_lock);
    // Recorded before any check, so started() also lists attempts that failed.
    m_started.push_back(request);
    if (!m_daemonRunning)
        return kDNSServiceErr_Unknown;
    // Used once and then removed. While the daemon is down this point is not reached, so the
    // failure stays pending.
    if (auto failure = m_startFailures.find(request.call); failure != m_startFailures.end()) {
        DNSServiceErrorType error = failure->second;
        m_startFailures.erase(failure);
        return error;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return kDNSServiceErr_NoMemory;
    auto ref = std::unique_ptr<Ref>(new Ref { request, callback, context, ends[0], ends[1], {} });
    // General replies come before those for the interface, whatever order they were scripted in.
    // With two general replies and one for interface 2, an operation on interface 2 gets three and
    // one on interface 3 gets two.
    auto scripted = m_scripts.equal_range({ request.call, keyOf(request) });
    for (auto it = scripted.first; it != scripted.second; ++it)
        ref->queue(it->second);
    auto onInterface = m_interfaceScripts.equal_range({ request.call, keyOf(request), request.interfaceIndex });
    for (auto it = onInterface.first; it != onInterface.second; ++it)
        ref->queue(it->second);
    *out = reinterpret_cast<DNSServiceRef>(ref.get());
    // Moving the unique_ptr leaves the Ref where it is, so the handle stays valid as the vector
    // grows. The handle is taken before the move, which empties ref.
    m_refs.push_back(std::move(ref));
    return kDNSServiceErr_NoError;
}

int FakeDnsSd::descriptor(DNSServiceRef ref) const
{
    std::lock_guard guard(m_lock);
    Ref* found = lookup(ref);
    return found ? found->readEnd : -1;
}

DNSServiceErrorType FakeDnsSd::process(DNSServiceRef handle)
{
    std::unique_lock guard(m_lock);
    Ref* ref = lookup(handle);
    if (!ref)
        return kDNSServiceErr_BadReference;
    // Where the library would wait, the fake counts the call and returns an error, so a test can
    // detect it without hanging.
    if (ref->replies.empty()) {
        ++m_blockedReads;
        return kDNSServiceErr_Unknown;
    }
    ref->consume();
    auto [reply, failure] = std::move(ref->replies.front());
    ref->replies.pop_front();
    if (failure != kDNSServiceErr_NoError)
        return failure;
    // The callback may deallocate the reference: what it needs is copied first.
    DnsSdCall call = ref->request.call;
    void* callback = ref->callback;
    void* context = ref->context;
    // The mutex is not recursive: a callback that starts or deallocates an operation would
    // deadlock if it were still held.
    guard.unlock();
    deliver(handle, call, callback, context, reply);
    return kDNSServiceErr_NoError;
}

void FakeDnsSd::deallocate(DNSServiceRef handle)
{
    std::lock_guard guard(m_lock);
    auto it = std::find_if(m_refs.begin(), m_refs.end(),
        [handle](const auto& ref) { return reinterpret_cast<DNSServiceRef>(ref.get()) == handle; });
    QM_ASSERT(it != m_refs.end(), "deallocation of an unknown fake DNS-SD reference");
    // Destroying the Ref closes its pipe and drops undelivered replies. The order of the rest is
    // kept, which find relies on.
    m_refs.erase(it);
    ++m_deallocated;
}

DNSServiceErrorType FakeDnsSd::reconfirm(DnsSdRequest request)
{
    std::lock_guard guard(m_lock);
    // Recorded whatever the configured result is, so a refused reconfirmation can still be seen.
    m_reconfirmed.push_back(std::move(request));
    return m_reconfirmResult;
}

FakeDnsSd::Ref* FakeDnsSd::lookup(DNSServiceRef handle) const
{
    for (const auto& ref : m_refs) {
        if (reinterpret_cast<DNSServiceRef>(ref.get()) == handle)
            return ref.get();
    }
    return nullptr;
}

// A resolve carries both a name and a type but is matched by name alone.
std::string FakeDnsSd::keyOf(const DnsSdRequest& request)
{
    return request.call == DnsSdCall::Browse ? request.type : request.name;
}

// Each cast restores the function type that the entry point for that call erased. The pointers
// passed on belong to reply and are valid only during the callback.
void FakeDnsSd::deliver(DNSServiceRef handle, DnsSdCall call, void* callback, void* context,
    const DnsSdReply& reply)
{
    switch (call) {
    case DnsSdCall::Browse:
        reinterpret_cast<DNSServiceBrowseReply>(callback)(handle, reply.flags, reply.interfaceIndex, reply.error,
            reply.name.c_str(), reply.type.c_str(), reply.domain.c_str(), context);
        return;
    case DnsSdCall::Resolve:
        // The port is scripted in host order but the callback expects network order: 4440 is
        // 0x1158 and is passed as the bytes 0x11, 0x58.
        reinterpret_cast<DNSServiceResolveReply>(callback)(handle, reply.flags, reply.interfaceIndex, reply.error,
            reply.name.c_str(), reply.host.c_str(), htons(reply.port), static_cast<uint16_t>(reply.data.size()),
            reply.data.data(), context);
        return;
    case DnsSdCall::QueryRecord:
        reinterpret_cast<DNSServiceQueryRecordReply>(callback)(handle, reply.flags, reply.interfaceIndex,
            reply.error, reply.name.c_str(), reply.rrtype, reply.rrclass, static_cast<uint16_t>(reply.data.size()),
            reply.data.data(), reply.ttl, context);
        return;
    }
}

} // namespace dante::fake
