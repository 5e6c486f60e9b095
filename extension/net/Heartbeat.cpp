/*
 * Keeps a binary presence datagram in m_datagram and multicasts it from a timer thread through one
 * UDP sender per network interface. Setters change fields under m_lock; buildPacket turns the
 * fields into bytes, and sendPacket builds again, patches in the port of each interface and queues
 * the result, so a change goes out with the next send. The constructor loads the identity before
 * the first build, and the timer sends nothing until startInterval. The helpers addSender,
 * findEntry and recomputeSummary take no lock themselves and rely on their caller for it.
 */
#include "extension/net/Heartbeat.h"

#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessage.h"
#include "extension/net/ISessionCore.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/TCPThread_Timer.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/protocol/VkwpFrames.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Quillmark;

namespace {

// "major.minor.patch": major in bits 24 to 31, minor in 16 to 23, patch in 0 to 15.
uint32 heartbeatVersionWord(const char8* text)
{
    // "2.1.0" gives 0x02010000. strtoul leaves end at the first character it did not read, so a
    // missing part counts as 0: "2.1" gives the same word.
    char8* end = nullptr;
    uint32 major = uint32(std::strtoul(text, &end, 10));
    uint32 minor = *end == '.' ? uint32(std::strtoul(end + 1, &end, 10)) : 0;
    uint32 patch = *end == '.' ? uint32(std::strtoul(end + 1, &end, 10)) : 0;
    return (major << 24) | (minor << 16) | patch;
}

// Lays out one list as a count byte, three bytes it leaves alone, then 12 bytes a unit: status,
// role and key. out needs room for 4 + 12 * size bytes, which buildPacket provides for both lists.
void writeHeartbeatEntries(uint8* out, const std::vector<std::unique_ptr<PresenceUnitEntry>>& list)
{
    out[0] = uint8(list.size());
    uint8* entry = out + 4;
    for (const auto& unit : list) {
        UnitFrames::set16(entry, unit->status);
        UnitFrames::set16(entry + 2, unit->deviceRole);
        UnitFrames::set64(entry + 4, unit->unitKey);
        entry += Heartbeat::kEntryLength;
    }
}

} // namespace

Heartbeat::Heartbeat(ISessionCore* core)
    : m_core(core)
{
    loadIdentity();
    buildPacket();
    NetworkSetup* setup = m_core->ownNetworkSetup();
    NetworkInterfaceList* interfaces = setup ? setup->interfaces() : nullptr;
    if (interfaces) {
        FLockGuard guard(&m_lock);
        for (const NetworkInterface& record : interfaces->records())
            addSender(record);
    }
    m_intervalThread = std::make_unique<TCPThread_Timer>(this, "IntervalTimer", kIntervalMs, "Timer");
}

Heartbeat::~Heartbeat()
{
    // The timer goes before the lock is taken, since its tick takes the same lock in sendPacket
    // and walks the senders.
    m_intervalThread.reset();
    FLockGuard guard(&m_lock);
    m_senders.clear();
}

void Heartbeat::loadIdentity()
{
    NetworkSetup* setup = m_core->ownNetworkSetup();
    if (!setup)
        return;
    HostUserSetting* current = setup->currentSetting();
    m_deviceId = current ? current->deviceId() : 0;
    m_hostProductKind = setup->hostProductKind();
    m_workgroupParameter = kDefaultParameter;
    m_secondParameter = kDefaultParameter;
    m_version = heartbeatVersionWord(kVersionText);
    FLockGuard guard(&m_lock);
    // At most 15 bytes are copied into an array that starts zeroed, so the last byte stays 0. The
    // nickname read below takes the settings lock inside m_lock, as does the workgroup id in
    // buildPacket, so code that holds the settings lock must not ask for m_lock.
    const char8* name = setup->hostProductName().narrowText();
    std::strncpy(reinterpret_cast<char*>(m_name.data()), name, m_name.size() - 1);
    if (current)
        m_nickname = current->nickname();
}

// Needs a network setup, which both callers have checked. On false no sender is kept, so a later
// updateInterfaces finds the interface unserved and tries again.
bool Heartbeat::addSender(const NetworkInterface& record)
{
    auto socket = std::make_shared<platform::Socket>();
    const int index = int(record.interfaceIndex);
    // The interface index ties the multicast to this interface; otherwise the system would pick
    // the outgoing one itself.
    if (!socket->open(platform::kAddressFamilyInet6, platform::kSocketDatagram, 0)
        || !socket->setOption(platform::Socket::Option::MulticastInterface6, index))
        return false;
    socket->setOption(platform::Socket::Option::MulticastLoopback6, 1);
    NetworkSetup* setup = m_core->ownNetworkSetup();
    platform::Endpoint6 destination { kAllNodes, uint16(setup->udpPort()), record.interfaceIndex };
    HeartbeatSender sender { std::make_unique<UDPClientThread>(socket, destination), socket, record.interfaceId };
    sender.thread->start();
    // The thread is held by pointer, so moving the sender into the list leaves the running thread
    // object where it is.
    m_senders.push_back(std::move(sender));
    return true;
}

