#pragma once

#include "app/Ui_CrewlinkDlg.h"
#include "ui/MemberTableHost.h"

#include <QMainWindow>
#include <QString>

#include <array>

class AutoRegistDlg;
class CrewlinkCore;
class CrewlinkDoc;
class FileManager;
class SetupDlg;
class SysTrayIcon;

// The program's one top-level window: the workgroup above the units and DAW hosts seen
// on the LAN, the add and remove buttons between them, a tool bar and a status bar that
// says what the workgroup still lacks. Its start-up runs 10 ms after construction
// (slotInit): it runs the windowless core and adds what is shown. Closing the window
// hides it; the program ends through QCoreApplication::quit(). The workgroup commands
// ask their questions in modal message boxes with this window as parent.
class CrewlinkDlg : public QMainWindow, public Ui::CrewlinkDlg, public MemberTableHost {
    Q_OBJECT
public:
    static constexpr int InitDelayMs = 10;
    static constexpr int AutoRegistrationEveryTicks = 50;
    static constexpr int StartWidth = 520;
    static constexpr int StartHeight = 550;

    explicit CrewlinkDlg(QString startFile, QWidget* parent = nullptr);
    ~CrewlinkDlg() override;

    CrewlinkCore* core() const { return m_core; }
    CrewlinkDoc* document() const;
    FileManager* fileManager() const;
    QString currentFileName() const { return m_currentFileName; }

    // The tray's state (0 nothing registered, 1 all members online, 2 the animation
    // waiting for the others), which the tray icon shows.
    int trayState() const { return m_trayState; }
    // Made once the document exists, before the Dante interface opens.
    SysTrayIcon* trayIcon() const { return m_tray; }

    bool confirmInterface(quint32 scope) override;
    void replaceFromDrop(quint64 newUnitId, quint64 oldMemberId) override;
    void replaceFromCombo(quint64 newUnitId, quint64 oldMemberId) override;
    void showCompletenessHint() override;
    void updateTrayState() override;
    // Offers the seen units that are free, on the selected interface and not offered
    // before, while automatic registration is on; event 1005.
    void runAutoRegistration();

public slots:
    void slotInit();
    void slotOpenSetupDlg();
    void slotManual();
    void slotAboutDlg();
    void slotRefresh();
    void addMemberUI() override;
    void removeMemberUI() override;
    void updateEnableAddBtn();
    void updateEnableRemoveBtn();
    bool slotFileOpen();
    bool slotFileSave();
    void slotLoadKwmFile(const QString& filename);

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onTick();
    void fillSetupDlg(SetupDlg& dialog, const quint8* address);
    void takeSetupDlg(const SetupDlg& dialog, const std::array<quint8, 16>& address);
    bool askRestore(const QStringList& busyNames, const QStringList& freeNames);
    bool registerChecked(quint64 unitId);
    bool ownedElsewhereAllowed(quint64 unitId);
    QString askSaveFileName();
    void bringUp();
    bool openDante(CrewlinkDoc& document);
    void warn(const QString& text);
    bool ask(const QString& text);
    void keepGeometry();

    QString m_startFile;
    QString m_currentFileName;
    CrewlinkCore* m_core = nullptr;
    bool m_dragging = false;
    int m_autoRegistrationTicks = 0;
    AutoRegistDlg* m_autoRegistDlg = nullptr;
    int m_trayState = -1;
    SysTrayIcon* m_tray = nullptr;
};
