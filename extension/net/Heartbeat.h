#pragma once

#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"
#include "extension/net/CommunicationThread.h"
#include "extension/net/HeartbeatSender.h"
#include "extension/net/HostUserSetting.h"
#include "extension/net/PresenceUnitEntry.h"
#include "platform/network/Socket.h"

#include <array>
#include <memory>
#include <vector>

class ISessionCore;
class TCPThread_Timer;
struct NetworkInterface;

// The presence of this host on the LAN: builds the presence datagram (identity, the port
// of each interface's workgroup session, the states of the management and interrupt
// sessions, the units announced to the remote-control and monitor sessions) and sends it
// every 2000 ms to ff02::1 on every network interface, one sender thread per interface.
// The presence listener reads the same datagram by the offsets and the group named here.
//
// The lock guards every field that changes after construction, both unit lists and the
// senders; it is taken after the core's lock and a session's lock.
class Heartbeat : public Quillmark::CmObject, public CommunicationThread {
public:
    static constexpr Quillmark::int32 kIntervalMs = 2000;
    static constexpr Quillmark::int32 kBaseLength = 160;
    static constexpr Quillmark::int32 kEntryLength = 12;
    static constexpr Quillmark::uint16 kDefaultParameter = 256;
    static constexpr const Quillmark::char8* kVersionText = "2.1.0";
    static constexpr Quillmark::int32 kNameSize = 16;
    // The link-local all-nodes group the datagram is sent to.
    static constexpr platform::Address6 kAllNodes = { 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 };

    // Offsets of the datagram's fields.
    static constexpr Quillmark::int32 kProductKindOffset = 20;
    static constexpr Quillmark::int32 kParameterOffset = 24;
    static constexpr Quillmark::int32 kSecondParameterOffset = 26;
    static constexpr Quillmark::int32 kVersionOffset = 28;
    static constexpr Quillmark::int32 kDeviceIdOffset = 36;
    static constexpr Quillmark::int32 kWorkgroupIdOffset = 44;
    static constexpr Quillmark::int32 kNameOffset = 52;
    static constexpr Quillmark::int32 kNicknameOffset = 68;
    static constexpr Quillmark::int32 kManagementStateOffset = 132;
    static constexpr Quillmark::int32 kPortOffset = 134;
    static constexpr Quillmark::int32 kInterruptStateOffset = 136;
    static constexpr Quillmark::int32 kSummaryOffset = 138;
    static constexpr Quillmark::int32 kReservedOffset = 140;
    static constexpr Quillmark::int32 kReserved64Offset = 144;
    static constexpr Quillmark::int32 kRemoteCountOffset = 152;
    static constexpr Quillmark::int32 kRemoteEntriesOffset = 156;

    // Bits of the state words.
    static constexpr Quillmark::uint16 kSessionOpen = 0x0003;
    static constexpr Quillmark::uint16 kSessionBits = 0x0007;
    static constexpr Quillmark::uint16 kTakeoverAsked = 0x0004;
    static constexpr Quillmark::uint16 kSilent = 0x8000;

    // Loads the identity from the core's network setup, builds a first datagram and makes
    // a sender for every interface; the interval thread is made paused.
    explicit Heartbeat(ISessionCore* core);
    // Stops the interval thread, then the senders.
    ~Heartbeat() override;

    // The interval thread's tick: sends the datagram.
    void onTimer(TCPThread_Timer* timerThread) override;
    // Builds the datagram and queues a copy on every sender with the port of its
    // interface's workgroup session, 0 where the interface has none.
    void sendPacket();
    // Builds the datagram from the fields, with port 0.
    void buildPacket();
    // Starts the interval thread and lets it send.
    void startInterval();
    // Brings the senders in line with the network setup's interfaces.
    void updateInterfaces();

