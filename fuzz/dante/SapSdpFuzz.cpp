// The SAP header check and SDP parse of an AES67 announcement, and the session list it
// updates.
#include "dante/stack/browse/BrowseSap.h"
#include "dante/stack/protocol/SdpSession.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static db_browse_sap* sap = [] {
        db_browse_sap* created = nullptr;
        db_browse_sap_new(nullptr, &created);
        return created;
    }();
    sdp_session session;
    if (get_sdp_parsed_structure(data, size, &session) == AUD_SUCCESS)
        db_browse_sap_update(sap, &session);
    if (sap->sessions.count > 64)
        db_browse_sap_clear(sap, false);
    sdp_parse_text(reinterpret_cast<const char*>(data), size, &session);
    return 0;
}
