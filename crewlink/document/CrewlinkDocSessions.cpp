// The document's sessions: opening, dropping and deleting them, the commands the windows
// send through them, the firmware hand-shake and what sessions ask of the document.
#include "document/CrewlinkDoc.h"

#include "document/CrewlinkEvents.h"
#include "document/DeleteKWSession.h"
#include "model/LedCalibration.h"
#include "net/KWSession.h"
#include "net/TFTPServer.h"
#include "net/HandedOffEvent.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcDocument, "crewlink.document")

using crewlink::KWSession;

namespace {

constexpr int MaxReconnects = 3;
constexpr int InternalErrorHoldMs = 4000;
constexpr int DawAFallbackMs = 15000;

}

WorkgroupMember* CrewlinkDoc::anyMember(quint64 id)
{
    if (WorkgroupMember* member = m_registered->findMemberById(id))
        return member;
    return m_enumerated->findMemberById(id);
}

KWSession* CrewlinkDoc::sessionOf(const WorkgroupMember* member) const
{
    if (member == nullptr)
        return nullptr;
    return dynamic_cast<KWSession*>(member->activeSession());
}

KWSession* CrewlinkDoc::createSession(quint64 id, quint16 modelId, quint16 protocolVersion, bool temporary)
{
    const quint16 version = std::min<quint16>(protocolVersion, CrewlinkDoc::protocolVersion());
    return new KWSession(this, id, modelId, version, temporary ? KWSession::Interrupt : KWSession::Management);
}

quintptr CrewlinkDoc::openManagementSession(quint64 id, WorkgroupMember* member)
{
    if (WorkgroupMember* registered = m_registered->findMemberById(id))
        registered->sentIndicators.fill(WorkgroupMember::IndicatorNotSent);
    if (member == nullptr)
        return 0;
    if (member->session != nullptr)
        return reinterpret_cast<quintptr>(member->session);
    if (member->reconnectCount >= MaxReconnects) {
        if (member->reconnectFailed) {
            member->reconnectFailed = false;
            postTrayMessage(member->nickname() + QStringLiteral("  failed to re-connect."));
        }
        return 0;
    }
    KWSession* session = createSession(id, member->modelID, member->protocolVersion, false);
    member->session = session;
    session->openSession(member->hostname().toLocal8Bit(), member->tcpPort, KWSession::ManagementSession, -1);
    if (++member->reconnectCount >= MaxReconnects)
        member->reconnectFailed = true;
    return member->reconnectCount;
}

KWSession* CrewlinkDoc::openUnitSession(quint64 id, WorkgroupMember* member, int purpose)
{
    Q_ASSERT(purpose >= 0 && purpose <= 2);
    if (member == nullptr)
        member = purpose == 0 ? m_registered->findMemberById(id) : m_enumerated->findMemberById(id);
    if (member == nullptr)
        return nullptr;
    if (member->session != nullptr)
        return dynamic_cast<KWSession*>(member->session);
    KWSession* session = createSession(id, member->modelID, member->protocolVersion, true);
    member->session = session;
    const QByteArray host = member->hostname().toLocal8Bit();
    if (purpose == 0)
        session->openSession(host, member->tcpPort, KWSession::Interception, -1);
    else
        session->openSession(host, member->tcpPort, purpose == 1 ? KWSession::Identify : KWSession::InitWorkgroupID,
            int(member->scopeId));
    return session;
}

void CrewlinkDoc::releaseWorkgroupId(quint64 id)
{
    if (KWSession* session = sessionOf(m_registered->findMemberById(id))) {
        session->sendWorkgroupIdReq(0);
        return;
    }
    WorkgroupMember* seen = m_enumerated->findMemberById(id);
    if (seen != nullptr && seen->session == nullptr && m_registered->findMemberById(id) == nullptr)
        openUnitSession(id, seen, 2);
}

void CrewlinkDoc::endSession(WorkgroupMember& member, bool resetRetries)
{
    MemberSession* session = member.session;
    if (session == nullptr)
        return;
    session->sendManageSessionDisconnectReq(member.workgroupID);
    if (resetRetries)
        member.reconnectCount = 0;
    member.disconnectRequest = false;
    member.session = nullptr;
    member.sessionFlag = false;
    deleteSessionLater(session);
}

void CrewlinkDoc::dropSession(quint64 id, WorkgroupMember* member, bool resetRetries)
{
    if (member == nullptr)
        member = anyMember(id);
    if (member != nullptr)
        endSession(*member, resetRetries);
}

