#pragma once

#include "headamp/scp/PRAM_SCPSenderThread.h"

#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"
#include "platform/network/Socket.h"

#include <atomic>
#include <memory>
#include <string>

namespace PRAM {

// One SCP connection: the thread connects to the unit's port kScpPort, starts the sender
// and receives up to kReceiveSize bytes per call, which it keeps for the client to take on
// the main thread. The connection is lost (lost() true) when the receive fails, when the
// unit ends the stream (the thread then ends instead of receiving nothing again and again)
// and when a send fails. closeSocket, from any thread, wakes the receive and ends the thread;
// the owner then waits for it without limit.
class PRAM_SCPSocketThread final : public Quillmark::FThread {
public:
    static constexpr std::uint16_t kScpPort = 49280;
    static constexpr int kReceiveSize = 8192;
    // run's results: no socket, no connection, an ended connection.
    static constexpr Quillmark::uint32 kNoSocket = static_cast<Quillmark::uint32>(-1);
    static constexpr Quillmark::uint32 kNoConnection = static_cast<Quillmark::uint32>(-2);

    // address: dotted IPv4 text.
    PRAM_SCPSocketThread(const Quillmark::char8* name, const Quillmark::char8* senderName, std::string address);
    ~PRAM_SCPSocketThread() override;

    Quillmark::uint32 run() override;
    void stop() override { closeSocket(); }

    // True from start until run ends.
    bool isRunning() const { return m_running.load(); }
    bool isConnected() const { return m_connected.load(); }
    bool lost() const;
    void closeSocket() { m_socket.close(); }
    // Sends the bytes while connected; else they are dropped.
    void queue(const std::string& bytes);
    // Moves the bytes received so far into bytes (appended).
    void takeReceived(std::string& bytes);
    // Starts the thread, which runs until the connection fails or is closed; a thread the
    // system does not make is not running.
    void startConnection();

private:
    void receiveLoop();

    std::string m_address;
    const Quillmark::char8* m_senderName;
    platform::Socket m_socket;
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_receiveFailed { false };
    Quillmark::FLock m_lock { "FLock" };
    // Guarded by m_lock.
    std::unique_ptr<PRAM_SCPSenderThread> m_sender;
    std::string m_received;
};

} // namespace PRAM