    // The units of the remote-control session, then those of the monitor session: an entry
    // added; the first entry of the role removed; whether there is one; its status word set
    // to (status & ~mask) | bits. The summary is recomputed after each change.
    void addRemoteUnit(const PresenceUnitEntry& entry) { addUnit(m_remoteUnits, entry); }
    void removeRemoteUnit(Quillmark::uint16 role) { removeUnit(m_remoteUnits, role); }
    bool hasRemoteUnit(Quillmark::uint16 role) { return hasUnit(m_remoteUnits, role); }
    void setRemoteUnitStatus(Quillmark::uint16 role, Quillmark::uint16 mask, Quillmark::uint16 bits)
    {
        setUnitStatus(m_remoteUnits, role, mask, bits);
    }
    void addMonitorUnit(const PresenceUnitEntry& entry) { addUnit(m_monitorUnits, entry); }
    void removeMonitorUnit(Quillmark::uint16 role) { removeUnit(m_monitorUnits, role); }
    bool hasMonitorUnit(Quillmark::uint16 role) { return hasUnit(m_monitorUnits, role); }
    void setMonitorUnitStatus(Quillmark::uint16 role, Quillmark::uint16 mask, Quillmark::uint16 bits)
    {
        setUnitStatus(m_monitorUnits, role, mask, bits);
    }
    // Whether either list holds a unit.
    bool hasAnnouncedUnits();
    // Whether the remote-control (or monitor) list holds the unit key in state 4, being
    // closed.
    bool isUnitClosing(Quillmark::uint64 unitKey, bool monitor);

    // The state words become (word & ~clear) | set, under the lock.
    void changeManagementState(Quillmark::uint16 clear, Quillmark::uint16 set);
    void changeInterruptState(Quillmark::uint16 clear, Quillmark::uint16 set);
    Quillmark::uint16 managementState();
    Quillmark::uint16 interruptState();
    void setWorkgroupParameter(Quillmark::uint16 parameter);
    // The bytes beyond count, up to the nickname's size, become zero.
    void setNickname(const Quillmark::uint8* bytes, Quillmark::int32 count);

    // A copy of the last datagram built, with port 0.
    std::vector<Quillmark::uint8> datagram();
    // The interfaces that have a sender, in order.
    std::vector<Quillmark::uint64> senderInterfaces();
    Quillmark::FLock& lock() { return m_lock; }

private:
    void loadIdentity();
    // Under the lock; false when the interface's socket cannot be set up.
    bool addSender(const NetworkInterface& record);
    void recomputeSummary();
    using UnitList = std::vector<std::unique_ptr<PresenceUnitEntry>>;
    // The operations on either unit list, under the lock.
    void addUnit(UnitList& list, const PresenceUnitEntry& entry);
    void removeUnit(UnitList& list, Quillmark::uint16 role);
    bool hasUnit(UnitList& list, Quillmark::uint16 role);
    void setUnitStatus(UnitList& list, Quillmark::uint16 role, Quillmark::uint16 mask, Quillmark::uint16 bits);
    static UnitList::iterator findEntry(UnitList& list, Quillmark::uint16 role);

    Quillmark::int16 m_hostProductKind { 0 };
    Quillmark::uint16 m_workgroupParameter { kDefaultParameter };
    Quillmark::uint16 m_secondParameter { kDefaultParameter };
    Quillmark::uint32 m_version { 0 };
    Quillmark::uint64 m_deviceId { 0 };
    Quillmark::uint64 m_workgroupId { 0 };
    Quillmark::uint16 m_managementState { 0 };
    Quillmark::uint16 m_interruptState { 0 };
    Quillmark::uint8 m_summary { 0 };
    std::array<Quillmark::uint8, kNameSize> m_name {};
    HostUserSetting::Nickname m_nickname {};
    UnitList m_remoteUnits;
    UnitList m_monitorUnits;
    ISessionCore* m_core;
    std::vector<Quillmark::uint8> m_datagram;
    Quillmark::FLock m_lock { "FLock" };
    std::vector<HeartbeatSender> m_senders;
    // Last, so that it stops before what it uses goes.
    std::unique_ptr<TCPThread_Timer> m_intervalThread;
};