void CrewlinkDoc::deleteSessionLater(MemberSession* session)
{
    auto* kwSession = dynamic_cast<KWSession*>(session);
    if (kwSession == nullptr || !m_sessionsToDelete.insert(kwSession).second)
        return;
    postHandedOffEvent(this, new DeleteKWSession(kwSession));
}

void CrewlinkDoc::customEvent(QEvent* event)
{
    receiveHandedOffEvent(event);
    switch (int(event->type())) {
    case CrewlinkEvents::UpdateTable:
        emit signalUpdateTable();
        return;
    case CrewlinkEvents::DeleteSession: {
        KWSession* session = static_cast<DeleteKWSession*>(event)->session.data();
        bool pending = false;
        {
            std::lock_guard locker(m_lock);
            pending = m_sessionsToDelete.erase(session) == 1;
        }
        // Deleted without the document lock: the session's destructor takes it.
        if (pending)
            delete session;
        return;
    }
    case CrewlinkEvents::DawAOnline:
        QTimer::singleShot(DawAFallbackMs, this, &CrewlinkDoc::slotOnlined_DAW_A);
        return;
    case CrewlinkEvents::ReopenDante:
        initDante();
        return;
    }
}

// Commands of the windows

void CrewlinkDoc::closeAllSessions()
{
    std::lock_guard locker(m_lock);
    std::vector<quint64> ids;
    for (const auto& member : m_registered->memberPointers())
        ids.push_back(member->deviceID);
    for (quint64 id : ids) {
        closeMonitorLinks(id);
        closeRemoteLinks(id);
        dropSession(id, m_registered->findMemberById(id), true);
    }
}

void CrewlinkDoc::disconnectAll()
{
    for (EnumData* enumerated : { static_cast<EnumData*>(nullptr), m_enumerated }) {
        std::lock_guard locker(m_lock);
        WorkgroupData& list = enumerated != nullptr ? *enumerated : *m_registered;
        std::vector<quint64> ids;
        for (const auto& member : list.memberPointers())
            ids.push_back(member->deviceID);
        for (quint64 id : ids) {
            WorkgroupMember* member = list.findMemberById(id);
            member->presenceCountdown = 0;
            if (member->session != nullptr) {
                postTrayMessage(member->nickname() + QStringLiteral(" is disconnected."));
                closeMonitorLinks(id);
                closeRemoteLinks(id);
                KWSession* session = sessionOf(member);
                if (session != nullptr && m_registered->findMemberById(id) != nullptr)
                    session->sendWorkgroupIdReq(0);
                endSession(*member, true);
            }
            if (WorkgroupMember* registered = m_registered->findMemberById(id)) {
                registered->sessionFlag = false;
                registered->unitState = 0;
                registered->remoteState = 0;
            }
            m_enumerated->removeMemberById(id);
        }
    }
    reconfigureDante();
}

bool CrewlinkDoc::identifyUnit(quint64 id)
{
    std::lock_guard locker(m_lock);
    if (id == 0)
        return false;
    if (m_registered->findMemberById(id) != nullptr) {
        KWSession* session = sessionOf(m_registered->findMemberById(id));
        return session != nullptr && session->sendIdentifyReq(m_ownId, 1);
    }
    return openUnitSession(id, nullptr, 1) != nullptr;
}

bool CrewlinkDoc::renameUnit(quint64 id, const QString& nickname)
{
    std::lock_guard locker(m_lock);
    WorkgroupMember* member = m_registered->findMemberById(id);
    KWSession* session = sessionOf(member);
    if (session == nullptr) {
        member = m_enumerated->findMemberById(id);
        session = sessionOf(member);
        if (session == nullptr)
            return false;
        member->setNickname(nickname);
    }
    return session->sendNicknameReq(member->workgroupID, nickname);
}

void CrewlinkDoc::prepareFirmwareUpdate(quint64 id, QObject* dialog)
{
    std::lock_guard locker(m_lock);
    m_firmwareDialog = dialog;
    m_remoteClosePending = closeRemoteLinks(id);
    m_monitorClosePending = closeMonitorLinks(id);
    postFirmwareUploadIfReady();
}

void CrewlinkDoc::postFirmwareUploadIfReady()
{
    QObject* dialog = m_firmwareDialog.load();
    if (dialog != nullptr && !m_remoteClosePending && !m_monitorClosePending)
        postHandedOffEvent(dialog, new QEvent(CrewlinkEvents::FirmwareUpload));
}

