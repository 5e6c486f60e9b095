#include "CannedHttpServer.h"

#include <utility>

namespace Quillmark::Test {

CannedHttpServer::CannedHttpServer(std::string response)
    : m_response(std::move(response))
    , m_listener(adoptRef(new NSocket))
{
    if (m_listener->create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp) != 0
        || m_listener->bind(0, NSocket::kLoopbackAddress) != 0 || m_listener->listen(8) != 0)
        return;
    uint32 address = 0;
    m_listener->getLocalAddress(address, &m_port);
    m_thread = std::thread([this] { serve(); });
}

CannedHttpServer::~CannedHttpServer()
{
    m_listener->close();
    if (m_thread.joinable())
        m_thread.join();
}

void CannedHttpServer::setResponse(std::string response)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_response = std::move(response);
}

std::u16string CannedHttpServer::url(const char* path) const
{
    std::string text = "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    return std::u16string(text.begin(), text.end());
}

void CannedHttpServer::serve()
{
    while (OPtr<NSocket> client = adoptRef(m_listener->accept(true))) {
        // The request ends at its empty line; the client sends nothing after it.
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            int32 received = client->receive(buffer, sizeof buffer);
            if (received <= 0)
                break;
            request.append(buffer, static_cast<size_t>(received));
        }
        std::string response;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            response = m_response;
        }
        size_t sent = 0;
        while (sent < response.size()) {
            int32 count = client->send(response.data() + sent, static_cast<int32>(response.size() - sent));
            if (count <= 0)
                break;
            sent += static_cast<size_t>(count);
        }
        client->close();
    }
}

} // namespace Quillmark::Test
