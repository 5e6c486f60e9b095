#pragma once

#include <dns_sd.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

// An in-process stand-in for the DNS-SD client library: test programs link it in place of
// the library and script what the calls answer. Each operation's reference owns a pipe
// that is readable exactly while replies wait for DNSServiceProcessResult, which hands
// over one reply per call. Replies are queued on a live reference, or scripted ahead of
// the operation that will start. While a FakeDnsSd exists it serves the calls; without
// one the calls fail as they do without a daemon.
namespace dante::fake {

enum class DnsSdCall { Browse,
    Resolve,
    QueryRecord };

// One reply. Browse: name, type, domain. Resolve: name (the full name), host, port, data
// (the TXT record). Query: name, rrtype, rrclass, data, ttl.
struct DnsSdReply {
    DNSServiceFlags flags { kDNSServiceFlagsAdd };
    std::uint32_t interfaceIndex { 0 };
    DNSServiceErrorType error { kDNSServiceErr_NoError };
    std::string name;
    std::string type;
    std::string domain { "local." };
    std::string host;
    std::uint16_t port { 0 }; // host order
    std::vector<std::uint8_t> data;
    std::uint16_t rrtype { kDNSServiceType_A };
    std::uint16_t rrclass { kDNSServiceClass_IN };
    std::uint32_t ttl { 120 };
};

// What an operation was started with. name: the instance (resolve), the record name
// (query, reconfirm) or empty (browse); type: the service type (browse, resolve).
struct DnsSdRequest {
    DnsSdCall call;
    DNSServiceFlags flags;
    std::uint32_t interfaceIndex;
    std::string name;
    std::string type;
    std::string domain;
    std::uint16_t rrtype;
    std::uint16_t rrclass;
    std::vector<std::uint8_t> data; // reconfirm: the record's data
};

class FakeDnsSd {
public:
    FakeDnsSd();
    ~FakeDnsSd();

    FakeDnsSd(const FakeDnsSd&) = delete;
    FakeDnsSd& operator=(const FakeDnsSd&) = delete;

    // The fake that serves the calls, or null.
    static FakeDnsSd* current();

    // Without a daemon every operation fails at once with kDNSServiceErr_Unknown.
    void setDaemonRunning(bool running);
    // The next start of the call fails with error.
    void failNextStart(DnsSdCall call, DNSServiceErrorType error);
    // Replies queued on every later operation of the call whose key matches: the service
    // type for a browse, the instance name for a resolve, the record name for a query.
    void script(DnsSdCall call, const std::string& key, const DnsSdReply& reply);
    // The same for the later operations started on that interface only.
    void scriptOnInterface(DnsSdCall call, const std::string& key, std::uint32_t interfaceIndex,
        const DnsSdReply& reply);
    // What DNSServiceReconfirmRecord answers (kDNSServiceErr_Unsupported, as the library
    // of this platform does).
    void setReconfirmResult(DNSServiceErrorType error);

    // The newest live reference of the call whose key matches; null when none.
    DNSServiceRef find(DnsSdCall call, const std::string& key) const;
    std::vector<DNSServiceRef> live() const;
    const DnsSdRequest& request(DNSServiceRef ref) const;
    // Queues a reply on a live reference and makes its descriptor readable.
    void reply(DNSServiceRef ref, const DnsSdReply& reply);
    // Queues an error that DNSServiceProcessResult answers, without calling back, once the
    // replies before it are handed over.
    void failNextProcess(DNSServiceRef ref, DNSServiceErrorType error);

    const std::vector<DnsSdRequest>& started() const { return m_started; }
    const std::vector<DnsSdRequest>& reconfirmed() const { return m_reconfirmed; }
    // DNSServiceProcessResult calls made while nothing was waiting (the library would
    // block in them).
    unsigned blockedReads() const { return m_blockedReads; }
    unsigned deallocated() const { return m_deallocated; }

    // The library's side, called by the C entry points.
    DNSServiceErrorType start(DnsSdRequest request, void* callback, void* context, DNSServiceRef* out);
    int descriptor(DNSServiceRef ref) const;
    DNSServiceErrorType process(DNSServiceRef ref);
    void deallocate(DNSServiceRef ref);
    DNSServiceErrorType reconfirm(DnsSdRequest request);

private:
    struct Ref;

    Ref* lookup(DNSServiceRef ref) const;
    static std::string keyOf(const DnsSdRequest& request);
    static void deliver(DNSServiceRef handle, DnsSdCall call, void* callback, void* context,
        const DnsSdReply& reply);

    mutable std::mutex m_lock;
    bool m_daemonRunning { true };
    std::map<DnsSdCall, DNSServiceErrorType> m_startFailures;
    std::multimap<std::pair<DnsSdCall, std::string>, DnsSdReply> m_scripts;
    std::multimap<std::tuple<DnsSdCall, std::string, std::uint32_t>, DnsSdReply> m_interfaceScripts;
    DNSServiceErrorType m_reconfirmResult { kDNSServiceErr_Unsupported };
    std::vector<std::unique_ptr<Ref>> m_refs;
    std::vector<DnsSdRequest> m_started;
    std::vector<DnsSdRequest> m_reconfirmed;
    unsigned m_blockedReads { 0 };
    unsigned m_deallocated { 0 };
};

} // namespace dante::fake
