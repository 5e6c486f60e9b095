/*
 * Builds the main window around the windowless core and turns the core's signals into window
 * actions. The constructor only arms a timer; slotInit() then creates the core, gives it its
 * hooks, starts it and connects the widgets, and before that document() and fileManager() return
 * null. Afterwards the core's tick leads to automatic registration by way of a posted event, rows
 * dragged out of the registration table end in removeMemberUI(), and moves and resizes are passed
 * to the file manager.
 */
#include "app/CrewlinkDlg.h"

#include "app/CrewlinkCore.h"
#include "app/KwmFileNameReceiver.h"
#include "app/ProgramNames.h"
#include "app/SysTrayIcon.h"
#include "document/CrewlinkDoc.h"
#include "document/CrewlinkEvents.h"
#include "document/FileManager.h"
#include "model/ShellOpen.h"
#include "ui/TableMimeData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>

Q_LOGGING_CATEGORY(lcWindow, "crewlink.window")

namespace {

constexpr const char* ProgramVersion = "2.1.0";
constexpr const char* ManualFileName = "VORDA Crew Link Operation Manual.pdf";
constexpr int TrayNothingRegistered = 0;
constexpr int TrayAllOnline = 1;
constexpr int TrayWaiting = 2;

// A code without a text, such as the 0 that showCompletenessHint() starts from, gives an empty
// string, which clears the status bar.
QString statusText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Please add DAW.");
    case 2:
        return QStringLiteral("Please add Device.");
    case 3:
        return QStringLiteral("Please add Device and DAW.");
    case 4:
        return QStringLiteral("Please add DAW A");
    default:
        return {};
    }
}

}

CrewlinkDlg::CrewlinkDlg(QString startFile, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowSystemMenuHint)
    , m_startFile(std::move(startFile))
    , m_currentFileName(m_startFile)
{
    QTimer::singleShot(InitDelayMs, this, &CrewlinkDlg::slotInit);
}

CrewlinkDlg::~CrewlinkDlg()
{
    // The core stops the heartbeat with the document and saves through the quit hook.
    delete m_core;
}

CrewlinkDoc* CrewlinkDlg::document() const
{
    return m_core != nullptr ? m_core->document() : nullptr;
}

FileManager* CrewlinkDlg::fileManager() const
{
    return m_core != nullptr ? m_core->fileManager() : nullptr;
}

