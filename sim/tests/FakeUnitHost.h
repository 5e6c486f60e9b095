#pragma once

#include "sim/common/Connection.h"
#include "sim/common/Listener.h"
#include "sim/common/UnitWire.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sim {

// The DAW host's side of one unit session (remote-control or monitor): accepts the given number of joins on its port
// (one connection per port role), answers each, sends items and reads the unit's control
// items. Rules of use: awaitJoins before send or nextControlItem; one thread at a time.
class FakeUnitHost {
public:
    // The session commands of the joins to the remote-control and monitor sessions.
    static constexpr std::uint8_t kJoinRemote = 0;
    static constexpr std::uint8_t kJoinMonitor = 5;

    explicit FakeUnitHost(int joins)
        : m_listener(*Listener::open(0))
    {
        m_acceptor = std::thread([this, joins] { acceptJoins(joins); });
    }

    ~FakeUnitHost()
    {
        awaitJoins();
        for (auto& [role, connection] : m_connections)
            connection->shutdown();
    }

    FakeUnitHost(const FakeUnitHost&) = delete;
    FakeUnitHost& operator=(const FakeUnitHost&) = delete;

    std::uint16_t port() const { return m_listener.port(); }

    // Waits until every connection was accepted and answered, or abandon was called.
    void awaitJoins()
    {
        if (m_acceptor.joinable())
            m_acceptor.join();
    }

    // Stops waiting for the unit: a blocked awaitJoins or nextControlItem returns, as for a
    // unit program that has ended. Any thread.
    void abandon()
    {
        std::lock_guard guard(m_connectionsLock);
        m_listener.close();
        for (auto& [role, connection] : m_connections)
            connection->shutdown();
    }

    void send(std::uint8_t role, const Bytes& payload)
    {
        VrcpPacket packet;
        packet.items.push_back({ kControlItem, ++m_sequences[role], payload });
        m_connections.at(role)->write(vrcpPacket(packet));
    }

    // Writes bytes as they are, framed or not, on the connection of the role.
    void sendBytes(std::uint8_t role, const Bytes& bytes) { m_connections.at(role)->write(bytes); }

    // Ends the connection of the role, as a host that closes it.
    void close(std::uint8_t role) { m_connections.at(role)->shutdown(); }

    // The payload of the unit's next control item on the connection; empty when it closed.
    Bytes nextControlItem(std::uint8_t role)
    {
        while (std::optional<Bytes> frame = m_connections.at(role)->readFrame()) {
            std::optional<VrcpPacket> packet = parseVrcp(*frame);
            for (const VrcmItem& item : packet ? packet->items : std::vector<VrcmItem> {}) {
                if (item.type == kControlItem)
                    return item.payload;
            }
        }
        return {};
    }

    std::map<std::uint8_t, std::uint64_t> joinedKeys;

private:
    void acceptJoins(int joins)
    {
        for (int count = 0; count < joins; ++count) {
            auto connection = std::make_unique<Connection>(m_listener.accept());
            std::optional<Bytes> frame = connection->readFrame();
            std::optional<VrsmFrame> join = frame ? parseVrsm(*frame) : std::nullopt;
            if (!join || (join->command != kJoinRemote && join->command != kJoinMonitor))
                return;
            joinedKeys[join->portRole] = join->unitKey;
            // The answer of a join is the command after it, with code 0: accepted.
            connection->write(vrsmFrame({ std::uint8_t(join->command + 1), 0, 0, 0, 0 }));
            std::lock_guard guard(m_connectionsLock);
            m_connections[join->portRole] = std::move(connection);
        }
    }

    Listener m_listener;
    std::thread m_acceptor;
    std::mutex m_connectionsLock;
    std::map<std::uint8_t, std::unique_ptr<Connection>> m_connections;
    std::map<std::uint8_t, std::uint16_t> m_sequences;
};

} // namespace sim
