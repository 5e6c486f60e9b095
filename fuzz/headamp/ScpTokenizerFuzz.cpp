// The SCP tokenizer on one line: its tokens and numbers taken to the end, and the
// per-channel forms of both families tried as the client does for replies and
// notifications of a 64-input unit.
#include "headamp/scp/PRAM_VoaSCPClient.h"
#include "headamp/scp/ScpLine.h"
#include "headamp/scp/ScpParams.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

using namespace PRAM;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string_view rest = line;
    std::string_view token;
    while (takeScpToken(rest, token) == ScpTokenResult::Taken) {
        // The token and the rest stay inside the line, the rest at its end.
        const char* end = line.data() + line.size();
        if (token.data() < line.data() || token.data() + token.size() > end || rest.size() > line.size()
            || (!rest.empty() && rest.data() + rest.size() != end))
            __builtin_trap();
        if (const std::optional<Quillmark::int32> number = scpNumberOf(token))
            (void)scpValueFromUnit(ScpConversion::Frequency, *number);
    }
    for (bool withGet : { true, false }) {
        std::string_view text = line;
        if (const std::optional<ScpChannelMatch> match = takeScpChannelForm(text, PRAM_VoaSCPClient::kinds(), 64, withGet)) {
            if (match->channel < 0 || match->channel >= 64 || (!match->set && !withGet))
                __builtin_trap();
            (void)takeScpNumber(text);
        }
    }
    return 0;
}
