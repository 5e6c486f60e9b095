/*
 * Keeps the running transfers in a map keyed by the peer's address text and port. Deletion goes
 * through deleteLater(), so a Sender can be removed from within one of its own methods and still
 * return normally.
 */
#include "crewlink/net/Senders.h"

#include "crewlink/net/Sender.h"

namespace crewlink {

Senders::Key Senders::keyOf(const QHostAddress& address, quint16 port)
{
    return { address.toString(), port };
}

Sender* Senders::find(const QHostAddress& address, quint16 port) const
{
    auto entry = m_senders.find(keyOf(address, port));
    return entry == m_senders.end() ? nullptr : entry->second;
}

void Senders::insert(Sender* sender)
{
    Key key = keyOf(sender->peerAddress(), sender->peerPort());
    auto entry = m_senders.find(key);
    if (entry != m_senders.end()) {
        entry->second->deleteLater();
        entry->second = sender;
        return;
    }
    m_senders.emplace(key, sender);
}

void Senders::remove(Sender* sender)
{
    auto entry = m_senders.find(keyOf(sender->peerAddress(), sender->peerPort()));
    // A transfer that insert() replaced is no longer the entry under its key; its late removal
    // must not drop the newer one.
    if (entry == m_senders.end() || entry->second != sender)
        return;
    m_senders.erase(entry);
    sender->deleteLater();
}

void Senders::clear()
{
    for (auto& entry : m_senders)
        entry.second->deleteLater();
    m_senders.clear();
}

} // namespace crewlink
