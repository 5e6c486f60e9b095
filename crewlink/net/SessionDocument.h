#pragma once

#include "crewlink/net/SetupDataText.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <mutex>
#include <optional>

class QObject;

namespace crewlink {

class KWSession;

// What a session reads of one workgroup member.
struct SessionMember {
    quint16 functionId { 0 };
    quint16 modelId { 0 };
    quint64 workgroupId { 0 };
    quint16 linkVersion { 0 };
    QString hostname; // IPv6 address text
    QString ipv4Address; // as the unit reported it; empty when unknown
};

// The part of the workgroup document that sessions reach. The document implements it.
//
// Operations in the first group touch members: the session calls them only while it
// holds documentLock(), so the document must not take the lock again in them. The
// operations in the second group are the document's own and take the lock themselves.
class SessionDocument {
public:
    virtual std::mutex& documentLock() = 0;

    // -- called with documentLock() held --
    // The member of that id, registered first, else enumerated.
    virtual std::optional<SessionMember> member(quint64 id) = 0;
    virtual KWSession* memberSession(quint64 id) = 0;
    virtual void setMemberWorkgroupId(quint64 id, quint64 workgroupId) = 0;
    virtual void removeMember(quint64 id) = 0;
    // Removes the member from the registered list only.
    virtual void removeRegisteredMember(quint64 id) = 0;
    virtual void clearMemberSession(quint64 id) = 0;
    virtual void postDeleteSession(KWSession* session) = 0;
    virtual void connectMember(quint64 id) = 0;
    virtual void resetReconnectCount(quint64 id) = 0;
    virtual void setHandOver(quint64 id) = 0;
    virtual void setDisconnectRequest(quint64 id) = 0;
    virtual void clearRemoteRequest(quint64 unitId) = 0;
    virtual void clearMonitorRequest(quint64 unitId) = 0;
    virtual void clearClosedByUs(quint64 id) = 0;
    // Sends the unit's isolate mode again to the DAW host it follows.
    virtual void resendIsolateMode(quint64 unitId) = 0;
    virtual void unitKey(quint64 memberId, quint8 key, quint8 ignore) = 0;
    // The first registered DAW host in function DAW_A; 0 when none.
    virtual quint64 firstDawA() = 0;
    // The DAW host the unit follows; 0 when none.
    virtual quint64 followedDaw(quint64 unitId) = 0;
    // The session countdown of a function; 0 when no member has the function.
    virtual int functionCountdown(quint16 functionId) = 0;
    virtual void setFunctionCountdown(quint16 functionId, int countdown) = 0;
    // Copies the TMX1 connection setting into the member's TMX1 state.
    virtual void storeTmx1State(quint64 id) = 0;
    // The IPv4 address text that the unit reported in a setup_data reply.
    virtual void setMemberIpv4Address(quint64 id, const QString& address) = 0;

    // -- the document takes its lock itself --
    virtual bool isAlive() const = 0;
    virtual quint64 ownId() const = 0;
    // Interface index of the selected network interface; 0 when none is selected.
    virtual int selectedScope() const = 0;
    virtual QObject* mainWindow() = 0;
    virtual void sendSerialSetup(quint16 functionId) = 0;
    virtual void remoteCloseDone(bool pending) = 0;
    virtual void monitorCloseDone(bool pending) = 0;
    virtual void confirmIsolate(quint16 result, quint16 functionId) = 0;
    virtual void storeLedCalibration(quint64 memberId, const QByteArray& data) = 0;
    virtual void reportHeadAmpSlots() = 0;
    virtual void takeHeadAmpSlots(const QByteArray& payload) = 0;
    virtual void expireInternalErrors() = 0;
    virtual void recordInternalError(quint64 unitId, quint32 value) = 0;
    // The network and TMX1 settings for the member's setup_data text, with its address.
    virtual SetupDataText::Network networkSetupOf(quint64 memberId) = 0;
    // The name the model table gives the model; empty when unknown.
    virtual QString modelName(quint16 modelId) const = 0;
    // The IPv6 address of the selected network interface; false when none is selected.
    virtual bool selectedInterfaceAddress(std::array<quint8, 16>& address) const = 0;
    // A unit's firmware update ended: the document stops serving the firmware.
    virtual void firmwareUpdateFinished() = 0;

protected:
    ~SessionDocument() = default;
};

} // namespace crewlink