void CrewlinkDoc::remoteCloseDone(bool pending)
{
    std::lock_guard locker(m_lock);
    // Only the close that was awaited counts: the other link's reply or a time-out
    // after the reply must not start the upload a second time.
    if (std::exchange(m_remoteClosePending, pending))
        postFirmwareUploadIfReady();
}

void CrewlinkDoc::monitorCloseDone(bool pending)
{
    std::lock_guard locker(m_lock);
    if (std::exchange(m_monitorClosePending, pending))
        postFirmwareUploadIfReady();
}

bool CrewlinkDoc::startTftp(const QString& file, const QString& folder, const QString& archivePath, QString& errorText)
{
    if (!m_tftp->start(QHostAddress(QHostAddress::AnyIPv6))) {
        errorText = QStringLiteral("Cannot use update port");
        return false;
    }
    if (!m_tftp->setFiles(file, folder, archivePath)) {
        errorText = QStringLiteral("Invalid file");
        return false;
    }
    return true;
}

bool CrewlinkDoc::startFirmwareUpdate(quint64 id, const QString& fileName, QObject* dialog)
{
    std::lock_guard locker(m_lock);
    KWSession* session = sessionOf(m_registered->findMemberById(id));
    return session != nullptr && session->sendFirmwareUpdateReq(fileName, m_tftp->port(), dialog);
}

bool CrewlinkDoc::cancelFirmwareUpdate(quint64 id)
{
    std::lock_guard locker(m_lock);
    KWSession* session = sessionOf(m_registered->findMemberById(id));
    return session != nullptr && session->sendFirmwareCancelReq(m_ownId);
}

void CrewlinkDoc::detachDialog(quint64 id, QObject* dialog)
{
    std::lock_guard locker(m_lock);
    if (KWSession* session = sessionOf(anyMember(id)))
        session->clearFirmwareReceiver(dialog);
}

bool CrewlinkDoc::sendSetupData(quint64 id, const QString& text, QObject* receiver, bool requestAll)
{
    std::lock_guard locker(m_lock);
    KWSession* session = id != 0 ? sessionOf(m_registered->findMemberById(id)) : nullptr;
    return session != nullptr && session->sendSetupDataReq(text, receiver, requestAll);
}

void CrewlinkDoc::detachDialogData(quint64 id, QObject* receiver)
{
    std::lock_guard locker(m_lock);
    if (KWSession* session = sessionOf(anyMember(id)))
        session->clearSetupReceiver(receiver);
}

void CrewlinkDoc::recordInternalError(quint64 id, quint32 value)
{
    std::lock_guard locker(m_lock);
    m_internalErrors[id] = { QTime::currentTime(), value };
}

quint32 CrewlinkDoc::internalError(quint64 id) const
{
    std::lock_guard locker(m_lock);
    auto found = m_internalErrors.find(id);
    return found == m_internalErrors.end() ? 0 : found->second.value;
}

void CrewlinkDoc::slotInteranlErrTimeOut()
{
    std::lock_guard locker(m_lock);
    const QTime now = QTime::currentTime();
    for (auto& [id, error] : m_internalErrors) {
        if (error.time.addMSecs(InternalErrorHoldMs) < now)
            error.value = 0;
    }
}

void CrewlinkDoc::slotFirmwareUpdateFinished()
{
    {
        std::lock_guard locker(m_lock);
        m_firmwareDialog = nullptr;
        m_remoteClosePending = false;
        m_monitorClosePending = false;
    }
    m_tftp->stop();
}

// What sessions ask of the document (documentLock() held)

std::optional<crewlink::SessionMember> CrewlinkDoc::member(quint64 id)
{
    const WorkgroupMember* member = anyMember(id);
    if (member == nullptr)
        return std::nullopt;
    return crewlink::SessionMember { member->functionID, member->modelID, member->workgroupID, member->linkVersion,
        member->hostname(), member->ipv4Address };
}

void CrewlinkDoc::setMemberIpv4Address(quint64 id, const QString& address)
{
    if (WorkgroupMember* member = anyMember(id))
        member->ipv4Address = address;
}

crewlink::SetupDataText::Network CrewlinkDoc::networkSetupOf(quint64 memberId)
{
    std::lock_guard locker(m_lock);
    crewlink::SetupDataText::Network network;
    const WorkgroupMember* member = anyMember(memberId);
    network.hasMember = member != nullptr;
    if (member != nullptr)
        network.ipv4Address = member->ipv4Address;
    network.staticAddress = ipSelectMode != 0;
    network.subnetMask = subnetMask;
    network.tmx1Connection = tmx1Connection.load();
    network.tmx1TargetId = tmx1TargetId.load();
    network.passcode = tmx1PassCode;
    return network;
}

