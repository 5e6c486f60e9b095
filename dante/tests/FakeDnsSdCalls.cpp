// The DNS-SD client library's entry points, served by the current FakeDnsSd; without one
// every operation fails as the library does without a daemon.
#include "dante/tests/FakeDnsSd.h"

#include "dante/stack/protocol/TxtRecord.h"

#include <cstring>
#include <string>

using dante::fake::DnsSdCall;
using dante::fake::DnsSdRequest;
using dante::fake::FakeDnsSd;

namespace {

// Arguments are checked before the fake is looked up, so a missing callback is a bad parameter
// even without a daemon. On failure *out is left as it was.
DNSServiceErrorType startOn(const DnsSdRequest& request, void* callback, void* context, DNSServiceRef* out)
{
    if (!out || !callback)
        return kDNSServiceErr_BadParam;
    FakeDnsSd* fake = FakeDnsSd::current();
    return fake ? fake->start(request, callback, context, out) : kDNSServiceErr_Unknown;
}

// A std::string must not be built from a null pointer, so null becomes an empty string.
std::string text(const char* value)
{
    return value ? value : "";
}

// Escapes the dots and backslashes of a service name, as the library does.
void appendEscaped(std::string& out, const char* name)
{
    for (const char* c = name; *c; ++c) {
        // An unescaped dot would split the name into two labels: "A.B" becomes "A\.B".
        if (*c == '.' || *c == '\\')
            out += '\\';
        out += *c;
    }
}

void appendLabel(std::string& out, const char* part)
{
    out += part;
    // The dot is added only where the text so far does not end in one, so "local" and "local."
    // give the same result.
    if (out.empty() || out.back() != '.')
        out += '.';
}

} // namespace

extern "C" {

DNSServiceErrorType DNSSD_API DNSServiceBrowse(DNSServiceRef* sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
    const char* regtype, const char* domain, DNSServiceBrowseReply callBack, void* context)
{
    if (!regtype)
        return kDNSServiceErr_BadParam;
    // The domain may be null here and is then recorded as empty. The name stays empty, since a
    // browse is matched by its type.
    DnsSdRequest request { DnsSdCall::Browse, flags, interfaceIndex, {}, regtype, text(domain), 0, 0, {} };
    return startOn(request, reinterpret_cast<void*>(callBack), context, sdRef);
}

DNSServiceErrorType DNSSD_API DNSServiceResolve(DNSServiceRef* sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
    const char* name, const char* regtype, const char* domain, DNSServiceResolveReply callBack, void* context)
{
    // Unlike a browse, a resolve must name its domain, so null is refused here.
    if (!name || !regtype || !domain)
        return kDNSServiceErr_BadParam;
    DnsSdRequest request { DnsSdCall::Resolve, flags, interfaceIndex, name, regtype, domain, 0, 0, {} };
    return startOn(request, reinterpret_cast<void*>(callBack), context, sdRef);
}

DNSServiceErrorType DNSSD_API DNSServiceQueryRecord(DNSServiceRef* sdRef, DNSServiceFlags flags,
    uint32_t interfaceIndex, const char* fullname, uint16_t rrtype, uint16_t rrclass,
    DNSServiceQueryRecordReply callBack, void* context)
{
    if (!fullname)
        return kDNSServiceErr_BadParam;
    // The library of this platform supports no query flags.
    if (flags != 0)
        return kDNSServiceErr_Unsupported;
    // The type and domain stay empty: scripts for a query are found by the full record name.
    DnsSdRequest request { DnsSdCall::QueryRecord, flags, interfaceIndex, fullname, {}, {}, rrtype, rrclass, {} };
    return startOn(request, reinterpret_cast<void*>(callBack), context, sdRef);
}

DNSServiceErrorType DNSSD_API DNSServiceReconfirmRecord(DNSServiceFlags flags, uint32_t interfaceIndex,
    const char* fullname, uint16_t rrtype, uint16_t rrclass, uint16_t rdlen, const void* rdata)
{
    // There is no operation or callback here, so startOn is bypassed and the fake answers at once.
    FakeDnsSd* fake = FakeDnsSd::current();
    if (!fake)
        return kDNSServiceErr_Unsupported;
    auto* bytes = static_cast<const uint8_t*>(rdata);
    // Marked as a query because DnsSdCall has no value for reconfirming; the fake keeps these
    // requests in a list of their own. Null rdata gives an empty range whatever rdlen says.
    DnsSdRequest request { DnsSdCall::QueryRecord, flags, interfaceIndex, text(fullname), {}, {}, rrtype, rrclass,
        std::vector<uint8_t>(bytes, bytes + (bytes ? rdlen : 0)) };
    return fake->reconfirm(std::move(request));
}

int DNSSD_API DNSServiceRefSockFD(DNSServiceRef sdRef)
{
    FakeDnsSd* fake = FakeDnsSd::current();
    // Gives -1 both without a fake and for a reference the fake does not know.
    return fake ? fake->descriptor(sdRef) : -1;
}

DNSServiceErrorType DNSSD_API DNSServiceProcessResult(DNSServiceRef sdRef)
{
    FakeDnsSd* fake = FakeDnsSd::current();
    return fake ? fake->process(sdRef) : kDNSServiceErr_BadReference;
}

void DNSSD_API DNSServiceRefDeallocate(DNSServiceRef sdRef)
{
    // A null reference is ignored, but an unknown one trips the assertion in
    // FakeDnsSd::deallocate.
    if (FakeDnsSd* fake = FakeDnsSd::current(); fake && sdRef)
        fake->deallocate(sdRef);
}

// Joins the parts into one escaped name ending in a dot: "A.B", "_http._tcp" and "local" give
// "A\.B._http._tcp.local.". Only the service is escaped, because the dots in the type and domain
// separate labels. A null service leaves out the first part.
int DNSSD_API DNSServiceConstructFullName(char* fullName, const char* service, const char* regtype,
    const char* domain)
{
    if (!fullName || !regtype || !domain)
        return -1;
    std::string out;
    if (service) {
        appendEscaped(out, service);
        out += '.';
    }
    appendLabel(out, regtype);
    appendLabel(out, domain);
    // Equality is refused as well, because the terminator needs a byte. The caller's buffer must
    // hold kDNSServiceMaxDomainName bytes, and nothing is written to it on failure.
    if (out.size() >= kDNSServiceMaxDomainName)
        return -1;
    std::memcpy(fullName, out.c_str(), out.size() + 1);
    return 0;
}

int DNSSD_API TXTRecordContainsKey(uint16_t txtLen, const void* txtRecord, const char* key)
{
    // The library puts the length before the record, while the helper takes it after.
    return dante::db_txt_contains_key(static_cast<const uint8_t*>(txtRecord), txtLen, key) ? 1 : 0;
}

const void* DNSSD_API TXTRecordGetValuePtr(uint16_t txtLen, const void* txtRecord, const char* key,
    uint8_t* valueLen)
{
    auto* record = static_cast<const uint8_t*>(txtRecord);
    uint8_t length = 0;
    // A zero length is ambiguous, so the byte before the value decides: for "k=" it is the equals
    // sign and an empty value is returned, for a bare "k" it is not and the answer is null. The
    // length goes to a local first, so *valueLen is written only when a value is returned.
    const uint8_t* value = dante::db_txt_get_value(record, txtLen, key, &length);
    // A key without "=" has no value at all.
    if (!value || (length == 0 && value[-1] != '='))
        return nullptr;
    *valueLen = length;
    return value;
}

} // extern "C"
