#include "sim/dawhost/SimDawHost.h"

#include <algorithm>
#include <string>

namespace sim {

namespace {

constexpr std::uint16_t kRoleAnnounced = 0xA107;
constexpr std::uint16_t kNoUnitKey = 0x9102;

// Unit entry states of the presence lists.
constexpr std::uint16_t kRegistered = 2;
constexpr std::uint16_t kJoined = 3;
constexpr std::uint16_t kClosing = 4;

Bytes resultReply(std::uint8_t category, std::uint8_t command, std::uint16_t result)
{
    Bytes reply = vkwpMessage(24, category, command);
    set16(reply, 20, result);
    return reply;
}

Bytes vrsmAnswer(std::uint8_t command, std::uint16_t result)
{
    Bytes bytes(24, 0);
    bytes[0] = 'V';
    bytes[1] = 'R';
    bytes[2] = 'S';
    bytes[3] = 'M';
    set32(bytes, 4, 24);
    set32(bytes, 12, 12);
    bytes[17] = command;
    set16(bytes, 20, result);
    return bytes;
}

} // namespace

SimDawHost::SimDawHost(Settings settings, Recorder& recorder)
    : m_settings(std::move(settings))
    , m_recorder(recorder)
{
}

PresenceInfo SimDawHost::presence(std::uint16_t sessionPort)
{
    PresenceInfo info;
    info.modelId = m_settings.modelId;
    info.version = 0x02010000;
    info.deviceId = m_settings.deviceId;
    info.workgroupId = m_workgroupId.load();
    info.shortName = "Lumbra";
    info.name = m_settings.name;
    info.stateWord = m_managementOpen.load() ? 3 : 0;
    info.tcpPort = sessionPort;
    std::lock_guard lock(m_lock);
    info.remoteList = m_remoteUnits;
    info.monitorList = m_monitorUnits;
    return info;
}

void SimDawHost::serveSession(std::unique_ptr<Connection> connection)
{
    m_recorder.line("open");
    while (std::optional<Bytes> frame = connection->readFrame()) {
        m_recorder.line("frame " + std::to_string((*frame)[16]) + "/" + std::to_string((*frame)[17]) + " "
            + std::to_string(frame->size()) + " " + hex(*frame));
        if (frame->size() >= 20)
            answer(*connection, *frame);
    }
    m_managementOpen.store(false);
    m_recorder.line("closed");
}

void SimDawHost::serveUnit(std::unique_ptr<Connection> connection)
{
    while (std::optional<Bytes> frame = connection->readFrame()) {
        bool isJoin = frame->size() >= 29 && std::equal(frame->begin(), frame->begin() + 4, "VRSM")
            && ((*frame)[17] == 0 || (*frame)[17] == 5);
        if (!isJoin) {
            m_recorder.line("unit-frame " + hex(*frame));
            continue;
        }
        bool monitor = (*frame)[17] == 5;
        std::uint64_t unitKey = get64(*frame, 20);
        char key[17];
        std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(unitKey));
        m_recorder.line(std::string("join ") + (monitor ? "monitor " : "remote ") + key + " "
            + std::to_string((*frame)[28]));
        markJoined(unitKey, monitor);
        connection->write(vrsmAnswer(monitor ? 6 : 1, 0));
    }
}

void SimDawHost::sendSlotMessages(Connection& connection, std::uint64_t workgroupId)
{
    constexpr std::size_t kEntries = 32;
    constexpr std::size_t kEntrySize = 12;
    if (!m_settings.slotDevice.empty()) {
        const std::size_t total = kEntries + kEntrySize * m_settings.slots.size() + m_settings.slotDevice.size() + 1;
        Bytes list = vkwpMessage(static_cast<std::uint32_t>(total), 17, 2);
        set64(list, 20, workgroupId);
        set16(list, 28, static_cast<std::uint16_t>(m_settings.slots.size()));
        for (std::size_t i = 0; i < m_settings.slots.size(); ++i) {
            list[kEntries + kEntrySize * i + 8] = m_settings.slots[i].first;
            list[kEntries + kEntrySize * i + 9] = m_settings.slots[i].second;
        }
        std::copy(m_settings.slotDevice.begin(), m_settings.slotDevice.end(),
            list.begin() + static_cast<std::ptrdiff_t>(kEntries + kEntrySize * m_settings.slots.size()));
        connection.write(list);
    }
    if (m_settings.askSlots) {
        Bytes ask = vkwpMessage(28, 17, 1);
        set64(ask, 20, workgroupId);
        connection.write(ask);
    }
}

