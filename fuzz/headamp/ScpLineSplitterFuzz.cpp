// The SCP receive path's line splitting: the input arrives in pieces whose sizes its first
// byte chooses, and every complete line is taken after each piece, as the client does.
#include "headamp/scp/ScpLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace PRAM;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunk = data[0] * 64u + 1;
    std::string buffer;
    std::string line;
    for (std::size_t at = 1; at < size; at += chunk) {
        buffer.append(reinterpret_cast<const char*>(data + at), std::min(chunk, size - at));
        for (ScpLineResult result; (result = takeScpLine(buffer, line)) != ScpLineResult::Incomplete;) {
            if (result == ScpLineResult::TooLong) {
                buffer.clear();
                break;
            }
            if (line.size() > kScpLineLimit || line.find('\n') != std::string::npos)
                __builtin_trap();
        }
        if (buffer.size() > kScpLineLimit)
            __builtin_trap();
    }
    return 0;
}
