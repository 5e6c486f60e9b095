/*
 * Gives a session under test a document whose answers are set by the test and whose calls can be
 * checked afterwards. Many overrides just add a line to the call list, so the effects their names
 * announce, such as deleting a session, do not happen. Tests fill in members and sessions first,
 * run the session, then use waitForCall for work done on other threads and hasCall for what must
 * already have happened.
 */
#pragma once

#include "crewlink/net/SessionDocument.h"
#include "crewlink/net/tests/TestSupport.h"

#include <mutex>
#include <QObject>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace crewlink::test {

// A workgroup document that keeps members in a map and records every call a session
// makes, one line each ("removeMember 11223344", ...; ids in hex).
class FakeDocument : public SessionDocument {
public:
    // A mutex of its own, apart from m_lock, so calls can be recorded while a caller holds the
    // document lock.
    std::mutex& documentLock() override { return m_documentLock; }

    void addMember(quint64 id, SessionMember member);
    void setSession(quint64 id, KWSession* session);
    // firstDawA returns this and followedDaw returns the next field whatever id it is asked about;
    // both stay 0 until a test sets them.
    quint64 dawA = 0;
    quint64 followed = 0;

    std::vector<std::string> calls();
    bool hasCall(const std::string& call);
    // Waits until the exact line is in the list; a line recorded before the call counts too, so a
    // repeated event cannot be told from its first occurrence.
    bool waitForCall(const std::string& call, int milliseconds = kWaitMs);
    std::optional<SessionMember> memberCopy(quint64 id);

    std::optional<SessionMember> member(quint64 id) override;
    KWSession* memberSession(quint64 id) override;
    void setMemberWorkgroupId(quint64 id, quint64 workgroupId) override;
    void removeMember(quint64 id) override { record("removeMember", id); }
    void removeRegisteredMember(quint64 id) override { record("removeRegisteredMember", id); }
    void clearMemberSession(quint64 id) override { record("clearMemberSession", id); }
    // Only recorded: the session stays alive and its owner in the test destroys it.
    void postDeleteSession(KWSession*) override { record("postDeleteSession"); }
    void connectMember(quint64 id) override { record("connectMember", id); }
    void resetReconnectCount(quint64 id) override { record("resetReconnectCount", id); }
    void setHandOver(quint64 id) override { record("setHandOver", id); }
    void setDisconnectRequest(quint64 id) override { record("setDisconnectRequest", id); }
    void clearRemoteRequest(quint64 id) override { record("clearRemoteRequest", id); }
    void clearMonitorRequest(quint64 id) override { record("clearMonitorRequest", id); }
    void clearClosedByUs(quint64 id) override { record("clearClosedByUs", id); }
    void resendIsolateMode(quint64 id) override { record("resendIsolateMode", id); }
    void unitKey(quint64 id, quint8 key, quint8 ignore) override;
    quint64 firstDawA() override { return dawA; }
    quint64 followedDaw(quint64) override { return followed; }
    int functionCountdown(quint16 functionId) override;
    void setFunctionCountdown(quint16 functionId, int countdown) override;
    void storeTmx1State(quint64 id) override { record("storeTmx1State", id); }
    void setMemberIpv4Address(quint64, const QString& address) override { record("setMemberIpv4Address " + address.toStdString()); }

    bool isAlive() const override { return m_alive; }
    // The same id as kOwnId in the session tests, which expect it in the frames sent; change both
    // together.
    quint64 ownId() const override { return 0x00112233aabb0000ull; }
    int selectedScope() const override { return 0; }
    QObject* mainWindow() override { return &window; }
    // Goes through the hexadecimal overload, so function 64 is recorded as sendSerialSetup 40.
    void sendSerialSetup(quint16 functionId) override { record("sendSerialSetup", functionId); }
    // The flag is recorded as 0 or 1.
    void remoteCloseDone(bool pending) override { record("remoteCloseDone", pending); }
    void monitorCloseDone(bool pending) override { record("monitorCloseDone", pending); }
    void confirmIsolate(quint16 result, quint16 functionId) override;
    void storeLedCalibration(quint64 id, const QByteArray& data) override;
    void reportHeadAmpSlots() override { record("reportHeadAmpSlots"); }
    void takeHeadAmpSlots(const QByteArray& payload) override;
    void expireInternalErrors() override { record("expireInternalErrors"); }
    void recordInternalError(quint64 unitId, quint32 value) override;
    SetupDataText::Network networkSetupOf(quint64) override { return network; }
    QString modelName(quint16 modelId) const override;
    bool selectedInterfaceAddress(std::array<quint8, 16>& address) const override;
    void firmwareUpdateFinished() override { record("firmwareUpdateFinished"); }

    // What the setup_data texts carry; the member's address among them.
    SetupDataText::Network network;
    bool interfaceSelected = true;

    void setAlive(bool alive) { m_alive = alive; }
    QObject window;

private:
    void record(const std::string& name, quint64 value);
    void record(const std::string& name);

    std::mutex m_documentLock;
    std::mutex m_lock; // guards everything below
    std::vector<std::string> m_calls;
    std::map<quint64, SessionMember> m_members;
    std::map<quint64, KWSession*> m_sessions;
    std::map<quint16, int> m_countdowns;
    bool m_alive { true };
};

} // namespace crewlink::test
