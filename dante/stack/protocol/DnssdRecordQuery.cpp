/*
 * Asks the DNS-SD library for one record and keeps the outcome in the caller's query object. Start
 * hands that object to both the library and the loop as context, so it must keep its address until
 * close. Replies are taken in by the process function, called from the loop's handler or by the
 * caller in select mode; the library's callback then sets data and state.
 */
#include "dante/stack/protocol/DnssdRecordQuery.h"

#include "dante/stack/io/Logging.h"

#include <cstring>

namespace dante {

namespace {

void DNSSD_API record_query_callback(DNSServiceRef, DNSServiceFlags, std::uint32_t, DNSServiceErrorType error,
    const char*, std::uint16_t, std::uint16_t, std::uint16_t length, const void* data, std::uint32_t, void* context)
{
    auto* query = static_cast<dt_dnssd_record_query*>(context);
    if (error != kDNSServiceErr_NoError) {
        aud_process_log(AUD_PLOG_ERROR, "%s: MDNS error: %d", __func__, static_cast<int>(error));
        query->state = DT_RECORD_QUERY_FAILED;
        return;
    }
    // The copy below relies on this check: start keeps expectedLength within
    // DT_RECORD_QUERY_DATA_MAX, so an equal length fits data. A query started with 4 fails on a
    // 16-byte answer.
    if (length != query->expectedLength) {
        aud_process_log(AUD_PLOG_ERROR, "%s: bad rdata length %u (expected %u)", __func__, length,
            query->expectedLength);
        query->state = DT_RECORD_QUERY_FAILED;
        return;
    }
    std::memcpy(query->data, data, length);
    query->state = DT_RECORD_QUERY_ANSWERED;
}

} // namespace

aud_error_t dt_dnssd_record_query_start(dt_dnssd_record_query* query, aud_loop* loop, std::uint32_t interfaceIndex,
    const char* name, std::uint16_t rrtype, std::uint16_t expectedLength)
{
    if (!name || expectedLength == 0 || expectedLength > DT_RECORD_QUERY_DATA_MAX)
        return AUD_ERR_INVALIDPARAMETER;
    if (dt_dnssd_service_is_open(&query->service))
        return AUD_ERR_ALREADY;
    query->expectedLength = expectedLength;
    // Reset before the library gets the query, so that an earlier outcome is not taken for this
    // one. The old bytes in data stay and count only once the state is ANSWERED.
    query->state = DT_RECORD_QUERY_PENDING;
    DNSServiceRef ref = nullptr;
    DNSServiceErrorType error = DNSServiceQueryRecord(&ref, 0, interfaceIndex, name, rrtype, kDNSServiceClass_IN,
        record_query_callback, query);
    if (error != kDNSServiceErr_NoError)
        return AUD_ERR_DNSSDFAIL;
    auto readable = [](bool cancelled, aud_socket_t, int, void* context) {
        if (!cancelled)
            dt_dnssd_record_query_process(static_cast<dt_dnssd_record_query*>(context));
    };
    // On failure adopt has already deallocated ref, so nothing is left to undo here.
    return dt_dnssd_service_adopt(&query->service, ref, loop, readable, query);
}

aud_error_t dt_dnssd_record_query_process(dt_dnssd_record_query* query)
{
    if (!dt_dnssd_service_is_open(&query->service))
        return AUD_ERR_INVALIDSTATE;
    return dt_dns_sd_process_result(&query->service);
}

void dt_dnssd_record_query_close(dt_dnssd_record_query* query)
{
    dt_dnssd_service_close(&query->service);
}

} // namespace dante