void SimDawHost::answer(Connection& connection, const Bytes& frame)
{
    std::uint8_t category = frame[16];
    std::uint8_t command = frame[17];
    switch (category << 8 | command) {
    case 0 << 8 | 1: {
        char id[17];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(get64(frame, 20)));
        m_recorder.line(std::string("ack ") + id);
        return;
    }
    case 1 << 8 | 0: {
        m_managementOpen.store(true);
        Bytes reply = vkwpMessage(32, 1, 1);
        set64(reply, 20, m_settings.deviceId);
        connection.write(reply);
        sendSlotMessages(connection, get64(frame, 20));
        return;
    }
    case 1 << 8 | 2:
        m_managementOpen.store(false);
        connection.write(resultReply(1, 3, 0));
        return;
    case 1 << 8 | 8:
    case 16 << 8 | 2: {
        bool monitor = category == 16;
        std::uint16_t result = announce(frame, monitor);
        Bytes reply = vkwpMessage(32, category, monitor ? 3 : 9);
        set16(reply, 20, result);
        set16(reply, 22, result == 0 ? m_settings.unitPort : 0);
        set64(reply, 24, result == kNoUnitKey ? 0 : get64(frame, 28));
        connection.write(reply);
        return;
    }
    case 1 << 8 | 13:
    case 16 << 8 | 7:
        // The host's unit session closes the unit at once and reports it closed.
        markClosing(frame, category == 16);
        connection.write(resultReply(category, category == 16 ? 8 : 14, 0));
        return;
    case 1 << 8 | 15:
        m_workgroupId.store(get64(frame, 20));
        connection.write(resultReply(1, 16, 0));
        return;
    case 16 << 8 | 0: {
        Bytes reply = resultReply(16, 1, 0);
        set16(reply, 22, get16(frame, 28));
        connection.write(reply);
        return;
    }
    }
}

std::uint16_t SimDawHost::announce(const Bytes& frame, bool monitor)
{
    std::uint64_t unitKey = get64(frame, 28);
    std::uint16_t role = get16(frame, 36);
    if (unitKey == 0)
        return kNoUnitKey;
    std::lock_guard lock(m_lock);
    std::vector<PresenceEntry>& units = monitor ? m_monitorUnits : m_remoteUnits;
    bool known = std::any_of(units.begin(), units.end(), [&](const PresenceEntry& entry) {
        return entry.word2 == role && (entry.state & 7) != kClosing;
    });
    if (known)
        return kRoleAnnounced;
    units.push_back({ kRegistered, role, unitKey });
    return 0;
}

void SimDawHost::markClosing(const Bytes& frame, bool monitor)
{
    std::uint16_t role = get16(frame, 28);
    std::lock_guard lock(m_lock);
    std::vector<PresenceEntry>& units = monitor ? m_monitorUnits : m_remoteUnits;
    std::erase_if(units, [role](const PresenceEntry& entry) { return entry.word2 == role; });
}

void SimDawHost::markJoined(std::uint64_t unitKey, bool monitor)
{
    std::lock_guard lock(m_lock);
    for (PresenceEntry& entry : monitor ? m_monitorUnits : m_remoteUnits) {
        if (entry.peerId == unitKey)
            entry.state = static_cast<std::uint16_t>((entry.state & ~7) | kJoined);
    }
}

} // namespace sim