void CrewlinkDlg::slotInit()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/images/app_128.png")));
    setAcceptDrops(true);
    setupUi(this);

    m_core = new CrewlinkCore(m_startFile);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    m_core->setScreens(screens);
    m_core->setRestoreQuestion([this](const QStringList& busy, const QStringList& free) { return askRestore(busy, free); });
    connect(m_core, &CrewlinkCore::userSettingDataDue, this, [] { QApplication::restoreOverrideCursor(); });
    connect(m_core, &CrewlinkCore::ticked, this, &CrewlinkDlg::onTick);
    connect(m_core, &CrewlinkCore::propertyRequested, this, [this](quint64 unitId) {
        if (!isVisible())
            bringUp();
        m_regWnd->openPropertyFor(unitId);
    });
    // start() calls this in the middle of its steps, so the hook has to be set before it. The tray
    // icon and its target are then in place before openDante() shows its dialog.
    m_core->setDanteStart([this](CrewlinkDoc& document) {
        m_tray = new SysTrayIcon(this, &document);
        document.setTrayTarget(m_tray);
        return openDante(document);
    });
    if (!m_core->start()) {
        // A timer brought us here, so the event loop is running and quit() ends it. The steps
        // below need a document and are left out.
        QCoreApplication::quit();
        return;
    }
    setWindowTitle(tr("VORDA Crew Link"));
    resize(StartWidth, StartHeight);

    connect(actionOpen, &QAction::triggered, this, &CrewlinkDlg::slotFileOpen);
    connect(actionSave, &QAction::triggered, this, &CrewlinkDlg::slotFileSave);
    connect(actionSetup, &QAction::triggered, this, &CrewlinkDlg::slotOpenSetupDlg);
    connect(actionManual, &QAction::triggered, this, &CrewlinkDlg::slotManual);
    connect(actionAbout, &QAction::triggered, this, &CrewlinkDlg::slotAboutDlg);
    m_regTbl->setDocument(document());
    m_regWnd->init(this, document(), m_regTbl);
    m_enumWnd->init(this, document(), m_enumTbl);
    connect(m_appendBtn, &QPushButton::clicked, this, &CrewlinkDlg::addMemberUI);
    connect(m_removeBtn, &QPushButton::clicked, this, &CrewlinkDlg::removeMemberUI);
    connect(m_regTbl, &QTableWidget::itemSelectionChanged, this, &CrewlinkDlg::updateEnableRemoveBtn);
    connect(m_enumTbl, &QTableWidget::itemSelectionChanged, this, &CrewlinkDlg::updateEnableAddBtn);
    // The core's receiver hands second starts' files to the window, which asks about them;
    // every second start brings the window up.
    disconnect(m_core->receiver(), nullptr, m_core, nullptr);
    connect(m_core->receiver(), &KwmFileNameReceiver::loadScene, this, &CrewlinkDlg::slotLoadKwmFile);
    connect(m_core->receiver(), &KwmFileNameReceiver::signalRaiseWindow, this, [this] {
        bringUp();
        raise();
        activateWindow();
    });
    updateEnableRemoveBtn();
    updateEnableAddBtn();
    setGeometry(fileManager()->windowGeometry());

    // Balanced by the restoreOverrideCursor() connected to userSettingDataDue above: the wait
    // cursor stays until the first deferred load is due, about 5 s after the start or sooner.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* refresh = new QAction(this);
    refresh->setShortcut(Qt::Key_F5);
    connect(refresh, &QAction::triggered, this, &CrewlinkDlg::slotRefresh);
    addAction(refresh);
    showMinimized();
}

void CrewlinkDlg::onTick()
{
    // The counter has to pass 50, so the event is posted on the 51st tick, after 51 x 200 ms or
    // about 10.2 s.
    if (++m_autoRegistrationTicks <= AutoRegistrationEveryTicks)
        return;
    m_autoRegistrationTicks = 0;
    // Posted and not called, as this runs inside the core's timerEvent() and the dialog's modal
    // loop would otherwise nest there.
    if (m_autoRegistDlg == nullptr)
        QCoreApplication::postEvent(this, new QEvent(CrewlinkEvents::AutoRegistration));
}

void CrewlinkDlg::customEvent(QEvent* event)
{
    if (event->type() == CrewlinkEvents::AutoRegistration)
        runAutoRegistration();
}

void CrewlinkDlg::showCompletenessHint()
{
    int code = 0;
    document()->dawSummary(code);
    statusBar()->showMessage(statusText(code));
}

void CrewlinkDlg::updateTrayState()
{
    int state = TrayWaiting;
    // The empty workgroup is tested first, so it gets its own state whatever allMembersActive()
    // answers for no members.
    if (document()->memberList(false).empty())
        state = TrayNothingRegistered;
    else if (document()->allMembersActive())
        state = TrayAllOnline;
    if (state != m_trayState)
        qCInfo(lcWindow) << "tray state" << state;
    m_trayState = state;
    if (m_tray == nullptr)
        return;
    if (state == TrayWaiting) {
        m_tray->startIconAnimation();
        return;
    }
    m_tray->stopIconAnimation();
    m_tray->setIconIndex(state == TrayAllOnline ? SysTrayIcon::AllOnlineIcon : SysTrayIcon::EmptyIcon);
}

