/*
 * Brings the program up step by step in start() and from then on works from the event loop: posted
 * events, a repeating timer and deferred slots. A workgroup enters by two paths, the load deferred
 * after the start and slotLoadKwmFile(). Both empty the registrations, let
 * restoreLoadedWorkgroup() decide on members held elsewhere, announce the new table and set
 * m_ready. A null m_document means that the start has not run or has failed, and neither path
 * loads anything then.
 */
#include "app/CrewlinkCore.h"

#include "app/KwmFileNameReceiver.h"
#include "app/QuitProcess.h"
#include "document/CrewlinkDoc.h"
#include "document/DocumentSessionActions.h"
#include "document/CrewlinkEvents.h"
#include "document/FileManager.h"
#include "model/LedCalibration.h"
#include "model/LedCalibrationEvent.h"
#include "presence/Heartbeat.h"
#include "net/HandedOffEvent.h"
#include "net/OpenPropertyEvent.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>
#include <QTimerEvent>

Q_LOGGING_CATEGORY(lcCore, "crewlink.core")

namespace {

// The counter must exceed this, so the table event goes out on every 11th tick: 11 x 200 ms, about
// 2.2 s.
constexpr int RefreshEveryTicks = 10;

}

CrewlinkCore::CrewlinkCore(QString startFile, QObject* parent)
    : QObject(parent)
    , m_startFile(std::move(startFile))
{
}

// The document got a raw pointer to m_sessions, which as a member is destroyed only after this
// body, so the pointer stays valid while the document goes.
CrewlinkCore::~CrewlinkCore()
{
    // The document stops its presence listener before anything else goes.
    delete m_document;
}

QString CrewlinkCore::startFileFromArguments(const QStringList& arguments)
{
    if (arguments.size() >= 2 && QFile::exists(arguments.at(1)))
        return arguments.at(1);
    return {};
}

bool CrewlinkCore::start()
{
    Q_ASSERT(m_document == nullptr);
    m_document = new CrewlinkDoc(this);
    m_sessions = std::make_unique<DocumentSessionActions>(*m_document);
    m_document->setSessionActions(m_sessions.get());
    m_files = new FileManager(this, m_document);
    m_files->setScreens(m_screens);
    m_receiver = new KwmFileNameReceiver(this);
    connect(m_receiver, &KwmFileNameReceiver::loadScene, this, &CrewlinkCore::slotLoadKwmFile);
    m_quitProcess = new QuitProcess(this, this);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_quitProcess, &QuitProcess::aboutToQuit);

    m_files->loadSettings();
    if (m_danteStart && !m_danteStart(*m_document)) {
        delete m_document;
        m_document = nullptr;
        return false;
    }
    // Reads nothing but a workgroup file, and an empty name not at all.
    m_files->loadStartFile(m_startFile);
    m_heartbeat = new Heartbeat(m_document, m_document);
    // This timer and the one for LoadSettings in customEvent() lead to the same slot; whichever
    // fires first loads, and the later one finds m_settingsLoaded set.
    QTimer::singleShot(LoadAfterStartMs, this, &CrewlinkCore::slotLoadUserSettingData);
    m_tickTimer = startTimer(TickMs, Qt::CoarseTimer);
    return true;
}

void CrewlinkCore::restartHeartbeat(const std::function<void()>& between)
{
    delete m_heartbeat;
    // Cleared so that heartbeat() gives null, not a deleted object, while the step runs.
    m_heartbeat = nullptr;
    between();
    m_heartbeat = new Heartbeat(m_document, m_document);
}

void CrewlinkCore::customEvent(QEvent* event)
{
    receiveHandedOffEvent(event);
    if (event->type() == crewlink::OpenPropertyEvent::kType)
        emit propertyRequested(static_cast<crewlink::OpenPropertyEvent*>(event)->unitId);
    if (event->type() == LedCalibrationEvent::kType) {
        const auto* calibration = static_cast<LedCalibrationEvent*>(event);
        if (calibration->changed != 0 && m_document != nullptr)
            m_document->ledCalibration().save(calibration->deviceId);
    }
    if (event->type() == CrewlinkEvents::LoadSettings)
        QTimer::singleShot(LoadAfterPresenceMs, this, &CrewlinkCore::slotLoadUserSettingData);
}

void CrewlinkCore::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_tickTimer)
        return;
    m_document->presenceSweep();
    m_document->countdownSweep();
    if (++m_refreshTicks > RefreshEveryTicks) {
        m_refreshTicks = 0;
        postHandedOffEvent(m_document, new QEvent(CrewlinkEvents::UpdateTable));
    }
    m_document->tmx1Sweep();
    emit ticked();
}

void CrewlinkCore::slotLoadUserSettingData()
{
    emit userSettingDataDue();
    if (m_settingsLoaded || m_document == nullptr)
        return;
    // Set before the work: the restore question may run a modal event loop, in which the other
    // pending timer could call this slot again.
    m_settingsLoaded = true;
    m_document->unregisterAll();
    restoreLoadedWorkgroup();
    emit m_document->signalUpdateTable();
    m_ready = true;
}

void CrewlinkCore::slotLoadKwmFile(const QString& fileName)
{
    if (fileName.isEmpty() || m_document == nullptr)
        return;
    QByteArray contents;
    QString error;
    // The whole file is in memory before anything changes, so a failed read leaves the present
    // workgroup registered.
    if (!m_files->readWorkgroupContents(fileName, &contents, &error)) {
        qCWarning(lcCore).noquote() << error;
        return;
    }
    QBuffer buffer(&contents);
    buffer.open(QIODevice::ReadOnly);
    // Down until the list is applied, as the restore question can keep the event loop running and
    // automatic registration tests isReady() before it offers units.
    m_ready = false;
    m_document->unregisterAll();
    m_files->readWorkgroupFile(&buffer);
    restoreLoadedWorkgroup();
    emit m_document->signalUpdateTable();
    m_ready = true;
}

// Members that another workgroup program holds stay out unless the question takes the
// free ones among them; without a question the core only reports them.
void CrewlinkCore::restoreLoadedWorkgroup()
{
    QStringList busyNames;
    QStringList freeNames;
    // On false there is nothing to ask about, so the list is applied at once, without the question
    // or the log entry.
    if (!m_document->busyLoadedMembers(busyNames, freeNames)) {
        m_document->applyLoadedList(false);
        return;
    }
    if (m_restoreQuestion) {
        m_document->applyLoadedList(m_restoreQuestion(busyNames, freeNames));
        return;
    }
    qCInfo(lcCore).noquote() << "Other workgroup members are included. Can restore:" << freeNames.join(QStringLiteral(", "))
                             << "Cannot restore:" << busyNames.join(QStringLiteral(", "));
    m_document->applyLoadedList(false);
}
