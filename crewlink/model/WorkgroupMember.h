#pragma once

#include <QDateTime>
#include <QString>

#include <array>

class MemberSession;
class WorkgroupContext;

// One unit, DAW host or matrix processor that the program knows, keyed by its device id.
// A plain value: copies refer to the same session and own nothing.
class WorkgroupMember {
public:
    static constexpr int IndicatorCount = 5;
    static constexpr int IndicatorNotSent = 3;

    enum Kind : qint32 {
        KindFree = 1,
        KindRegistered = 2,
        KindOwnedElsewhere = 4,
    };

    WorkgroupMember() = default;
    WorkgroupMember(const WorkgroupMember&) = default;
    WorkgroupMember& operator=(const WorkgroupMember&) = default;
    virtual ~WorkgroupMember() = default;

    void copyFrom(const WorkgroupMember& other) { *this = other; }

    // Takes the name the unit reports; a unit's default network name is shortened for
    // display. False when the name equals the last one taken.
    bool setNickname(const QString& name);

    // The session when it is set and open (or opening), else null.
    MemberSession* activeSession() const;
    // Sends the disconnect request, forgets the session and has the document delete it.
    void closeSession(bool resetReconnect, WorkgroupContext* document);

    QString nickname() const { return m_nickname; }
    QString realnickname() const { return m_realnickname; }
    QString hostname() const { return m_hostname; }
    void setRealnickname(const QString& name) { m_realnickname = name; }
    void setDisplayNickname(const QString& name) { m_nickname = name; }
    void setHostname(const QString& host) { m_hostname = host; }

    quint16 modelID = 0;
    quint16 protocolVersion = 0;
    quint16 linkVersion = 0;
    quint32 version = 0;
    quint64 deviceID = 0;
    quint64 workgroupID = 0;
    quint32 unitState = 0;
    quint32 remoteState = 0;
    quint32 monitorState = 0;
    quint16 tcpPort = 0;
    qint32 kind = KindFree;
    qint32 categoryID = 0;
    bool sessionFlag = false;
    quint64 macAddress = 0;
    quint16 functionID = 0;
    quint16 presenceCountdown = 0;
    quint8 isolateMode = 0;
    quint8 requestedIsolateMode = 0;
    quint16 isolateModeDAW = 0;
    quint8 mainMode = 0;
    bool offline = false;
    bool handOver = false;
    bool closedByUs = false;
    bool lost = false;
    MemberSession* session = nullptr;
    std::array<qint32, IndicatorCount> indicators {};
    std::array<qint32, IndicatorCount> sentIndicators { 3, 3, 3, 3, 3 };
    bool valid = true;
    quint16 reconnectCount = 0;
    bool reconnectFailed = false;
    quint32 scopeId = 0;
    bool disconnectRequest = false;
    qint32 internalErrorCountdown = 0;
    bool remoteRequest = false;
    bool monitorRequest = false;
    QString ipv4Address { QLatin1String("") };
    QDateTime lastSeen;
    quint16 tmx1State = 0;

private:
    QString m_nickname;
    QString m_realnickname;
    QString m_hostname;
};

// The low three bits of a state word carry the link state; 3 means established.
constexpr quint32 linkState(quint32 stateWord)
{
    return stateWord & 0x7;
}
constexpr quint32 LinkEstablished = 3;