void CrewlinkDlg::slotAboutDlg()
{
    const QString title = ProgramNames::title();
    QString text = title + QStringLiteral(" V") + QLatin1String(ProgramVersion) + QStringLiteral("\n\n");
    QString rights = QStringLiteral("Copyright (C) VORDA Corporation. All rights reserved.");
    // The first full stop is at index 31, so the line breaks go in at 32, between the two
    // sentences. Without a full stop indexOf() would give -1 and they would stand in front.
    rights.insert(rights.indexOf(QLatin1Char('.')) + 1, QStringLiteral("\n\n"));
    text += rights;
    text += QStringLiteral("\n\nDante is a trademark of its maker. Its technology is protected by patents; all rights reserved.");
    QMessageBox::about(this, QStringLiteral("About ") + title, text);
}

void CrewlinkDlg::slotManual()
{
    QString failure;
    if (!openProgramDocument(QLatin1String(ManualFileName), &failure))
        QMessageBox::warning(nullptr, ProgramNames::title(), failure, QMessageBox::Ok);
}

void CrewlinkDlg::slotRefresh()
{
    hide();
    show();
}

void CrewlinkDlg::bringUp()
{
    // A window already in view is left alone, so a maximised one keeps its size; a caller that
    // wants it in front raises it as well.
    if (!isVisible() || isMinimized()) {
        setVisible(true);
        showNormal();
    }
}

void CrewlinkDlg::closeEvent(QCloseEvent* event)
{
    // A hidden window returns with the event in its accepted default state, so the close goes
    // through; a visible one is only hidden and the close refused.
    if (!isVisible())
        return;
    hide();
    event->ignore();
}

void CrewlinkDlg::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragging = true;
    event->acceptProposedAction();
}

void CrewlinkDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dragging || qobject_cast<RegistrationTableWidget*>(event->source()) == nullptr)
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CrewlinkDlg::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dragging = false;
}

void CrewlinkDlg::dropEvent(QDropEvent* event)
{
    m_dragging = false;
    // source() is null for a drag from another program, and the cast then fails too. The dropped
    // data only has to be table data: what goes is decided by removeMemberUI(), which asks the
    // user and takes the rows selected in the table.
    if (qobject_cast<RegistrationTableWidget*>(event->source()) == nullptr || TableMimeData::of(event->mimeData()) == nullptr)
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
    removeMemberUI();
}

void CrewlinkDlg::keepGeometry()
{
    // Move and resize events can also arrive while there is no core, or while the window is hidden
    // or minimised; such a geometry must not replace the one kept for the next start.
    if (fileManager() != nullptr && isVisible() && !isMinimized())
        fileManager()->setWindowGeometry(geometry());
}

void CrewlinkDlg::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    keepGeometry();
}

void CrewlinkDlg::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    keepGeometry();
}

// The opens run in the document's worker; a progress dialog counts the attempts when they
// take longer than its minimum duration.
bool CrewlinkDlg::openDante(CrewlinkDoc& document)
{
    QProgressDialog progress(tr("Connecting to the Dante service..."), QString(), 0, CrewlinkDoc::DanteAttempts, this);
    progress.setWindowTitle(ProgramNames::title());
    progress.setWindowModality(Qt::WindowModal);
    // Shows the attempts completed: the first gives 0, and one numbered DanteAttempts stays one
    // below the maximum, at which the dialog would reset and hide itself. With the dialog as
    // context, the connection ends when it is destroyed.
    connect(&document, &CrewlinkDoc::signalDanteAttempt, &progress, [&progress](int attempt) { progress.setValue(attempt - 1); });
    if (document.initDante())
        return true;
    progress.close();
    warn(tr("The Dante service is not available.\nPlease start Dante service and start VORDA Crew Link again."));
    return false;
}

void CrewlinkDlg::warn(const QString& text)
{
    QMessageBox::warning(this, ProgramNames::title(), text);
}

bool CrewlinkDlg::ask(const QString& text)
{
    // Enter answers Yes, as that is the default button; any other result counts as a refusal.
    return QMessageBox::question(this, ProgramNames::title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}
