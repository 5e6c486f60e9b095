#pragma once

#include "model/EnumData.h"
#include "model/ModelInfoList.h"
#include "model/NetworkInterfaceList.h"
#include "model/SerialSetupEntry.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"
#include "presence/PresenceReceiver.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class SessionActions;
struct PresenceRecord;

// The one document of the program: the member lists, the interface list and the model
// table. It turns presence records into list entries and session decisions and ages
// what falls silent. The document lock guards the lists and the members' fields.
class CrewlinkDoc : public QObject, public WorkgroupContext, public PresenceReceiver {
    Q_OBJECT
public:
    static constexpr quint16 Tmx1Model = 128;
    static constexpr quint16 PresenceCountdown = 30;
    static constexpr int Tmx1TimeoutMs = 2000;

    // The main window (or the windowless core) is the parent; it receives event 1004.
    explicit CrewlinkDoc(QObject* mainWindow);
    ~CrewlinkDoc() override;

    // Installs the session layer; null leaves session work undone.
    void setSessionActions(SessionActions* actions) { m_sessions = actions; }

    bool onPresence(const PresenceRecord& record) override;
    const NetworkInterfaceList& interfaceList() const override { return *m_interfaces; }
    NetworkInterfaceList& interfaces() { return *m_interfaces; }

    void presenceSweep();
    void countdownSweep();
    void tmx1Sweep();
    void setFunctionCountdown(quint16 functionId, qint32 value);
    qint32 functionCountdown(quint16 functionId) const;

    // A copy of the member from the registered or the enumerated list; its valid flag is
    // clear when the id was not found.
    WorkgroupMember findAnyMember(quint64 id, bool enumerated, bool* found = nullptr) const;
    std::vector<WorkgroupMember> memberList(bool enumerated) const;
    const ModelInfoList& modelTable() const { return *m_models; }

    // Empties the workgroup before another is loaded. Without a session layer no member
    // has a session, so unregistering is taking the members out of the list.
    void unregisterAll();
    void applyLoadedList(bool dropOwned);
    bool busyLoadedMembers(QStringList& busyNames, QStringList& freeNames) const;

    bool isUnitFree(quint64 id, bool enumerated) const;
    bool kindMatches(quint64 id, qint32 kindMask, bool enumerated) const;
    bool anySession() const;
    bool bothRegistered(quint64 first, quint64 second) const;
    bool dawSummary(int& code) const;
    static int functionClass(int value);
    void autoRegisterCandidates(std::vector<WorkgroupMember>& list) const;

    bool modelAcceptsReplace(quint64 newUnitId, quint64 memberId, QString& message);
    bool modelAcceptsUnit(quint64 unitId, QString& message);
    bool modelAcceptsMore(quint64 unitId);
    bool replaceCandidates(quint64 memberId, std::vector<WorkgroupMember>& list);

    void rememberRemoved(quint64 id);
    std::vector<quint64> removedIds() const;
    void setRemovedIds(std::vector<quint64> ids);
    std::vector<SerialSetupEntry> serialSetups() const;
    void setSerialSetups(std::vector<SerialSetupEntry> setups);
    quint16 commonDaw() const;
    void setCommonDaw(quint16 functionId);

    quint64 ownId() const { return m_ownId; }
    quint16 protocolVersion() const { return 256; }
    std::vector<quint64> dawRemotePeers() const;
    std::vector<quint64> dawMonitorPeers() const;

    // The lists; touch them only while holding lock().
    WorkgroupData& registeredMembers() override { return *m_registered; }
    EnumData& enumeratedMembers() override { return *m_enumerated; }
    WorkgroupData& loadedMembers() { return *m_loaded; }
    WorkgroupData& tmx1Members() { return *m_tmx1; }
    std::mutex& lock() const { return m_lock; }

    // Setup values kept in the settings file; the TMX1 ones are read on the listener thread.
    std::atomic<bool> autoRegister { true };
    std::atomic<bool> tmx1Connection { false };
    std::atomic<quint64> tmx1TargetId { 0 };
    QString tmx1Name;
    QString tmx1PassCode;
    quint16 ipSelectMode = 0;
    QString subnetMask;

    // A member's state for the tray; logged until the tray exists.
    void postTrayMessage(const QString& text);

signals:
    void signalUpdateTable();

protected:
    void customEvent(QEvent* event) override;

private:
    void postDeleteSession(MemberSession* session) override;
    void releaseRenumberedMember(WorkgroupMember& member) override;
    void notifyFunctionChange() override;

    // Lock-free helpers: the caller holds the document lock.
    void touchMember(quint64 id);
    bool applySelected(const PresenceRecord& record);
    bool applyOther(const PresenceRecord& record);
    void applyTmx1(const PresenceRecord& record);
    bool checkRemotePeer(const PresenceRecord& record);
    bool takeRemoteList(const PresenceRecord& record);
    bool takeMonitorList(const PresenceRecord& record);
    bool applyToEnumerated(const PresenceRecord& record, bool fromSelected);
    bool applyToRegistered(const PresenceRecord& record, WorkgroupMember& member);
    void applyOwnWorkgroup(const PresenceRecord& record, WorkgroupMember& member);
    void copyLinkStates(const PresenceRecord& record);
    void armDawATimer();
    void sweep(WorkgroupData& list);
    void connectMember(quint64 id, WorkgroupMember* member);
    WorkgroupMember memberFromRecord(const PresenceRecord& record) const;
    const ModelInfo* modelOf(quint64 id, bool enumerated) const;

    mutable std::mutex m_lock;
    QObject* m_mainWindow;
    SessionActions* m_sessions = nullptr;
    std::unique_ptr<NetworkInterfaceList> m_interfaces;
    ModelInfoList* m_models;
    quint64 m_ownId = 0;
    WorkgroupData* m_registered;
    EnumData* m_enumerated;
    WorkgroupData* m_loaded;
    WorkgroupData* m_tmx1;
    std::vector<quint64> m_dawRemotePeers;
    std::vector<quint64> m_dawMonitorPeers;
    std::atomic<bool> m_alive { true };
    std::atomic<bool> m_firstPresenceSeen { false };
    quint16 m_commonDaw = 0;
    std::vector<quint64> m_removedIds;
    std::vector<SerialSetupEntry> m_serialSetups;
    bool m_dawATimerArmed = false;
};
