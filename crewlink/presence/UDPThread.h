#pragma once

#include <QThread>

#include <atomic>

class Heartbeat;

// The receive loop of the presence listener: one IPv6 socket on port 50000 that has
// joined ff02::1 on every listed interface.
class UDPThread : public QThread {
    Q_OBJECT
public:
    explicit UDPThread(Heartbeat* heartbeat);

    void requestStop() { m_stop = true; }

protected:
    void run() override;

private:
    Heartbeat* m_heartbeat;
    std::atomic<bool> m_stop { false };
};
