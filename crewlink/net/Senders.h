#pragma once

#include <QHostAddress>
#include <QString>

#include <map>
#include <utility>

namespace crewlink {

class Sender;

// The running transfers, one per peer address and port.
class Senders {
public:
    Sender* find(const QHostAddress& address, quint16 port) const;
    // An older transfer of the same peer is scheduled for deletion.
    void insert(Sender* sender);
    // Removes the transfer and schedules its deletion.
    void remove(Sender* sender);
    // Schedules every transfer for deletion.
    void clear();

private:
    using Key = std::pair<QString, quint16>;
    static Key keyOf(const QHostAddress& address, quint16 port);

    std::map<Key, Sender*> m_senders;
};

} // namespace crewlink