void Heartbeat::onTimer(TCPThread_Timer*)
{
    sendPacket();
}

void Heartbeat::startInterval()
{
    // The thread is made paused, so start alone would send nothing.
    m_intervalThread->start();
    m_intervalThread->resume();
}

void Heartbeat::buildPacket()
{
    NetworkSetup* setup = m_core->ownNetworkSetup();
    HostUserSetting* current = setup ? setup->currentSetting() : nullptr;
    FLockGuard guard(&m_lock);
    // Two remote units and one monitor unit make 160 + 12 * 3 = 196 bytes: the remote count at
    // 152, its entries at 156 to 179, the monitor count at 180 and its entry at 184 to 195. The
    // 160 already includes the four bytes of each count.
    const size_t entries = m_remoteUnits.size() + m_monitorUnits.size();
    const uint32 length = uint32(kBaseLength + kEntryLength * entries);
    m_datagram.clear();
    writeVkwpHeader(length, m_datagram);
    writeVkwpFields(length - VkwpFrames::kBodyLengthBase, 0, 0, m_datagram);
    // The rest is filled with zeros, so the port and the reserved fields hold 0 here. The pointer
    // below is taken after this step because resizing may move the buffer.
    m_datagram.resize(length, 0);
    uint8* out = m_datagram.data();
    UnitFrames::set16(out + kProductKindOffset, uint16(m_hostProductKind));
    UnitFrames::set16(out + kParameterOffset, m_workgroupParameter);
    UnitFrames::set16(out + kSecondParameterOffset, m_secondParameter);
    UnitFrames::set32(out + kVersionOffset, m_version);
    UnitFrames::set64(out + kDeviceIdOffset, m_deviceId);
    // The workgroup id is read afresh for each build, while the device id stays as loadIdentity
    // found it.
    m_workgroupId = current ? current->workgroupId() : 0;
    UnitFrames::set64(out + kWorkgroupIdOffset, m_workgroupId);
    std::memcpy(out + kNameOffset, m_name.data(), m_name.size());
    std::memcpy(out + kNicknameOffset, m_nickname.data(), m_nickname.size());
    UnitFrames::set16(out + kManagementStateOffset, m_managementState);
    UnitFrames::set16(out + kInterruptStateOffset, m_interruptState);
    out[kSummaryOffset] = m_summary;
    writeHeartbeatEntries(out + kRemoteCountOffset, m_remoteUnits);
    writeHeartbeatEntries(out + kRemoteEntriesOffset + kEntryLength * m_remoteUnits.size(), m_monitorUnits);
}

void Heartbeat::sendPacket()
{
    buildPacket();
    FLockGuard guard(&m_lock);
    // Ports go into a copy so that m_datagram keeps port 0. One copy serves the senders in turn,
    // so the port has to be written again before each send.
    std::vector<uint8> copy = m_datagram;
    for (HeartbeatSender& sender : m_senders) {
        if (!sender.thread)
            continue;
        // An interface without a workgroup session announces no port, not the previous
        // interface's.
        uint16 port = m_core->workgroupPort(sender.interfaceId).value_or(0);
        UnitFrames::set16(copy.data() + kPortOffset, port);
        sender.thread->send(copy.data(), int32(copy.size()));
    }
}

void Heartbeat::updateInterfaces()
{
    NetworkSetup* setup = m_core->ownNetworkSetup();
    if (!setup)
        return;
    // Both steps below work on this one copy of the list. Senders whose interface is still there
    // keep their thread and socket.
    const std::vector<NetworkInterface> records = setup->interfaces()->records();
    FLockGuard guard(&m_lock);
    std::erase_if(m_senders, [&records](const HeartbeatSender& sender) {
        return std::none_of(records.begin(), records.end(),
            [&sender](const NetworkInterface& record) { return record.interfaceId == sender.interfaceId; });
    });
    for (const NetworkInterface& record : records) {
        // Looks at the list as it grows, so a repeated interface id gets no second sender once the
        // first is in.
        bool served = std::any_of(m_senders.begin(), m_senders.end(),
            [&record](const HeartbeatSender& sender) { return sender.interfaceId == record.interfaceId; });
        if (!served)
            addSender(record);
    }
}

