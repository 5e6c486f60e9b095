// Every parser of service TXT records over one record.
#include "dante/stack/protocol/TxtRecord.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

// Hands the same bytes to one parser after another, each result going to a structure of its own
// type; the mode device parser runs with its flag both off and on. The manufacturer identifier is
// converted last, from what the first parse filled.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    db_txt_arcp arcp;
    db_txt_parse_arcp(data, size, &arcp);
    db_txt_cmcp cmcp;
    db_txt_parse_cmcp(data, size, &cmcp);
    db_txt_channel channel;
    db_txt_parse_channel(data, size, &channel);
    db_txt_mode_device mode;
    db_txt_parse_mode_device(nullptr, data, size, false, "fuzz", &mode);
    db_txt_parse_mode_device(nullptr, data, size, true, "fuzz", &mode);
    db_txt_via via;
    parse_via_txt_record(nullptr, data, size, "fuzz", &via);
    char text[20];
    db_identifier_to_text(arcp.manufacturer, text, sizeof text);
    return 0;
}
