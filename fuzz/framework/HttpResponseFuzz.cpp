// HTTP responses: a loopback peer answers the client's request with the input and closes.
// Redirects are kept on that peer: the value of every "Location:" line that is not blank
// becomes the file part of a URL on it, so the client never reaches out to another host.
#include "base/network/FUrlHttpHandler.h"
#include "base/network/tests/CannedHttpServer.h"
#include "base/objects/urls/FUrl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

namespace {

std::string keptOnPeer(std::string response, const std::string& peer)
{
    const std::string name = "Location:";
    for (size_t at = response.find(name); at != std::string::npos; at = response.find(name, at + 1)) {
        at += name.size();
        size_t end = std::min(response.find('\n', at), response.size());
        if (response.find_first_not_of(" \t\r", at) >= end)
            continue;
        response.insert(at, peer);
        at += peer.size();
    }
    return response;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string response(reinterpret_cast<const char*>(data), size);
    Test::CannedHttpServer server("");
    std::u16string base = server.url();
    server.setResponse(keptOnPeer(response, std::string(base.begin(), base.end())));
    FUrl address(server.url("index.html").c_str());
    FUrlHttpHandler handler(&address);
    handler.open();
    handler.close();
    return 0;
}
