#pragma once

#include "dante/stack/protocol/DnssdService.h"
#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The query of one record whose data has a known length (a host's A record of four bytes,
// say): the library's answer of that length is kept, an error or another length marks
// the query failed.
namespace dante {

inline constexpr std::size_t DT_RECORD_QUERY_DATA_MAX = 256;

enum dt_record_query_state : int {
    DT_RECORD_QUERY_PENDING = 0,
    DT_RECORD_QUERY_ANSWERED = 1,
    DT_RECORD_QUERY_FAILED = 2,
};

struct dt_dnssd_record_query {
    dt_dnssd_service service;
    std::uint16_t expectedLength { 0 };
    int state { DT_RECORD_QUERY_PENDING };
    std::uint8_t data[DT_RECORD_QUERY_DATA_MAX] {};
};

// Starts the query of name's record of rrtype (class IN) on interfaceIndex (0 for all),
// watched on loop when given. INVALIDPARAMETER without a name or for an expected length
// of 0 or past DT_RECORD_QUERY_DATA_MAX; ALREADY while one runs; DNSSDFAIL when the
// library refuses.
aud_error_t dt_dnssd_record_query_start(dt_dnssd_record_query* query, aud_loop* loop, std::uint32_t interfaceIndex,
    const char* name, std::uint16_t rrtype, std::uint16_t expectedLength);
// Select mode: hands over the replies that wait; INVALIDSTATE when no query runs.
aud_error_t dt_dnssd_record_query_process(dt_dnssd_record_query* query);
// Ends the query; its outcome stays readable.
void dt_dnssd_record_query_close(dt_dnssd_record_query* query);

} // namespace dante
