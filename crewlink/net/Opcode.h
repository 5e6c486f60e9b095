#pragma once

#include <QByteArray>
#include <QObject>

namespace crewlink {

class Sender;
class TFTPServer;

// The handler of one TFTP opcode. handle() gets the packet behind the opcode and
// answers a TFTP error code, 0 for success.
class Opcode : public QObject {
public:
    explicit Opcode(TFTPServer* server);

    virtual int handle(const QByteArray& packet, Sender* sender) = 0;

protected:
    TFTPServer* server() const { return m_server; }

private:
    TFTPServer* m_server;
};

} // namespace crewlink
