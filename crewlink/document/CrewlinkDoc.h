#pragma once

#include "dante/wrapper/INotification.h"
#include "document/HeadAmpSlotTable.h"
#include "model/EnumData.h"
#include "model/ModelInfoList.h"
#include "model/NetworkInterfaceList.h"
#include "model/SerialSetupEntry.h"
#include "model/WorkgroupContext.h"
#include "model/WorkgroupData.h"
#include "net/SessionDocument.h"
#include "presence/PresenceReceiver.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace Dante {
class CDanteInterface;
}

class Decompress;
class LedCalibration;
class SessionActions;
struct PresenceRecord;

namespace crewlink {
class KWSession;
class TFTPServer;
}

// The one document of the program: the member lists, the interface list and the model
// table. It turns presence records into list entries and session decisions and ages
// what falls silent. It opens, keeps and drops the members' sessions, asks the DAW hosts
// for the console units' links and keeps the units' indicators and KVM texts in step.
// The document lock guards the lists and the members' fields. It keeps one Dante
// interface open on the selected network interface, pumped by four threads, and opens it
// again when the Dante service moves to another interface; the Dante lock serialises
// opening, closing and the work on the interface.
class CrewlinkDoc : public QObject,
                    public WorkgroupContext,
                    public PresenceReceiver,
                    public crewlink::SessionDocument,
                    public Dante::INotification {
    Q_OBJECT
public:
    class DanteThread;
    static constexpr int DanteAttempts = 30;
    static constexpr int DanteRetryPauseMs = 1000;
    static constexpr int DantePumpCount = 4;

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
    // True when every registered member is active (has its management session).
    bool allMembersActive() const;
    // Sends each console function's serial-port setting to its member's open session.
    void sendAllSerialSetups();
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

    quint64 ownId() const override { return m_ownId; }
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

    // -- The Dante watch; main thread only. --
    // Opens the Dante interface (closing an open one first) and starts its pumps: up to
    // DanteAttempts opens in a worker thread, a pause between them, while the calling
    // thread keeps handling its events; signalDanteAttempt reports each attempt. False
    // when every attempt failed: no interface and no pump then. A second call while one
    // runs returns false at once.
    bool initDante();
    // Stops the pumps (each ends within its select time-out) and closes the interface.
    void stopDante();
    bool isDanteOpen() const { return m_dante.load() != nullptr; }
    // Moves the Dante service to the selected network interface, when the interface is open.
    void reconfigureDante();
    // Runs work with the open Dante interface under the Dante lock, from any thread; false
    // when it is closed.
    bool withDante(const std::function<void(Dante::CDanteInterface&)>& work);
    // The pause between two open attempts; tests shorten it.
    static void setDanteRetryPause(int milliseconds);
    // Called on a pump thread: a changed device list (code 257) while the interface uses
    // another network interface than the selected one posts event 1013, which opens the
    // interface again.
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

    // A balloon text about a member, posted as a TaskTrayEvent to the tray object (from any
    // thread); logged as well, and only logged while there is no tray.
    void postTrayMessage(const QString& text);
    void setTrayTarget(QObject* tray) { m_tray = tray; }
    // The console units' LED calibration data, loaded from the data folder at construction.
    LedCalibration& ledCalibration() { return *m_ledCalibration; }

    // -- Sessions. The operations of this group expect the document lock held. --
    crewlink::KWSession* createSession(quint64 id, quint16 modelId, quint16 protocolVersion, bool temporary);
    // A management session to the member, at most three attempts: the attempt count,
    // the open session, or 0.
    quintptr openManagementSession(quint64 id, WorkgroupMember* member);
    // Purpose 0 interception of a registered member, 1 identify and 2 init workgroup id
    // of an enumerated unit.
    crewlink::KWSession* openUnitSession(quint64 id, WorkgroupMember* member, int purpose);
    void releaseWorkgroupId(quint64 id);
    void dropSession(quint64 id, WorkgroupMember* member, bool resetRetries);
    void deleteSessionLater(MemberSession* session);

    // -- Commands of the windows; each takes the document lock. --
    void closeAllSessions();
    void disconnectAll();
    bool identifyUnit(quint64 id);
    bool renameUnit(quint64 id, const QString& nickname);
    void prepareFirmwareUpdate(quint64 id, QObject* dialog);
    // Serves the file, and the entries of the archive when one is given, from the folder.
    bool startTftp(const QString& file, const QString& folder, const QString& archivePath, QString& errorText);
    // Tells the unit to fetch the file from the TFTP server; the dialog gets its reports.
    bool startFirmwareUpdate(quint64 id, const QString& fileName, QObject* dialog);
    bool cancelFirmwareUpdate(quint64 id);
    void detachDialog(quint64 id, QObject* dialog);
    void detachDialogData(quint64 id, QObject* receiver);
    // A setup_data text to the registered member through its session, the reply going to
    // receiver (none: dropped); requestAll asks for the whole setup data (command 6), else
    // one write (command 4). False without such a member or session.
    bool sendSetupData(quint64 id, const QString& text, QObject* receiver, bool requestAll);
    void recordInternalError(quint64 id, quint32 value) override;
    quint32 internalError(quint64 id) const;
    bool isFirmwareUpdateRunning() const { return m_firmwareDialog.load() != nullptr; }
    crewlink::TFTPServer& tftpServer() { return *m_tftp; }

    // -- DAW links, indicators and KVM data; the document lock is held. --
    quint64 functionMember(quint16 functionId) const;
    bool isDawOnline(quint16 functionId) const;
    void openRemoteLink(quint64 dawId, quint64 unitId);
    void openMonitorLink(quint64 dawId, quint64 unitId);
    void openRemoteLinksForDaw(quint64 dawId);
    void openMonitorLinksForDaw(quint64 dawId);
    bool closeRemoteLinks(quint64 id);
    bool closeMonitorLinks(quint64 id);
    void updateDawIndicators();
    void updateIsolateIndicator(quint64 unitId);
    void updateMainIndicator(quint64 unitId);
    // Sends the changed indicator values of the unit; 0: of every registered device.
    void sendIndicators(quint64 unitId);
    void selectDaw(quint64 unitId, quint16 dawFunction, bool ignore);
    void toggleIsolate(quint64 unitId);
    void toggleMainMode(quint64 unitId);
    void confirmIsolateOf(quint64 unitId);
    bool sendKvmSerial(quint64 unitId);
    bool sendKvmSerialFor(quint64 unitId, quint16 dawFunction);
    // The KVM text as bytes: \r, \n and \\ unescaped, everything else kept.
    static QByteArray unescapeKvmText(const QString& text);

    // -- Registering and removing members. --
    bool registerMember(quint64 unitId, bool autoSlot, quint16 functionId);
    void applyAutoRegister(const std::vector<WorkgroupMember>& members, bool accepted);
    bool replaceRegisteredMember(quint64 newUnitId, quint64 oldMemberId);
    bool unregisterMember(quint64 id);
    bool swapMembers(quint64 first, quint64 second);
    bool requestHeadAmpSlots();
    // Puts the rack's halves into the slots (1-16, 0 none) and reports the table to DAW_A.
    void assignRackSlots(quint64 rackId, int firstHalfSlot, int secondHalfSlot);
    // The head-amp slots of the I/O rack halves and the DAW host's last slot list; touch
    // them only while holding lock().
    HeadAmpSlotTable& headAmpSlots() { return m_headAmpSlots; }
    const HeadAmpSlotTable::SlotList& headAmpSlotList() const { return m_headAmpSlotList; }

    // -- SessionDocument: called by sessions with documentLock() held. --
    std::mutex& documentLock() override { return m_lock; }
    std::optional<crewlink::SessionMember> member(quint64 id) override;
    crewlink::KWSession* memberSession(quint64 id) override;
    void setMemberWorkgroupId(quint64 id, quint64 workgroupId) override;
    void removeMember(quint64 id) override;
    void removeRegisteredMember(quint64 id) override;
    void clearMemberSession(quint64 id) override;
    void postDeleteSession(crewlink::KWSession* session) override;
    void connectMember(quint64 id) override;
    void resetReconnectCount(quint64 id) override;
    void setHandOver(quint64 id) override;
    void setDisconnectRequest(quint64 id) override;
    void clearRemoteRequest(quint64 unitId) override;
    void clearMonitorRequest(quint64 unitId) override;
    void clearClosedByUs(quint64 id) override;
    void resendIsolateMode(quint64 unitId) override;
    void unitKey(quint64 memberId, quint8 key, quint8 ignore) override;
    quint64 firstDawA() override;
    quint64 followedDaw(quint64 unitId) override;
    int functionCountdown(quint16 functionId) override;
    void setFunctionCountdown(quint16 functionId, int countdown) override;
    void storeTmx1State(quint64 id) override;
    void setMemberIpv4Address(quint64 id, const QString& address) override;
    // -- SessionDocument: these take the lock themselves. --
    bool isAlive() const override { return m_alive; }
    int selectedScope() const override;
    QObject* mainWindow() override { return m_mainWindow; }
    void sendSerialSetup(quint16 functionId) override;
    void remoteCloseDone(bool pending) override;
    void monitorCloseDone(bool pending) override;
    void confirmIsolate(quint16 result, quint16 functionId) override;
    void storeLedCalibration(quint64 memberId, const QByteArray& data) override;
    void reportHeadAmpSlots() override;
    void takeHeadAmpSlots(const QByteArray& payload) override;
    void expireInternalErrors() override { slotInteranlErrTimeOut(); }
    crewlink::SetupDataText::Network networkSetupOf(quint64 memberId) override;
    QString modelName(quint16 modelId) const override;
    bool selectedInterfaceAddress(std::array<quint8, 16>& address) const override;
    void firmwareUpdateFinished() override;

public slots:
    void slotInteranlErrTimeOut();
    void slotFirmwareUpdateFinished();
    void slotOnlined_DAW_A();

signals:
    void signalUpdateTable();
    // The open attempt (1 to DanteAttempts) that initDante's worker starts; emitted on
    // the worker thread.
    void signalDanteAttempt(int attempt);

protected:
    void customEvent(QEvent* event) override;

private:
    void postDeleteSession(MemberSession* session) override;
    void releaseRenumberedMember(WorkgroupMember& member) override;
    void notifyFunctionChange() override;

    // The registered I/O racks whose Dante names the head-amp slots follow (models 80 and
    // 82), by their real nicknames; takes the document lock.
    std::map<QByteArray, quint64> danteRacks() const;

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
    WorkgroupMember* anyMember(quint64 id);
    crewlink::KWSession* sessionOf(const WorkgroupMember* member) const;
    const ModelInfo* modelOfMember(const WorkgroupMember& member) const;
    int deviceFlagsOf(const WorkgroupMember& member) const;
    quint16 followedFunction(const WorkgroupMember& unit) const;
    void endSession(WorkgroupMember& member, bool resetRetries);
    void postFirmwareUploadIfReady();
    void switchDaw(WorkgroupMember& unit, quint16 dawFunction);
    void closeRemoteLinkAt(WorkgroupMember& unit, quint64 dawId);
    const SerialSetupEntry* serialSetupOf(const WorkgroupMember& unit) const;
    void sendSerialSetupLocked(quint16 functionId, bool withNetwork);
    bool sendKvmText(WorkgroupMember& unit, const QString& text);
    void rememberRemovedLocked(quint64 id);
    bool unregisterLocked(quint64 id);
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
    crewlink::TFTPServer* m_tftp;
    Decompress* m_archive;
    std::unique_ptr<LedCalibration> m_ledCalibration;
    std::atomic<QObject*> m_tray { nullptr };
    std::atomic<QObject*> m_firmwareDialog { nullptr };
    bool m_remoteClosePending = false;
    bool m_monitorClosePending = false;
    struct InternalError {
        QTime time;
        quint32 value = 0;
    };
    std::map<quint64, InternalError> m_internalErrors;
    // Sessions handed to the deferred deletion and not deleted yet; the document
    // deletes what is left when it goes, since its pending events go with it.
    std::set<crewlink::KWSession*> m_sessionsToDelete;
    HeadAmpSlotTable m_headAmpSlots;
    HeadAmpSlotTable::SlotList m_headAmpSlotList;
    // Written on the main thread while no pump runs, read by the pumps' notifications.
    std::atomic<Dante::CDanteInterface*> m_dante { nullptr };
    std::array<DanteThread*, DantePumpCount> m_danteThreads {};
    QMutex m_danteLock;
    bool m_danteOpening = false;
};
