#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/sockets/NSocket.h"

#include <mutex>
#include <string>
#include <thread>

namespace Quillmark::Test {

// An HTTP peer on loopback that answers every request, one connection after another, with
// the same bytes and then closes: the other side for odd and hostile responses.
class CannedHttpServer {
public:
    explicit CannedHttpServer(std::string response);
    // Stops serving and waits for the serving thread.
    ~CannedHttpServer();
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    uint16 port() const { return m_port; }
    // For the connections accepted from now on.
    void setResponse(std::string response);
    // "http://127.0.0.1:<port>/" followed by path.
    std::u16string url(const char* path = "") const;

private:
    void serve();

    std::mutex m_lock;
    std::string m_response;
    OPtr<NSocket> m_listener;
    uint16 m_port = 0;
    std::thread m_thread;
};

} // namespace Quillmark::Test