// Finds the first entry of the role, or end. The iterator holds only while the caller keeps the
// lock and leaves the list unchanged.
Heartbeat::UnitList::iterator Heartbeat::findEntry(UnitList& list, uint16 role)
{
    return std::find_if(list.begin(), list.end(), [role](const auto& entry) { return entry->deviceRole == role; });
}

void Heartbeat::addUnit(UnitList& list, const PresenceUnitEntry& entry)
{
    FLockGuard guard(&m_lock);
    // A role that is already listed is not refused: both entries are announced, but lookups by
    // role reach the second only after the first is removed.
    list.push_back(std::make_unique<PresenceUnitEntry>(entry));
    recomputeSummary();
}

void Heartbeat::removeUnit(UnitList& list, uint16 role)
{
    FLockGuard guard(&m_lock);
    auto found = findEntry(list, role);
    if (found != list.end())
        list.erase(found);
    recomputeSummary();
}

bool Heartbeat::hasUnit(UnitList& list, uint16 role)
{
    FLockGuard guard(&m_lock);
    return findEntry(list, role) != list.end();
}

void Heartbeat::setUnitStatus(UnitList& list, uint16 role, uint16 mask, uint16 bits)
{
    FLockGuard guard(&m_lock);
    auto found = findEntry(list, role);
    // The mask is cleared before the bits are set: status 0x0102 with mask 0x00FF and bits 0x0004
    // becomes 0x0104. An unknown role changes nothing.
    if (found != list.end())
        (*found)->status = uint16(((*found)->status & ~mask) | bits);
    recomputeSummary();
}

bool Heartbeat::hasAnnouncedUnits()
{
    FLockGuard guard(&m_lock);
    return !m_remoteUnits.empty() || !m_monitorUnits.empty();
}

bool Heartbeat::isUnitClosing(uint64 unitKey, bool monitor)
{
    FLockGuard guard(&m_lock);
    const UnitList& units = monitor ? m_monitorUnits : m_remoteUnits;
    return std::any_of(units.begin(), units.end(), [&](const std::unique_ptr<PresenceUnitEntry>& entry) {
        return entry->unitKey == unitKey && (entry->status & PresenceUnitEntry::kStateMask) == PresenceUnitEntry::kStateClosing;
    });
}

void Heartbeat::recomputeSummary()
{
    // Built from zero because units share bits: a bit that one unit loses must stay while another
    // still has it. Status words 0x0102 and 0x0400 give 0x05, as only the high bytes count.
    uint8 summary = 0;
    for (const auto& entry : m_remoteUnits)
        summary |= uint8(entry->status >> 8);
    for (const auto& entry : m_monitorUnits)
        summary |= uint8(entry->status >> 8);
    m_summary = summary;
}

void Heartbeat::changeManagementState(uint16 clear, uint16 set)
{
    FLockGuard guard(&m_lock);
    // A bit in both clear and set ends up set. 0x8003 with clear 0x8000 and set 0x0004 becomes
    // 0x0007.
    m_managementState = uint16((m_managementState & ~clear) | set);
}

void Heartbeat::changeInterruptState(uint16 clear, uint16 set)
{
    FLockGuard guard(&m_lock);
    m_interruptState = uint16((m_interruptState & ~clear) | set);
}

uint16 Heartbeat::managementState()
{
    FLockGuard guard(&m_lock);
    return m_managementState;
}

uint16 Heartbeat::interruptState()
{
    FLockGuard guard(&m_lock);
    return m_interruptState;
}

void Heartbeat::setWorkgroupParameter(uint16 parameter)
{
    FLockGuard guard(&m_lock);
    m_workgroupParameter = parameter;
}

void Heartbeat::setNickname(const uint8* bytes, int32 count)
{
    FLockGuard guard(&m_lock);
    // Cleared first, so a shorter name leaves no tail of the longer one before it. Null bytes or a
    // count of 0 or less leave the name empty, and a longer name is cut to the array's size.
    m_nickname.fill(0);
    if (bytes && count > 0)
        std::memcpy(m_nickname.data(), bytes, std::min<size_t>(size_t(count), m_nickname.size()));
}

std::vector<uint8> Heartbeat::datagram()
{
    FLockGuard guard(&m_lock);
    return m_datagram;
}

std::vector<uint64> Heartbeat::senderInterfaces()
{
    FLockGuard guard(&m_lock);
    std::vector<uint64> ids;
    for (const HeartbeatSender& sender : m_senders)
        ids.push_back(sender.interfaceId);
    return ids;
}