QString CrewlinkDoc::modelName(quint16 modelId) const
{
    const ModelInfo* model = m_models->findModel(modelId);
    return model != nullptr ? QString::fromLatin1(model->modelText()) : QString();
}

bool CrewlinkDoc::selectedInterfaceAddress(std::array<quint8, 16>& address) const
{
    NetworkInterfaceEntry entry;
    if (!m_interfaces->interfaceListAt(m_interfaces->interfaceListSelectedIndex(), entry))
        return false;
    address = entry.address;
    return true;
}

void CrewlinkDoc::firmwareUpdateFinished()
{
    QMetaObject::invokeMethod(this, &CrewlinkDoc::slotFirmwareUpdateFinished, Qt::QueuedConnection);
}

KWSession* CrewlinkDoc::memberSession(quint64 id)
{
    return sessionOf(anyMember(id));
}

void CrewlinkDoc::setMemberWorkgroupId(quint64 id, quint64 workgroupId)
{
    if (WorkgroupMember* member = anyMember(id))
        member->workgroupID = workgroupId;
}

void CrewlinkDoc::removeMember(quint64 id)
{
    WorkgroupMember* member = m_registered->findMemberById(id);
    if (member == nullptr || member->session == nullptr)
        return;
    MemberSession* session = member->session;
    rememberRemovedLocked(id);
    member->session = nullptr;
    member->sessionFlag = false;
    member->disconnectRequest = false;
    member->remoteRequest = false;
    member->monitorRequest = false;
    member->kind = WorkgroupMember::KindFree;
    member->handOver = false;
    m_registered->removeMemberById(id);
    deleteSessionLater(session);
}

void CrewlinkDoc::removeRegisteredMember(quint64 id)
{
    m_registered->removeMemberById(id);
}

void CrewlinkDoc::clearMemberSession(quint64 id)
{
    if (WorkgroupMember* member = anyMember(id)) {
        member->session = nullptr;
        member->sessionFlag = false;
    }
}

void CrewlinkDoc::postDeleteSession(KWSession* session)
{
    deleteSessionLater(session);
}

void CrewlinkDoc::connectMember(quint64 id)
{
    connectMember(id, anyMember(id));
}

void CrewlinkDoc::resetReconnectCount(quint64 id)
{
    if (WorkgroupMember* member = anyMember(id))
        member->reconnectCount = 0;
}

void CrewlinkDoc::setHandOver(quint64 id)
{
    if (WorkgroupMember* member = anyMember(id))
        member->handOver = true;
}

void CrewlinkDoc::setDisconnectRequest(quint64 id)
{
    if (WorkgroupMember* member = anyMember(id))
        member->disconnectRequest = true;
}

void CrewlinkDoc::clearRemoteRequest(quint64 unitId)
{
    if (WorkgroupMember* member = anyMember(unitId))
        member->remoteRequest = false;
}

void CrewlinkDoc::clearMonitorRequest(quint64 unitId)
{
    if (WorkgroupMember* member = anyMember(unitId))
        member->monitorRequest = false;
}

void CrewlinkDoc::clearClosedByUs(quint64 id)
{
    if (WorkgroupMember* member = anyMember(id))
        member->closedByUs = false;
}

int CrewlinkDoc::functionCountdown(quint16 functionId)
{
    for (const auto& member : m_registered->memberPointers()) {
        if (member->functionID == functionId)
            return member->internalErrorCountdown;
    }
    return 0;
}

void CrewlinkDoc::setFunctionCountdown(quint16 functionId, int countdown)
{
    for (const auto& member : m_registered->memberPointers()) {
        if (member->functionID == functionId)
            member->internalErrorCountdown = countdown;
    }
}

void CrewlinkDoc::storeTmx1State(quint64 id)
{
    if (WorkgroupMember* member = anyMember(id))
        member->tmx1State = tmx1Connection ? 1 : 0;
}

int CrewlinkDoc::selectedScope() const
{
    return int(m_interfaces->interfaceListSelectedScope());
}

void CrewlinkDoc::storeLedCalibration(quint64 memberId, const QByteArray& data)
{
    m_ledCalibration->store(m_mainWindow, memberId, data.constData(), int(data.size()), true);
}
