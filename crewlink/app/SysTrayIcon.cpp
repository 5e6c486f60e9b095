#include "app/SysTrayIcon.h"
#include "document/CrewlinkDoc.h"
#include "document/TaskTrayEvent.h"
#include "net/HandedOffEvent.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

SysTrayIcon::SysTrayIcon(QWidget* mainWindow, CrewlinkDoc* document)
    : QObject(mainWindow)
    , m_document(document)
    , m_mainWindow(mainWindow)
{
    Q_ASSERT(mainWindow != nullptr);
    for (const char* image : { ":/images/kwm_empti.png", ":/images/kwm_all_online.png", ":/images/search_icon.png",
             ":/images/search_icon.png" })
        m_icons.append(QIcon(QString::fromLatin1(image)));
    m_consoleAction = new QAction(tr("Crew Link Console"), mainWindow);
    m_quitAction = new QAction(tr("Quit"), mainWindow);
    connect(m_consoleAction, &QAction::triggered, this, &SysTrayIcon::slotMessageClicked);
    connect(m_quitAction, &QAction::triggered, this, &SysTrayIcon::slotQuit);
    auto* menu = new QMenu;
    menu->addAction(m_consoleAction);
    menu->addAction(m_quitAction);
    m_trayIcon = new QSystemTrayIcon(mainWindow);
    m_trayIcon->setContextMenu(menu);
    setIconIndex(EmptyIcon);
    m_trayIcon->setToolTip(tr("VORDA Crew Link"));
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &SysTrayIcon::slotMessageClicked);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &SysTrayIcon::slotIconActivated);
    m_trayIcon->setVisible(true);
    m_animation = new QTimer(this);
    connect(m_animation, &QTimer::timeout, this, &SysTrayIcon::transferTimeout);
}

// The menu has no parent; the tray icon and the actions go with the main window.
SysTrayIcon::~SysTrayIcon()
{
    delete m_trayIcon->contextMenu();
}

void SysTrayIcon::setIconIndex(int index)
{
    if (index < 0 || index >= m_icons.size())
        return;
    m_trayIcon->setIcon(m_icons.at(index));
    m_shownIndex = index;
}

void SysTrayIcon::startIconAnimation()
{
    m_animationIndex = FirstAnimationIcon;
    if (!m_animation->isActive())
        m_animation->start(AnimationMs);
}

void SysTrayIcon::stopIconAnimation()
{
    if (m_animation->isActive())
        m_animation->stop();
}

bool SysTrayIcon::isAnimating() const
{
    return m_animation->isActive();
}

void SysTrayIcon::transferTimeout()
{
    setIconIndex(m_animationIndex);
    if (++m_animationIndex > LastAnimationIcon)
        m_animationIndex = FirstAnimationIcon;
}

void SysTrayIcon::customEvent(QEvent* event)
{
    receiveHandedOffEvent(event);
    if (event->type() != TaskTrayEvent::kType)
        return;
    const QString& text = static_cast<TaskTrayEvent*>(event)->text;
    if (!text.isEmpty())
        m_trayIcon->showMessage(QStringLiteral("VORDA Crew Link"), text, QSystemTrayIcon::NoIcon, BalloonMs);
}

void SysTrayIcon::slotIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        slotMessageClicked();
}

void SysTrayIcon::slotMessageClicked()
{
    m_mainWindow->showNormal();
    m_mainWindow->activateWindow();
    m_mainWindow->raise();
}

void SysTrayIcon::slotQuit()
{
    if (m_document != nullptr && m_document->isFirmwareUpdateRunning())
        return;
    QCoreApplication::quit();
}
