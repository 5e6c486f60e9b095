#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class CrewlinkDoc;
class QAction;
class QTimer;
class QWidget;

// The program's icon in the notification area, made by the main window (its parent) once
// the document exists. Its image says whether the workgroup is empty, all online, or
// waiting for a member (two frames alternating every second). It shows the balloon texts
// of the TaskTrayEvents posted to it, brings the main window back on a double click, a
// clicked balloon or the console entry of its menu, and ends the program with its Quit
// entry unless a firmware update runs. Main thread only; the document may be gone (a start
// without Dante), after which Quit always quits.
class SysTrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int EmptyIcon = 0;
    static constexpr int AllOnlineIcon = 1;
    static constexpr int FirstAnimationIcon = 2;
    static constexpr int LastAnimationIcon = 3;
    static constexpr int AnimationMs = 1000;
    static constexpr int BalloonMs = 10000;

    SysTrayIcon(QWidget* mainWindow, CrewlinkDoc* document);
    ~SysTrayIcon() override;

    // Shows icon list entry index; nothing for an index beyond the list.
    void setIconIndex(int index);
    // Starts the animation at its first frame (a running one only goes back to it).
    void startIconAnimation();
    void stopIconAnimation();

    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QAction* consoleAction() const { return m_consoleAction; }
    QAction* quitAction() const { return m_quitAction; }
    bool isAnimating() const;
    // The icon list entry shown last.
    int shownIndex() const { return m_shownIndex; }

public slots:
    void slotMessageClicked();
    void slotIconActivated(QSystemTrayIcon::ActivationReason reason);
    void transferTimeout();
    void slotQuit();

protected:
    void customEvent(QEvent* event) override;

private:
    QPointer<CrewlinkDoc> m_document;
    QWidget* m_mainWindow;
    QSystemTrayIcon* m_trayIcon;
    QAction* m_consoleAction;
    QAction* m_quitAction;
    QList<QIcon> m_icons;
    QTimer* m_animation;
    int m_animationIndex = 0;
    int m_shownIndex = EmptyIcon;
};
